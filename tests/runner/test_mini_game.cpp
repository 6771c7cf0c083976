// The bonus stage: its kinds and prizes, the door's hand-over, the aim point's patterns, the target's
// clock and stages, the card game's payouts, the pop-ups and the way back to the run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"
#include "runner/MiniGameController.h"
#include "runner/MiniGameManager.h"
#include "runner/MiniGameSignTrigger.h"
#include "runner/MiniGameTargetController.h"
#include "runner/NotificationManager.h"
#include "runner/PlayerController.h"
#include "scenes/MiniGameStage.h"
#include "scenes/SceneUi.h"
#include "scenes/WeaponStand.h"
#include "tests/runner/ShotFixture.h"
#include "weapons/MeshBlendStandIn.h"
#include "weapons/NewItemController.h"

namespace {

using engine::Vector3;

// A stage chooses its kind from stored counters when it starts, so a test that wants a certain
// kind writes those counters before calling Build. Build then sets up the hub, the runner and the
// stage, and the test drives the play by calling door, card and target entry points directly.
// Frames have to pass for movement, clocks and payouts to finish. Outcomes are read from the
// stored coins, the evolve text and the runner's flags; the rule tests call static functions and
// need no scene.
class MiniGame : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        // Localization is reset before the language is set and initialised, so that no earlier
        // test's language leaks in and the texts compared below are the English ones.
        engine::LocalizationSettings::ResetForTests();
        engine::Application::SetSystemLanguage("en");
        LocalizationManager::Initialize();
    }
    void TearDown() override {
        // The event is static and outlives the test, so its listeners are cleared before the
        // objects they may point to are gone.
        LocalizationManager::OnChangedLocalization.Clear();
        engine::LocalizationSettings::ResetForTests();
        ShotTest::TearDown();
    }
    // The hub with one evolve text, the runner, and a stage 40 ahead; the stage picks its kind from
    // the stored counters when it starts.
    void Build(bool withWeapon = false) {
        {
            engine::BuildScope scope;
            canvas = scenes::ui::MakeCanvas("Canvas", 0);
            hub = canvas->AddComponent<UIManager>();
            engine::GameObject* ui = engine::GameObject::Create("GameUI");
            ui->transform()->SetParent(canvas->transform(), false);
            hub->_gameUI = ui;
            engine::Text* evolve = scenes::ui::Label("Evolve", canvas, "", {0, 0}, {600, 100}, 60);
            evolve->gameObject()->SetActive(false);
            hub->evolveTextPool.emplace_back(evolve);
            if (withWeapon) {
                scenes::AddWeaponStand();
                scenes::AddNewItemController();
            }
            player = scenes::AddPlayer()->GetComponent<PlayerController>();
            scenes::RegisterMiniGameTemplates();
            engine::GameObject* go = engine::Instantiate(*engine::Resources::Load(scenes::kMiniGameTemplate));
            go->transform()->SetPosition({0, 0, 40});
            stage = go->GetComponent<MiniGameController>();
        }
        Frames(2);
        // The flags are set by hand so that the runner counts as being in a run without going
        // through a run start.
        player->gameOn = player->control = player->run = true;
    }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, so 3.1
    // s gives 186 and a product that lands just under a whole number does not lose a frame.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The card door carries a MiniGameDoor as well, and its difficulty could match the one asked
    // for, so it is left out by name. Returns null if the stage has no such door.
    engine::Collider* DoorOf(MiniGameDifficulty d) {
        for (auto* door : stage->gameObject()->GetComponentsInChildren<MiniGameDoor>(true))
            if (door->miniGameDifficulty == d && door->gameObject()->name() != "CardDoor") return door->GetComponent<engine::Collider>();
        return nullptr;
    }
    engine::Collider* Bullet() {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Bullet");
        go->SetTag("Bullet");
        return go->AddComponent<engine::SphereCollider>();
    }
    static int Coin() { return engine::Prefs::GetInt("Coin", 0); }
    std::string EvolveText() const { return hub->evolveTextPool[0]->text(); }

    engine::LogCapture log;
    engine::GameObject* canvas = nullptr;
    UIManager* hub = nullptr;
    PlayerController* player = nullptr;
    MiniGameController* stage = nullptr;
};

