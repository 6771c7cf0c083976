// The runner's stats, steering, volleys and copy weapons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "frame/UIManager.h"
#include "runner/PlayerController.h"
#include "runner/WeaponRecoil.h"
#include "scenes/RunHud.h"
#include "scenes/SceneUi.h"
#include "scenes/WeaponStand.h"
#include "tests/runner/ShotFixture.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponDefinitions.h"
#include "weapons/WeaponManager.h"

namespace {

using engine::Vector3;

// Sets up a player on top of the shot fixture and checks its stats, firing, steering and copy
// weapons. Many tests set its fields by hand and call a single step such as Fire or FixedUpdate,
// then count the active bullets in the shared pool; without frames in between, the bullets stay
// where they were fired. Others write preferences and call StartGame, which turns them into stats.
// Tests that fire twice must either hide the first volley or count it in. CopyWeaponTest adds the
// weapon stand that the copies are made from.
class PlayerTest : public ShotTest {
protected:
    // The base fixture has to come first, as it provides the bullet pool. The player gets its
    // bullet exit inside the same build scope, before its first frame, so it never runs without
    // one.
    void SetUp() override {
        ShotTest::SetUp();
        {
            engine::BuildScope scope;
            player = scenes::AddPlayer()->GetComponent<PlayerController>();
            engine::GameObject* exit = engine::GameObject::Create("Exit");
            exit->transform()->SetParent(player->weaponParentTransform.get(), false);
            player->bulletExitPos = exit->transform();
        }
        Frames(1);
    }
    // Collects the pool's active bullets, skipping empty entries. The order is that of the pool,
    // not of firing or position, so callers tell bullets apart by their flag, position or yaw.
    std::vector<BulletController*> Flying() {
        std::vector<BulletController*> out;
        for (auto& ref : pooler->poolDictionary["Bullet"])
            if (ref && ref->activeSelf()) out.push_back(ref->GetComponent<BulletController>());
        return out;
    }
    // A copy weapon's muzzle flash standing beside the player.
    engine::ParticleSystem* Flash(const char* name, float x) {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create(name);
        // A copy's bullets leave from its flash, so this x is what later identifies them.
        go->transform()->SetPosition({x, 0, 0});
        return go->AddComponent<engine::ParticleSystem>();
    }
    PlayerController* player = nullptr;
};

TEST_F(PlayerTest, TheAuthoredRateCurveNeverRisesAndStaysBetweenItsEnds) {
    // A rate below the curve's start must give the first value. It also seeds the comparison, so
    // the loop checks the step from there to rate 0 too.
    float last = player->rateCurve.Evaluate(-50);
    EXPECT_FLOAT_EQ(last, 0.40f);
    for (int rate = 0; rate <= 3000; rate += 5) {
        const float v = player->rateCurve.Evaluate(static_cast<float>(rate));
        EXPECT_LE(v, last + 1e-6f) << rate;
        EXPECT_GE(v, 0.05f - 1e-6f) << rate;
        EXPECT_LE(v, 0.40f + 1e-6f) << rate;
        last = v;
    }
    EXPECT_NEAR(player->rateCurve.Evaluate(70), 0.285f, 1e-4f);  // halfway along a straight segment
    // The floor is reached here, and the loop above has already gone on past it to 3000.
    EXPECT_FLOAT_EQ(player->rateCurve.Evaluate(2740), 0.05f);
}

TEST_F(PlayerTest, AtAFireRateOfAFifthOfATenthAVolleyComesEveryFourthStep) {
    player->gameOn = player->control = player->fireOn = true;
    player->fireRate = 0.05f;
    std::vector<int> volleys;
    for (int step = 1; step <= 12; ++step) {
        // FixedUpdate is called directly and no frames run, so no bullet expires between the two
        // counts and a higher count means a new volley.
        const int before = ActiveBullets();
        player->FixedUpdate();
        if (ActiveBullets() > before) volleys.push_back(step);
    }
    // The even spacing shows that the counter starts again after a volley, and that the first
    // volley has to wait as long as the later ones.
    EXPECT_EQ(volleys, (std::vector<int>{4, 8, 12}));
}

TEST_F(PlayerTest, WithoutControlAnArmedWeaponNeitherFiresNorCounts) {
    player->gameOn = player->fireOn = true;
    player->control = false;
    player->fireRate = 0.05f;
    // Ten steps would be enough for two volleys at this rate. The counter must stay at 0 as well,
    // or a volley would be saved up for the moment control returns.
    for (int i = 0; i < 10; ++i) player->FixedUpdate();
    EXPECT_EQ(ActiveBullets(), 0);
    EXPECT_EQ(player->fireTime, 0.0f);
}

TEST_F(PlayerTest, TheRunsRateTakesTheFourPartsAndFourTimesTheRateLevel) {
    const int parts[4] = {10, 20, 30, 40};
    // Keys number weapons and parts from 1, so weapon 0 reads "1Parca1Rate" to "1Parca4Rate".
    for (int k = 0; k < 4; ++k) engine::Prefs::SetInt("1Parca" + std::to_string(k + 1) + "Rate", parts[k]);
    engine::Prefs::SetInt("RateLevel", 2);
    // 10 + 20 + 30 + 40 = 100, plus 4 x 2 for the rate level.
    EXPECT_EQ(PlayerController::RateFromParts(0), 108);
    EXPECT_EQ(PlayerController::RateFromParts(1), 8);  // no part keys of weapon 2: they read 0
    WeaponSkillsSO* skills = WeaponDefinitions::Skills(0);
    ASSERT_NE(skills, nullptr);
    // SetExtraSkills adds to the rate that is already there, so the parts' rate has to be set
    // first.
    player->Rate = PlayerController::RateFromParts(0);
    player->SetExtraSkills(skills);
    EXPECT_EQ(player->Rate, 108 + skills->fireRate);
    EXPECT_EQ(player->weaponSkillsSo, skills);
}

TEST_F(PlayerTest, StatsAreClampedBeforeTheyAreRead) {
    player->Rate = 4000;
    player->AdjustFireRate();
    // The clamped value is written back to Rate, not just used for the curve lookup.
    EXPECT_EQ(player->Rate, 2500);
    EXPECT_FLOAT_EQ(player->fireRate, player->rateCurve.Evaluate(2500));
    player->Rate = -20;
    player->AdjustFireRate();
    EXPECT_FLOAT_EQ(player->fireRate, 0.40f);
    player->Range = 900;
    player->AdjustRangeRate();
    EXPECT_NEAR(player->fireRange, 0.67f, 1e-5f);
    player->RangeBoostOpen = true;
    player->AdjustRangeRate();
    // The boost comes on top of the capped range, 0.67 + 0.05, and is not swallowed by the cap.
    EXPECT_NEAR(player->fireRange, 0.72f, 1e-5f);
}

TEST(PlayerLooks, WeaponThreeTakesTheFirstLook) {
    // Weapons 4 to 7 take their index minus 4. A plain remainder by 4 would match all of these but
    // weapon 3, which would get look 3 in place of 0.
    const int expected[8] = {0, 1, 2, 0, 0, 1, 2, 3};
    for (int w = 0; w < 8; ++w) EXPECT_EQ(PlayerController::LookIndexOf(w), expected[w]) << w;
}

TEST(ClampRotation, AHalfTurnComesBackUnchanged) {
    // With w at 0, dividing the components by w would give infinity or NaN, which would then
    // spread into the transform.
    const engine::Quaternion half(0, 0, 0, 1);  // w, x, y, z: 180 degrees about z
    const engine::Quaternion out = PlayerController::ClampRotation(half, {0, 0, 15});
    EXPECT_EQ(out.w, half.w);
    EXPECT_EQ(out.z, half.z);
    EXPECT_FALSE(std::isnan(out.x));
}

TEST(ClampRotation, ARollBeyondTheBoundIsHeldAtIt) {
    const engine::Quaternion q = PlayerController::ClampRotation(engine::EulerToQuaternion({0, 0, 40}), {0, 0, 15});
    // The clamped quaternion need not have unit length, so it is normalized before the angle is
    // measured.
    EXPECT_NEAR(engine::Angle(glm::normalize(q), engine::EulerToQuaternion({0, 0, 15})), 0.0f, 0.05f);
    const engine::Quaternion within = PlayerController::ClampRotation(engine::EulerToQuaternion({0, 0, 10}), {0, 0, 15});
    EXPECT_NEAR(engine::Angle(glm::normalize(within), engine::EulerToQuaternion({0, 0, 10})), 0.0f, 0.05f);
}

TEST_F(PlayerTest, OnlyTheCopyWeaponsBulletsCarryTheMultiFlagAndNoBoost) {
    player->Power = 7;
    player->powerBoostCount = 5;
    player->doubleWeapon = player->tripleWeapon = true;
    // Both flashes have to be set before firing, because the copies' bullets start at them.
    player->_fireParticle2 = Flash("Flash2", -5);
    player->_fireParticle3 = Flash("Flash3", 5);
    player->Fire(false);
    auto bullets = Flying();
    ASSERT_EQ(bullets.size(), 3u);
    int flagged = 0;
    for (BulletController* b : bullets) {
        // The main bullet deals Power plus boost, 7 + 5 = 12. The copies get a smaller share of
        // Power alone, 2 of 7.
        if (b->multiBullet) {
            ++flagged;
            EXPECT_EQ(b->Damage, 2);
            EXPECT_NEAR(std::fabs(b->transform()->position().x), 5.0f, 1e-4f);
        } else {
            EXPECT_EQ(b->Damage, 12);
        }
    }
    EXPECT_EQ(flagged, 2);

    // Hides the first volley so that the next count sees just the new one.
    for (BulletController* b : bullets) b->gameObject()->SetActive(false);
    player->Power = 2;
    player->Fire(false);
    ASSERT_EQ(Flying().size(), 3u);
    for (BulletController* b : Flying())
        if (b->multiBullet) {
            // The copies' share of a Power of 2 is held at 1, so a copy bullet is never worthless.
            EXPECT_EQ(b->Damage, 1);
        }
}

TEST_F(PlayerTest, TheMultiplierGatesSideBulletsTurnTenDegreesWithPowerAndBoost) {
    player->Power = 6;
    player->powerBoostCount = 3;
    player->multiplier = true;
    player->Fire(false);
    auto bullets = Flying();
    ASSERT_EQ(bullets.size(), 3u);
    // A multiset keeps duplicates, so three bullets flying straight ahead could not pass as three
    // different directions.
    std::multiset<int> yaws;
    for (BulletController* b : bullets) {
        EXPECT_FALSE(b->multiBullet);
        EXPECT_EQ(b->Damage, 9);
        // The yaw is rounded and then wrapped, so a reading just under 360 counts as 0. The bullet
        // turned by -10 degrees reads as 350.
        yaws.insert(static_cast<int>(std::lround(b->transform()->eulerAngles().y)) % 360);
    }
    EXPECT_EQ(yaws, (std::multiset<int>{0, 10, 350}));
}

TEST_F(PlayerTest, EveryShellOfTheShellWeaponsDealsAtLeastOneAllAlongItsFlight) {
    for (int w : {4, 9, 17}) {
        WeaponSkillsSO* skills = WeaponDefinitions::Skills(w);
        ASSERT_NE(skills, nullptr);
        ASSERT_TRUE(skills->useShellShot) << w;
        for (auto& ref : pooler->poolDictionary["Bullet"]) ref->SetActive(false);
        // Power and Range are set afresh for each weapon, so nothing the previous one added
        // carries over into this volley.
        player->Power = scenes::kStartPower;
        player->Range = 350;
        player->AdjustRangeRate();
        player->SetExtraSkills(skills);
        player->Fire(false);
        auto shells = Flying();
        ASSERT_EQ(static_cast<int>(shells.size()), skills->shellCount) << w;
        // At most 60 steps of 0.02 s, or 1.2 s of flight. The damage is read after each step, so a
        // drop to 0 far out would show and not just one at the muzzle.
        for (int step = 0; step < 60 && !Flying().empty(); ++step) {
            engine::Engine::StepFrames(1, 0.02f);
            for (BulletController* b : shells)
                if (b->fireOn) {
                    // Spent shells are skipped through fireOn, as their damage no longer matters.
                    EXPECT_GE(b->Damage, 1) << "weapon " << w << " step " << step;
                }
        }
        EXPECT_TRUE(Flying().empty()) << w;
    }
}

TEST_F(PlayerTest, ADragIsHeldAtTheTracksEdgeAndAStillPressRollsNothing) {
    player->gameOn = player->control = true;
    engine::Input::FeedPointerDown({540, 900});
    Frames(3);
    EXPECT_TRUE(player->press);
    EXPECT_NEAR(player->transform()->position().x, 0.0f, 1e-5f);
    // The identity rotation means no roll: pressing without moving must not tilt the weapon.
    EXPECT_LT(engine::Angle(player->_rotateableWeapon->localRotation(), engine::Quaternion(1, 0, 0, 0)), 0.01f);
    engine::Input::FeedPointerMove({1080, 900});
    Frames(3);
    // Half the 1080 wide screen is enough to reach the edge at 6, and the sweep back across the
    // full width ends at -6.
    EXPECT_FLOAT_EQ(player->transform()->position().x, 6.0f);
    engine::Input::FeedPointerMove({0, 900});
    Frames(3);
    EXPECT_FLOAT_EQ(player->transform()->position().x, -6.0f);
    engine::Input::FeedPointerUp({0, 900});
    Frames(1);
    EXPECT_FALSE(player->press);
}

TEST_F(PlayerTest, LeavingABeltDoesNotCancelABeltEnteredSince) {
    player->SetExtraSpeed(4, "0/10");
    player->SetExtraSpeed(-2, "0/30");
    // The second belt has taken over by now, so the reset from "0/10" is ignored and -2 stays.
    // Only the belt that set the speed last can clear it, as "0/30" does next.
    player->SetExtraSpeed(0, "0/10");
    EXPECT_EQ(player->_extraSpeed, -2.0f);
    player->SetExtraSpeed(0, "0/30");
    EXPECT_EQ(player->_extraSpeed, 0.0f);
}

TEST_F(PlayerTest, AFullDoubleFireChanceFiresEveryVolleyTwiceAndTheSecondCannotChain) {
    WeaponSkillsSO skills;
    skills.canFireDouble = true;
    skills.doubleFireChance = 100;
    skills.doubleFireDelay = 0.1f;
    // The player holds a pointer to this local, so the later change of the chance takes effect
    // without assigning the skills again.
    player->weaponSkillsSo = &skills;
    // A long range keeps the bullets flying, so the counts below add up across volleys: 1, 2, 2,
    // then 3.
    player->fireRange = 5;
    player->Fire(true);
    EXPECT_EQ(ActiveBullets(), 1);
    Frames(12);
    EXPECT_EQ(ActiveBullets(), 2);
    // If the repeated volley could draw for another repeat, a chance of 100 would add a third
    // bullet in these frames.
    Frames(30);
    EXPECT_EQ(ActiveBullets(), 2);

    skills.doubleFireChance = -1;  // below every draw
    player->Fire(true);
    Frames(12);
    EXPECT_EQ(ActiveBullets(), 3);
}

// One case: two stored values, the copies the player has before the start, and the copies the
// start must ask for.
struct CopyRule {
    const char* name;
    int doubleGunSecond;
    int permanent;
    bool doubleBefore, tripleBefore;
    bool doubleAsked, tripleAsked;
};
class RunStartCopies : public PlayerTest, public ::testing::WithParamInterface<CopyRule> {};

TEST_P(RunStartCopies, TheRunStartAsksForTheCopiesItsRulesGive) {
    const CopyRule c = GetParam();
    engine::Prefs::SetInt("DoubleGunSecond", c.doubleGunSecond);
    engine::Prefs::SetInt("PermanentDualGun", c.permanent);
    player->doubleWeapon = c.doubleBefore;
    player->tripleWeapon = c.tripleBefore;
    player->StartGame();
    // The start schedules the copies rather than making them at once, so the pending calls are
    // checked and no frame needs to run.
    EXPECT_EQ(player->IsInvoking("GoDoubleWeapon"), c.doubleAsked);
    EXPECT_EQ(player->IsInvoking("GoTripleWeapon"), c.tripleAsked);
}

// A triple needs a double beside it: alone it asks for nothing, but with DoubleGunSecond or an
// existing double both are asked for. The last argument turns each case's name into the test's
// name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, RunStartCopies,
                         ::testing::Values(CopyRule{"none", 0, 0, false, false, false, false},
                                           CopyRule{"permanent", 0, 1, false, false, true, false},
                                           CopyRule{"second", 1, 0, false, false, true, false},
                                           CopyRule{"secondWithTriple", 1, 0, false, true, true, true},
                                           CopyRule{"tripleAlone", 0, 0, false, true, false, false},
                                           CopyRule{"both", 0, 0, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, WithoutACharmTheRunKeepsThePartsStatsAndItsPower) {
    engine::Prefs::SetInt("1Parca2Rate", 30);
    engine::Prefs::SetInt("1Parca3Range", 12);
    const int power = player->Power;
    player->StartGame();
    EXPECT_EQ(player->Rate, 30);
    EXPECT_EQ(player->Range, 12);
    EXPECT_EQ(player->Power, power);
    EXPECT_TRUE(player->gameOn && player->control && player->run);

    engine::Prefs::SetInt("SelectedCharm", 3);
    player->Power = power;
    player->StartGame();
    // The charm's gain is drawn at random, so bounds are checked: 20 to 29 on top of the rate of
    // 30, and 15 to 19 on top of the range of 12.
    EXPECT_GE(player->Rate, 50);
    EXPECT_LE(player->Rate, 59);
    EXPECT_GE(player->Range, 27);
    EXPECT_LE(player->Range, 31);
    EXPECT_EQ(player->Power, power + 3);
}

TEST_F(PlayerTest, TheRecoilKicksWithinItsClampAndSettlesBack) {
    auto* recoil = player->weaponParentTransform->gameObject()->GetComponent<WeaponRecoil>();
    ASSERT_NE(recoil, nullptr);
    EXPECT_EQ(recoil->maxClamp, Vector3(5, 1, 1));
    for (int i = 0; i < 10; ++i) recoil->RecoilFire();
    // Ten kicks add up to -40 before a frame has run, far beyond the 5 degrees the weapon may
    // show.
    EXPECT_FLOAT_EQ(recoil->targetRotation.x, -40.0f);
    Frames(3);
    const engine::Quaternion kicked = player->weaponParentTransform->localRotation();
    EXPECT_GT(engine::Angle(kicked, engine::Quaternion(1, 0, 0, 0)), 0.5f);
    // Clamping an already clamped rotation changes nothing, so a difference here would mean the
    // weapon had turned past its bound.
    const engine::Quaternion limited = PlayerController::ClampRotation(kicked, {5, 1, 1});
    EXPECT_LT(engine::Angle(glm::normalize(limited), kicked), 0.01f);
    Frames(600);
    EXPECT_LT(engine::Angle(player->weaponParentTransform->localRotation(), engine::Quaternion(1, 0, 0, 0)), 0.5f);
}

class CopyWeaponTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The stand reads the current weapon when it is built, so both values are written first.
        engine::Prefs::SetInt("CurrentWeapon", 2);
        engine::Prefs::SetInt("MaxWeapon", 2);
        {
            engine::BuildScope scope;
            manager = scenes::AddWeaponStand()->GetComponent<WeaponManager>();
        }
        Frames(2);
    }
    // Counts controllers of weapon 2 apart from the manager's own one, so other weapons on the
    // stand are not taken for copies.
    int Copies() const {
        int n = 0;
        for (auto* w : engine::FindObjectsOfType<WeaponController>()) n += w != manager->GetCurrentWeapon() && w->currentWeapon == 2 ? 1 : 0;
        return n;
    }
    WeaponManager* manager = nullptr;
};

