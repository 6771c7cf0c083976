/*
 * Pins down the transform conventions that other code builds on: how local values combine through
 * parents, what re-parenting keeps, the Euler order and range, the axis directions and the sibling
 * order. The tests set a pose or an order and read it back directly, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;

class Transforms : public EngineTest {};

static void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Transforms, WorldPoseThroughParents) {
    Transform* p = GameObject::Create("P")->transform();
    Transform* c = GameObject::Create("C")->transform();
    p->SetPosition({10, 0, 0});
    p->SetEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    c->SetParent(p, false);
    // Scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the parent's 10, which gives 12.
    c->SetLocalPosition({0, 0, 1});
    ExpectNear(c->position(), {12, 0, 0});  // +Z turned 90 degrees about Y is +X, scaled by 2
    ExpectNear(c->forward(), {1, 0, 0});
    ExpectNear(c->lossyScale(), {2, 2, 2});

    // Re-parenting keeps the world pose unless asked not to.
    c->SetParent(nullptr, true);
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->localScale(), {2, 2, 2});
    c->SetParent(p, true);
    ExpectNear(c->localPosition(), {0, 0, 1});
    ExpectNear(c->localScale(), {1, 1, 1});
    c->SetParent(nullptr, false);
    // Detached without keeping the world pose, so the local (0, 0, 1) becomes the world position.
    ExpectNear(c->position(), {0, 0, 1});
}

TEST_F(Transforms, EulerRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 180, 5}, {0, 270, 0}};
    for (const auto& e : cases) {
        Quaternion q = EulerToQuaternion(e);
        Quaternion back = EulerToQuaternion(QuaternionToEuler(q));
        // Compared as rotations, because different Euler triples can describe the same one.
        EXPECT_LT(Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    Vector3 e = QuaternionToEuler(EulerToQuaternion({0, -90, 0}));
    // Angles are reported from 0 up to 360, so -90 comes back as 270.
    EXPECT_NEAR(e.y, 270.0f, 1e-3f);
}

TEST_F(Transforms, LookAtAndDirections) {
    Transform* t = GameObject::Create("T")->transform();
    t->SetPosition({0, 0, 0});
    t->LookAt(Vector3(5, 0, 0));
    ExpectNear(t->forward(), {1, 0, 0});
    ExpectNear(t->up(), {0, 1, 0});
    ExpectNear(t->right(), {0, 0, -1});
}

TEST_F(Transforms, ChildrenOrderAndSiblingIndex) {
    Transform* p = GameObject::Create("P")->transform();
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    Transform* c = GameObject::Create("C")->transform();
    for (Transform* t : {a, b, c}) t->SetParent(p);
    EXPECT_EQ(p->GetChild(1), b);
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    // The order is now c, a, b.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An index past the end clamps to the last place, giving c, b, a.
    a->SetSiblingIndex(99);
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(p->Find("B"), b);
    EXPECT_EQ(p->childCount(), 3);
}
