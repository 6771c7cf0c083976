// The upgrade pipe: capacity, door levels, target sets, the shot targets' way into the pipe and
// up the stack, and the doors.
#include <gtest/gtest.h>

#include <string>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SplinePath.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDeformer.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "platform/publisher/Config.h"
#include "runner/PipeController.h"
#include "runner/PipeDoor.h"
#include "runner/PipeMaterialAdjust.h"
#include "runner/SideBandManager.h"
#include "runner/TargetController.h"
#include "runner/TargetManager.h"
#include "scenes/PipeStation.h"
#include "tests/runner/PipeFixture.h"

namespace {

// Builds a pipe from a template, feeds it and checks what its doors, looks and weapon upgrade do.
// Targets get in by two routes: AddTarget counts one at once, while OnHit on a target sends it
// along the band to the pipe mouth, which takes seconds of game time. Passing a door is imitated
// by handing it the player's collider. Stored preferences and config values shape the pipe while
// it is being set up, so the tests write them before they call Make.
class Pipe : public StationTest {
protected:
    // The capacity is written inside the build scope, before the pipe has run a frame. The frame
    // after the scope lets the pipe set itself up from it, which may replace TotalHealth by the
    // balanced value, so compare against the result and not against the argument.
    PipeController* Make(const char* name, int capacity) {
        engine::GameObject* go = nullptr;
        {
            engine::BuildScope scope;
            go = engine::Instantiate(*engine::Resources::Load(name));
            go->GetComponent<PipeController>()->TotalHealth = capacity;
        }
        Frames(1);
        return go->GetComponent<PipeController>();
    }
    static TargetManager* Targets(PipeController* pipe) { return pipe->GetComponentInChildren<TargetManager>(true); }
    static PipeDoor* Door(PipeController* pipe, int i) { return pipe->pipeDoorArray[static_cast<std::size_t>(i)].get(); }
    static int OpenDoors(PipeController* pipe) {
        int n = 0;
        for (auto& d : pipe->pipeDoorArray) n += d->IsOpen ? 1 : 0;
        return n;
    }
    void Pass(PipeDoor* door) { door->OnTriggerEnter(player); }
};

TEST_F(Pipe, TheCapacityIsTheBalancedAuthoredOneWithinItsBounds) {
    struct Case {
        int authored;
        double balancing;
        int capacity;
    };
    // The product is held between 3 and 999: 1 x 1 is raised to 3, 5 x 0 also ends at 3, and 2000
    // x 1 is cut to 999. The fraction is dropped in 7 x 1.5 = 10.5, which gives 10 and not 11.
    for (const Case& c : {Case{20, 0.5, 10}, Case{1, 1, 3}, Case{2000, 1, 999}, Case{8, 1, 8}, Case{7, 1.5, 10}, Case{5, 0, 3}}) {
        EXPECT_EQ(PipeController::ScaledCapacity(c.authored, c.balancing), c.capacity) << c.authored << " x " << c.balancing;
    }
}

TEST_F(Pipe, TheDoorsOpenAtOneTwoAndThreeThirdsOfTheCapacity) {
    // The factor has to be in place and the config ready before Make, or the pipe would not come
    // out at 20 x 0.5 = 10.
    publisher::Config::Set("F_TARGET_DOORS_BALANCING", 0.5);
    publisher::Config::MakeReady();
    PipeController* pipe = Make(scenes::kPipeTemplate, 20);
    ASSERT_EQ(pipe->TotalHealth, 10);
    EXPECT_EQ(pipe->deformerPoolCount, 13);
    // Thirds of 10 are 3.33, 6.67 and 10, and a door opens at the first whole count that reaches
    // its third.
    const int opensAfter[] = {4, 7, 10};
    int added = 0;
    for (int door = 0; door < 3; ++door) {
        // Stops one short of the threshold, so the check that follows catches a door opening too
        // early. For the first door that is 3 targets with no door open, then the fourth opens it.
        while (added < opensAfter[door] - 1) {
            pipe->AddTarget(1);
            ++added;
            Seconds(0.3f);
        }
        EXPECT_EQ(OpenDoors(pipe), door) << "after " << added;
        pipe->AddTarget(1);
        ++added;
        Seconds(0.3f);
        EXPECT_EQ(OpenDoors(pipe), door + 1) << "after " << added;
    }
    EXPECT_NEAR(pipe->_anim->GetFloat("CurtainBlend"), 1.0f, 1e-4f);
    EXPECT_EQ(Door(pipe, 0)->doorRenderer->sharedMaterial(), Door(pipe, 0)->GreenMat);
}

TEST_F(Pipe, TheStoredPipeCountSetsTheDoorsAndTheLook) {
    engine::Prefs::SetInt("UpgradePipeCount", 4);
    PipeController* pipe = Make(scenes::kPipeTemplate, 8);
    // A door is worth the stored count plus its place in the row: 4 + 1, 4 + 2, 4 + 3. The text
    // and UpgradeCount must agree, as the player picks by the text.
    EXPECT_EQ(pipe->door1Text->text, "+5");
    EXPECT_EQ(pipe->door2Text->text, "+6");
    EXPECT_EQ(pipe->door3Text->text, "+7");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Door(pipe, i)->UpgradeCount, 5 + i);
    // A stored count of 4 gives look 1, and the mesh, the deformable's second material slot and
    // the hand all have to take that same index.
    EXPECT_EQ(pipe->pipeMesh->sharedMaterial(), pipe->matArray[1]);
    EXPECT_EQ(pipe->deformableMeshRenderer->sharedMaterials()[1], pipe->levelMaterials[1]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pipe->levelHandArray[static_cast<std::size_t>(k)]->activeSelf(), k == 1);
    EXPECT_EQ(pipe->_whellHand->parent(), pipe->levelHandArray[1]->transform());

