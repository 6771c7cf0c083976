// The cached world pose against a recomputation from the local values, through every way a pose
// can change: local writes, world writes, re-parenting (keeping the world pose or not), ancestor
// moves, writes by the UI layout, and what physics reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

Matrix4x4 Local(const Transform* t) {
    Matrix4x4 m = glm::mat4_cast(t->localRotation());
    const Vector3 s = t->localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t->localPosition(), 1.0f);
    return m;
}
// The world pose from the local values alone, as if nothing were cached; the cache must agree bit
// for bit.
Matrix4x4 WorldOf(const Transform* t) { return t->parent() ? WorldOf(t->parent()) * Local(t) : Local(t); }
Quaternion RotationOf(const Transform* t) {
    return t->parent() ? glm::normalize(RotationOf(t->parent()) * t->localRotation()) : t->localRotation();
}
Vector3 ScaleOf(const Transform* t) { return t->parent() ? ScaleOf(t->parent()) * t->localScale() : t->localScale(); }

void ExpectPose(const Transform* t, const std::string& what) {
    SCOPED_TRACE(what + " on " + t->gameObject()->name());
    const Matrix4x4 ref = WorldOf(t);
    const Matrix4x4 got = t->localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) ASSERT_EQ(got[c][r], ref[c][r]) << "matrix [" << c << "][" << r << "]";
    const Vector3 rp = t->parent() ? Vector3(WorldOf(t->parent()) * Vector4(t->localPosition(), 1.0f)) : t->localPosition();
    ASSERT_EQ(t->position(), rp);
    ASSERT_EQ(t->rotation(), RotationOf(t));
    ASSERT_EQ(t->lossyScale(), ScaleOf(t));
    // The inverse follows the pose too.
    const Vector3 probe(1.5f, -2, 3);
    const Vector3 back = t->InverseTransformPoint(t->TransformPoint(probe));
    ASSERT_NEAR(back.x, probe.x, 2e-3f);
    ASSERT_NEAR(back.y, probe.y, 2e-3f);
    ASSERT_NEAR(back.z, probe.z, 2e-3f);
}

class TransformCache : public EngineTest {
protected:
    // Two chains of six: a0 > a1 > ... > a5 and b0 > ... > b5, every level turned and scaled.
    void SetUp() override {
        EngineTest::SetUp();
        a.clear();
        b.clear();
        for (char chain : {'a', 'b'}) {
            Transform* parent = nullptr;
            for (int i = 0; i < 6; ++i) {
                Transform* t = GameObject::Create(std::string(1, chain) + std::to_string(i))->transform();
                if (parent) t->SetParent(parent, false);
                t->SetLocalPosition({1.0f + i, chain == 'a' ? 0.5f : -0.5f, 0.25f * i});
                t->SetLocalEulerAngles({5.0f * i, 20.0f + i, chain == 'a' ? 0 : 10.0f});
                t->SetLocalScale({1.1f, 0.9f + 0.05f * i, 1.0f});
                (chain == 'a' ? a : b).push_back(t);
                parent = t;
            }
        }
    }
    // Reads every world pose, so every cache is filled before the next change.
    void ReadAll() {
        for (Transform* t : a) (void)t->position();
        for (Transform* t : b) (void)t->localToWorldMatrix();
    }
    void ExpectAll(const std::string& what) {
        for (Transform* t : a) ExpectPose(t, what);
        for (Transform* t : b) ExpectPose(t, what);
    }
    std::vector<Transform*> a, b;
};

struct Change {
    const char* name;
    std::function<void(std::vector<Transform*>& a, std::vector<Transform*>& b)> apply;
};