TEST(MiniGameRules, AFreshInstallRotatesTheKindsWithCardsEveryThirdStage) {
    // This test runs without the fixture, so it brings its own empty store; that emptiness is what
    // makes it a fresh install. The store is taken away again at the end.
    engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
    using K = MiniGameType;
    const K expected[] = {K::Target, K::Animal, K::BonusCards, K::Dummy, K::Fruits, K::BonusCards, K::Wheel, K::Target, K::BonusCards};
    // ChooseKind moves the stored counters on with each call, so the order of the calls is part of
    // the test. Leaving out the card stages, the kinds go Target, Animal, Dummy, Fruits, Wheel and
    // back to Target.
    for (K k : expected) EXPECT_EQ(MiniGameController::ChooseKind(), k);
    // The ninth call was a card stage, after which the count is back at 0. The default of -1 makes
    // a missing key fail here.
    EXPECT_EQ(engine::Prefs::GetInt("MiniGamePlayCount", -1), 0);
    engine::Prefs::UseStore(nullptr);
}

TEST(MiniGameRules, PrizesGrowEveryTenLevels) {
    const struct {
        int level;
        // Each full ten levels adds half of the base prize. Level 25 has two tens: 100 + 2 * 50 =
        // 200, 150 + 2 * 75 = 300 and 200 + 2 * 100 = 400. Level 37 has three, and a negative
        // level pays like level 0.
        std::array<int, 3> prizes;
    } cases[] = {{0, {100, 150, 200}}, {9, {100, 150, 200}}, {25, {200, 300, 400}}, {37, {250, 375, 500}}, {-3, {100, 150, 200}}};
    for (const auto& c : cases) EXPECT_EQ(MiniGameController::PrizesForLevel(c.level), c.prizes) << c.level;
}

TEST(MiniGameRules, TargetStagesFollowIntegerThirds) {
    const struct {
        // A third of 30 is 10, so stage 0 lasts down to 20, stage 1 down to 10, and stage 2 covers
        // the rest. For a maximum of 2 the integer third is 0, so even health 0 stays in stage 0.
        int health, max, stage;
    } cases[] = {{30, 30, 0}, {20, 30, 0}, {19, 30, 1}, {10, 30, 1}, {9, 30, 2}, {1, 30, 2}, {1, 2, 0}, {0, 2, 0}};
    for (const auto& c : cases) EXPECT_EQ(MiniGameTargetController::StageOf(c.health, c.max), c.stage) << c.health << "/" << c.max;
}

TEST_F(MiniGame, TheAimPointMovesInEveryTargetKindAndStandsStillInTheCardGame) {
    for (int kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        // A play count of 2 makes the next stage the third one, which is the card game, kind 5.
        // With a count of 0 the stored type decides, so kinds 0 to 4 are asked for directly.
        engine::Prefs::SetInt("MiniGamePlayCount", kind == 5 ? 2 : 0);
        engine::Prefs::SetInt("LastMiniGameType", kind == 5 ? 0 : kind);
        Build();
        ASSERT_EQ(static_cast<int>(stage->miniGameType), kind);
        engine::Transform* aim = stage->HitPointTransform.get();
        const Vector3 start = aim->localPosition();
        float farthest = 0;
        for (int f = 0; f < 150; ++f) {
            Frames(1);
            // The largest distance is kept and not the last one, because a pattern may pass
            // through its start again at the moment the loop ends.
            farthest = std::max(farthest, glm::length(aim->localPosition() - start));
        }
        if (kind == 5) {
            EXPECT_EQ(farthest, 0.0f);
        } else {
            EXPECT_GT(farthest, 1.0f);
        }
        // The whole scene goes at the end of a round, and one frame lets the destruction take
        // effect before the next Build.
        engine::Destroy(stage->gameObject());
        engine::Destroy(canvas);
        engine::Destroy(player->gameObject());
        Frames(1);
    }
}

