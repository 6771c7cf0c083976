// The spline path and its follower, and the mesh deformer host with its spherify bulges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/SplinePath.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDeformer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::Vector3;

class SplineTest : public EngineTest {
protected:
    engine::SplinePath* Path(std::vector<Vector3> points, Vector3 at = {0, 0, 0}) {
        // The scope object lives until the return, so the position and the points are set while it
        // is still open.
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Path");
        go->transform()->SetPosition(at);
        auto* p = go->AddComponent<engine::SplinePath>();
        p->points = std::move(points);
        return p;
    }
    engine::SplineFollower* Follower(engine::SplinePath* path, float speed) {
        engine::BuildScope scope;
        auto* f = engine::GameObject::Create("Follower")->AddComponent<engine::SplineFollower>();
        f->spline = path;
        f->followSpeed = speed;
        return f;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(SplineTest, ThePathPassesThroughItsPointsInWorldSpaceAndIsMeasuredByArcLength) {
    // The points are local to the object, which stands at (2, 1, 0); the expected positions below
    // carry that offset.
    engine::SplinePath* line = Path({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, {2, 1, 0});
    EXPECT_NEAR(line->Length(), 10.0f, 1e-3f);
    ExpectNear(line->PointAtDistance(0), {2, 1, 0}, 1e-4f);
    ExpectNear(line->PointAtDistance(2.5f), {2, 1, 2.5f}, 1e-2f);
    // Distances beyond the end clamp to it: 99 on a path of length 10 gives the last point.
    ExpectNear(line->PointAtDistance(99), {2, 1, 10}, 1e-4f);
    ExpectNear(line->HeadingAtDistance(5), {0, 0, 1}, 1e-3f);

    // A bent path: longer than its chords, and it meets each authored point.
    engine::SplinePath* bent = Path({{0, 0, 0}, {0, 4, 10}, {3, 4, 20}, {3, 0, 30}});
    // The chords come to about 10.77 + 10.44 + 10.77 = 31.98. No curve through the points can be
    // shorter, and the 1.1 factor keeps it from looping or overshooting widely.
    float chords = glm::length(Vector3(0, 4, 10)) + glm::length(Vector3(3, 0, 10)) + glm::length(Vector3(0, -4, 10));
    EXPECT_GT(bent->Length(), chords - 1e-3f);
    EXPECT_LT(bent->Length(), chords * 1.1f);
    // Evaluate takes a 0 to 1 parameter spread evenly over the points, not over the length: with
    // four points, 1/3 is points[1].
    for (int i = 0; i < 4; ++i) ExpectNear(bent->Evaluate(static_cast<float>(i) / 3.0f), bent->points[static_cast<std::size_t>(i)], 1e-3f);
    // Equal arc steps are equal distances along the curve.
    const float step = bent->Length() / 50;
    // The straight gap between two samples is slightly shorter than the arc between them, hence a
    // tolerance of 5% of the step.
    for (int k = 0; k < 50; ++k)
        EXPECT_NEAR(glm::length(bent->PointAtDistance(step * (k + 1)) - bent->PointAtDistance(step * k)), step, step * 0.05f) << k;
}

TEST_F(SplineTest, TheFollowerRaisesItsEndEventOncePerTripAndCanBeRestarted) {
    engine::SplinePath* path = Path({{0, 0, 0}, {0, 2, 5}, {0, 0, 10}});
    engine::SplineFollower* f = Follower(path, 25);
    int ends = 0;
    f->onEndReached.Add(f, [&ends] { ++ends; });
    f->Restart();
    // Six frames are 0.1 s, or 2.5 units at speed 25, so the follower is under way but far from
    // the end of a path a little over 10 long.
    Frames(6);
    EXPECT_EQ(ends, 0);
    EXPECT_GT(f->position().z, 0.5f);
    EXPECT_LT(f->position().z, 9.5f);
    ExpectNear(f->transform()->position(), f->position(), 1e-5f);
    EXPECT_GT(f->heading().z, 0.5f);
    Frames(120);
    // The trip takes under half a second, so the follower has been resting at the end for many
    // frames and must not have raised the event again.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(f->reachedEnd());
    ExpectNear(f->position(), {0, 0, 10}, 1e-3f);

    f->Restart();
    // Restart clears the flag and moves the follower back at once; no frame is stepped before
    // these checks.
    EXPECT_FALSE(f->reachedEnd());
    ExpectNear(f->position(), {0, 0, 0}, 1e-4f);
    Frames(120);
    EXPECT_EQ(ends, 2);
}

TEST_F(SplineTest, AFollowerWithoutAPathStandsStill) {
    engine::SplineFollower* f = Follower(nullptr, 25);
    int ends = 0;
    f->onEndReached.Add(f, [&ends] { ++ends; });
    f->Restart();
    Frames(30);
    EXPECT_EQ(ends, 0);
    ExpectNear(f->transform()->position(), {0, 0, 0}, 1e-6f);
}

class DeformerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Tube");
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Plane(10, 10, 20));
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Flat(engine::Color(1, 1, 1, 1)));
        host = go->AddComponent<engine::MeshDeformer>();
        // The bulge is an object of its own, not a child of the tube, so a test can move or
        // destroy it without touching the host.
        auto* b = engine::GameObject::Create("Bulge");
        b->transform()->SetPosition({0, 0.5f, 0});
        bulge = b->AddComponent<engine::SpherifyDeformer>();
        bulge->radius = 1;
        host->AddDeformer(bulge);
    }
    // Collecting the draw list is what makes the host compute its mesh, so the first call takes
    // computeCount from 0 to 1. Returns null when the tube's renderer is not among the draws.
    std::shared_ptr<engine::Mesh> Drawn() {
        for (const engine::MeshDraw& d : engine::RenderWorld::Collect().meshes)
            if (d.renderer == host->GetComponent<engine::MeshRenderer>()) return d.mesh;
        return nullptr;
    }
    engine::MeshDeformer* host = nullptr;
    engine::SpherifyDeformer* bulge = nullptr;
};

