/*
 * Runs three timed boosts from seconds kept in the preference store, and shows a season countdown.
 * OnGoRun copies each positive stored value into its timer, opens it and switches on the runner's
 * part; Update then passes the three timers through Tick, which closes an expired one and undoes
 * that part. Store writes what is left of the open ones back under the same keys. ClockController
 * works apart from this: it measures from a stored start date when enabled, then counts down by
 * itself.
 */
#include "rewards/BoostController.h"

#include <cmath>

#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/StoredTime.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/ui/Graphic.h"
#include "frame/GameManager.h"
#include "runner/PlayerController.h"

using engine::Prefs;

namespace {

enum Which { kPower = 0, kRate = 1, kRange = 2 };

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

// Switches the runner's part of a boost off.
void RunnerOff(int which) {
    PlayerController* p = PlayerController::Instance.get();
    if (!p) return;
    if (which == kPower) p->powerBoostCount = 0;
    if (which == kRate) {
        // The flag and the value are cleared before the Adjust call, so the recalculation runs
        // with the boost already off; the range branch keeps the same order.
        p->RateBoostOpen = false;
        p->BoostRate = 0;
        p->AdjustFireRate();
    }
    if (which == kRange) {
        p->RangeBoostOpen = false;
        p->BoostRange = 0;
        p->AdjustRangeRate();
    }
}

}  // namespace

void BoostController::Awake() { engine::ClaimNewest(Instance, this); }

void BoostController::OnDestroy() {
    // If another controller has claimed Instance since, it stays registered.
    if (Instance.get() == this) Instance = {};
}

void BoostController::Start() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->OnGoRun.Add(this, &BoostController::OnGoRun);
        _subscribed = true;
    } else {
        engine::Debug::Log("BoostController: no game manager; the boosts do not start with the run");
    }
}

int BoostController::PowerBoostForLevel(int level) {
    // Each bound belongs to the lower step: level 10 gives 5 and level 11 gives 10. Zero or
    // negative levels also give 5, and 121 upwards gives 40.
    if (level <= 10) return 5;
    if (level <= 20) return 10;
    if (level <= 40) return 15;
    if (level <= 60) return 20;
    if (level <= 80) return 25;
    if (level <= 100) return 30;
    if (level <= 120) return 35;
    return 40;
}

std::string BoostController::TimeText(float seconds) {
    // 3725 seconds lose the whole hour, leaving 125, and give "2m5s"; negative input gives "0m0s".
    const double t = std::max(0.0, static_cast<double>(seconds));
    const int m = static_cast<int>(std::floor(std::fmod(t, 3600.0) / 60.0));
    const int s = static_cast<int>(std::floor(std::fmod(t, 60.0)));
    return std::to_string(m) + "m" + std::to_string(s) + "s";
}

void BoostController::OnGoRun() {
    PlayerController* p = PlayerController::Instance.get();
    // The stored seconds are read but not cleared here. They stay in the preference while the
    // boost runs, until Tick zeroes them at expiry or Store replaces them with the rest.
    if (const int power = Prefs::GetInt("PowerBoost", 0); power > 0) {
        PowerTime = static_cast<float>(power);
        Show(PowerBoost, true);
        PowerOpen = true;
        SetText(PowerText, TimeText(PowerTime));
        if (p) p->powerBoostCount = PowerBoostForLevel(Prefs::GetInt("Level", 0));
    }
    if (const int rate = Prefs::GetInt("RateBoost", 0); rate > 0) {
        RateTime = static_cast<float>(rate);
        Show(RateBoost, true);
        RateOpen = true;
        SetText(RateText, TimeText(RateTime));
        if (p) {
            p->RateBoostOpen = true;
            p->AdjustFireRate();
        }
    }
    if (const int range = Prefs::GetInt("RangeBoost", 0); range > 0) {
        RangeTime = static_cast<float>(range);
        Show(RangeBoost, true);
        RangeOpen = true;
        SetText(RangeText, TimeText(RangeTime));
        if (p) {
            p->RangeBoostOpen = true;
            p->AdjustRangeRate();
        }
    }
}

