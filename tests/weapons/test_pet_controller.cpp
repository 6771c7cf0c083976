// The pet in the run: its shots and their damage, the follow beside the player, the developer
// key, and the scene's pet models under the player's holder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "runner/PlayerController.h"
#include "scenes/PetModels.h"
#include "scenes/RunnerContent.h"
#include "scenes/WeaponStand.h"
#include "tests/runner/ShotFixture.h"
#include "weapons/PetController.h"
#include "weapons/PetData.h"
#include "weapons/PetManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Fixture for a pet in a running scene. A test calls MakePlayer first, because MakePet reads the
// player's height, and then drives both with Run and Frames. MakePet may be left out when the
// scene's own pets under manager are what is tested.
class PetRunTest : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        // The pet list lives longer than one test, so it is reloaded before and after each.
        // Otherwise the state of one test's list would reach the next.
        PetDefinitions::Reload();
    }
    void TearDown() override {
        ShotTest::TearDown();
        PetDefinitions::Reload();
    }
    void MakePlayer() {
        {
            engine::BuildScope scope;
            // The inner block ends the build scope before the frame below is stepped. The manager
            // is read only after that frame.
            player = scenes::AddPlayer()->GetComponent<PlayerController>();
        }
        Frames(1);
        manager = PetManager::Instance.get();
    }
    // A pet of its own, 0.4 over the player: muzzles at x -0.5 (the other) and 0.5 (the main).
    PetController* MakePet(int damage, int muzzles, float timeRate = 0.5f) {
        // The fixture owns the data and the pet only points at it. A second call in the same test
        // would destroy the data the first pet still uses, so make one pet per test.
        data = std::make_unique<PetData>();
        data->id = "TestPet";
        data->damage = damage;
        engine::BuildScope scope;
        GameObject* go = engine::GameObject::Create("TestPet");
        // Without a player the pet is placed at height 0. With one, the 0.4 is the height
        // difference the follow test later expects to be kept.
        go->transform()->SetPosition({3, player ? player->transform()->position().y + 0.4f : 0, 0});
        auto* pet = go->AddComponent<PetController>();
        pet->petData = data.get();
        pet->TimeRate = timeRate;
        pet->bulletType = 2;
        // Body has to be the pet's first child, since the developer key test fetches it with
        // GetChild(0). The muzzles hang under it.
        GameObject* body = engine::GameObject::Create("Body");
        body->transform()->SetParent(go->transform(), false);
        GameObject* main = engine::GameObject::Create("Main");
        main->transform()->SetParent(body->transform(), false);
        main->transform()->SetLocalPosition({0.5f, 1, 0});
        pet->_bulletExitPos = main->transform();
        // With one muzzle _bulletExitPosOther is left unset. The scene's own pets follow the same
        // rule: the second exit is there exactly when muzzles is 2.
        if (muzzles == 2) {
            GameObject* other = engine::GameObject::Create("Other");
            other->transform()->SetParent(body->transform(), false);
            other->transform()->SetLocalPosition({-0.5f, 1, 0});
            pet->_bulletExitPosOther = other->transform();
        }
        return pet;
    }
    // Switches gameOn and run together. The time rate test clears gameOn alone to show that this
    // one flag is enough to stop the shots.
    void Run(bool on) {
        player->gameOn = on;
        player->run = on;
        player->control = false;
    }
    // Active bullets, oldest first (a bullet taken goes to the ring's tail).
    std::vector<BulletController*> Bullets() {
        // Walks the pool in ring order and skips empty references and inactive bullets. Because
        // new bullets come last, a test can note the size before a shot and find that shot's
        // bullets from this index on.
        std::vector<BulletController*> out;
        for (auto& ref : pooler->poolDictionary["Bullet"])
            if (ref && ref->activeSelf()) out.push_back(ref->GetComponent<BulletController>());
        return out;
    }
    // Steps frames until the pet starts a shot (its clock goes back to 0); false after `limit`.
    bool UntilShot(PetController* pet, int limit = 200) {
        // A shot is seen as the clock being lower after a frame than before it. A clock that
        // stands still never counts, so a paused pet gives false. The default 200 frames are over
        // 3 s, enough for the time rates used here.
        for (int i = 0; i < limit; ++i) {
            const float before = pet->CurrentTime;
            Frames(1);
            if (pet->CurrentTime < before) return true;
        }
        return false;
    }

    PlayerController* player = nullptr;
    PetManager* manager = nullptr;
    std::unique_ptr<PetData> data;
};

// One damage case: the pet's damage, its muzzle count and the base damage expected on each bullet,
// in firing order.
struct Split {
    int damage, muzzles;
    std::vector<int> bullets;
};

