#pragma once
// Whole calendar days since the game was first launched on this device, and the week and the
// day of the week they make. A component placed in a scene; nothing creates it.
//
// Kept in this header so the ad policy, which reads the day count, needs no link to this folder.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"

class DayManager : public engine::Component {
public:
    static inline engine::Ref<DayManager> _instance;
    static constexpr const char* FirstLaunchPrefKey = "DayManager_FirstLaunch_Time";

    // Editor-only override of the elapsed days.
    bool forceDaySinceFirstLaunch = false;
    int daysSinceFirstLaunch = 0;
    bool dontDestroyOnLoad = true;
    // Local midnight of the first launch.
    engine::DateTime FirstLaunchTime;

    // The registered counter; else the first active one in the loaded scenes, which is then
    // registered and kept across scene loads. Null when no scene has one.
    static DayManager* Instance() {
        if (DayManager* d = _instance.get()) return d;
        DayManager* found = engine::FindObjectOfType<DayManager>();
        if (!found) return nullptr;
        _instance = found;
        found->CheckFirstLaunch();
        engine::DontDestroyOnLoad(found->gameObject());
        return found;
    }

    // Never below 0: a clock set back before the first launch counts as the first day, so the
    // week, the day and the ad pacing stay those of a new player.
    int ElapsedDaysSinceFirstLaunch() const {
        int days = 0;
        if (forceDaySinceFirstLaunch && engine::Application::platform() == engine::RuntimePlatform::LinuxEditor)
            days = daysSinceFirstLaunch;
        else
            days = (engine::WallClock::Today() - FirstLaunchTime).Days();
        return days < 0 ? 0 : days;
    }
    int TotalDays() const { return ElapsedDaysSinceFirstLaunch() + 1; }
    int CurrentWeek() const { return ElapsedDaysSinceFirstLaunch() / 7 + 1; }
    int CurrentDay() const {
        int elapsed = ElapsedDaysSinceFirstLaunch();
        return elapsed - 7 * (elapsed / 7) + 1;
    }

    // Developer action: every derived value moves on by one day.
    void SimulateEndOfDay() {
        engine::DateTime moved = engine::WallClock::Today().AddDays(-(ElapsedDaysSinceFirstLaunch() + 1));
        engine::Prefs::SetString(FirstLaunchPrefKey, moved.TicksText());
        engine::Prefs::Save();
        CheckFirstLaunch();
    }

    void Awake() override {
        if (!_instance) {
            _instance = this;
            CheckFirstLaunch();
            if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
        }
        engine::Debug::Log(engine::Format("Days since first launch: {0}, current week: {1}, current day: {2}",
                                          ElapsedDaysSinceFirstLaunch(), CurrentWeek(), CurrentDay()));
    }
    void OnDestroy() override {
        if (_instance.get() == this) _instance = nullptr;
    }

private:
    // Writes today's date once per install, then reads it back. A stored value that is not a tick
    // count is replaced by today's date rather than stopping the game.
    void CheckFirstLaunch() {
        std::optional<engine::DateTime> stored;
        if (engine::Prefs::HasKey(FirstLaunchPrefKey)) {
            stored = engine::DateTime::FromTicksText(engine::Prefs::GetString(FirstLaunchPrefKey),
                                                     engine::DateTimeKind::Local);
            if (!stored)
                engine::Debug::LogWarning(std::string("DayManager: unreadable ") + FirstLaunchPrefKey +
                                          ", counting from today");
        }
        if (!stored) {
            stored = engine::WallClock::Today();
            engine::Prefs::SetString(FirstLaunchPrefKey, stored->TicksText());
        }
        FirstLaunchTime = stored->Date();
    }
};
