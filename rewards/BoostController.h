#pragma once
// The run boosts the battle pass grants as stored seconds: switched on at the run start, counted
// down only while the runner is in a run, and stored back when the timers' object is disabled.
// Also the battle-pass page's season clock.
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Text;
}

class BoostController : public engine::Component {
public:
    static inline engine::Ref<BoostController> Instance;

    engine::Ref<engine::GameObject> PowerBoost, RateBoost, RangeBoost;
    engine::Ref<engine::Text> PowerText, RateText, RangeText;
    bool PowerOpen = false, RateOpen = false, RangeOpen = false;
    float PowerTime = 0, RateTime = 0, RangeTime = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnGoRun();

    // The runner's extra damage per bullet at a "Level".
    static int PowerBoostForLevel(int level);
    // "{m}m{s}s" of the seconds left; whole hours are not shown.
    static std::string TimeText(float seconds);

private:
    bool _subscribed = false;
    void Tick(float dt, bool& open, float& time, const char* key, const engine::Ref<engine::GameObject>& indicator,
              const engine::Ref<engine::Text>& text, int which);
    void Store();
};

// The season's time left on the battle-pass page, counted from the first start.
class ClockController : public engine::Component {
public:
    engine::Ref<engine::Text> geriSayimText;
    float geriSayimSure = 0;
    int gunCount = 86400;
    int saatCount = 3600;
    int dakikaCount = 60;
    float saniyeCount = 0;

    static constexpr float kSeasonSeconds = 2592000.0f;

    void OnEnable() override;
    void Update() override;

    // "{d}d {hh}h", or the end text once the season is over.
    std::string ClockText() const;

private:
    void Show();
};