class PetDamage : public PetRunTest, public ::testing::WithParamInterface<Split> {};

TEST_P(PetDamage, EachMuzzleFiresItsShareClampedPerBullet) {
    const Split& c = GetParam();
    MakePlayer();
    PetController* pet = MakePet(c.damage, c.muzzles);
    // The player's fire range is what the bullets are expected to carry as lifeMaxTime, hence the
    // same 1.5 below.
    player->fireRange = 1.5f;
    Frames(1);
    Run(true);
    ASSERT_TRUE(UntilShot(pet));
    // Stopping the run right after the shot starts keeps a second shot from starting. The 20
    // frames below still cover the wait of about 18 frames before the bullets appear.
    Run(false);
    const std::size_t before = Bullets().size();
    Frames(20);
    std::vector<BulletController*> made = Bullets();
    ASSERT_EQ(made.size(), before + c.bullets.size());
    for (std::size_t k = 0; k < c.bullets.size(); ++k) {
        BulletController* b = made[before + k];
        EXPECT_FLOAT_EQ(b->baseDamage, static_cast<float>(c.bullets[k])) << k;
        EXPECT_FLOAT_EQ(b->lifeMaxTime, 1.5f);
        EXPECT_FALSE(b->multiBullet);
        EXPECT_EQ(b->_weaponSkillsSo, PetController::PetSkills());
        EXPECT_FLOAT_EQ(b->transform()->localScale().x, 0.5f);
    }
}

// Damage is divided as whole numbers: 150 over two muzzles gives 75 each, and 7 gives 3 each. The
// cap of 99 holds per bullet after the split, so 300 gives 150 and then 99 from each muzzle, not
// 49. One muzzle lifts damage 0 to 1, but the halves of 1 stay at 0.
INSTANTIATE_TEST_SUITE_P(Pets, PetDamage,
                         ::testing::Values(Split{150, 2, {75, 75}}, Split{0, 1, {1}}, Split{1, 2, {0, 0}},
                                           Split{300, 1, {99}}, Split{300, 2, {99, 99}}, Split{7, 2, {3, 3}},
                                           Split{6, 1, {6}}));

TEST_F(PetRunTest, BulletsLeaveAFifthOfASecondAndMoreAfterTheShotTheFirstFromTheOtherMuzzle) {
    MakePlayer();
    PetController* pet = MakePet(8, 2);
    // MakePet gives the pet no animator, so a small one is built here. Its Shot trigger can be
    // entered from any state and its Shot state falls back to Idle at the end of the clip.
    auto* animator = pet->gameObject()->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>("Pet");
    controller->AddParameter("Shot", engine::AnimatorParameterType::Trigger);
    controller->AddState("Idle", 1, true);
    controller->AddState("Shot", 0.3f);
    controller->AddAnyStateTransition("Shot").If("Shot");
    controller->AddTransition("Shot", "Idle").ExitTime(1);
    animator->SetController(controller);
    pet->animator = animator;
    player->fireRange = 1;
    Frames(1);
    Run(true);
    ASSERT_TRUE(UntilShot(pet));
    // The run ends during the wait: the shot that started still fires.
    Run(false);
    const std::size_t before = Bullets().size();
    int frames = 0;
    // Counts the frames until the first new bullet. The limit of 60 ends the loop if none comes,
    // and the range check below then fails.
    while (Bullets().size() == before && frames < 60) {
        Frames(1);
        ++frames;
        if (frames == 1) {
            // The animation starts with the shot, one frame in at the latest, while the bullets
            // come about 18 frames later.
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shot"));
        }
    }
    // 0.3 s at 60 frames a second, give or take the frame the wait started in.
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 19);
    std::vector<BulletController*> made = Bullets();
    ASSERT_EQ(made.size(), before + 2);
    // Pool order shows which bullet was taken first: the earlier one stands at the other muzzle's
    // x and the later one at the main muzzle's.
    EXPECT_NEAR(made[before]->transform()->position().x, pet->_bulletExitPosOther->position().x, 1e-4f);
    EXPECT_NEAR(made[before + 1]->transform()->position().x, pet->_bulletExitPos->position().x, 1e-4f);
    // The same 2 that MakePet sets as bulletType.
    EXPECT_EQ(made[before]->oldOffset, 2);
    // No new shot once the run is off.
    const float clock = pet->CurrentTime;
    Frames(60);
    EXPECT_FLOAT_EQ(pet->CurrentTime, clock);
}

