// Everything started on an object dies with it: routine frames (before its memory goes), awaited
// routines of other objects, tweens, handlers, and what its Refs resolve to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

using namespace engine;

// ---- owner-less forms do not compile ---------------------------------------------------------

template <class T>
concept ValueTweenWithoutOwner = requires { T::Value(0.0f, 1.0f, 1.0f, [](float) {}); };
// Written as a concept over T so that the call depends on a template parameter: an overload that
// does not exist then makes the concept false instead of stopping the compilation.
template <class T>
concept GetterSetterTweenWithoutOwner = requires { T::template To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f); };
template <class T>
concept SequenceWithoutOwner = requires { T::NewSequence(); };
template <class E>
concept BareLambdaHandler = requires(E& e) { e.Add([] {}); };
template <class E>
concept BareLambdaHandlerWithArgument = requires(E& e) { e.Add([](int) {}); };
struct PlainListener {
    void Heard() {}
};
template <class E>
concept MethodOfAPlainClass = requires(E& e, PlainListener* p) { e.Add(p, &PlainListener::Heard); };

static_assert(!ValueTweenWithoutOwner<Tweens>);
static_assert(!GetterSetterTweenWithoutOwner<Tweens>);
static_assert(!SequenceWithoutOwner<Tweens>);
static_assert(!BareLambdaHandler<Event<>>);
static_assert(!BareLambdaHandlerWithArgument<Event<int>>);
static_assert(!MethodOfAPlainClass<Event<>>);
// The owned forms are there.
static_assert(requires(Component* c) { Tweens::Value(c, 0.0f, 1.0f, 1.0f, [](float) {}); });
static_assert(requires(Component* c) { Tweens::NewSequence(c); });
static_assert(requires(Event<>& e, Component* c) { e.Add(c, [] {}); });

namespace {

// A function-local static, so destructors and coroutine guards can still log while their component
// is going away; the fixture empties it before each test.
std::vector<std::string>& Order() {
    static std::vector<std::string> o;
    return o;
}

class Ownership : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Order().clear();
    }
};

// ---- routine frames die before their component ----------------------------------------------

enum class Ends { DestroyedLater, DestroyedNow, Deactivated, DestroysItselfNow, DeactivatesItself };
const char* Name(Ends e) {
    static const char* n[] = {"DestroyedLater", "DestroyedNow", "Deactivated", "DestroysItselfNow", "DeactivatesItself"};
    return n[static_cast<int>(e)];
}

class Busy : public Component {
public:
    ~Busy() override { Order().push_back("~Busy"); }
    void OnDestroy() override { Order().push_back("OnDestroy"); }
    bool busy = false;

    // The guard writes through `this` when the frame is destroyed.
    struct Guard {
        Busy* s;
        ~Guard() {
            // Needs the component's memory: if the frame outlived it, this would write to freed
            // storage, which is why ~frame has to come before ~Busy in the expected logs.
            s->busy = false;
            Order().push_back("~frame");
        }
    };
    // Runs up to the first wait inside StartCoroutine, so the guard is in place and busy is true
    // before any frame passes. The first wait ends in the test's single frame, and the self-ending
    // cases act there; the others move on to the ten-second wait, which is longer than the test
    // runs.
    Routine Work(Ends how) {
        Guard g{this};
        busy = true;
        co_await NextFrame();
        if (how == Ends::DestroysItselfNow || how == Ends::DeactivatesItself) {
            if (how == Ends::DestroysItselfNow)
                DestroyImmediate(gameObject());
            else
                gameObject()->SetActive(false);
            Order().push_back("still running");  // its own step goes on to its next wait
            // Writes to the component after its own DestroyImmediate, so the memory must last
            // until this step suspends. In the deactivation case it also gives the guard something
            // to undo, which the test reads back through the Ref.
            busy = true;
        }
        co_await WaitForSeconds(10);
        Order().push_back("resumed");
    }
};

