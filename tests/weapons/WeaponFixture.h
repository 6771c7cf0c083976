/*
 * Gives the weapon tests a shared base: a clean set of stored values and services before each
 * test, then a small scene built on request. A test stores any extra prefs first, calls
 * BuildStand, and from then on works through the pointers that call fills in. Weapon() goes
 * through one of those pointers, so it must not be used before BuildStand.
 */
#pragma once
// A home stand without the rest of the main scene: the weapon manager with the twenty shipped
// weapon models, the reveal screen and, when asked, the runner's player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/platform/ZqPrefsCache.h"
#include "engine/Curves.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "runner/PlayerController.h"
#include "scenes/WeaponModels.h"
#include "scenes/WeaponStand.h"
#include "tests/engine/EngineFixture.h"
#include "weapons/NewItemController.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponDefinitions.h"
#include "weapons/WeaponManager.h"

class WeaponTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        ZQTOOL::ZqPrefsCache::Clear();
        publisher::Config::Reset();
        publisher::Analytics::ResetForTests();
    }

    // The stand with weapon `current` equipped; the reveal uses C = 1 unless authored curves are asked.
    void BuildStand(int current, bool authoredCurves = false, bool withPlayer = false) {
        engine::Prefs::SetInt("CurrentWeapon", current);
        // MaxWeapon is only ever raised here: a test that stored 5 and builds with weapon 3 keeps
        // 5, while an empty store ends with both keys at 3.
        if (engine::Prefs::GetInt("MaxWeapon", 0) < current) engine::Prefs::SetInt("MaxWeapon", current);
        {
            engine::BuildScope scope;
            if (withPlayer) player = scenes::AddPlayer()->GetComponent<PlayerController>();
            manager = scenes::AddWeaponStand()->GetComponent<WeaponManager>();
            reveal = scenes::AddNewItemController()->GetComponent<NewItemController>();
            // The flat curves go in while the build scope is still open, ahead of the frames that
            // follow it.
            if (!authoredCurves) {
                reveal->multiplierCurve = engine::AnimationCurve::Constant(1, 20, 1);
                reveal->multiplierFakeCurve = engine::AnimationCurve::Constant(1, 20, 1);
            }
        }
        Frames(2);
    }

    WeaponController* Weapon() const { return manager->GetCurrentWeapon(); }
    static std::string Stored(int weapon) { return engine::Prefs::GetString(WeaponController::LevelStringKey(weapon)); }
    static void SetLevels(WeaponController& w, int barrel, int magazine, int scope, int handle) {
        w.currentBarrelLevel = barrel;
        w.currentMagazineLevel = magazine;
        w.currentScopeLevel = scope;
        w.currentHandleLevel = handle;
        // The four levels are plain fields, so AdjustLevel has to follow them to bring the weapon
        // in line.
        w.AdjustLevel();
    }

    WeaponManager* manager = nullptr;
    NewItemController* reveal = nullptr;
    // Stays null unless BuildStand was asked for a player.
    PlayerController* player = nullptr;
};
