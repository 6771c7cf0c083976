/*
 * Puts a saved weapon and a language in place first, then builds the stand and a trigger box
 * tagged as the player, and gives the scene two frames before a test body runs. Tests then touch a
 * station with `player`, let time pass with Seconds and read the result from the weapon that
 * `manager` holds.
 */
#pragma once
// A shot world with the weapon stand, the localized texts and the level templates: enough for a
// station that upgrades the weapon for the run.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "frame/LocalizationManager.h"
#include "scenes/LevelObjects.h"
#include "scenes/WeaponStand.h"
#include "tests/runner/ShotFixture.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

class StationTest : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        engine::LocalizationSettings::ResetForTests();
        engine::Application::SetSystemLanguage("en");
        LocalizationManager::Initialize();
        engine::Prefs::SetInt("CurrentWeapon", 2);
        engine::Prefs::SetInt("MaxWeapon", 2);
        // These values are stored before the stand is built, so its objects find them from their
        // first frame.
        engine::Prefs::SetString("WeaponLevelString3", "0000");
        {
            engine::BuildScope scope;
            scenes::RegisterLevelTemplates();
            manager = scenes::AddWeaponStand()->GetComponent<WeaponManager>();
            engine::GameObject* p = engine::GameObject::Create("Runner");
            p->SetTag("Player");
            player = p->AddComponent<engine::BoxCollider>();
            player->isTrigger = true;
        }
        Frames(2);
    }
    void TearDown() override {
        // The event is static and outlives the test, so its handlers are dropped before the
        // objects go.
        LocalizationManager::OnChangedLocalization.Clear();
        engine::LocalizationSettings::ResetForTests();
        ShotTest::TearDown();
    }
    WeaponController* Weapon() const { return manager->GetCurrentWeapon(); }
    static int LevelSum(const WeaponController& w) {
        int s = 0;
        for (int p = 0; p < 4; ++p) s += w.PartLevel(p);
        return s;
    }
    // The added half rounds to the nearest frame at 60 per second.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::LogCapture log;
    WeaponManager* manager = nullptr;
    engine::BoxCollider* player = nullptr;
};