TEST_F(TransformCache, EveryChangeReachesEveryWorldPose) {
    const Change changes[] = {
        {"root local position", [](auto& a, auto&) { a[0]->SetLocalPosition({-3, 2, 1}); }},
        {"root local rotation", [](auto& a, auto&) { a[0]->SetLocalRotation(EulerToQuaternion({0, 0, 45})); }},
        {"root local scale", [](auto& a, auto&) { a[0]->SetLocalScale({2, 2, 0.5f}); }},
        {"root euler angles", [](auto& a, auto&) { a[0]->SetLocalEulerAngles({10, 80, 0}); }},
        {"middle world position", [](auto& a, auto&) { a[2]->SetPosition({4, 4, 4}); }},
        {"middle world rotation", [](auto& a, auto&) { a[3]->SetRotation(EulerToQuaternion({30, 0, 0})); }},
        {"middle translate", [](auto& a, auto&) { a[2]->Translate({1, 0, 0}); }},
        {"middle rotate world", [](auto& a, auto&) { a[1]->Rotate({0, 30, 0}, true); }},
        {"leaf look at", [](auto& a, auto& b) { a[5]->LookAt(b[5]); }},
        {"reparent keeping world", [](auto& a, auto& b) { a[3]->SetParent(b[4], true); }},
        {"reparent keeping local", [](auto& a, auto& b) { a[3]->SetParent(b[2], false); }},
        {"reparent to root", [](auto& a, auto&) { a[2]->SetParent(nullptr, true); }},
        {"reparent root under leaf", [](auto& a, auto& b) { b[0]->SetParent(a[5], false); }},
        {"detach children", [](auto& a, auto&) { a[1]->DetachChildren(); }},
        {"two ancestors move", [](auto& a, auto&) {
             a[1]->SetLocalPosition({0, 5, 0});
             a[3]->SetLocalScale({3, 1, 1});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Once with every cache filled before the change, once with only the leaf's.
        for (bool readAll : {true, false}) {
            TearDown();
            SetUp();
            if (readAll)
                ReadAll();
            else
                (void)a[5]->position();
            c.apply(a, b);
            ExpectAll(std::string(c.name) + (readAll ? " (all read)" : " (leaf read)"));
            if (HasFatalFailure()) return;
        }
    }
}

// A long sequence of mixed writes and reads on both chains.
TEST_F(TransformCache, MixedSequenceStaysTrue) {
    std::vector<Transform*> all(a);
    all.insert(all.end(), b.begin(), b.end());
    for (int step = 0; step < 300; ++step) {
        Transform* t = all[static_cast<std::size_t>((step * 7) % all.size())];
        Transform* u = all[static_cast<std::size_t>((step * 5 + 3) % all.size())];
        const float f = static_cast<float>(step % 13) - 6.0f;
        switch (step % 6) {
            case 0: t->SetLocalPosition({f, f * 0.5f, 1}); break;
            case 1: t->SetPosition({1, f, -f}); break;
            case 2: t->SetRotation(EulerToQuaternion({f * 10, 20, 0})); break;
            case 3: t->SetLocalScale({1 + 0.01f * f, 1, 1}); break;
            case 4:
                if (!u->IsChildOf(t)) t->SetParent(u, step % 4 == 0);
                break;
            case 5: t->SetParent(nullptr, step % 3 == 0); break;
        }
        (void)all[static_cast<std::size_t>((step * 11) % all.size())]->position();
        if (step % 10 == 0) {
            for (Transform* x : all) ExpectPose(x, "step " + std::to_string(step));
            if (HasFatalFailure()) return;
        }
    }
    for (Transform* x : all) ExpectPose(x, "end");
}

// The UI layout writes local positions of elements under a canvas; children read the new pose.
TEST_F(TransformCache, LayoutWritesReachChildren) {
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(canvasGo->transform(), false);
    auto* prt = panel->AddComponent<RectTransform>();
    prt->SetSizeDelta({400, 400});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    std::vector<Transform*> icons;
    for (int i = 0; i < 3; ++i) {
        auto* item = GameObject::Create("Item" + std::to_string(i));
        item->transform()->SetParent(panel->transform(), false);
        item->AddComponent<RectTransform>()->SetSizeDelta({100, 50});
        auto* icon = GameObject::Create("Icon" + std::to_string(i));
        icon->transform()->SetParent(item->transform(), false);
        icon->AddComponent<RectTransform>()->SetSizeDelta({20, 20});
        icons.push_back(icon->transform());
    }
    Frames(1);
    for (Transform* t : icons) (void)t->position();
    const float before = icons[2]->position().y;
    const float beforeX = icons[0]->position().x;
    group->spacing = 40;  // the layout moves the items, which carry the icons
    prt->SetAnchoredPosition({30, 0});
    Frames(1);
    for (Transform* t : icons) ExpectPose(t, "after layout");
    EXPECT_NEAR(icons[2]->position().y, before - 60, 1e-3f);
    EXPECT_NEAR(icons[0]->position().x, beforeX + 30, 1e-3f);
}

// Physics reads world poses through the same cache: moving an ancestor moves the collider.
TEST_F(TransformCache, PhysicsSeesAncestorMoves) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* mid = GameObject::Create("Mid")->transform();
    mid->SetParent(root, false);
    auto* boxGo = GameObject::Create("Box");
    boxGo->transform()->SetParent(mid, false);
    boxGo->transform()->SetLocalPosition({0, 0, 5});
    boxGo->AddComponent<BoxCollider>()->size = {1, 1, 1};
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -10), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    (void)boxGo->transform()->position();  // cache filled before the ancestor moves
    root->SetLocalPosition({10, 0, 0});
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -10), Vector3(0, 0, 1), hit));
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 0, -10), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    mid->SetParent(nullptr, false);  // back at the origin, keeping the local pose
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -10), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->gameObject(), boxGo);
}

}  // namespace