TEST_F(DeformerTest, HeadlessFramesNeverComputeTheDeformedMesh) {
    Frames(60);
    // Moving the bulge makes any earlier result stale, and even that must not cause a computation
    // while nothing is drawn.
    bulge->transform()->SetPosition({1, 0.5f, 1});
    Frames(60);
    EXPECT_EQ(host->computeCount(), 0u);
}

TEST_F(DeformerTest, ADrawnFramePushesTheVerticesWithinTheRadiusOntoTheSphere) {
    std::shared_ptr<engine::Mesh> source = host->GetComponent<engine::MeshFilter>()->sharedMesh();
    std::shared_ptr<engine::Mesh> drawn = Drawn();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(host->computeCount(), 1u);
    // The deformed vertices go into a separate mesh, since the source is shared and has to stay
    // flat.
    EXPECT_NE(drawn, source);
    ASSERT_EQ(drawn->vertexCount(), source->vertexCount());
    const Vector3 centre{0, 0.5f, 0};
    int moved = 0;
    for (int i = 0; i < source->vertexCount(); ++i) {
        const Vector3 a = source->vertices[static_cast<std::size_t>(i)];
        const Vector3 b = drawn->vertices[static_cast<std::size_t>(i)];
        // A point inside is pushed straight to distance 1 from the centre: (0.5, 0, 0) starts
        // about 0.71 away from (0, 0.5, 0). Points outside keep their place.
        if (glm::length(a - centre) < 1.0f - 1e-4f) {
            EXPECT_NEAR(glm::length(b - centre), 1.0f, 1e-4f) << i;
            ++moved;
        } else {
            ExpectNear(b, a, 1e-5f);
        }
    }
    // Without this the loop would also pass if no vertex lay within the radius.
    EXPECT_GT(moved, 0);
    // The source is left as authored.
    for (const Vector3& v : source->vertices) EXPECT_NEAR(v.y, 0.0f, 1e-6f);

    // A destroyed bulge leaves the mesh as it is.
    engine::Destroy(bulge->gameObject());
    // Destroy takes effect at the end of the frame. After it the host hands out the source mesh
    // itself, not an equal copy.
    Frames(1);
    EXPECT_EQ(Drawn(), source);
}

}  // namespace