TEST_F(MiniGame, OnlyTheTargetKindsEasyAndMediumDoorsBlendTheTargetsShapes) {
    const struct {
        MiniGameDifficulty door;
        float shape0, shape1;
    } cases[] = {{MiniGameDifficulty::Easy, 100, 100}, {MiniGameDifficulty::Medium, 100, 0}, {MiniGameDifficulty::Hard, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.door));
        engine::Prefs::SetInt("MiniGamePlayCount", 0);
        engine::Prefs::SetInt("LastMiniGameType", 0);
        Build();
        player->OnTriggerEnter(DoorOf(c.door));
        // This falls in the middle of the blend, where shape 0 must have begun but not finished.
        Seconds(0.3f);
        MiniGameTargetController* target = stage->minigameTargetController.get();
        ASSERT_NE(target, nullptr);
        ASSERT_GE(target->targets.size(), 1u);
        auto* blend = target->targets[0]->GetComponent<MeshBlendStandIn>();
        ASSERT_NE(blend, nullptr);
        // Hard blends nothing, so there is no half-way state to look at.
        if (c.shape0 > 0) {
            // Shape 0 first, shape 1 only once shape 0 is done.
            EXPECT_GT(blend->GetBlendShapeWeight(0), 0.0f);
            EXPECT_LT(blend->GetBlendShapeWeight(0), 100.0f);
            EXPECT_EQ(blend->GetBlendShapeWeight(1), 0.0f);
        }
        // 1.5 s after the door both blends have had time to finish, and the weights must rest on
        // their end values.
        Seconds(1.2f);
        EXPECT_FLOAT_EQ(blend->GetBlendShapeWeight(0), c.shape0);
        EXPECT_FLOAT_EQ(blend->GetBlendShapeWeight(1), c.shape1);
        engine::Destroy(stage->gameObject());
        engine::Destroy(canvas);
        engine::Destroy(player->gameObject());
        Frames(1);
    }
}

TEST_F(MiniGame, AMediumTargetStageWinsTwoUpgradesAndPaysTheMediumPrizeOnce) {
    Build();
    ASSERT_EQ(stage->miniGameType, MiniGameType::Target);
    player->OnTriggerEnter(DoorOf(MiniGameDifficulty::Medium));
    // Both flags change inside the trigger call itself, before a frame has run, so the runner
    // cannot fire on the way to the shooting place.
    EXPECT_TRUE(player->inState);
    EXPECT_FALSE(player->canFire);
    // A second door while in the stage changes nothing.
    player->OnTriggerEnter(DoorOf(MiniGameDifficulty::Hard));
    // The runner needs this time to travel to WeaponPosTransform; shooting and the target's clock
    // belong to the arrival.
    Seconds(1.0f);
    EXPECT_TRUE(player->shotting);
    EXPECT_FALSE(player->run);
    EXPECT_EQ(stage->currenDifficulty, MiniGameDifficulty::Medium);
    MiniGameTargetController* target = stage->minigameTargetController.get();
    ASSERT_TRUE(target && target->started);
    EXPECT_NEAR(glm::length(player->transform()->position() - stage->WeaponPosTransform->position()), 0.0f, 0.01f);
    // Four hits finish this target. The evolve text follows shortly after, while the coins take
    // longer, which is why the two are checked after separate waits.
    for (int i = 0; i < 4; ++i) target->OnHit(true);
    EXPECT_TRUE(target->dead);
    Seconds(0.6f);
    EXPECT_FALSE(player->shotting);
    EXPECT_EQ(EvolveText(), "+2 UPGRADE");
    Seconds(3.0f);
    // 150 is the middle prize at level 0. The claimed flag goes with it, so that the prize is paid
    // once.
    EXPECT_EQ(Coin(), 150);
    EXPECT_TRUE(stage->claimed);
    EXPECT_TRUE(player->run && player->control && player->canFire);
    // The stage's flags stay as they are: only the stage stops the aiming.
    EXPECT_TRUE(player->inState);
}