TEST_F(CopyWeaponTest, ASecondAskForACopyShowsTheTextAndMakesNoSecondCopy) {
    scenes::RegisterRunHudTemplates();
    UIManager* hub = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* canvas = scenes::ui::MakeCanvas("Canvas", 0);
        hub = canvas->AddComponent<UIManager>();
        scenes::AddEvolveTexts(canvas);
    }
    Frames(1);
    player->GoDoubleWeapon();
    ASSERT_TRUE(player->weapon2);
    ASSERT_TRUE(player->_fireParticle2);
    player->GoDoubleWeapon();
    player->GoTripleWeapon();
    ASSERT_TRUE(player->weapon3);
    player->GoTripleWeapon();
    int dual = 0, triple = 0;
    // The texts are counted before any frame runs, while all of them are still showing. Pool
    // entries may be empty or idle and are skipped.
    for (auto& t : hub->evolveTextPool) {
        if (!t || !t->gameObject()->activeSelf()) continue;
        dual += t->text() == "+ DUAL WEAPON" ? 1 : 0;
        triple += t->text() == "+ TRIPLE WEAPON" ? 1 : 0;
    }
    EXPECT_EQ(dual, 2);
    EXPECT_EQ(triple, 2);
    // Gives the copies time to reach their places at -5 and 5, and a wrongly made extra copy time
    // to appear.
    Frames(20);
    EXPECT_EQ(Copies(), 2);
    EXPECT_TRUE(player->doubleWeapon && player->tripleWeapon);
    EXPECT_NEAR(player->weapon2->transform()->localPosition().x, -5.0f, 1e-4f);
    EXPECT_NEAR(player->weapon3->transform()->localPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(player->weapon2->transform()->parent(), manager->GetCurrentWeapon()->transform()->parent());
}

}  // namespace