    // The tutorial pipe keeps its authored doors.
    PipeController* tutorial = Make(scenes::kPipeTutorialTemplate, 6);
    // The stored count is still 4 here and would make this door +7 on the ordinary pipe.
    EXPECT_EQ(tutorial->door3Text->text, "+3");
    EXPECT_EQ(Door(tutorial, 2)->UpgradeCount, 3);
}

TEST_F(Pipe, TheStoredDoorCountPicksTheTargetSet) {
    struct Case {
        int doorCount;
        int set;
        std::size_t targets;
    };
    // Counts beyond the three sets are held at the ends: 7 uses set 2 and -3 uses set 0, so a
    // stored value can't index outside the list.
    for (const Case& c : {Case{0, 0, 8}, Case{1, 1, 11}, Case{2, 2, 14}, Case{7, 2, 14}, Case{-3, 0, 8}}) {
        engine::Prefs::SetInt("UpgradeDoorCount", c.doorCount);
        PipeController* pipe = Make(scenes::kPipeTemplate, 8);
        TargetManager* m = Targets(pipe);
        ASSERT_EQ(m->_targetList.size(), 3u);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(m->_targetList[static_cast<std::size_t>(s)].levelParent->activeSelf(), s == c.set) << c.doorCount;
        EXPECT_EQ(m->currentTargets.size(), c.targets) << c.doorCount;
    }
    engine::Prefs::SetInt("UpgradeDoorCount", 2);
    // With the same stored count of 2 the ordinary pipe would have 14 targets.
    PipeController* tutorial = Make(scenes::kPipeTutorialTemplate, 6);
    EXPECT_EQ(Targets(tutorial)->currentTargets.size(), 6u);
}