class RoutineFrames : public Ownership, public ::testing::WithParamInterface<Ends> {};

TEST_P(RoutineFrames, AreDestroyedWhileTheirComponentIsAlive) {
    const Ends how = GetParam();
    GameObject* go = GameObject::Create("B");
    auto* b = go->AddComponent<Busy>();
    b->StartCoroutine(b->Work(how));
    EXPECT_TRUE(b->busy);
    Ref<Busy> ref(b);
    Frames(1);
    switch (how) {
        case Ends::DestroyedLater: Destroy(go); break;
        case Ends::DestroyedNow:
            DestroyImmediate(go);
            // The frame goes at the deactivation that starts the destruction.
            EXPECT_EQ(Order(), (std::vector<std::string>{"~frame", "OnDestroy", "~Busy"}));
            break;
        case Ends::Deactivated:
            // Deactivation ends the routine but not the component, so neither OnDestroy nor ~Busy
            // may appear, and b is still valid to read.
            go->SetActive(false);
            EXPECT_EQ(Order(), (std::vector<std::string>{"~frame"}));  // at once
            EXPECT_FALSE(b->busy);
            break;
        default: break;
    }
    Frames(2);
    switch (how) {
        case Ends::DestroyedLater:
        case Ends::DestroyedNow:
            EXPECT_EQ(Order(), (std::vector<std::string>{"~frame", "OnDestroy", "~Busy"}));
            break;
        case Ends::DestroysItselfNow:
            // OnDestroy at the call; the frame at its next suspension; the memory after that.
            EXPECT_EQ(Order(), (std::vector<std::string>{"OnDestroy", "still running", "~frame", "~Busy"}));
            break;
        case Ends::Deactivated:
            EXPECT_EQ(Order(), (std::vector<std::string>{"~frame"}));
            break;
        case Ends::DeactivatesItself:
            EXPECT_EQ(Order(), (std::vector<std::string>{"still running", "~frame"}));
            EXPECT_FALSE(ref->busy);  // the guard ran after the step's last write
            break;
    }
    EXPECT_EQ(Routines::Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ownership, RoutineFrames,
                         ::testing::Values(Ends::DestroyedLater, Ends::DestroyedNow, Ends::Deactivated, Ends::DestroysItselfNow,
                                           Ends::DeactivatesItself),
                         [](const auto& info) { return std::string(Name(info.param)); });

// ---- awaiting another object's routine ------------------------------------------------------

class Victim : public Component {
public:
    ~Victim() override { Order().push_back("~Victim"); }
    struct Guard {
        Victim* v;
        ~Guard() {
            v->dying = false;
            Order().push_back("~death");
        }
    };
    // A member routine: its frame belongs to this victim, whoever awaits it.
    Routine PlayDeath() {
        Guard g{this};
        dying = true;
        co_await WaitForSeconds(10);
        Order().push_back("death over");
    }
    bool dying = false;
};

// A free routine belongs to the routine awaiting it.
Routine Pause(float seconds) {
    struct Guard {
        ~Guard() { Order().push_back("~pause"); }
    } g;
    co_await WaitForSeconds(seconds);
}

class Killer : public Component {
public:
    // The callee's frame belongs to v and this one to the killer, so v's end must release this
    // wait and not destroy the waiter. The frame number in the entry lets the test check when that
    // happened, and the second wait shows that the routine goes on normally afterwards.
    Routine Watch(Victim* v) {
        co_await v->PlayDeath();
        Order().push_back("after@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        Order().push_back("next");
    }
    Routine Nap() {
        co_await Pause(10);
        Order().push_back("woke");
    }
};

enum class VictimGoes { Destroyed, DestroyedNow, Deactivated, InactiveBeforeTheAwait };
const char* Name(VictimGoes v) {
    static const char* n[] = {"Destroyed", "DestroyedNow", "Deactivated", "InactiveBeforeTheAwait"};
    return n[static_cast<int>(v)];
}
class AwaitedRoutine : public Ownership, public ::testing::WithParamInterface<VictimGoes> {};

TEST_P(AwaitedRoutine, OfADyingObjectEndsAndTheCallerGoesOn) {
    const VictimGoes how = GetParam();
    auto* victim = GameObject::Create("V")->AddComponent<Victim>();
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    // The victim's routine does not run on an inactive object, so the await finishes inside
    // StartCoroutine, while the frame count is still 0. No ~death entry appears either, because
    // the body never got as far as its guard.
    if (how == VictimGoes::InactiveBeforeTheAwait) {
        victim->gameObject()->SetActive(false);
        killer->StartCoroutine(killer->Watch(victim));
        EXPECT_EQ(Order(), (std::vector<std::string>{"after@0"}));  // does not wait, does not run
        Frames(2);
        EXPECT_EQ(Order(), (std::vector<std::string>{"after@0", "next"}));
        return;
    }
    killer->StartCoroutine(killer->Watch(victim));
    Frames(2);
    EXPECT_TRUE(victim->dying);
    // Base for the expected resume time. If it is 2, an immediate destroy or a deactivation lets
    // the caller go on in frame 3; a deferred destroy happens at the end of frame 3, so the caller
    // goes on in frame 4.
    const int frame = Time::frameCount();
    if (how == VictimGoes::Destroyed) Destroy(victim->gameObject());
    if (how == VictimGoes::DestroyedNow) DestroyImmediate(victim->gameObject());
    if (how == VictimGoes::Deactivated) victim->gameObject()->SetActive(false);
    Frames(3);
    // The victim's frame went while it was alive; the caller resumed in the next frame at most.
    std::vector<std::string> expected{"~death"};
    if (how != VictimGoes::Deactivated) expected.push_back("~Victim");
    // A deferred destroy takes effect at the end of the next frame.
    expected.push_back("after@" + std::to_string(frame + (how == VictimGoes::Destroyed ? 2 : 1)));
    expected.push_back("next");
    EXPECT_EQ(Order(), expected);
    EXPECT_EQ(Routines::Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ownership, AwaitedRoutine,
                         ::testing::Values(VictimGoes::Destroyed, VictimGoes::DestroyedNow, VictimGoes::Deactivated,
                                           VictimGoes::InactiveBeforeTheAwait),
                         [](const auto& info) { return std::string(Name(info.param)); });

// The victim serves here as an unrelated object and runs no routine. Once the killer is
// deactivated, Nap's frame goes and the Pause frame it awaits goes with it in the same call, so
// ~pause is logged before any further frame and "woke" never is.
TEST_F(Ownership, AnAwaitedFreeRoutineDiesWithTheRoutineAwaitingIt) {
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    auto* other = GameObject::Create("O")->AddComponent<Victim>();
    killer->StartCoroutine(killer->Nap());
    Frames(2);
    DestroyImmediate(other->gameObject());  // someone else's end changes nothing
    Frames(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"~Victim"}));
    killer->gameObject()->SetActive(false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"~Victim", "~pause"}));
    Frames(2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"~Victim", "~pause"}));
}

