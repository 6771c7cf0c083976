#pragma once
// The platform layer's periodic interstitial and its settings. GetWebManager asks for the game
// configuration, applies "cp" (the period) and "jg", and starts one interstitial loop per answer;
// HttpConfig keeps "hthd". The tool kit's start-up in the loading scene starts GetWebManager;
// HttpConfig stands in the scene "UI".
#include <optional>
#include <string>

#include "ads/platform/ZqSingleton.h"
#include "engine/Routine.h"

namespace ZQTOOL {
class UIBase;
}

class AutoPlaqueManager : public ZQTOOL::MonoSingleton<AutoPlaqueManager> {
public:
    static constexpr const char* kFirstKey = "FIRST";

    int IsPlaqueTime = 60;      // seconds of game time between interstitials; 0 pauses the loop
    int IsGemPlaqueTime = 120;  // stored only
    bool IsPlaque = false;
    engine::Ref<ZQTOOL::UIBase> uiBase;

    // True while "FIRST" is 0.
    bool First() const;
    void SetFirst(bool value);

    void Init() {}
    // The loop: waits for a period that is not 0, then that many seconds of scaled time, then
    // opens active_plaqueA (skipped when not ready). The ad policy, no-ads and the level are not
    // consulted.
    engine::Routine SetAutoPlaque();
    void ShowPlaque() { StartLoop(); }
    void StartLoop();
    int Loops() const { return loops_; }

private:
    int loops_ = 0;
};

class GetWebManager : public ZQTOOL::MonoSingleton<GetWebManager> {
public:
    bool IsResult = false;

    // Asks for the configuration (version 1); the answer applies the settings and starts a loop.
    void Init();
    void SetAdPlaqueTime();
    // The configuration answer: the same steps without asking.
    void OnFetched(bool result);
};

// Keeps the configuration value "hthd" (5 by default).
class HttpConfig : public engine::Component {
public:
    static inline engine::Ref<HttpConfig> Instance;
    int Hthd() const { return hthd_; }

    void Awake() override;
    void Start() override;
    void OnFetched(bool result);

private:
    int hthd_ = 5;
};

// A whole number in the 32-bit range, with an optional sign and blanks around; nothing otherwise.
std::optional<int> ParseWholeNumber(const std::string& text);