TEST_F(PetRunTest, ShotsComeAtTheTimeRateOnlyWhileTheRunIsOn) {
    MakePlayer();
    PetController* pet = MakePet(10, 1, 0.5f);
    player->fireRange = 5;
    Frames(1);
    // 120 frames are 2 s, time for four shots at this rate, yet none may come before the run is
    // on.
    Frames(120);
    EXPECT_TRUE(Bullets().empty());
    Run(true);
    int shots = 0;
    // 181 frames is one more than 3 s at 60 a second, so the sixth shot is not lost on the last
    // frame. A seventh would need about 210 frames.
    for (int i = 0; i < 181; ++i) {
        const float before = pet->CurrentTime;
        Frames(1);
        if (pet->CurrentTime < before) ++shots;
    }
    // 3 s at one shot each 0.5 s.
    EXPECT_EQ(shots, 6);
    // Only gameOn is cleared and run stays on. The clock has to freeze at its value, not go on or
    // start over.
    player->gameOn = false;
    const float clock = pet->CurrentTime;
    Frames(60);
    EXPECT_FLOAT_EQ(pet->CurrentTime, clock);
}

TEST_F(PetRunTest, ThePetClosesAFifthOfTheGapInAFrameOfTwoHundredthsAndStopsAtSix) {
    MakePlayer();
    PetController* pet = MakePet(10, 1);
    Frames(1);
    // Placed 0.4 over the player: it keeps that height when the player moves from home to the track.
    EXPECT_NEAR(pet->transform()->position().y - player->transform()->position().y, 0.4f, 1e-4f);
    // The height 1.4 is already 0.4 over the player's new height of 1, so y must not change in
    // this step, while x and z have ground to cover.
    pet->transform()->SetPosition({-3, 1.4f, 7});
    player->transform()->SetPosition({1, 1, 12});
    // The share of the gap closed grows with the frame time: 0.02 s closes 0.2 of it, a rate of 10
    // a second.
    engine::Engine::StepFrames(1, 0.02f);
    // Toward player x + 2: from -3 to 3, a fifth of 6.
    EXPECT_NEAR(pet->transform()->position().x, -3 + 0.2f * 6, 1e-4f);
    EXPECT_NEAR(pet->transform()->position().y, 1.4f, 1e-4f);
    // Unlike x, z is not eased: the pet goes from 7 to 12 in a single frame.
    EXPECT_NEAR(pet->transform()->position().z, 12, 1e-5f);
    // However far the player goes right, the pet stops at 6; to the left there is no stop.
    player->transform()->SetPosition({20, 0, 12});
    // Each step leaves 0.8 of the gap, so after 100 steps practically nothing remains. The
    // player's x of 20 would call for 22, which shows the stop at 6.
    for (int i = 0; i < 100; ++i) engine::Engine::StepFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(pet->transform()->position().x, 6);
    player->transform()->SetPosition({-30, 0, 12});
    for (int i = 0; i < 100; ++i) engine::Engine::StepFrames(1, 0.02f);
    EXPECT_NEAR(pet->transform()->position().x, -28, 1e-3f);
    // A long frame takes all of the gap, never more.
    player->transform()->SetPosition({0, 0, 12});
    // At 10 a second, half a second would come to five times the gap. Limited to the whole gap,
    // the pet lands on 0 + 2 instead of shooting past it.
    engine::Engine::StepFrames(1, 0.5f);
    EXPECT_NEAR(pet->transform()->position().x, 2, 1e-4f);
}

TEST_F(PetRunTest, TheDeveloperKeyPausesFiringAndFlipsTheModel) {
    MakePlayer();
    PetController* pet = MakePet(10, 1, 0.25f);
    Frames(1);
    GameObject* body = pet->transform()->GetChild(0)->gameObject();
    // The key is held for one frame and then released. Without the release the second press below
    // would not be a new one.
    engine::Input::FeedKeyDown(engine::KeyCode::F8);
    Frames(1);
    engine::Input::FeedKeyUp(engine::KeyCode::F8);
    EXPECT_TRUE(pet->stopFire);
    EXPECT_FALSE(body->activeSelf());
    Run(true);
    // 60 frames are 1 s, four times the pet's rate of 0.25 s, so a pet that was still firing would
    // show.
    Frames(60);
    EXPECT_TRUE(Bullets().empty());
    engine::Input::FeedKeyDown(engine::KeyCode::F8);
    Frames(1);
    engine::Input::FeedKeyUp(engine::KeyCode::F8);
    EXPECT_FALSE(pet->stopFire);
    EXPECT_TRUE(body->activeSelf());
    // A shot needs about 15 frames of clock and 18 of wait, so 60 frames are enough for a bullet
    // to appear.
    Frames(60);
    EXPECT_FALSE(Bullets().empty());
}

