/*
 * Checks when coroutines owned by a component resume and what ends them, along with delayed calls
 * and event subscriptions tied to a component. The tests start routines on a Runner, step the
 * engine by whole frames or by seconds, then read what the routines left in the log, in a tick
 * count or in the Journal. Ending a routine early is tested by stopping its handle and by
 * destroying, deactivating or reparenting its owner. Several tests finish by expecting a routine
 * count of zero, so an ended routine must also leave the scheduler.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Event.h"
#include "engine/Routine.h"

using namespace engine;

class Routines_ : public EngineTest {};

// These coroutines are member functions, so their frames hold a plain this pointer. Resuming one
// after its component is gone would touch freed memory, which is why the tests care so much about
// routines ending with their owner.
class Runner : public Component {
public:
    std::vector<std::string> log;
    Routine Scaled(float s) {
        co_await WaitForSeconds(s);
        log.push_back("scaled");
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    Routine Frames3() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            log.push_back("frame" + std::to_string(Time::frameCount()));
        }
    }
    Routine Child(int n) {
        log.push_back("child-start" + std::to_string(n));
        co_await NextFrame();
        log.push_back("child-end" + std::to_string(n));
    }
    Routine Parent() {
        log.push_back("parent-start");
        co_await Child(1);
        co_await Child(2);
        log.push_back("parent-end");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
    // Writes to the Journal, not to log, because log goes away with the component and could not be
    // read afterwards.
    Routine DestroySelfThenContinue() {
        co_await NextFrame();
        Destroy(gameObject());
        Journal::Add("after-destroy");  // this step still finishes
        co_await NextFrame();
        Journal::Add("never");
    }
    // Despite the name, this only deactivates its object. The component survives, so the test can
    // still read log through it.
    Routine DestroyImmediateSelf() {
        co_await NextFrame();
        gameObject()->SetActive(false);
        log.push_back("after-deactivate");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate();
        // The entry records which phase resumed the routine: "fixed" appears only if it woke
        // inside a fixed step.
        log.push_back(Time::inFixedTimeStep() ? "fixed" : "outside");
    }
    Routine EndFrame() {
        co_await EndOfFrame();
        log.push_back("end" + std::to_string(Time::frameCount()));
    }
    int ticks = 0;
    bool flag = false;
};

TEST_F(Routines_, ScaledAndRealWaitsAtTimeScaleZero) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartCoroutine(r->Scaled(0.5f));
    r->StartCoroutine(r->Real(0.5f));
    // At scale 0 scaled time stands still, so one real second ends only the realtime wait. The
    // scaled wait keeps its full 0.5 s and ends within the 0.6 s that follow.
    Time::SetTimeScale(0);
    Engine::Advance(1.0);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    Engine::Advance(0.6);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines_, SecondsWaitEndsOnTheFirstFrameAtOrPastItsTime) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    Frames(1);
    r->StartCoroutine(r->Scaled(0.1f));
    Frames(5);  // 0.0833 s
    EXPECT_TRUE(r->log.empty());
    Frames(1);  // 0.1 s
    EXPECT_EQ(r->log.size(), 1u);
}

TEST_F(Routines_, NestedRoutinesRunInOrder) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartCoroutine(r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-start", "child-start1"}));  // runs to the first wait at once
    // Each child waits for one frame, so three frames are enough for both.
    Frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-start", "child-start1", "child-end1", "child-start2", "child-end2", "parent-end"}));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Routines_, NextFrameStartedInUpdateWaitsAFullFrame) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    Frames(1);
    int started = Time::frameCount();
    r->StartCoroutine(r->Frames3());
    Frames(3);
    // If started is 1, the entries are frame2, frame3 and frame4: one resume per frame, none in
    // the frame of the start.
    EXPECT_EQ(r->log, (std::vector<std::string>{"frame" + std::to_string(started + 1), "frame" + std::to_string(started + 2),
                                                "frame" + std::to_string(started + 3)}));
}

TEST_F(Routines_, StopOnDeactivateDestroyAndByHandle) {
    auto* a = GameObject::Create("A")->AddComponent<Runner>();
    auto* b = GameObject::Create("B")->AddComponent<Runner>();
    auto* c = GameObject::Create("C")->AddComponent<Runner>();
    a->StartCoroutine(a->Forever());
    b->StartCoroutine(b->Forever());
    RoutineHandle hc = c->StartCoroutine(c->Forever());
    Frames(2);
    EXPECT_EQ(a->ticks, 2);
    a->gameObject()->SetActive(false);
    // Both calls happen between two frames, so the stop must take effect on deactivation itself. A
    // check made only at the next frame would find the object active again and let the routine go
    // on.
    a->gameObject()->SetActive(true);  // reactivation does not revive the routine
    Destroy(b->gameObject());
    c->StopCoroutine(hc);
    EXPECT_FALSE(hc.Running());
    Frames(3);
    EXPECT_EQ(a->ticks, 2);
    EXPECT_EQ(c->ticks, 2);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Routines_, ObjectDestroyedOrDeactivatedFromInsideItsOwnRoutine) {
    auto* a = GameObject::Create("A")->AddComponent<Runner>();
    auto* b = GameObject::Create("B")->AddComponent<Runner>();
    // A Ref tests false once its object is destroyed, whereas the raw pointer a would dangle after
    // the frames below.
    Ref<Runner> ra(a), rb(b);
    Journal::Clear();
    a->StartCoroutine(a->DestroySelfThenContinue());
    b->StartCoroutine(b->DestroyImmediateSelf());
    Frames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"after-destroy"}));
    EXPECT_EQ(b->log, (std::vector<std::string>{"after-deactivate"}));
    Frames(3);
    EXPECT_FALSE(ra);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"after-destroy"}));
    EXPECT_EQ(rb->log, (std::vector<std::string>{"after-deactivate"}));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Routines_, ConditionFixedAndEndOfFrameWaits) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartCoroutine(r->UntilFlag());
    r->StartCoroutine(r->Fixed());
    r->StartCoroutine(r->EndFrame());
    int frame = Time::frameCount();
    Frames(1);  // 1/60 s: no fixed step yet
    EXPECT_EQ(r->log, (std::vector<std::string>{"end" + std::to_string(frame + 1)}));
    // Two frames make 1/30 s, by which time a fixed step has run. UntilFlag has been waiting since
    // the start and stays silent until the flag is set.
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"end" + std::to_string(frame + 1), "fixed"}));
    r->flag = true;
    Frames(1);
    EXPECT_EQ(r->log.back(), "until");
}

TEST_F(Routines_, InactiveObjectCannotStartARoutine) {
    LogCapture log;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(r->Forever()));
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Routines_, DelayedCallsAndCancelling) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    int calls = 0, repeats = 0;
    r->Invoke("Once", [&] { ++calls; }, 0.5f);
    // Adding 100 makes a cancelled call that still ran show up in the final count of 1.
    r->Invoke("Cancelled", [&] { calls += 100; }, 0.5f);
    r->InvokeRepeating("Tick", [&] { ++repeats; }, 0.1f, 0.2f);
    EXPECT_TRUE(r->IsInvoking("Once"));
    r->CancelInvoke("Cancelled");
    EXPECT_FALSE(r->IsInvoking("Cancelled"));
    Engine::Advance(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(r->IsInvoking("Once"));
    EXPECT_EQ(repeats, 5);  // 0.1, 0.3, 0.5, 0.7, 0.9
    // Without a name it cancels what is left, here the repeating call. Otherwise the next second
    // would add ticks at 1.1, 1.3 and so on.
    r->CancelInvoke();
    Engine::Advance(1.0);
    EXPECT_EQ(repeats, 5);
}

// Subscriptions kept as members end with their component.
class Listener : public Component {
public:
    Event<int>* source = nullptr;
    Subscription sub;
    std::vector<int>* seen = nullptr;
    void OnEnable() override {
        // The lambda holds this, so the subscription must end before the component does.
        // Subscribing here and resetting in OnDisable also makes each reactivation subscribe
        // afresh.
        sub = source->Subscribe([this](int v) { seen->push_back(v); });
    }
    void OnDisable() override { sub.Reset(); }
};

TEST_F(Routines_, DestroyedComponentsSubscriptionNeverRunsAgain) {
    Event<int> ev;
    std::vector<int> seen;
    GameObject* go = GameObject::Create("L");
    {
        // OnEnable dereferences source, which can be set only after AddComponent returns. The
        // scope holds OnEnable back until it closes, when both pointers are in place.
        BuildScope scope;
        auto* l = go->AddComponent<Listener>();
        l->source = &ev;
        l->seen = &seen;
    }
    ev(1);
    go->SetActive(false);
    ev(2);
    go->SetActive(true);
    ev(3);
    Destroy(go);
    Frames(1);
    ev(4);
    // 2 was sent while the object was inactive and 4 after its destruction, so neither arrives.
    // The single 3 shows that reactivation left one subscription, not two.
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(ev.Count(), 0u);
}

namespace {
struct Ticker : Component {
    int* ticks = nullptr;
    Routine Count() {
        for (;;) {
            co_await NextFrame();
            ++*ticks;
        }
    }
};
// In its Update, queues the target's destruction, switches it off or moves it under an inactive parent.
struct Switcher : Component {
    Component* target = nullptr;
    Transform* inactiveParent = nullptr;
    int how = 0;
    int waits = 2;  // acts in its third Update, after frames where nothing changed
    void Update() override {
        // With waits at 2, the first two Updates count it down to 0 and the third one acts.
        if (!target || waits-- > 0) return;
        if (how == 0) Destroy(target);
        else if (how == 1) target->gameObject()->SetActive(false);
        else target->transform()->SetParent(inactiveParent);
        // Makes the switch happen once and drops a pointer that may be about to dangle.
        target = nullptr;
    }
};
}  // namespace

// The scheduler trusts a routine's owner between checks only while nothing was switched or
// destroyed: each of these, done in the frame's Update, ends the routine before its next step.
TEST_F(Routines_, AnOwnerGoneInUpdateStopsItsRoutineThatFrame) {
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        int ticks = 0;
        auto* t = GameObject::Create("T")->AddComponent<Ticker>();
        t->ticks = &ticks;
        t->StartCoroutine(t->Count());
        Frames(2);
        EXPECT_EQ(ticks, 2);
        GameObject* off = GameObject::Create("Off");
        off->SetActive(false);
        auto* s = GameObject::Create("S")->AddComponent<Switcher>();
        s->target = t;
        s->inactiveParent = off->transform();
        s->how = how;
        // Fetched now because t is destroyed during the frames below when how is 0.
        GameObject* tObject = t->gameObject();
        Frames(5);
        // Two ticks came before the Switcher existed and two more in its waiting frames. In the
        // next frame Update acts before the routine would resume, so no fifth tick follows.
        EXPECT_EQ(ticks, 4);
        EXPECT_EQ(Routines::Count(), 0u);
        Destroy(s->gameObject());
        Destroy(off);
        // For how 2 the object is by then a child of off and goes with it. For how 0 only the
        // component was destroyed, so its object still needs removing.
        if (how != 2) Destroy(tObject);
        Frames(1);
    }
}