TEST_F(MiniGame, TheCardGamePaysTheGroupPrizeAtOnceAndTheDoorPrizeWhenTheCoinsLand) {
    engine::Prefs::SetInt("MiniGamePlayCount", 2);
    Build();
    ASSERT_EQ(stage->miniGameType, MiniGameType::BonusCards);
    // A card stage hides its ordinary doors, and the runner enters through cardDoor instead.
    for (auto& d : stage->_doors) EXPECT_FALSE(d->gameObject()->activeSelf());
    EXPECT_TRUE(stage->cardObject->activeSelf());
    // With both dividers at 100 the first card is counted in hitCounts[0], which the checks below
    // rely on.
    stage->firstChangeDivider = 100;
    stage->secondChangeDivider = 100;
    player->OnTriggerEnter(stage->cardDoor->GetComponent<engine::Collider>());
    Seconds(1.0f);
    ASSERT_TRUE(stage->isStarted);
    engine::Collider* bullet = Bullet();
    // A card hit twice counts once.
    stage->signTriggers[0]->OnTriggerEnter(bullet);
    stage->signTriggers[0]->OnTriggerEnter(bullet);
    EXPECT_EQ(stage->hitCounts[0], 1);
    stage->signTriggers[1]->OnTriggerEnter(bullet);
    // Two different cards pay nothing yet. The third completes the group and pays 150 inside the
    // trigger call, with no frame in between.
    EXPECT_EQ(Coin(), 0);
    stage->signTriggers[2]->OnTriggerEnter(bullet);
    EXPECT_EQ(Coin(), 150);
    EXPECT_TRUE(stage->isEnded);
    stage->signTriggers[3]->OnTriggerEnter(bullet);
    // The game has ended, so the fourth card is not turned and its index stays at the unset value.
    EXPECT_EQ(stage->signTriggers[3]->index, -1);
    Seconds(2.0f);
    EXPECT_EQ(EvolveText(), "+1 UPGRADE");
    Seconds(3.0f);
    // coin[Easy] at level 0, on top of the group's prize.
    EXPECT_EQ(Coin(), 250);
}

TEST_F(MiniGame, WinningCapsTheRateAndNeitherWayBackStopsTheAiming) {
    // The weapon stand is needed here because winning upgrades the weapon.
    Build(true);
    // The aiming flags are set by hand, as if a stage were in progress, to see whether winning or
    // losing clears them.
    player->shotting = player->inState = true;
    player->Rate = 1000;
    player->WinMiniGame(3);
    Seconds(1.5f);
    EXPECT_GT(player->Rate, 1000);
    // The win has to raise the rate above its starting 1000, but 1450 is the ceiling even for a
    // three-step win.
    EXPECT_LE(player->Rate, 1450);
    EXPECT_TRUE(player->shotting);
    EXPECT_TRUE(player->inState);
    // These are dropped so that LoseMiniGame has something to restore; without it the check below
    // would pass on the values left by the win.
    player->run = player->control = false;
    player->LoseMiniGame();
    Seconds(0.6f);
    EXPECT_TRUE(player->run && player->control && player->canFire);
    EXPECT_TRUE(player->shotting);
    EXPECT_TRUE(player->inState);
}

