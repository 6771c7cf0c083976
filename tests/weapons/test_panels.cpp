/*
 * Checks the texts, bars and holograms that show a weapon's state, and the offer that raises all
 * its parts. The panels read the weapon in the frame after they are made, so a test assigns their
 * widgets first and runs a frame before it reads them. Later changes reach them through direct
 * calls or through a drop. The last tests use the plain weapon fixture, as they need no
 * localization setup.
 */
#include "engine/Localization.h"
#include "engine/ui/Graphic.h"
#include "frame/LocalizationManager.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/AdjustFullWeapon.h"
#include "weapons/Chest.h"
#include "weapons/WeaponDisplays.h"
#include "weapons/WeaponUpgradePanel.h"

namespace {

class PanelTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // Localization settings are shared by the whole process. They are reset before and after
        // each test, so that one test's language state does not reach the next.
        engine::LocalizationSettings::ResetForTests();
        LocalizationManager::Initialize();
    }
    void TearDown() override {
        engine::LocalizationSettings::ResetForTests();
        WeaponTest::TearDown();
    }
};

TEST_F(PanelTest, BadgesShowTheSavedLevelsAndTheHeldBoxsStep) {
    engine::Prefs::SetString("WeaponLevelString0", "3010");
    BuildStand(0);
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<WeaponUpgradePanel>();
    for (int p = 0; p < 4; ++p) {
        panel->badges[static_cast<std::size_t>(p)] = engine::GameObject::Create("B")->AddComponent<engine::Text>();
        panel->nextLevels[static_cast<std::size_t>(p)] = engine::GameObject::Create("N")->AddComponent<engine::Text>();
    }
    Frames(1);
    EXPECT_EQ(panel->badges[0]->text(), "Lv. 3");
    EXPECT_EQ(panel->badges[1]->text(), "\xE2\x80\x93");
    EXPECT_EQ(panel->badges[2]->text(), "Lv. 1");
    // The held box is level 1, shown as 2, and the scope's saved digit is 1, so the text steps
    // from 1 to 2.
    panel->AdjustScopeNextLevel(1);
    EXPECT_EQ(panel->nextLevels[2]->text(), "Lv. 1 \xE2\x86\x92 2");
    panel->CloseAllNextLevel();
    EXPECT_EQ(panel->nextLevels[2]->text(), "");
    // A label shows the level plus one, and an absent part, -1, gives no text here, unlike its
    // badge, which shows a dash.
    EXPECT_EQ(WeaponPartUi::LabelFor(-1), "");
    EXPECT_EQ(WeaponPartUi::LabelFor(4), "Lv. 5");
}

TEST_F(PanelTest, TheFullPartOfferRaisesEveryPart) {
    engine::Prefs::SetString("WeaponLevelString2", "3102");
    BuildStand(2);
    auto* full = engine::GameObject::Create("Full")->AddComponent<AdjustFullWeapon>();
    Frames(1);
    // "3102" has no scope, which makes it the lowest part and the one the offer names.
    EXPECT_EQ(full->partName(), "Scope");
    Weapon()->SetMaxWeapon();
    // This weapon's top level is 6, stored as 7, so the top differs between weapons; weapon 0 ends
    // at 5.
    EXPECT_EQ(Stored(2), "7777");
    EXPECT_TRUE(Weapon()->MaxLevelCheck());
}

TEST_F(PanelTest, ThePartNameFollowsAMergeDrop) {
    engine::Prefs::SetString("WeaponLevelString2", "3102");
    BuildStand(2);
    auto* full = engine::GameObject::Create("Full")->AddComponent<AdjustFullWeapon>();
    Frames(1);
    ASSERT_EQ(full->partName(), "Scope");
    Chest* box = engine::GameObject::Create("Box")->AddComponent<Chest>();
    box->CurrentLevel = 2;
    // The scope goes from absent to level 2, digit 3. In "3132" the magazine is now lowest, and
    // the name must change without another frame.
    manager->Drop(box, 2);
    ASSERT_EQ(Stored(2), "3132");
    EXPECT_EQ(full->partName(), "Magazine");
}