// ---- tweens and handlers ----------------------------------------------------------------------

class Holder : public Component {
public:
    float value = 0;
    int pings = 0;
    // The subscription lives as long as this member, so it ends with the component without an
    // explicit call.
    Subscription sub;
};

class TweenWaiter : public Component {
public:
    // The await ends on a kill as well as on completion, so a waiter is not left hanging when the
    // tween's owner goes.
    Routine WaitFor(Tween t) {
        co_await t;
        Order().push_back("tween over");
    }
};

struct OwnerEnd {
    const char* name;
    bool immediate;
};
void PrintTo(const OwnerEnd& e, std::ostream* os) { *os << e.name; }
class OwnerDestroyed : public Ownership, public ::testing::WithParamInterface<OwnerEnd> {};

TEST_P(OwnerDestroyed, ItsTweenAndHandlersNeverCallItAgain) {
    Event<int> ev;
    auto* h = GameObject::Create("H")->AddComponent<Holder>();
    auto* waiter = GameObject::Create("W")->AddComponent<TweenWaiter>();
    Ref<Holder> ref(h);
    int updates = 0, completes = 0, kills = 0;
    bool ownerAliveAtKill = false;
    // Raw captures on purpose: the owner guarantees they are never called once it is gone.
    Tween tw = Tweens::To<float>(h, [h] { return h->value; }, [h](float v) { h->value = v; }, 1, 1)
                   .OnUpdate([&] { ++updates; })
                   .OnComplete([&] { ++completes; })
                   .OnKill([&, h] {
                       ++kills;
                       // Reads both the Ref and the raw pointer: at the kill the owner must still
                       // resolve and its fields must still be readable, with value above 0 after
                       // five frames of tweening.
                       ownerAliveAtKill = ref != nullptr && h->value > 0;
                   });
    waiter->StartCoroutine(waiter->WaitFor(tw));
    // Two ways to listen, one tied to the owner passed to Add and one to the Subscription member.
    // Each adds the argument, so ev(1) brings pings to 2, and both have to be gone after the
    // destruction.
    ev.Add(h, [h](int v) { h->pings += v; });
    h->sub = ev.Subscribe([h](int v) { h->pings += v; });
    Frames(5);
    ev(1);
    EXPECT_EQ(h->pings, 2);
    EXPECT_EQ(updates, 5);

    if (GetParam().immediate) {
        DestroyImmediate(h->gameObject());
        EXPECT_EQ(kills, 1);  // during the destruction
    } else {
        Destroy(h->gameObject());
    }
    // Longer than the one-second tween would need, so a tween that had survived its owner would
    // show up in completes.
    Frames(90);
    ev(1);  // would write freed memory under the sanitizer
    EXPECT_EQ(updates, GetParam().immediate ? 5 : 6);  // a deferred destroy leaves it one more frame
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(ownerAliveAtKill);
    EXPECT_EQ(ev.Count(), 0u);
    EXPECT_EQ(Order(), (std::vector<std::string>{"tween over"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ownership, OwnerDestroyed,
                         ::testing::Values(OwnerEnd{"AtTheEndOfTheFrame", false}, OwnerEnd{"Immediately", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ownership, DeactivationNeitherPausesNorKillsTweens) {
    auto* h = GameObject::Create("H")->AddComponent<Holder>();
    int completes = 0;
    Tweens::To<float>(h, [h] { return h->value; }, [h](float v) { h->value = v; }, 1, 0.5f).OnComplete([&] { ++completes; });
    Frames(3);
    // Unlike a routine, a tween is bound to the owner's existence and not to its active state, so
    // it runs to its end value while the object is inactive.
    h->gameObject()->SetActive(false);
    Frames(30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(h->value, 1.0f);
}

// Three refusals, one log line each: a null owner for a tween, one for a sequence, and a live
// tween retargeted to null. Each handle can still be asked and reads as inactive.
TEST_F(Ownership, ANullOwnerRefusesTheTweenWithOneLine) {
    LogCapture logs;
    int calls = 0;
    Tween a = Tweens::Value(nullptr, 0.0f, 1.0f, 0.1f, [&](float) { ++calls; });
    Sequence s = Tweens::NewSequence(Ref<Object>());
    auto* h = GameObject::Create("H")->AddComponent<Holder>();
    // The counter is shared by the setter and OnKill: zero at the end means that the refused
    // retarget ends the tween without calling either of them.
    Tween b = Tweens::Value(h, 0.0f, 1.0f, 0.1f, [&](float) { ++calls; }).OnKill([&] { ++calls; });
    b.SetTarget(Ref<Object>());
    Frames(20);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(logs.Count("refused"), 3u);
}

TEST_F(Ownership, ASequenceStopsWithItsOwnerAndTakesItsTweensAlong) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Holder>();
    auto* other = GameObject::Create("Other")->AddComponent<Holder>();
    int steps = 0, callbacks = 0;
    // Owned by an object that stays alive, so when it stops, the sequence is the cause and not its
    // own owner.
    Tween inner = Tweens::Value(other, 0.0f, 1.0f, 1.0f, [&](float) { ++steps; });
    Tweens::NewSequence(owner).Append(inner).AppendCallback([&] { ++callbacks; });
    Frames(5);
    EXPECT_EQ(steps, 5);
    DestroyImmediate(owner->gameObject());
    Frames(90);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(inner.IsActive());
}

// ---- waits on other objects ------------------------------------------------------------------

class Door : public Component {
public:
    bool open = false;
};

// Lives in the persistent scene and waits on a door of the loaded scene.
class Porter : public Component {
public:
    // The Ref is a by-value parameter and so is kept in the coroutine frame across waits. The
    // predicate receives the Door only while it exists; if it goes, the wait ends by itself, and
    // testing the Ref afterwards tells the two endings apart.
    Routine UntilOpen(Ref<Door> door) {
        co_await WaitUntil(door, [this](Door& d) {
            ++checks;
            return d.open;
        });
        Order().push_back(door ? "open" : "door gone");
    }
    Routine WhileShut(Ref<Door> door) {
        co_await WaitWhile(door, [](Door& d) { return !d.open; });
        Order().push_back(door ? "open" : "door gone");
    }
    Routine UntilGone(Ref<Door> door) {
        co_await WaitUntilGone(door);
        Order().push_back("door gone");
    }
    int checks = 0;
};

struct WaitCase {
    const char* name;
    int kind;        // 0: WaitUntil, 1: WaitWhile, 2: WaitUntilGone
    bool opensFirst;  // else the scene holding the door is unloaded
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
class WaitOnAnotherObject : public Ownership, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitOnAnotherObject, ReadsItThroughARefAndEndsWhenItIsGone) {
    const WaitCase c = GetParam();
    GameObject* keeper = GameObject::Create("Keeper");
    // The waiting side has to survive the scene load, or its routine would die with the scene and
    // nothing would be logged.
    DontDestroyOnLoad(keeper);
    auto* porter = keeper->AddComponent<Porter>();
    auto* door = GameObject::Create("Door")->AddComponent<Door>();
    if (c.kind == 0) porter->StartCoroutine(porter->UntilOpen(door));
    if (c.kind == 1) porter->StartCoroutine(porter->WhileShut(door));
    if (c.kind == 2) porter->StartCoroutine(porter->UntilGone(door));
    Frames(3);
    EXPECT_TRUE(Order().empty());
    if (c.opensFirst) {
        door->open = true;
    } else {
        SceneManager::LoadScene("Empty");  // the door goes with its scene
    }
    // One frame has to be enough for either ending to be noticed; from then on the count of
    // predicate calls must stand still.
    Frames(1);
    const int checks = porter->checks;
    Frames(3);
    EXPECT_EQ(porter->checks, checks);  // the predicate never runs again, least of all on a dead door
    const bool gone = !c.opensFirst || c.kind == 2;
    // Opening does not end WaitUntilGone, so that case alone expects an empty log; its routine is
    // still waiting at the end.
    if (c.kind == 2 && c.opensFirst) {
        EXPECT_TRUE(Order().empty());  // an open door is still there
    } else {
        EXPECT_EQ(Order(), (std::vector<std::string>{gone ? "door gone" : "open"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Ownership, WaitOnAnotherObject,
                         ::testing::Values(WaitCase{"UntilOpened", 0, true}, WaitCase{"UntilUnloaded", 0, false},
                                           WaitCase{"WhileShutOpened", 1, true}, WaitCase{"WhileShutUnloaded", 1, false},
                                           WaitCase{"UntilGoneOpened", 2, true}, WaitCase{"UntilGoneUnloaded", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Refs ---------------------------------------------------------------------------------------

class Watched : public Component {
public:
    void Awake() override { self = this; }
    void OnDestroy() override { Order().push_back(self ? "in OnDestroy: alive" : "in OnDestroy: null"); }
    // The destructor body runs before the member self is destroyed, so reading it here is valid;
    // the Ref no longer resolves by then, although the object's memory is still there.
    ~Watched() override { Order().push_back(self ? "in destructor: alive" : "in destructor: null"); }
    Ref<Watched> self;
};

// Scoped, so the enumerator DestroyImmediate does not hide the function of the same name in the
// test below.
enum class DestroyedBy { DestroyNextFrame, DestroyImmediate, SceneLoad };
const char* Name(DestroyedBy d) {
    static const char* n[] = {"Destroy", "DestroyImmediate", "SceneLoad"};
    return n[static_cast<int>(d)];
}
class RefAfterOnDestroy : public Ownership, public ::testing::WithParamInterface<DestroyedBy> {};

// Destroy and the scene load are given a frame to take effect; DestroyImmediate is checked without
// one. After the switch w points to freed memory, so the checks go through the Refs and the log.
TEST_P(RefAfterOnDestroy, ReadsNull) {
    auto* w = GameObject::Create("W")->AddComponent<Watched>();
    Ref<Watched> ref(w);
    Ref<GameObject> go(w->gameObject());
    switch (GetParam()) {
        case DestroyedBy::DestroyNextFrame:
            Destroy(w->gameObject());
            Frames(1);
            break;
        case DestroyedBy::DestroyImmediate: DestroyImmediate(w->gameObject()); break;
        case DestroyedBy::SceneLoad:
            SceneManager::LoadScene("Empty");
            Frames(1);
            break;
    }
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(go, nullptr);
    EXPECT_EQ(Order(), (std::vector<std::string>{"in OnDestroy: alive", "in destructor: null"}));
}

INSTANTIATE_TEST_SUITE_P(Ownership, RefAfterOnDestroy,
                         ::testing::Values(DestroyedBy::DestroyNextFrame, DestroyedBy::DestroyImmediate, DestroyedBy::SceneLoad),
                         [](const auto& info) { return std::string(Name(info.param)); });

// ---- scene unload -------------------------------------------------------------------------------

// Leaves `chain` more of itself behind when destroyed ("drop a coin when the enemy dies").
class Dropper : public Component {
public:
    explicit Dropper(int chain, bool keep = false) : chain_(chain), keep_(keep) {}
    void OnDestroy() override {
        Order().push_back("OnDestroy " + gameObject()->name());
        if (chain_ <= 0) return;
        // Dropper(1) on Enemy creates Coin1 with a chain of 0; Coin1 still logs its own OnDestroy
        // but leaves nothing behind.
        GameObject* coin = GameObject::Create("Coin" + std::to_string(chain_));
        coin->AddComponent<Dropper>(chain_ - 1);
        if (keep_) DontDestroyOnLoad(coin);
    }

private:
    int chain_;
    bool keep_;
};

// Enemy's OnDestroy adds Coin1 while its scene is being unloaded, so a single pass over the
// objects present at the start would miss it. Coin1 must be picked up too and get its own
// OnDestroy.
TEST_F(Ownership, AnObjectCreatedInOnDestroyDuringAnUnloadIsDestroyedInTheNextRound) {
    LogCapture logs;
    GameObject::Create("Enemy")->AddComponent<Dropper>(1);
    SceneManager::LoadScene("Empty");
    Frames(2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"OnDestroy Enemy", "OnDestroy Coin1"}));
    EXPECT_EQ(GameObject::Find("Coin1"), nullptr);
    EXPECT_EQ(logs.Count("without their calls"), 0u);
}

TEST_F(Ownership, AnUnloadThatKeepsCreatingStopsAfterSixteenRoundsWithOneLine) {
    LogCapture logs;
    // With 1000 the chain outlasts the limit. Round 1 destroys Enemy and leaves Coin1000, round 2
    // destroys Coin1000 and leaves Coin999, and round 16 destroys Coin986. Coin985 is left over
    // and removed without an OnDestroy, hence 16 entries and one log line.
    GameObject::Create("Enemy")->AddComponent<Dropper>(1000);
    SceneManager::LoadScene("Empty");
    Frames(2);
    EXPECT_EQ(Order().size(), 16u);  // one OnDestroy a round; the last coin goes without its calls
    EXPECT_EQ(logs.Count("without their calls"), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
}

TEST_F(Ownership, AnObjectKeptAcrossLoadsInOnDestroyMovesToThePersistentScene) {
    // The second argument marks the coin as kept inside OnDestroy, while its creator's scene is
    // going. It must be out of that scene before the next round, so its own OnDestroy is absent
    // from the log.
    GameObject::Create("Enemy")->AddComponent<Dropper>(1, true);
    SceneManager::LoadScene("Empty");
    Frames(2);
    GameObject* coin = GameObject::Find("Coin1");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(Order(), (std::vector<std::string>{"OnDestroy Enemy"}));
}

}  // namespace

// Freed registry slots are handed out again in whatever order suits the cache; however they are
// reused, a Ref to a gone object must never come to name its successor, and ids stay unique.
TEST_F(Ownership, RefsToFreedObjectsStayNullWhateverSlotsAreReused) {
    std::vector<Ref<GameObject>> old;
    // Both the object and its transform have an id, so 12 objects put 24 ids here; the later
    // inserts fail if an id is handed out twice.
    std::set<std::uint64_t> ids;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::Create("old" + std::to_string(i));
        old.emplace_back(go);
        ids.insert(go->InstanceId());
        ids.insert(go->transform()->InstanceId());
    }
    // Freed out of creation order, so the free slots are not a simple run.
    for (int i : {5, 0, 11, 3, 8, 1, 10, 2, 7, 4, 9, 6}) Engine::DestroyNow(old[static_cast<std::size_t>(i)].get());
    std::vector<GameObject*> fresh;
    for (int i = 0; i < 16; ++i) {
        GameObject* go = GameObject::Create("new" + std::to_string(i));
        fresh.push_back(go);
        EXPECT_TRUE(ids.insert(go->InstanceId()).second) << go->name();
        EXPECT_TRUE(ids.insert(go->transform()->InstanceId()).second) << go->name();
    }
    // Checked after the reuse; a Ref that went by slot alone would now find the newcomer.
    for (auto& r : old) EXPECT_EQ(r.get(), nullptr);
    for (GameObject* go : fresh) {
        EXPECT_EQ(Ref<GameObject>(go).get(), go);
        EXPECT_EQ(Ref<Transform>(go->transform()).get(), go->transform());
    }
}

// A freed slot is handed out again lowest first, across the table's words and whatever order the
// slots were freed in; with none free, the table grows.
TEST_F(Ownership, FreedSlotsAreReusedLowestFirstThenTheTableGrows) {
    struct Probe : Object {};
    std::vector<std::unique_ptr<Probe>> held;
    // Take whatever other tests left free, so what follows only sees this test's slots.
    while (true) {
        // A growing count means that the last object found no free slot. The objects stay in held
        // until the end of the test; releasing them earlier would put their slots back into play.
        const std::uint32_t before = detail::objectSlotCount;
        held.push_back(std::make_unique<Probe>());
        if (detail::objectSlotCount != before) break;
    }
    std::vector<std::unique_ptr<Probe>> run;
    for (int i = 0; i < 300; ++i) run.push_back(std::make_unique<Probe>());
    // With nothing free, each new object extends the table by one, so run[i] sits exactly i slots
    // above run[0].
    for (std::size_t i = 1; i < run.size(); ++i) ASSERT_EQ(run[i]->InstanceSlot(), run[0]->InstanceSlot() + i);

    std::vector<std::uint32_t> freed;
    // Index i stands for the slot i above run[0]. Sorted, the freed ones are 0, 3, 63, 64, 65,
    // 127, 128, 130, 199, 250 and 299; the first loop below takes the first five.
    for (int i : {250, 3, 130, 64, 65, 199, 0, 127, 128, 63, 299}) {
        freed.push_back(run[static_cast<std::size_t>(i)]->InstanceSlot());
        run[static_cast<std::size_t>(i)].reset();
    }
    std::sort(freed.begin(), freed.end());
    std::vector<std::unique_ptr<Probe>> again;
    for (std::size_t k = 0; k < 5; ++k) {
        again.push_back(std::make_unique<Probe>());
        EXPECT_EQ(again.back()->InstanceSlot(), freed[k]);
    }
    // One freed below what was just taken comes first again.
    const std::uint32_t low = run[1]->InstanceSlot();
    // Index 1 lies below 63 to 65, which have just been taken, so a search that only moved forward
    // would hand out 127 instead.
    run[1].reset();
    again.push_back(std::make_unique<Probe>());
    EXPECT_EQ(again.back()->InstanceSlot(), low);
    for (std::size_t k = 5; k < freed.size(); ++k) {
        again.push_back(std::make_unique<Probe>());
        EXPECT_EQ(again.back()->InstanceSlot(), freed[k]);
    }
    const std::uint32_t count = detail::objectSlotCount;
    again.push_back(std::make_unique<Probe>());
    EXPECT_EQ(again.back()->InstanceSlot(), count);
    EXPECT_EQ(detail::objectSlotCount, count + 1);
    EXPECT_EQ(Ref<Probe>(again.back().get()).get(), again.back().get());
}

// New objects take the lowest free slot, over freed slots scattered across thousands (the free
// slots span many words of the free-slot bits).
TEST_F(Ownership, NewObjectsTakeTheLowestFreeSlotFirst) {
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 3000; ++i) made.emplace_back(GameObject::Create("o" + std::to_string(i)));
    std::set<std::uint32_t> freed;
    std::vector<GameObject*> doomed;
    for (int i = 2999; i >= 0; --i) {
        // Picks every seventh object (3, 10, 17, up to 2999) and the solid block from 1000 to
        // 1099, giving both lone gaps and a long run.
        if (i % 7 != 3 && !(i >= 1000 && i < 1100) && i != 2999) continue;
        GameObject* go = made[static_cast<std::size_t>(i)].get();
        freed.insert(go->InstanceSlot());
        freed.insert(go->transform()->InstanceSlot());
        doomed.push_back(go);
    }
    // Freed from the top down and back up, so neither end is freed in slot order.
    for (std::size_t k = 0; k < doomed.size(); k += 2) Engine::DestroyNow(doomed[k]);
    for (std::size_t k = 1; k < doomed.size(); k += 2) Engine::DestroyNow(doomed[k]);
    const std::uint32_t top = *freed.rbegin();
    std::uint32_t last = 0;
    // The bound ends the loop if some freed slot is never handed out; the set is then not empty
    // and the check after the loop fails.
    for (int i = 0; i < 4000 && !freed.empty(); ++i) {
        GameObject* go = GameObject::Create("n" + std::to_string(i));
        for (std::uint32_t slot : {go->InstanceSlot(), go->transform()->InstanceSlot()}) {
            // Slots freed before this test may come first; ours then follow in order.
            ASSERT_GT(slot, last);
            // The object's own slot may have been the last in the set, and begin() of an empty set
            // must not be dereferenced for the transform.
            if (!freed.empty()) {
                ASSERT_LE(slot, *freed.begin()) << "a higher slot was taken while a lower one was free";
            }
            last = slot;
            freed.erase(slot);
        }
    }
    EXPECT_TRUE(freed.empty());
    EXPECT_LE(last, top);
}