TEST_F(MiniGame, AFirstTimePlayersClockStandsStillUntilTheFirstHitWhileItsLoopYields) {
    Build();
    player->OnTriggerEnter(DoorOf(MiniGameDifficulty::Easy));
    MiniGameTargetController* target = stage->minigameTargetController.get();
    ASSERT_NE(target, nullptr);
    // Without a stored first shot the clock waits at its full 10 seconds. The waiting loop must
    // yield in each round, or these frames would never come to an end.
    Seconds(5.0f);
    EXPECT_EQ(target->timeText->text, "00:10");
    EXPECT_EQ(target->remaingTime, 10);
    EXPECT_FALSE(target->dead);
    // The hit stores FirstShot and releases the clock, even though it is passed as false.
    target->OnHit(false);
    EXPECT_EQ(engine::Prefs::GetInt("FirstShot", 0), 1);
    Seconds(3.1f);
    // About three seconds have gone from ten, so 7 is expected; one second either way allows for
    // where the ticks fall.
    EXPECT_LE(target->remaingTime, 8);
    EXPECT_GE(target->remaingTime, 6);
    // Together with the 3.1 s before it this makes 12.1 s, safely past the ten on the clock.
    Seconds(9.0f);
    // The clock ran out: the stage failed and the run goes on.
    EXPECT_TRUE(target->dead);
    EXPECT_EQ(EvolveText(), "TIME UP!");
    EXPECT_TRUE(player->run);
    EXPECT_FALSE(player->shotting);
}

TEST_F(MiniGame, DestroyingTheTargetSwitchesOffTheDecalsAndLetsBulletsFlyOn) {
    Build();
    BulletController* flying = Shoot(1, nullptr, {0, 0, 0}, 5);
    ASSERT_NE(flying, nullptr);
    // The pool must not be empty, since front() on an empty container is undefined.
    ASSERT_FALSE(pooler->poolDictionary["TargetDecal"].empty());
    pooler->poolDictionary["TargetDecal"].front()->SetActive(true);
    MiniGameTargetController* target = stage->minigameTargetController.get();
    ASSERT_NE(target, nullptr);
    target->DestroyTarget();
    EXPECT_EQ(Shown("TargetDecal"), 0);
    // Only the decals belong to the target. A bullet in the air is pooled too, but must survive
    // the target's destruction.
    EXPECT_TRUE(flying->gameObject()->activeSelf());
}

TEST_F(MiniGame, PraisePopUpsNeverRepeatWithSeveralImagesAndStillShowWithOne) {
    Build();
    // Three images allow a choice, one leaves no alternative to repeating, and none must be
    // harmless: current then stays at -1, which would be an invalid index.
    for (int images : {3, 1, 0}) {
        SCOPED_TRACE(images);
        NotificationManager* n = nullptr;
        std::vector<engine::GameObject*> shown;
        {
            engine::BuildScope scope;
            n = engine::GameObject::Create("Notes")->AddComponent<NotificationManager>();
            for (int i = 0; i < images; ++i) {
                engine::GameObject* img = engine::GameObject::Create("Pop" + std::to_string(i));
                img->SetActive(false);
                n->_notifications.emplace_back(img);
                shown.push_back(img);
            }
        }
        int last = -1;
        for (int k = 0; k < 20; ++k) {
            n->OpenNotification();
            if (images == 0) {
                EXPECT_EQ(n->current, -1);
                continue;
            }
            if (images > 1) {
                EXPECT_NE(n->current, last);
            }
            EXPECT_TRUE(shown[static_cast<std::size_t>(n->current)]->activeSelf());
            last = n->current;
            // Two frames are shorter than a pop-up's life, so the next one opens while the last is
            // still up. After the final wait all of them must be hidden, including those that were
            // overtaken.
            Frames(2);
        }
        Seconds(1.0f);
        for (auto* img : shown) EXPECT_FALSE(img->activeSelf());
    }
}

TEST_F(MiniGame, TheDecoyWeavesTowardsAPointOnItsCircle) {
    Build();
    MiniGameManager* decoy = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* go = scenes::ui::Element("Decoy", canvas, {0, 0}, {50, 50});
        decoy = go->AddComponent<MiniGameManager>();
        decoy->_targetTransform = go->GetComponent<engine::RectTransform>();
    }
    // The weave is zero at both ends and perpendicular to the way.
    EXPECT_EQ(decoy->GetCurvedPosition({0, 0}, {100, 0}, 0), engine::Vector2(0, 0));
    // At 0.05 the way along x has hardly begun, while the weave already stands 50 to the side,
    // along y.
    const engine::Vector2 quarter = decoy->GetCurvedPosition({0, 0}, {100, 0}, 0.05f);
    EXPECT_NEAR(quarter.x, 0, 1e-4);
    EXPECT_NEAR(quarter.y, 50, 1e-3);
    // Start and end are the same, so the way has no direction to be perpendicular to. The point
    // itself must come back, not the result of dividing by a zero length.
    EXPECT_EQ(decoy->GetCurvedPosition({3, 3}, {3, 3}, 0.3f), engine::Vector2(3, 3));
    // Overshoot and weave included, it never strays far from its anchor.
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        EXPECT_LE(glm::length(decoy->_targetTransform->anchoredPosition()), 2.2f * MiniGameManager::kRadius + 1);
    }
}