TEST_F(PetRunTest, TheSceneHoldsTheFivePetsUnderThePlayersHolderAndThePickUpHoldsTheTank) {
    // The saved choice has to be stored before the player is made, because the manager reads it
    // when it starts.
    engine::Prefs::SetInt("SelectedPet", 2);
    MakePlayer();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "Pets");
    EXPECT_EQ(manager->pets.size(), 6u);
    ASSERT_EQ(manager->tanks.size(), 6u);
    // The same object, not an equal copy: the manager finds a pet by its pointer, so a copy could
    // not be equipped.
    EXPECT_EQ(scenes::TankPetData(), manager->pets[1].get());
    const char* names[6] = {"None", "Tank", "Drone", "Robot", "Turret", "Mech"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(names[i]);
        GameObject* model = manager->tanks[static_cast<std::size_t>(i)].get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->name(), names[i]);
        EXPECT_EQ(model->activeSelf(), i == 2);
        auto* pet = model->GetComponent<PetController>();
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->isDefaultPet, i == 0);
        EXPECT_EQ(pet->petData.get(), manager->pets[static_cast<std::size_t>(i)].get());
        // Entry 0 is the placeholder. The checks below concern the muzzles, particles, animator
        // and model of a real pet.
        if (i == 0) continue;
        const PetData& d = *manager->pets[static_cast<std::size_t>(i)];
        EXPECT_EQ(d.modelSprite, std::string("pet_") + names[i]);
        EXPECT_FLOAT_EQ(pet->TimeRate, d.fireRate);
        EXPECT_EQ(pet->bulletType, d.bulletType);
        EXPECT_EQ(pet->distancePlayer, Vector3(-2, 0, 0));
        EXPECT_NE(pet->_bulletExitPos.get(), nullptr);
        // A second exit exists exactly for pets whose data says two muzzles, so the data and the
        // model must be changed together.
        EXPECT_EQ(pet->_bulletExitPosOther.get() != nullptr, d.muzzles == 2);
        ASSERT_NE(pet->_hitParticle.get(), nullptr);
        EXPECT_EQ(pet->_hitParticle->main.startColor.max, engine::Color(1, 0.9f, 0.15f, 1));
        ASSERT_NE(pet->animator.get(), nullptr);
        EXPECT_TRUE(pet->animator->HasParameter("Shot"));
        // The shop's preview copies the same look.
        EXPECT_TRUE(engine::Resources::HasTemplate(d.model));
    }
    // The equipped pet rides in the world beside the player, not with the holder's slide.
    GameObject* drone = manager->tanks[2].get();
    // The equipped pet has left the holder, so destroying the player's object does not take it
    // along. The next test therefore destroys the models itself.
    EXPECT_EQ(drone->transform()->parent(), nullptr);
    EXPECT_NEAR(drone->transform()->position().z, player->transform()->position().z, 1e-4f);
}

TEST_F(PetRunTest, ThePickUpsPetIsForTheRunAndTheSavedOneReturnsWithTheNextScene) {
    engine::Prefs::SetInt("SelectedPet", 3);
    MakePlayer();
    // With true as the second argument the pet is shown but the stored choice is not written,
    // which is why SelectedPet still reads 3 below.
    manager->EquipPet(scenes::TankPetData(), true);
    EXPECT_TRUE(manager->tanks[1]->activeSelf());
    EXPECT_FALSE(manager->tanks[3]->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("SelectedPet", 0), 3);
    engine::Destroy(player->gameObject());
    // The shown pet has no parent, so each model is destroyed on its own. The frame that follows
    // lets this finish before a second player is built.
    for (auto& t : manager->tanks) engine::Destroy(t.get());
    Frames(1);
    MakePlayer();
    EXPECT_FALSE(manager->tanks[1]->activeSelf());
    EXPECT_TRUE(manager->tanks[3]->activeSelf());
}

TEST_F(PetRunTest, ThePlaceholderNeitherMovesNorFires) {
    MakePlayer();
    manager->EquipPet(0, false);
    GameObject* none = manager->tanks[0].get();
    // Equipping index 0 shows no model, so the placeholder is switched on by hand. Only then would
    // its own update have a chance to move it or fire.
    none->SetActive(true);
    Frames(1);
    Run(true);
    Frames(120);
    // Still under the holder at its zero offset, unlike a real pet, which leaves the holder to
    // follow the player.
    EXPECT_EQ(none->transform()->parent(), manager->transform());
    EXPECT_EQ(none->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(Bullets().empty());
}

}  // namespace
