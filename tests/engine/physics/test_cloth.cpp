// The tearable cloth stand-in: stepped only under its solver, tearing at its rate.
#include <gtest/gtest.h>

#include "engine/physics/Cloth.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "tests/engine/EngineFixture.h"

namespace {

// The cloth and its solver share one object here, and the cloth is linked to the solver before the
// frame that ends SetUp, so each test starts from a cloth that already has its particles.
class ClothTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Banner");
        solver = go->AddComponent<engine::ClothSolver>();
        cloth = go->AddComponent<engine::TearableCloth>();
        cloth->solver = solver;
        Frames(1);
    }
    engine::ClothSolver* solver = nullptr;
    engine::TearableCloth* cloth = nullptr;
};

TEST_F(ClothTest, WithItsSolverOffNothingMoves) {
    solver->SetEnabled(false);
    // `auto` makes a copy, so the later comparison is against the old positions and not against
    // the live particles.
    const auto before = cloth->particles();
    Frames(60);
    EXPECT_EQ(cloth->particles(), before);
}

TEST_F(ClothTest, PinnedAlongTheTopItHangsUnderGravityWhileItsSolverIsOn) {
    // 80 particles fit a grid of 10 by 8. Its 9 by 7 cells, at two triangles of three indices
    // each, give the 378 indices expected below.
    ASSERT_EQ(cloth->particles().size(), 80u);
    const auto before = cloth->particles();
    Frames(30);
    // The first kColumns particles are the pinned top row and must stay exactly equal; the last
    // particle hangs free.
    for (int c = 0; c < engine::TearableCloth::kColumns; ++c) EXPECT_EQ(cloth->particles()[c], before[c]);
    EXPECT_NE(cloth->particles().back(), before.back());
    EXPECT_EQ(cloth->TornCount(), 0);  // the authored resistance never tears
    EXPECT_EQ(cloth->Triangles().size(), 9u * 7u * 6u);
}

TEST_F(ClothTest, WithNoResistanceLinksTearAtUpToTheTearRate) {
    cloth->tearResistanceMultiplier = 0;
    cloth->tearRate = 30;
    Frames(60);  // one second of fixed steps
    const int torn = cloth->TornCount();
    EXPECT_GT(torn, 10);
    // A rate of 30 over one second allows about 30 tears, and the bound of 31 leaves room for one
    // more.
    EXPECT_LE(torn, 31);
    EXPECT_LT(cloth->Triangles().size(), 9u * 7u * 6u);
}

TEST_F(ClothTest, ItsFilterDrawsTheUntornCellsFromBothSides) {
    engine::GameObject* go = engine::GameObject::Create("Drawn");
    go->AddComponent<engine::MeshFilter>();
    auto* drawn = go->AddComponent<engine::TearableCloth>();
    drawn->solver = go->AddComponent<engine::ClothSolver>();
    Frames(1);
    ASSERT_NE(drawn->DrawnMesh(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh().get(), drawn->DrawnMesh());
    // Each triangle is drawn once per side, hence twice the indices.
    EXPECT_EQ(drawn->DrawnMesh()->triangles.size(), 2 * drawn->Triangles().size());
    drawn->tearResistanceMultiplier = 0;
    drawn->tearRate = 30;
    Frames(60);
    EXPECT_TRUE(drawn->DrawnMesh()->IsValid());
    EXPECT_EQ(drawn->DrawnMesh()->triangles.size(), 2 * drawn->Triangles().size());
    EXPECT_EQ(drawn->DrawnMesh()->vertices, drawn->particles());
}

TEST_F(ClothTest, WithTearingOffNoneTear) {
    cloth->tearResistanceMultiplier = 0;
    cloth->tearRate = 30;
    // Resistance and rate are set as in the tearing test, so this switch alone must hold the
    // links.
    cloth->tearingEnabled = false;
    Frames(60);
    EXPECT_EQ(cloth->TornCount(), 0);
}

TEST_F(ClothTest, TheWindObjectPushesTheClothWhileItShows) {
    engine::GameObject* wind = engine::GameObject::Create("Wind");
    cloth->windObject = wind;
    wind->SetActive(false);
    Frames(30);
    // The baseline is taken after 30 frames with the wind inactive, so only movement past it
    // counts as a push.
    const float stillZ = cloth->particles().back().z;
    wind->SetActive(true);
    Frames(30);
    EXPECT_GT(cloth->particles().back().z, stillZ + 0.01f);
}

}  // namespace