TEST_F(MiniGame, TheAimPointInTheCentreZoneTurnsOnlyAStartedTargetKindGreen) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        engine::Prefs::SetInt("MiniGamePlayCount", 0);
        engine::Prefs::SetInt("LastMiniGameType", kind);
        Build();
        MiniGameTargetController* target = stage->minigameTargetController.get();
        ASSERT_NE(target, nullptr);
        engine::Collider* aim = stage->HitPointTransform->gameObject()->GetComponent<engine::Collider>();
        auto* zone = target->targets[0]->GetComponentInChildren<MiniGameScore>(true);
        ASSERT_TRUE(aim && zone);
        // Reads the material afresh at each call. Without a renderer it gives null, so a
        // comparison fails instead of crashing.
        auto colourOf = [&] {
            auto* r = target->targets[0]->GetComponentInChildren<engine::Renderer>(true);
            return r ? r->sharedMaterial().get() : nullptr;
        };
        // The aim point can enter the zone before the runner has come through a door, and that
        // must not mark the target.
        zone->OnTriggerEnter(aim);
        EXPECT_EQ(colourOf(), target->redMat.get()) << "not started yet";
        player->OnTriggerEnter(DoorOf(MiniGameDifficulty::Easy));
        Seconds(1.0f);
        ASSERT_TRUE(target->started);
        zone = target->targets[0]->transform()->parent()->GetComponentInChildren<MiniGameScore>(true);
        zone->OnTriggerEnter(aim);
        // Kind 0 turns green on entry; kind 1 has the same zone but stays red. Leaving the zone
        // gives red in both cases.
        EXPECT_EQ(colourOf(), kind == 0 ? target->greenMat.get() : target->redMat.get());
        zone->OnTriggerExit(aim);
        EXPECT_EQ(colourOf(), target->redMat.get());
        engine::Destroy(stage->gameObject());
        engine::Destroy(canvas);
        engine::Destroy(player->gameObject());
        Frames(1);
    }
}

TEST_F(MiniGame, TheBlendStandInKeepsOneWeightPerShape) {
    engine::BuildScope scope;
    engine::GameObject* go = engine::GameObject::Create("Model");
    go->transform()->SetLocalScale({2, 2, 2});
    auto* blend = go->AddComponent<MeshBlendStandIn>();
    blend->baseScale = {2, 2, 2};
    // A shape adds its delta times its weight to a factor of 1 on the base scale. Shape 1 at 50
    // gives x = 2 * (1 + 0.5 * 0.5) = 2.5, and shape 0 at 100 gives y = 2 * (1 + 1) = 4.
    blend->shapeDeltas = {{0, 1, 0}, {0.5f, 0, 0}};
    blend->SetBlendShapeWeight(1, 50);
    // A weight above 100 is clamped to 100. The two calls after this use indices outside the two
    // shapes and must be ignored.
    blend->SetBlendShapeWeight(0, 250);
    blend->SetBlendShapeWeight(2, 100);
    blend->SetBlendShapeWeight(-1, 100);
    EXPECT_FLOAT_EQ(blend->GetBlendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(blend->GetBlendShapeWeight(1), 50);
    EXPECT_FLOAT_EQ(blend->GetBlendShapeWeight(2), 0);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2.5f, 4, 2));
}

}  // namespace