TEST_F(Pipe, EightBrokenTargetsRideIntoThePipeOpenAllDoorsAndTheFullDoorMaxesTheWeapon) {
    PipeController* pipe = Make(scenes::kPipeTemplate, 8);
    TargetManager* m = Targets(pipe);
    ASSERT_EQ(m->currentTargets.size(), 8u);
    for (auto& t : m->currentTargets) t->OnHit();
    // A second hit on a target in flight does not send it again.
    m->currentTargets[0]->OnHit();
    for (auto& chain : m->currentChains) EXPECT_FALSE(chain->activeSelf());
    Seconds(1.0f);
    // After one second the targets are still on their way, so a hit alone must not count as an
    // arrival.
    EXPECT_EQ(pipe->addCount, 0);
    Seconds(3.0f);
    // Eight and not nine, although the first target was hit twice.
    EXPECT_EQ(pipe->addCount, 8);
    for (auto& t : m->currentTargets) EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_EQ(OpenDoors(pipe), 3);
    ASSERT_EQ(pipe->deformSplineFollowers.size(), 8u);
    for (auto& d : pipe->deformSplineFollowers) EXPECT_TRUE(d->isFinished);
    EXPECT_EQ(pipe->deformable->Deformers().size(), 8u);
    // The models stacked up from the base, half a unit apart.
    const float base = pipe->targetPositions.back()->position().y;
    // Starts far below the scene so that the first model replaces it. The highest is searched for
    // because the follower list is not assumed to be in stacking order.
    float top = -1e9f;
    for (auto& d : pipe->deformSplineFollowers) top = std::max(top, d->targetModel->transform()->position().y);
    // Eight models make seven gaps: 7 x 0.5 = 3.5 above the base.
    EXPECT_NEAR(top, base + 7 * 0.5f, 1e-3f);

    // These preconditions give the later check its meaning: the door adds just 3 by its count and
    // the weapon is not at its maximum yet, so reaching it comes from the full door.
    ASSERT_TRUE(Door(pipe, 2)->fullyDoor);
    ASSERT_EQ(Door(pipe, 2)->UpgradeCount, 3);
    ASSERT_FALSE(Weapon()->MaxLevelCheck());
    engine::Prefs::SetInt("Level", 81);
    Pass(Door(pipe, 2));
    EXPECT_TRUE(Weapon()->MaxLevelCheck());
    EXPECT_EQ(engine::Prefs::GetInt("OpenedOffer", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("FullyItemOpen", 0), 1);
    EXPECT_TRUE(Door(pipe, 2)->Taken);
    // There is no hub in this test, so the text goes to the log, where its lines can also be
    // counted to show that the second door gave nothing.
    EXPECT_TRUE(log.Contains("Evolve text without a hub: +3 UPGRADE"));
    // One door per pipe: the others are shut.
    Pass(Door(pipe, 1));
    EXPECT_FALSE(Door(pipe, 1)->Taken);
    EXPECT_EQ(log.Count("Evolve text without a hub"), 1u);
}

TEST_F(Pipe, APassedClosedDoorClosesThePipeAndGivesNothing) {
    PipeController* pipe = Make(scenes::kPipeTemplate, 8);
    const float y0 = pipe->transform()->position().y;
    const int before = LevelSum(*Weapon());
    Pass(Door(pipe, 0));
    EXPECT_TRUE(pipe->closed());
    // With the colliders off on all three doors, the player can't set off a neighbour while the
    // pipe sinks.
    for (auto& d : pipe->pipeDoorArray) EXPECT_FALSE(d->GetComponent<engine::Collider>()->enabled());
    Seconds(0.6f);
    EXPECT_NEAR(pipe->transform()->position().y, y0 - 10, 1e-4f);
    EXPECT_FALSE(Door(pipe, 0)->Taken);
    EXPECT_EQ(LevelSum(*Weapon()), before);
    EXPECT_EQ(Weapon()->upgradeCount, 0);
    EXPECT_FALSE(log.Contains("Evolve text"));
}

TEST_F(Pipe, AnOpenDoorUpgradesTheWeaponForTheRunByItsCount) {
    PipeController* pipe = Make(scenes::kPipeTemplate, 8);
    // Six of eight reach the second third (5.33) but not the last one (8), so the second door is
    // open and the third is shut.
    for (int i = 0; i < 6; ++i) pipe->AddTarget(1);
    Seconds(0.3f);
    ASSERT_EQ(OpenDoors(pipe), 2);
    const int before = LevelSum(*Weapon());
    Pass(Door(pipe, 1));
    EXPECT_EQ(Weapon()->upgradeCount, 2);
    EXPECT_GT(LevelSum(*Weapon()), before);
    EXPECT_FALSE(Weapon()->MaxLevelCheck());
    EXPECT_TRUE(log.Contains("Evolve text without a hub: +2 UPGRADE"));
}

TEST_F(Pipe, AChainFallsWithTheLastOfItsTargets) {
    PipeController* pipe = Make(scenes::kPipeTemplate, 8);
    TargetManager* m = Targets(pipe);
    // A pair of the row nearest the doors, so neither reaches the mouth within the test.
    TargetController* a = m->currentTargets[6].get();
    TargetController* b = m->currentTargets[7].get();
    ASSERT_EQ(a->chain, b->chain);
    a->OnHit();
    // The other target still hangs on this chain, so it has to stay up after the first hit.
    EXPECT_TRUE(a->chain->activeSelf());
    // The collider is off on the way to the band, so further bullets can't hit the target again.
    EXPECT_FALSE(a->GetComponent<engine::Collider>()->enabled());
    b->OnHit();
    EXPECT_FALSE(a->chain->activeSelf());
    // Once on the band the target's collider is on again, for the pipe mouth.
    Seconds(0.75f);
    EXPECT_TRUE(a->isGoForward);
    EXPECT_TRUE(a->GetComponent<engine::Collider>()->enabled());
    EXPECT_NEAR(a->transform()->position().x, -8.66f, 1e-3f);
}

TEST_F(Pipe, ThePipePartsFollowTheStoredDoorCount) {
    struct Case {
        int doorCount;
        int first, next;  // -1: the authored look
    };
    // The numbers index the mats array below: first is the material right after the build, next
    // the one shown a quarter of a second later. Count 5 gives the same pair as 2, the highest
    // level.
    for (const Case& c : {Case{0, -1, 0}, Case{1, 1, 2}, Case{2, 3, 4}, Case{5, 3, 4}}) {
        engine::Prefs::SetInt("UpgradeDoorCount", c.doorCount);
        PipeController* pipe = Make(scenes::kPipeTemplate, 8);
        auto* part = pipe->GetComponentInChildren<PipeMaterialAdjust>(true);
        ASSERT_TRUE(part);
        const std::shared_ptr<engine::Material> mats[] = {part->level1MatNext, part->level2Mat, part->level2MatNext, part->level3Mat,
                                                          part->level3MatNext};
        auto* r = part->GetComponent<engine::Renderer>();
        if (c.first >= 0) {
            EXPECT_EQ(r->sharedMaterial(), mats[c.first]) << c.doorCount;
        }
        Seconds(0.25f);
        EXPECT_EQ(r->sharedMaterial(), mats[c.next]) << c.doorCount;
    }
}

TEST_F(Pipe, TheConveyorScrollsTowardsTheMouth) {
    PipeController* pipe = Make(scenes::kPipeTemplate, 8);
    auto* band = pipe->GetComponentInChildren<SideBandManager>(true);
    ASSERT_TRUE(band && band->sharedMat);
    Seconds(0.5f);
    // Half a second moves the offset by -1, about two texture lengths a second. The tolerance
    // leaves room for the frame that Make has already run.
    EXPECT_NEAR(band->sharedMat->GetTextureOffset("_MainTex").y, -1.0f, 0.05f);
}

TEST_F(Pipe, ABulletOnADoorIsHidden) {
    PipeController* pipe = Make(scenes::kPipeTemplate, 8);
    BulletController* b = Shoot(5, nullptr, {0, 2, -5});
    ASSERT_TRUE(b);
    // The bullet's collider is handed over directly, so the result doesn't depend on aim or flight
    // time.
    Door(pipe, 1)->OnTriggerEnter(b->GetComponent<engine::Collider>());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

}  // namespace
