#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

// The step re-reads a collider's pose only when its Transform's world stamp moved: every change up
// the chain must move it, also when something read the new pose (leaving it fresh) before the step.
struct ChainCase {
    const char* name;
    std::function<void(Transform* rig, Transform* arm, Transform* ball, Transform* far)> change;
    Vector3 expected;  // the ball's world position after the change
};

class PhysicsSync : public EngineTest, public ::testing::WithParamInterface<std::tuple<ChainCase, bool>> {};

TEST_P(PhysicsSync, ShapesFollowEveryChangeUpTheChain) {
    const auto& [c, readBetween] = GetParam();
    auto* rig = GameObject::Create("rig")->transform();
    auto* arm = GameObject::Create("arm")->transform();
    arm->SetParent(rig);
    auto* ball = Ball("ball", {0, 0, 0}, 0.25f)->transform();
    ball->SetParent(arm);
    ball->SetLocalPosition({1, 0, 0});
    auto* far = GameObject::Create("far")->transform();
    far->SetPosition({0, 20, 0});
    Step(2);
    ASSERT_TRUE(Physics::CheckSphere({1, 0, 0}, 0.1f));

    c.change(rig, arm, ball, far);
    if (readBetween) {
        EXPECT_NEAR(glm::length(ball->position() - c.expected), 0.0f, 1e-4f);
    }
    Step();
    EXPECT_TRUE(Physics::CheckSphere(c.expected, 0.1f)) << c.name;
    EXPECT_FALSE(Physics::CheckSphere({1, 0, 0}, 0.1f)) << c.name;
    // Still again: the next steps keep it there.
    Step(2);
    EXPECT_TRUE(Physics::CheckSphere(c.expected, 0.1f)) << c.name;
}

const ChainCase kChainCases[] = {
    {"RootMoves", [](Transform* rig, Transform*, Transform*, Transform*) { rig->SetLocalPosition({0, 0, 5}); }, {1, 0, 5}},
    {"ParentTurns",
     [](Transform*, Transform* arm, Transform*, Transform*) { arm->SetLocalRotation(EulerToQuaternion({0, 0, 90})); },
     {0, 1, 0}},
    {"ParentScales", [](Transform*, Transform* arm, Transform*, Transform*) { arm->SetLocalScale({3, 3, 3}); }, {3, 0, 0}},
    {"RootAndParentBoth",
     [](Transform* rig, Transform* arm, Transform*, Transform*) {
         rig->SetLocalPosition({0, 0, 5});
         arm->SetLocalPosition({0, 2, 0});
     },
     {1, 2, 5}},
    {"ReparentedKeepingLocal",
     [](Transform*, Transform*, Transform* ball, Transform* far) { ball->SetParent(far, false); }, {1, 20, 0}},
    {"ParentReparentedKeepingLocal",
     [](Transform*, Transform* arm, Transform*, Transform* far) { arm->SetParent(far, false); }, {1, 20, 0}},
};

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsSync, ::testing::Combine(::testing::ValuesIn(kChainCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_ReadBetween" : "");
                         });

// A pair that met last step with both shapes unchanged reuses that test: a shape changed in place
// (no Transform moved) must be tested again.
struct ShapeCase {
    const char* name;
    std::function<void(BoxCollider* gate, SphereCollider* ball, bool apart)> change;
};

class PhysicsPairReuse : public EngineTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal::Clear();
    }
};

TEST_P(PhysicsPairReuse, ShapeChangesInPlaceEndAndRestartContacts) {
    auto* gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true)->GetComponent<BoxCollider>();
    auto* runner = Ball("runner", {1.2f, 0, 0}, 0.5f);
    Body(runner, true);
    runner->AddComponent<ContactLog>();
    auto* ball = runner->GetComponent<SphereCollider>();
    Step(3);
    EXPECT_EQ(Count("runner.TriggerEnter:gate"), 1);
    EXPECT_EQ(Count("runner.TriggerStay:gate"), 2);

    GetParam().change(gate, ball, true);
    Step(2);
    EXPECT_EQ(Count("runner.TriggerExit:gate"), 1) << GetParam().name;
    EXPECT_EQ(Count("runner.TriggerStay:gate"), 2) << GetParam().name;

    GetParam().change(gate, ball, false);
    Step(2);
    EXPECT_EQ(Count("runner.TriggerEnter:gate"), 2) << GetParam().name;
    EXPECT_EQ(Count("runner.TriggerStay:gate"), 3) << GetParam().name;
    EXPECT_EQ(Count("runner.TriggerExit:gate"), 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsPairReuse,
    ::testing::Values(
        ShapeCase{"GateSize", [](BoxCollider* g, SphereCollider*, bool apart) { g->size = apart ? Vector3(1) : Vector3(2); }},
        ShapeCase{"GateCenter",
                  [](BoxCollider* g, SphereCollider*, bool apart) { g->center = apart ? Vector3(-2, 0, 0) : Vector3(0); }},
        ShapeCase{"BallRadius", [](BoxCollider*, SphereCollider* b, bool apart) { b->radius = apart ? 0.1f : 0.5f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A body on an inactive object keeps its step velocity from its motion, also when it is moved by a
// parent and its pose is read before the step.
class PhysicsIdleBodies : public EngineTest {};

TEST_F(PhysicsIdleBodies, VelocityFollowsTheParentWhileInactive) {
    auto* holder = GameObject::Create("holder")->transform();
    auto* crate = Box("crate", {0, 0, 0}, {1, 1, 1});
    crate->transform()->SetParent(holder);
    auto* rb = Body(crate, true);
    crate->SetActive(false);
    Step(3);
    EXPECT_EQ(rb->pointVelocity(), Vector3(0));

    holder->SetLocalPosition({1, 0, 0});
    EXPECT_EQ(crate->transform()->position(), Vector3(1, 0, 0));
    Step();
    EXPECT_NEAR(rb->pointVelocity().x, 1.0f / Time::fixedDeltaTime(), 1e-2f);
    Step();
    EXPECT_EQ(rb->pointVelocity(), Vector3(0));
    holder->SetLocalPosition({1, 0, 2});
    Step();
    EXPECT_NEAR(rb->pointVelocity().z, 2.0f / Time::fixedDeltaTime(), 1e-2f);
}

}  // namespace
