#include "engine/Localization.h"
#include "engine/ui/Graphic.h"
#include "frame/LocalizationManager.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/AdjustFullWeapon.h"
#include "weapons/WeaponDisplays.h"
#include "weapons/WeaponUpgradePanel.h"

namespace {

class PanelTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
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
    EXPECT_EQ(panel->badges[0]->text(), "Lv.3");
    EXPECT_EQ(panel->badges[1]->text(), "\xE2\x80\x93");
    EXPECT_EQ(panel->badges[2]->text(), "Lv.1");
    panel->AdjustScopeNextLevel(1);
    EXPECT_EQ(panel->nextLevels[2]->text(), "Lv.1 \xE2\x86\x92 2");
    panel->CloseAllNextLevel();
    EXPECT_EQ(panel->nextLevels[2]->text(), "");
    EXPECT_EQ(WeaponPartUi::LabelFor(-1), "");
    EXPECT_EQ(WeaponPartUi::LabelFor(4), "Lv.5");
}

TEST_F(PanelTest, TheFullPartOfferRaisesEveryPart) {
    engine::Prefs::SetString("WeaponLevelString2", "3102");
    BuildStand(2);
    auto* full = engine::GameObject::Create("Full")->AddComponent<AdjustFullWeapon>();
    Frames(1);
    EXPECT_EQ(full->partName, "Scope");
    Weapon()->SetMaxWeapon();
    EXPECT_EQ(Stored(2), "7777");
    EXPECT_TRUE(Weapon()->MaxLevelCheck());
}

}  // namespace
