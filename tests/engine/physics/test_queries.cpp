/*
 * Checks rays, sphere casts and overlap tests against one fixed row of colliders along +z. The
 * fixture builds the row, and the tests query it directly without running a physics step, varying
 * start point, reach, layer mask and trigger handling. Expected distances follow from the collider
 * sizes in SetUp, so moving or resizing anything there changes the numbers in nearly all the
 * tests. Layers 0, 8 and 9 let a mask pick out one part of the row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsQueries : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Along +z from the origin: a trigger at 3, a box at 5 (layer 0), a sphere at 10 (layer 8)
        // and a capsule lying across x at 15 (layer 9).
        Box("trigger", {0, 0, 3}, {2, 2, 1}, true);
        Box("box", {0, 0, 5}, {1, 1, 1});
        Ball("sphere", {0, 0, 10}, 1.0f, false, 8);
        auto* cap = GameObject::Create("capsule");
        cap->SetLayer(9);
        cap->transform()->SetPosition({0, 0, 15});
        auto* cc = cap->AddComponent<CapsuleCollider>();
        // Direction 0 lays the capsule along x. Its height of 4 includes the rounded ends, so it
        // spans x = -2 to 2 and its near side along z is at 14.5.
        cc->direction = 0;
        cc->radius = 0.5f;
        cc->height = 4;
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject()->name());
        // Sorting makes the comparison independent of the order in which a query returns its
        // colliders, so expected lists must be written alphabetically.
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct RayCase {
    const char* name;
    // One bit per layer: 1 << 8 accepts layer 8 alone.
    int mask;
    QueryTriggerInteraction q;
    const char* expected;  // nullptr: no hit
    float distance;
};

class RaycastNearest : public PhysicsQueries, public ::testing::WithParamInterface<RayCase> {};

// Near faces lie at 2.5 for the trigger, 4.5 for the box, 9 for the sphere and 14.5 for the
// capsule. The ray starts at z = 0, so the hit point's z equals the distance, and the normal faces
// back along the ray.
TEST_P(RaycastNearest, FindsTheNearestAcceptedCollider) {
    const auto& c = GetParam();
    RaycastHit hit;
    bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.q);
    if (!c.expected) {
        EXPECT_FALSE(got);
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastNearest,
    ::testing::Values(RayCase{"TriggersCollide", LayerMask::Everything, QueryTriggerInteraction::Collide, "trigger", 2.5f},
                      RayCase{"TriggersByDefault", LayerMask::Everything, QueryTriggerInteraction::UseGlobal, "trigger", 2.5f},
                      RayCase{"TriggersIgnored", LayerMask::Everything, QueryTriggerInteraction::Ignore, "box", 4.5f},
                      RayCase{"Layer8Only", 1 << 8, QueryTriggerInteraction::Collide, "sphere", 9.0f},
                      RayCase{"Layer9Only", 1 << 9, QueryTriggerInteraction::Collide, "capsule", 14.5f},
                      RayCase{"EmptyLayer", 1 << 12, QueryTriggerInteraction::Collide, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, GlobalTriggerSettingApplies) {
    // The call below passes no trigger argument, so it follows this global setting; with the
    // trigger at 2.5 ignored, the box is next.
    Physics::queriesHitTriggers = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "box");
}

TEST_F(PhysicsQueries, MaxDistanceAndStartInside) {
    RaycastHit hit;
    // The nearest face is at 2.5, so a reach of 2.4 ends just short of it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 2.4f));
    // A ray starting inside the box does not hit it; the next collider is found.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, 100, LayerMask::Everything, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "sphere");
}

TEST_F(PhysicsQueries, RaycastAllIsSortedByDistance) {
    // Starting at z = -1 adds 1 to each distance, so the sphere's near side at 9 is reported at
    // 10.
    auto hits = Physics::RaycastAll(Ray({0, 0, -1}, {0, 0, 1}), 100, LayerMask::Everything, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 4u);
    std::vector<std::string> order;
    for (auto& h : hits) order.push_back(h.collider->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"trigger", "box", "sphere", "capsule"}));
    EXPECT_NEAR(hits[2].distance, 10.0f, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, -1}, {0, 0, 1}), 100, 1 << 8).size(), 1u);
}

TEST_F(PhysicsQueries, OrientedBoxAndScale) {
    auto* b = Box("turned", {20, 0, 0}, {1, 1, 1});
    b->transform()->SetEulerAngles({0, 45, 0});
    b->transform()->SetLocalScale({2, 2, 2});
    // The box was turned and scaled after it was made, so the new pose is passed to physics before
    // the ray is cast.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 0, -10}, {0, 0, 1}, hit, 100, 1 << 0));
    EXPECT_EQ(hit.collider->gameObject()->name(), "turned");
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-3f);  // the corner of a 2x2 box turned 45°
    // The ray meets the corner where two faces join, and either face may be reported, so only the
    // size of the normal's x is checked.
    EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3f);
    Bounds bb = b->GetComponent<Collider>()->bounds();
    // Bounds stay aligned with the world axes, so the turned 2 by 2 box reaches 1.414 each way and
    // not 1.
    EXPECT_NEAR(bb.extents.x, std::sqrt(2.0f), 1e-3f);
}

TEST_F(PhysicsQueries, CapsuleFromTheSideAndEnd) {
    RaycastHit hit;
    // From above onto the middle of the lying capsule.
    ASSERT_TRUE(Physics::Raycast({0, 10, 15}, {0, -1, 0}, hit, 100, 1 << 9));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    // Along its axis onto the rounded end: 2 from the centre.
    ASSERT_TRUE(Physics::Raycast({-10, 0, 15}, {1, 0, 0}, hit, 100, 1 << 9));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
}

TEST_F(PhysicsQueries, SphereCastTouchesEdgesAndFaces) {
    RaycastHit hit;
    // Face: a sphere of 0.5 meets the box face at z = 4.5 after 4.0.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, 1 << 0, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "box");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    // Edge: passing 0.8 beside the box's edge line at x = 0.5, the sphere touches it when the
    // centre is 0.5 from the edge: dz = sqrt(0.25 - 0.09) = 0.4.
    ASSERT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, 1 << 0, QueryTriggerInteraction::Ignore));
    // The edge is 0.8 - 0.5 = 0.3 to the side, which is where the 0.09 comes from; contact comes
    // at 4.1, before the centre reaches the face.
    EXPECT_NEAR(hit.distance, 4.5f - 0.4f, 1e-3f);
    // Too far to the side: misses everything on layer 0.
    EXPECT_FALSE(Physics::SphereCast({1.2f, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, 1 << 0, QueryTriggerInteraction::Ignore));
}

struct OverlapCase {
    const char* name;
    int kind;  // 0 sphere, 1 box, 2 capsule
    // For a sphere only `a`, its centre, is used. For a box `b` holds half extents, and for a
    // capsule `a` and `b` are the two ends of its axis.
    Vector3 a, b;
    float r;
    Quaternion rot;
    int mask;
    std::vector<std::string> expected;
};

class Overlaps : public PhysicsQueries, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlaps, FindTheTouchedColliders) {
    const auto& c = GetParam();
    std::vector<Collider*> got;
    auto q = QueryTriggerInteraction::Collide;
    if (c.kind == 0) got = Physics::OverlapSphere(c.a, c.r, c.mask, q);
    if (c.kind == 1) got = Physics::OverlapBox(c.a, c.b, c.rot, c.mask, q);
    if (c.kind == 2) got = Physics::OverlapCapsule(c.a, c.b, c.r, c.mask, q);
    EXPECT_EQ(Names(got), c.expected);
}

const Quaternion kNone(1, 0, 0, 0);
// Several cases are close calls. The sphere at 7.5 reaches 8.95, just short of 9, and the box at y
// = 1.5 with half height 0.6 comes down to 0.9, inside the sphere's top at 1. The upright stick
// stays at x = 0.85 or more, past the box side at 0.5; turned, it points at the box centre and its
// end comes within 0.27 of it. The long capsule ends at 9.3, inside the sphere but well before the
// lying capsule.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overlaps,
    ::testing::Values(
        OverlapCase{"SphereTouchesBoxAndTrigger", 0, {0, 0, 4}, {}, 0.6f, kNone, LayerMask::Everything, {"box", "trigger"}},
        OverlapCase{"SphereJustShort", 0, {0, 0, 7.5f}, {}, 1.45f, kNone, LayerMask::Everything, {}},
        OverlapCase{"SphereMasked", 0, {0, 0, 4}, {}, 0.6f, kNone, 1 << 8, {}},
        OverlapCase{"BigSphereAllLayers", 0, {0, 0, 9}, {}, 6.0f, kNone, LayerMask::Everything, {"box", "capsule", "sphere", "trigger"}},
        OverlapCase{"BoxAcrossSphere", 1, {0, 1.5f, 10}, {0.2f, 0.6f, 0.2f}, 0, kNone, LayerMask::Everything, {"sphere"}},
        // A thin upright stick beside the box misses it; turned 45° about z it reaches its corner.
        OverlapCase{"StickUprightMisses", 1, {0.9f, 0.9f, 5}, {0.05f, 1.0f, 0.05f}, 0, kNone, LayerMask::Everything, {}},
        OverlapCase{"StickTurnedHits", 1, {0.9f, 0.9f, 5}, {0.05f, 1.0f, 0.05f}, 0, EulerToQuaternion({0, 0, -45}),
                    LayerMask::Everything, {"box"}},
        OverlapCase{"CapsuleAlongZ", 2, {0, 0, 2}, {0, 0, 9.2f}, 0.1f, kNone, LayerMask::Everything, {"box", "sphere", "trigger"}},
        OverlapCase{"CapsuleMasked", 2, {0, 0, 2}, {0, 0, 9.2f}, 0.1f, kNone, 1 << 8, {"sphere"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, CheckSphereAndInactiveColliders) {
    // The probe reaches back to 5.4 and so touches just the box, whose far face is at 5.5.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 5.9f}, 0.5f));
    GameObject::Find("box")->SetActive(false);
    // No step runs in between, so switching an object off must affect queries at once.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 5.9f}, 0.5f));
    RaycastHit hit;
    // Starting at z = 4 puts the trigger, which ends at 3.5, behind the ray, so the sphere is the
    // first collider left ahead.
    ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "sphere");
}

}  // namespace