TEST_F(PanelTest, WithoutTheFullWeaponModelTheOfferRaisesNothing) {
    engine::Prefs::SetString("WeaponLevelString2", "3102");
    BuildStand(2);
    engine::LogCapture log;
    // Without an AdjustFullWeapon the call must stop before its first effect: no level saved, no
    // scaling begun and no particle call left waiting.
    Weapon()->SetMaxWeapon();
    EXPECT_EQ(log.Count("SetMaxWeapon: no AdjustFullWeapon"), 1u);
    EXPECT_EQ(Stored(2), "3102");
    EXPECT_FALSE(Weapon()->IsScaling());
    EXPECT_FALSE(Weapon()->IsInvoking("StartParticle"));
}

}  // namespace

#include "engine/render/Renderer.h"
#include "weapons/WeaponInfoController.h"

namespace {

TEST_F(WeaponTest, InfoBarsFillAgainstTheWeaponsMaxima) {
    BuildStand(4, true);
    auto* info = engine::GameObject::Create("Info")->AddComponent<WeaponInfoController>();
    info->rateBar = engine::GameObject::Create("RB")->AddComponent<engine::Image>();
    info->rateText = engine::GameObject::Create("RT")->AddComponent<engine::Text>();
    info->rangeBar = engine::GameObject::Create("GB")->AddComponent<engine::Image>();
    Frames(1);
    EXPECT_FLOAT_EQ(info->rateBar->fillAmount(), 0.0f);
    reveal->OpenScope(0, 1, nullptr);  // 8 and 8
    info->AdjustInfoOnInventory();
    EXPECT_EQ(info->rateText->text(), "8");
    // The cast keeps this a float division; with whole numbers a value below the maximum would
    // give 0.
    EXPECT_FLOAT_EQ(info->rateBar->fillAmount(), 8.0f / static_cast<float>(reveal->GetMaxRate(4)));
    EXPECT_FLOAT_EQ(info->rangeBar->fillAmount(), 8.0f / static_cast<float>(reveal->GetMaxRange(4)));
    info->ResetInfo();
    EXPECT_FLOAT_EQ(info->rangeBar->fillAmount(), 0.0f);
}

TEST_F(WeaponTest, ARunPickUpSwapsTheWeaponForThisRunOnly) {
    BuildStand(1, false, true);
    manager->RunnerChangeWeapon(4);
    EXPECT_EQ(manager->currentWeapon, 4);
    // The swap lives in the manager alone. The stored weapon stays 1, so the pick-up does not
    // outlast the run.
    EXPECT_EQ(engine::Prefs::GetInt("CurrentWeapon"), 1);
    // Gives the swap time to end: the new model hangs on the player, firing is on and the old
    // model is hidden.
    Frames(40);
    EXPECT_EQ(manager->GetWeaponByIndex(4)->transform()->parent(), player->weaponParentTransform.get());
    EXPECT_TRUE(player->fireOn);
    EXPECT_FALSE(manager->GetWeaponByIndex(1)->gameObject()->activeSelf());
    manager->RunnerChangeWeapon(25);  // no such weapon: nothing changes
    EXPECT_EQ(manager->currentWeapon, 4);
}

TEST_F(WeaponTest, AHologramCopiesThePartsMeshesInTheTranslucentMaterial) {
    engine::Prefs::SetString("WeaponLevelString0", "2000");
    BuildStand(0);
    HologramDisplay* h = manager->otherHolograms[0].get();
    // "2000" fits a barrel of level 1, and part 0 yields the one mesh to copy.
    h->SetMesh(Weapon()->GetPartPosition(0, false));
    ASSERT_EQ(h->meshes().size(), 1u);
    auto* copy = h->transform()->GetChild(0)->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(copy->sharedMaterial(), manager->saydamMat);
    h->Clear();
    EXPECT_TRUE(h->meshes().empty());
}

}  // namespace
