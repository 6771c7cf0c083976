/*
 * Checks what happens when handlers come and go, above all while an event is being raised.
 * Handlers are added with Subscribe, which returns a Subscription to end them, or with Add, which
 * takes an object and a method. The object tests need the engine fixture because a destroyed
 * component goes away with a frame.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Event.h"

using namespace engine;

TEST(Events, AddAndRemoveDuringRaise) {
    Event<> ev;
    std::vector<std::string> calls;
    Subscription later;
    Subscription b;
    Subscription a = ev.Subscribe([&] {
        calls.push_back("a");
        later = ev.Subscribe([&] { calls.push_back("later"); });  // first called on the next raise
        b.Reset();                                                // not called in this raise
    });
    b = ev.Subscribe([&] { calls.push_back("b"); });
    ev();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    // Without this, the next raise would run the first handler again and log "a" as well.
    a.Reset();
    ev();
    EXPECT_EQ(calls, (std::vector<std::string>{"later"}));
}

TEST(Events, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<int> ev;
        s = ev.Subscribe([](int) {});
    }
    s.Reset();  // the event is gone: nothing to do, no crash
    EXPECT_FALSE(s.Active());
}

class EventsWorld : public EngineTest {};

class Target : public Component {
public:
    int hits = 0;
    void Hit(int v) { hits += v; }
    // The large step tells the two handlers apart in one sum: 1001 means one call of each, while a
    // duplicate Hit would give 1002.
    void Other(int) { hits += 1000; }
};

TEST_F(EventsWorld, ByObjectAndMethodRefusesDuplicatesAndClears) {
    Event<int> ev;
    auto& t = *GameObject::Create("T")->AddComponent<Target>();
    EXPECT_TRUE(ev.Add(&t, &Target::Hit));
    EXPECT_FALSE(ev.Add(&t, &Target::Hit));  // same object and method
    EXPECT_TRUE(ev.Add(&t, &Target::Other));
    ev(1);
    EXPECT_EQ(t.hits, 1001);
    EXPECT_TRUE(ev.Remove(&t, &Target::Other));
    EXPECT_FALSE(ev.Remove(&t, &Target::Other));
    ev(1);
    EXPECT_EQ(t.hits, 1002);
    ev.Clear();
    ev(1);
    EXPECT_EQ(t.hits, 1002);
    EXPECT_TRUE(ev.Empty());
}

class Hit : public Component {
public:
    int hits = 0;
    void OnHit(int v) { hits += v; }
};

TEST_F(EventsWorld, MethodOfDestroyedComponentIsSkipped) {
    Event<int> ev;
    auto* h = GameObject::Create("H")->AddComponent<Hit>();
    ev.Add(h, &Hit::OnHit);
    ev(2);
    EXPECT_EQ(h->hits, 2);
    Destroy(h->gameObject());
    Frames(1);
    ev(3);  // would touch freed memory under the sanitizer if it ran
    // The raise also removes the entry of the dead component, so the list does not keep it.
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(Events, HandlerDestroyingTheEventOwnerDuringRaise) {
    auto ev = std::make_unique<Event<>>();
    int after = 0;
    // The first handler frees the event while its own raise is still running. The second one must
    // still be called, and both subscriptions then outlive the event.
    auto s1 = ev->Subscribe([&] { ev.reset(); });
    auto s2 = ev->Subscribe([&] { ++after; });
    (*ev)();
    EXPECT_EQ(ev, nullptr);
    EXPECT_EQ(after, 1);  // the raise in progress finishes on its own copy
}
