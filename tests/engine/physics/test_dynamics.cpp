/*
 * Checks how bodies move: gravity, force modes, frozen axes, landing and sleeping, explosions and
 * hinges. Each test builds its bodies, sets the state it needs, runs a number of fixed steps and
 * compares positions, velocities or angles with values worked out by hand. The expected numbers
 * assume a step of 0.02 seconds, so 50 steps make one second, and a change of step or integration
 * order would shift them. The landing test also reads collision calls from the shared journal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/HingeJoint.h"
#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsDynamics : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal::Clear();
    }
};

TEST_F(PhysicsDynamics, FallsUnderGravity) {
    auto* go = Box("crate", {0, 10, 0}, {1, 1, 1});
    auto* rb = Body(go, false);
    Step(50);  // one second
    // Semi-implicit Euler over 50 steps: y = 10 - g dt^2 (1 + ... + 50).
    float expected = 10.0f - 9.81f * 0.02f * 0.02f * (50.0f * 51.0f / 2.0f);
    EXPECT_NEAR(go->transform()->position().y, expected, 1e-3f);
    EXPECT_NEAR(rb->velocity.y, -9.81f, 1e-3f);
    Physics::gravity = Vector3(0);
    Vector3 p = go->transform()->position();
    // Turning gravity off does not stop a body already falling, so its velocity is cleared as well
    // before checking that it stays put.
    rb->velocity = Vector3(0);
    Step(10);
    EXPECT_NEAR(go->transform()->position().y, p.y, 1e-5f);
}

TEST_F(PhysicsDynamics, KinematicBodiesIgnoreGravityAndForces) {
    auto* go = Box("k", {0, 3, 0}, {1, 1, 1});
    auto* rb = Body(go, true);
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    Step(10);
    // Exact equality is intended: neither gravity nor the impulse may shift a kinematic body at
    // all.
    EXPECT_EQ(go->transform()->position(), Vector3(0, 3, 0));
}

struct RestCase {
    const char* name;
    bool onPlane;  // the ground plane, else a static box collider
};
class Resting : public PhysicsDynamics, public ::testing::WithParamInterface<RestCase> {};

// The crate falls 3.5 units in about 0.85 seconds while drifting at 2 units per second, so it
// lands near x = 2. The rest of the three seconds is for friction to stop it and for the body to
// fall asleep.
TEST_P(Resting, DropsAndComesToRest) {
    float top = 0;
    if (GetParam().onPlane) {
        Physics::SetGroundPlane(0);
    } else {
        // A box of height 1 centred at -0.5 has its upper face at y = 0, level with the plane in
        // the other case.
        Box("floor", {0, -0.5f, 0}, {20, 1, 20})->AddComponent<ContactLog>();
    }
    auto* go = Box("crate", {0.3f, 4, 0}, {1, 1, 1});
    go->AddComponent<ContactLog>();
    auto* rb = Body(go, false);
    rb->velocity = Vector3(2, 0, 0);
    Step(150);
    Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.y, top + 0.5f, 0.02f);
    EXPECT_LT(glm::length(rb->velocity), 0.1f);
    EXPECT_TRUE(rb->IsSleeping());
    if (!GetParam().onPlane) {
        EXPECT_EQ(Count("crate.CollisionEnter:floor"), 1);
        EXPECT_EQ(Count("floor.CollisionEnter:crate"), 1);
        // No Exit means that the crate neither bounced clear nor lost the contact when it fell
        // asleep.
        EXPECT_EQ(Count("crate.CollisionExit:floor"), 0);
        EXPECT_GT(Count("crate.CollisionStay:floor"), 0);
        EXPECT_GT(Count("floor.CollisionStay:crate"), 0);
        // Seen from the crate, the contact normal points up, away from the floor.
        EXPECT_NEAR(go->GetComponent<ContactLog>()->lastNormal.y, 1.0f, 1e-3f);
    }
    // Friction stopped the slide within a few units.
    EXPECT_LT(p.x, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, Resting,
                         ::testing::Values(RestCase{"GroundPlane", true}, RestCase{"StaticBox", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsDynamics, FallsAgainWhenItsSupportIsRemoved) {
    auto* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* go = Box("crate", {0, 2, 0}, {1, 1, 1});
    auto* rb = Body(go, false);
    Step(150);
    // The body must be asleep first, because the test is about waking it: a sleeper that missed
    // the loss of its floor would stay at y = 0.5. Once awake it falls about 1.28 in 25 steps, to
    // roughly -0.78.
    ASSERT_TRUE(rb->IsSleeping());
    floor->SetActive(false);
    Step(25);
    EXPECT_LT(go->transform()->position().y, 0.0f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    Vector3 expectedVelocity;  // after one step, mass 2, no gravity
};
class Forces : public PhysicsDynamics, public ::testing::WithParamInterface<ForceCase> {};

// For a push of 10 on mass 2, Force gives 10 / 2 * 0.02 = 0.1, Acceleration skips the mass and
// gives 0.2, Impulse skips the step and gives 5, and VelocityChange skips both and gives 10.
TEST_P(Forces, ModesScaleByMassAndStep) {
    auto* go = Ball("b", {0, 0, 0}, 0.5f);
    auto* rb = Body(go, false);
    rb->useGravity = false;
    rb->mass = 2;
    rb->AddForce({10, 0, 0}, GetParam().mode);
    Step();
    EXPECT_NEAR(rb->velocity.x, GetParam().expectedVelocity.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, {10.0f / 2 * 0.02f, 0, 0}},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, {10.0f * 0.02f, 0, 0}},
                                           ForceCase{"Impulse", ForceMode::Impulse, {5, 0, 0}},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, {10, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsDynamics, ConstraintsFreezeAxes) {
    auto* go = Ball("b", {0, 5, 0}, 0.5f);
    auto* rb = Body(go, false);
    // Freezing Y must cancel both gravity and the upward push. X stays free and covers about 3 *
    // 0.2 = 0.6 in ten steps, while the torque must leave the rotation at identity.
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb->AddForce({3, 3, 0}, ForceMode::VelocityChange);
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    Step(10);
    EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-5f);
    EXPECT_GT(go->transform()->position().x, 0.5f);
    EXPECT_LT(Angle(go->transform()->rotation(), Quaternion(1, 0, 0, 0)), 1e-3f);
}

struct ExplosionCase {
    const char* name;
    Vector3 body;
    float radius;
    float upwards;
    Vector3 expected;  // velocity right after, mass 1, impulse mode, force 10
};
class Explosions : public PhysicsDynamics, public ::testing::WithParamInterface<ExplosionCase> {};

// The velocity is read with no step in between, so an impulse acts at once and gravity has no part
// in the numbers. Lift changes only the direction: an upwards value of 1 lowers the apparent
// centre by 1, so the push runs along (2, 1) and its strength of 7 splits into 6.26 and 3.13. A
// radius of 0 means no falloff, and at x = 8 the nearest point is 7.5 away, beyond the radius of
// 5.
TEST_P(Explosions, PushAwayWithFalloffAndLift) {
    const auto& c = GetParam();
    auto* go = Ball("b", c.body, 0.5f);
    auto* rb = Body(go, false);
    rb->AddExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(rb->velocity.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(rb->velocity.z, c.expected.z, 1e-3f);
}

// At (2,0,0) the nearest collider point is 1.5 away: falloff 1 - 1.5/5 = 0.7.
INSTANTIATE_TEST_SUITE_P(
    Cases, Explosions,
    ::testing::Values(ExplosionCase{"Flat", {2, 0, 0}, 5, 0, {7, 0, 0}},
                      ExplosionCase{"Lifted", {2, 0, 0}, 5, 1, {7 * 2 / std::sqrt(5.0f), 7 / std::sqrt(5.0f), 0}},
                      ExplosionCase{"NoFalloff", {0, 0, 3}, 0, 0, {0, 0, 10}},
                      ExplosionCase{"OutOfReach", {8, 0, 0}, 5, 1, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsDynamics, ExplosionOverOverlapSphereScattersBlocks) {
    Physics::SetGroundPlane(0);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
        auto* go = Box("block" + std::to_string(i), {static_cast<float>(i) - 1.0f, 0.5f, 2}, {0.9f, 0.9f, 0.9f});
        bodies.push_back(Body(go, false));
    }
    Step(5);
    // The push is applied once per collider found, which suits these one-collider blocks; a body
    // with two colliders in reach would be pushed twice.
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 6))
        if (auto* rb = c->attachedRigidbody()) rb->AddExplosionForce(300, {0, 0, 0}, 6, 1);
    Step(5);
    for (auto* rb : bodies) {
        EXPECT_GT(rb->transform()->position().z, 2.05f);
        EXPECT_GT(rb->transform()->position().y, 0.55f);
    }
    Step(200);
    // Back on the ground, the centre of a 0.9 cube lies 0.45 above it.
    for (auto* rb : bodies) EXPECT_NEAR(rb->transform()->position().y, 0.45f, 0.1f);
}

TEST_F(PhysicsDynamics, HingeSpringSwingsToItsTarget) {
    auto* door = Box("door", {1, 0, 0}, {2, 2, 0.2f});
    auto* rb = Body(door, false);
    rb->useGravity = false;
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->anchor = Vector3(-1, 0, 0);  // the door's left edge, at the world origin
    hinge->axis = Vector3(0, 1, 0);
    hinge->useSpring = true;
    // The last value is the target angle in degrees, which the spring must reach and hold within
    // 250 steps.
    hinge->spring = JointSpring{40, 8, 60};
    Step(250);
    EXPECT_NEAR(hinge->angle(), 60.0f, 2.0f);
    // Turned about the hinge line: the centre stays 1 from it, at 60° about +y.
    Vector3 p = door->transform()->position();
    EXPECT_NEAR(glm::length(Vector2(p.x, p.z)), 1.0f, 1e-3f);
    EXPECT_NEAR(p.x, std::cos(glm::radians(60.0f)), 0.04f);
    // A positive turn about +y carries +x towards -z, hence the minus sign: the centre ends near
    // (0.5, 0, -0.87).
    EXPECT_NEAR(p.z, -std::sin(glm::radians(60.0f)), 0.04f);
    hinge->spring.targetPosition = 0;
    hinge->useLimits = true;
    // The door is still at about 60 when these limits start to apply, so it has to come back from
    // outside them and settle at 0.
    hinge->limits = JointLimits{-10, 30, 0};
    Step(250);
    EXPECT_NEAR(hinge->angle(), 0.0f, 2.0f);
}

TEST_F(PhysicsDynamics, HingeSwingsUnderGravityAndSettlesWithDamping) {
    auto* bob = Ball("bob", {1, 0, 0}, 0.2f);
    auto* rb = Body(bob, false);
    // This hinge has no spring or damper set, so the drag is what lets the swing die down within
    // the 500 steps.
    rb->angularDrag = 2;
    auto* hinge = bob->AddComponent<HingeJoint>();
    hinge->anchor = Vector3(-1, 0, 0);
    hinge->axis = Vector3(0, 0, 1);
    Step(500);
    // Hangs straight down from the pivot at the origin.
    Vector3 p = bob->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.y, -1.0f, 0.05f);
    // From +x to straight down is a quarter turn; the test accepts either sign.
    EXPECT_NEAR(std::fabs(hinge->angle()), 90.0f, 3.0f);
}

}  // namespace