// open and time are references to the boost's own members, so changes here persist between frames.
// The key, indicator, text and which passed together must belong to the same boost.
void BoostController::Tick(float dt, bool& open, float& time, const char* key,
                           const engine::Ref<engine::GameObject>& indicator, const engine::Ref<engine::Text>& text,
                           int which) {
    if (!open) return;
    time -= dt;
    if (time <= 0) {
        time = 0;
        open = false;
        // Zeroing the preference keeps the next OnGoRun from starting the boost again; Store no
        // longer touches this key because open is already false.
        Prefs::SetInt(key, 0);
        Show(indicator, false);
        RunnerOff(which);
        return;
    }
    SetText(text, TimeText(time));
}

void BoostController::Update() {
    // Boost time is only spent in a run: the revive and fail pages leave it standing.
    PlayerController* p = PlayerController::Instance.get();
    if (!p || !p->gameOn) return;
    const float dt = engine::Time::deltaTime();
    Tick(dt, PowerOpen, PowerTime, "PowerBoost", PowerBoost, PowerText, kPower);
    Tick(dt, RateOpen, RateTime, "RateBoost", RateBoost, RateText, kRate);
    Tick(dt, RangeOpen, RangeTime, "RangeBoost", RangeBoost, RangeText, kRange);
}

// Closed boosts are skipped, otherwise their zero timers would overwrite seconds that are stored
// but not yet started. The cast drops fractions: 12.9 is stored as 12, and 0.6 as 0, which ends
// the boost.
void BoostController::Store() {
    if (PowerOpen) Prefs::SetInt("PowerBoost", static_cast<int>(PowerTime));
    if (RateOpen) Prefs::SetInt("RateBoost", static_cast<int>(RateTime));
    if (RangeOpen) Prefs::SetInt("RangeBoost", static_cast<int>(RangeTime));
}

void BoostController::OnDisable() { Store(); }

void ClockController::OnEnable() {
    geriSayimSure = kSeasonSeconds;
    gunCount = 86400;
    saatCount = 3600;
    dakikaCount = 60;
    saniyeCount = 0;
    const engine::DateTime now = engine::WallClock::Now();
    engine::DateTime start = now;
    const std::string stored = Prefs::GetString("BattlePassStartDate", "");
    if (auto parsed = engine::FromStoredText(stored)) {
        start = *parsed;
    } else {
        // The log line is for a value that exists but does not parse; a first visit without the
        // key starts the season silently.
        if (Prefs::HasKey("BattlePassStartDate"))
            engine::Debug::Log("ClockController: unreadable BattlePassStartDate; the season starts now");
        Prefs::SetString("BattlePassStartDate", engine::ToStoredText(now));
    }
    // A start in the future counts as now.
    const double passed = std::max(0.0, (now - start).TotalSeconds());
    geriSayimSure -= static_cast<float>(passed);
    Show();
}

void ClockController::Update() {
    // Frame times collect in saniyeCount and leave the total one whole second at a time. Near
    // 2592000 a float moves in steps of 0.25, so subtracting 0.016 each frame would change
    // nothing.
    saniyeCount += engine::Time::deltaTime();
    if (saniyeCount >= 1.0f) {
        geriSayimSure -= 1.0f;
        saniyeCount = 0;
    }
    Show();
}

std::string ClockController::ClockText() const {
    if (geriSayimSure <= 0) return "S\u00fcre doldu!";
    const double left = geriSayimSure;
    // With 1684800 seconds left, 19.5 days floor to 19 and the remaining 43200 seconds make 12
    // hours: "19d 12h".
    const int days = static_cast<int>(std::floor(left / gunCount));
    const int hours = static_cast<int>(std::floor(std::fmod(left, static_cast<double>(gunCount)) / saatCount));
    return std::to_string(days) + "d " + (hours < 10 ? "0" : "") + std::to_string(hours) + "h";
}

void ClockController::Show() {
    if (engine::Text* t = geriSayimText.get()) t->SetText(ClockText());
}
