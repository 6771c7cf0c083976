/*
 * Checks which contact calls a physics step sends, to whom and in what order. Tests build balls
 * and boxes, attach ContactLog components that write "receiver.Call:other" lines to a shared
 * journal, run fixed steps and compare the lines. The pairs covered are passed through slowly or
 * at speed, spawned into, destroyed, deactivated and re-enabled. Creation order matters
 * throughout, because the object whose collider was made first is called first, and components on
 * one object are called in the order they were added.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

// The journal is reached through static calls and is not owned by the fixture, so it is emptied
// here; lines left by an earlier test would upset the exact comparisons.
class PhysicsContacts : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal::Clear();
    }
};

struct PassCase {
    const char* name;
    // Chooses between moving through the Rigidbody and writing the Transform directly; both must
    // give the same calls.
    bool useMovePosition;
};

class PassThrough : public PhysicsContacts, public ::testing::WithParamInterface<PassCase> {};

// The runner goes from z = -1.9 to z = 2 in steps of 0.1 and passes right through the gate.
TEST_P(PassThrough, EnterOnceStayWhileInsideExitOnceOnBothParties) {
    auto* runner = Ball("runner", {0, 0, -2}, 0.25f);
    auto* rb = Body(runner, true);
    runner->AddComponent<ContactLog>();
    auto* gate = Box("gate", {0, 0, 0}, {4, 4, 1}, true);
    gate->AddComponent<ContactLog>();

    int insideSteps = 0;
    for (int i = 1; i <= 40; ++i) {
        Vector3 p(0, 0, -2 + 0.1f * static_cast<float>(i));
        if (GetParam().useMovePosition)
            rb->MovePosition(p);
        else
            runner->transform()->SetPosition(p);
        Step();
        // Contact lasts while the centre is nearer than 0.75, the gate's half depth of 0.5 plus
        // the radius of 0.25. That holds from z = -0.7 to z = 0.7, which is 15 steps. The small
        // margin keeps float rounding from changing the count.
        if (std::fabs(p.z) < 0.75f - 1e-4f) ++insideSteps;
    }
    for (const char* who : {"runner", "gate"}) {
        std::string other = std::string(who) == "runner" ? "gate" : "runner";
        EXPECT_EQ(Count(std::string(who) + ".TriggerEnter:" + other), 1) << who;
        EXPECT_EQ(Count(std::string(who) + ".TriggerExit:" + other), 1) << who;
        // The first step inside is reported as Enter, so 15 steps inside give 14 Stay calls.
        EXPECT_EQ(Count(std::string(who) + ".TriggerStay:" + other), insideSteps - 1) << who;
    }
    // The earlier-made collider's object is called first, and Enter precedes Stay precedes Exit.
    auto& lines = Journal::Lines();
    // Stops the test here if lines are missing, since the indexing below needs at least two at
    // each end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "runner.TriggerEnter:gate");
    EXPECT_EQ(lines[1], "gate.TriggerEnter:runner");
    EXPECT_EQ(lines[lines.size() - 2], "runner.TriggerExit:gate");
    EXPECT_EQ(lines.back(), "gate.TriggerExit:runner");
}

INSTANTIATE_TEST_SUITE_P(Moves, PassThrough,
                         ::testing::Values(PassCase{"Transform", false}, PassCase{"MovePosition", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The balls overlap, with centres 0.2 apart and radii of 0.5, and one is a trigger, so the missing
// body is the only reason for silence.
TEST_F(PhysicsContacts, NoTriggerCallsWithoutARigidbody) {
    Ball("a", {0, 0, 0}, 0.5f, true)->AddComponent<ContactLog>();
    Ball("b", {0, 0, 0.2f}, 0.5f)->AddComponent<ContactLog>();
    Step(3);
    EXPECT_TRUE(Journal::Lines().empty());
}

TEST_F(PhysicsContacts, SpawnInsideEntersOnTheNextStep) {
    Box("gate", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<ContactLog>();
    Step();
    auto* b = Ball("bullet", {0, 0, 0}, 0.2f);
    Body(b, true);
    b->AddComponent<ContactLog>();
    // Creating an overlapping object sends nothing by itself; the calls come out of the next step.
    EXPECT_TRUE(Journal::Lines().empty());
    Step();
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"gate.TriggerEnter:bullet", "bullet.TriggerEnter:gate"}));
}

// Receivers added or removed while a pair is in contact are heard from the next step on.
TEST_F(PhysicsContacts, ReceiversAddedOrRemovedMidContact) {
    auto* gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* runner = Ball("runner", {0, 0, 0}, 0.25f);
    Body(runner, true);
    Step();  // in contact, nobody listening yet
    EXPECT_TRUE(Journal::Lines().empty());

    // The pair's Enter has already passed unheard, so a receiver added now gets Stay and no late
    // Enter.
    auto* log = gate->AddComponent<ContactLog>();
    Step();
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"gate.TriggerStay:runner"}));
    Journal::Clear();

    Destroy(log);
    // The runner still has no log, so silence here shows that the removed component is no longer
    // called.
    Step(2);
    EXPECT_TRUE(Journal::Lines().empty());
    runner->AddComponent<ContactLog>();
    Step();
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"runner.TriggerStay:gate"}));
}

// Stay calls reach every component that handles them, by its own override or an inherited one,
// beside components that keep the empty defaults; on the collider's object or its body's object.
class EnterOnly : public Component {
public:
    void OnTriggerEnter(Collider* o) override {
        Journal::Add(gameObject()->name() + ".EnterOnly:" + o->gameObject()->name());
    }
};
// Overrides nothing itself, so its calls are reached only through the handlers it inherits from
// ContactLog.
class InheritedLog : public ContactLog {};

struct StayCase {
    const char* name;
    bool inherited;
    bool onBodyObject;  // the receivers and the body on "runner", the collider on its child "ball"
};
class StayReceivers : public PhysicsContacts, public ::testing::WithParamInterface<StayCase> {};

// Step 1 gives the three Enter lines and steps 2 and 3 give one Stay each. Both EnterOnly
// components are in contact during those steps too but add nothing, as they keep the empty Stay.
TEST_P(StayReceivers, ReachHandlersBesideEmptyDefaults) {
    const StayCase& p = GetParam();
    Box("gate", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<EnterOnly>();
    GameObject* runner = p.onBodyObject ? GameObject::Create("runner") : Ball("runner", {0, 0, 0}, 0.25f);
    // The gate is told of the object that carries the collider, so with a child collider it logs
    // "ball", while the calls for the other side arrive on the body's object "runner".
    const std::string hit = p.onBodyObject ? "ball" : "runner";
    if (p.onBodyObject) Ball("ball", {0, 0, 0}, 0.25f)->transform()->SetParent(runner->transform());
    Body(runner, true);
    runner->AddComponent<EnterOnly>();
    if (p.inherited) {
        runner->AddComponent<InheritedLog>();
    } else {
        runner->AddComponent<ContactLog>();
    }
    Step(3);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"gate.EnterOnly:" + hit, "runner.EnterOnly:gate",
                                                          "runner.TriggerEnter:gate", "runner.TriggerStay:gate",
                                                          "runner.TriggerStay:gate"}));
}

INSTANTIATE_TEST_SUITE_P(Receivers, StayReceivers,
                         ::testing::Values(StayCase{"Own", false, false}, StayCase{"Inherited", true, false},
                                           StayCase{"OnBodyObject", false, true},
                                           StayCase{"InheritedOnBodyObject", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A destroyed party is never called again, and its pairs end without Exit for the survivor.
struct DestroyCase {
    const char* name;
    bool destroyRunner;
};
class DestroyInside : public PhysicsContacts, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInside, EndsSilently) {
    auto* runner = Ball("runner", {0, 0, 0}, 0.25f);
    Body(runner, true);
    runner->AddComponent<ContactLog>();
    auto* gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
    gate->AddComponent<ContactLog>();
    Step();
    // One Enter per side proves the pair was in contact before one party is destroyed; without
    // that, the silence below would prove nothing.
    ASSERT_EQ(Journal::Lines().size(), 2u);
    Journal::Clear();
    Destroy(GetParam().destroyRunner ? runner : gate);
    Step(3);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(Journal::Lines().empty()) << Journal::Lines().front();
}

INSTANTIATE_TEST_SUITE_P(Sides, DestroyInside,
                         ::testing::Values(DestroyCase{"Runner", true}, DestroyCase{"Gate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, DestroyFromTheEnterCallIsSafeAndFinal) {
    struct SelfDestroy : Component {
        void OnTriggerEnter(Collider*) override { Destroy(gameObject()); }
    };
    auto* bullet = Ball("bullet", {0, 0, 0}, 0.25f);
    Body(bullet, true);
    // Must be added before the ContactLog: the test depends on the object being destroyed before
    // its own log gets its turn. The bullet is also made before the gates, so it is called first
    // in each pair.
    bullet->AddComponent<SelfDestroy>();
    bullet->AddComponent<ContactLog>();
    Box("gate", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<ContactLog>();
    Box("gate2", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<ContactLog>();
    Step(3);
    // The bullet's own log comes after the destroying component: it is skipped; the first gate
    // still hears of the hit, the second pair is dropped, and nobody gets an Exit.
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"gate.TriggerEnter:bullet"}));
}

struct DeactivateCase {
    const char* name;
    // Selects what is switched off while the pair is in contact.
    int what;  // 0 runner object off, 1 gate object off, 2 runner's collider disabled
    std::vector<std::string> expected;
};
class DeactivateInside : public PhysicsContacts, public ::testing::WithParamInterface<DeactivateCase> {};

// A party whose object is inactive hears nothing, while its partner gets Exit. Disabling just the
// collider leaves both objects active, so both hear Exit, the runner first.
TEST_P(DeactivateInside, ExitGoesToPartiesThatAreStillActive) {
    auto* runner = Ball("runner", {0, 0, 0}, 0.25f);
    Body(runner, true);
    runner->AddComponent<ContactLog>();
    auto* gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
    gate->AddComponent<ContactLog>();
    Step();
    Journal::Clear();
    switch (GetParam().what) {
        case 0: runner->SetActive(false); break;
        case 1: gate->SetActive(false); break;
        default: runner->GetComponent<Collider>()->SetEnabled(false); break;
    }
    // Running three steps also shows that Exit is sent once and not repeated.
    Step(3);
    EXPECT_EQ(Journal::Lines(), GetParam().expected);
    // Back on: a fresh Enter.
    Journal::Clear();
    // All three switches are turned on whichever case ran, so one restore path serves every case.
    // One Enter per side makes the sum 2.
    runner->SetActive(true);
    gate->SetActive(true);
    runner->GetComponent<Collider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Count("runner.TriggerEnter:gate") + Count("gate.TriggerEnter:runner"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeactivateInside,
    ::testing::Values(DeactivateCase{"RunnerOff", 0, {"gate.TriggerExit:runner"}},
                      DeactivateCase{"GateOff", 1, {"runner.TriggerExit:gate"}},
                      DeactivateCase{"ColliderDisabled", 2, {"runner.TriggerExit:gate", "gate.TriggerExit:runner"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, DeactivatedByAnEarlierCallGetsNoFurtherCallThatStep) {
    struct Deactivator : Component {
        GameObject* victim = nullptr;
        void OnTriggerEnter(Collider*) override { victim->SetActive(false); }
    };
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    zone->AddComponent<ContactLog>();
    auto* a = Ball("a", {0, 0, 0}, 0.3f);
    Body(a, true);
    auto* killer = a->AddComponent<Deactivator>();
    a->AddComponent<ContactLog>();
    // At x = 1 this ball is inside the zone, which reaches x = 2, but clear of "a", since the
    // centres are 1 apart and the radii add up to 0.6. The zone pairs are therefore the only ones.
    auto* b = Ball("b", {1, 0, 0}, 0.3f);
    Body(b, true);
    b->AddComponent<ContactLog>();
    struct ZoneKiller : Component {
        GameObject* victim = nullptr;
        void OnTriggerEnter(Collider* o) override {
            // The name check ties the switch-off to the zone/a pair, which is handled before the
            // zone/b pair.
            if (o->gameObject()->name() == "a") victim->SetActive(false);
        }
    };
    // Added after the zone's log, so the log records the Enter for "a" before "b" is switched off.
    zone->AddComponent<ZoneKiller>()->victim = b;
    killer->victim = a;
    Step();
    // zone hears of a and switches b off; a's first component switches a off, so a's log is
    // skipped; the zone/b pair is skipped because b went inactive earlier in the step.
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"zone.TriggerEnter:a"}));
    Journal::Clear();
    Step();
    // The zone entered "a" and so gets its Exit; the pair with "b" never had an Enter and ends
    // without a line.
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"zone.TriggerExit:a"}));
}

struct FastCase {
    const char* name;
    // Decides whether the body is dynamic and flies by its velocity, or kinematic and carried by
    // the Mover below.
    bool dynamic;  // moved by its velocity instead of its Transform
    bool bulletTrigger;
};
class FastBullet : public PhysicsContacts, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastBullet, HitsAThinGate) {
    // The step is fixed because the geometry depends on it: 120 units per second times 0.02 is 2.4
    // per step. The ball of radius 0.1 ends one step at 8.3 and the next at 10.7, clear of the
    // gate on both sides, so only a check along the path can find the hit.
    Time::SetFixedDeltaTime(0.02f);
    const float speed = 120.0f;
    // Step positions 1.1, 3.5, 5.9, 8.3, 10.7 ... never overlap the gate at 9.5..10.5.
    auto* bullet = Ball("bullet", {0, 0, 1.1f}, 0.1f, GetParam().bulletTrigger);
    auto* rb = Body(bullet, !GetParam().dynamic);
    rb->useGravity = false;
    bullet->AddComponent<ContactLog>();
    struct Mover : Component {
        float speed = 0;
        void FixedUpdate() override { transform()->Translate(Vector3(0, 0, speed * Time::fixedDeltaTime()), true); }
    };
    if (GetParam().dynamic)
        rb->velocity = Vector3(0, 0, speed);
    else
        bullet->AddComponent<Mover>()->speed = speed;
    Box("gate", {0, 0, 10}, {3, 3, 1}, true)->AddComponent<ContactLog>();
    Step(15);
    // Fifteen steps of 2.4 from 1.1 end near 37, so passing 20 shows that the gate did not stop
    // the bullet.
    EXPECT_GT(bullet->transform()->position().z, 20.0f);
    EXPECT_EQ(Count("gate.TriggerEnter:bullet"), 1);
    EXPECT_EQ(Count("gate.TriggerExit:bullet"), 1);
    EXPECT_EQ(Count("bullet.TriggerEnter:gate"), 1);
    // No step ends inside the gate, so Enter is followed by Exit with no Stay between.
    EXPECT_EQ(Count("gate.TriggerStay:bullet"), 0);
}

INSTANTIATE_TEST_SUITE_P(Movers, FastBullet,
                         ::testing::Values(FastCase{"KinematicByTransform", false, true},
                                           FastCase{"KinematicSolid", false, false},
                                           FastCase{"DynamicVelocity", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, TeleportIsNotSwept) {
    auto* b = Ball("bullet", {0, 0, -50}, 0.1f);
    Body(b, true);
    Box("gate", {0, 0, 0}, {3, 3, 1}, true)->AddComponent<ContactLog>();
    Step();
    // The straight line from -50 to 50 runs through the gate, but a jump of 100 units in one step
    // is treated as a teleport. The 2.4 units per step of the fast bullets are still swept.
    b->transform()->SetPosition({0, 0, 50});
    Step(2);
    EXPECT_TRUE(Journal::Lines().empty());
}

// A kinematic body's velocity in its first step back on comes from where the last step left it,
// however long it was off and wherever it was moved meanwhile.
struct ComebackCase {
    const char* name;
    // An empty list leaves the pusher where its last active step put it.
    std::vector<Vector3> whileOff;  // where it is put while off, one step each (then two more)
};
class Comeback : public PhysicsContacts, public ::testing::WithParamInterface<ComebackCase> {};

TEST_P(Comeback, KinematicVelocityCountsFromTheLastStep) {
    struct Hit : Component {
        Vector3 relative{0, 0, 0};
        int hits = 0;
        void OnCollisionEnter(const Collision& c) override {
            relative = c.relativeVelocity;
            ++hits;
        }
    };
    auto* pusher = Box("pusher", {0, 0, -20}, {1, 1, 1});
    Body(pusher, true);
    auto* ball = Ball("ball", {0, 0, 0}, 0.5f);
    // Without gravity the ball stays at rest at the origin, so the relative velocity at the hit is
    // the pusher's alone.
    Body(ball, false)->useGravity = false;
    auto* hit = ball->AddComponent<Hit>();
    Step();
    pusher->SetActive(false);
    Step();
    // Follows the pusher's position through the steps taken while it is off; the expected velocity
    // is measured from here and not from where it was switched off.
    Vector3 last = pusher->transform()->position();
    for (const Vector3& p : GetParam().whileOff) {
        pusher->transform()->SetPosition(p);
        Step();
        last = p;
    }
    Step(2);
    // At z = -0.8 the pusher's front face is at -0.3 and the ball's near side at -0.5. They
    // overlap by 0.2, so the first step back on must report the hit.
    const Vector3 back(0, 0, -0.8f);
    pusher->transform()->SetPosition(back);
    pusher->SetActive(true);
    Step();
    ASSERT_EQ(hit->hits, 1);
    // With a step of 0.02, staying at -20 gives 19.2 / 0.02 = 960, moving once to -3 gives 110,
    // and ending at -1.5 gives 35.
    const Vector3 expected = (back - last) / Time::fixedDeltaTime();
    EXPECT_NEAR(glm::length(hit->relative - expected), 0.0f, 1e-3f) << hit->relative.z << " vs " << expected.z;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, Comeback,
    ::testing::Values(ComebackCase{"StaysPut", {}}, ComebackCase{"MovedOnce", {{0, 0, -3}}},
                      ComebackCase{"MovedTwice", {{0, 0, -3}, {0, 0, -1.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
