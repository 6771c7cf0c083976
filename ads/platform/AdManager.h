#pragma once
// The tool kit's ad facade: every platform ad is opened here by its slot. Rewarded videos answer
// through a callback that is called exactly once and is true only for a successful video;
// interstitials and the banner are opened without pacing, except the 30 s real-time cool-down
// of level_up.
#include <functional>
#include <vector>

#include "ads/platform/AdName.h"

namespace ZQTOOL {

class AdManager {
public:
    static constexpr const char* AdLog = "[PlatformAd] ";

    static AdManager& Instance();

    // Interstitial, native or banner slot.
    void OpenAd(ADNAME adName);
    // Rewarded video; callBackFun(true) only for a successful video. Refused (false at once)
    // while a video for the same slot is still pending; an answer that never comes is given up
    // as false by the SDK's ad manager. Interstitials are not refused so.
    void OpenAd(ADNAME adName, std::function<void(bool)> callBackFun);
    bool IsAdReady(ADNAME adName);
    void CloseAd(ADNAME adName);

    // Blocked slots (none in this edition).
    bool IsAdBe(ADNAME adName) const;
    std::vector<ADNAME> plaqueName() const { return _plaqueName; }

    // The level_up cool-down is running. The setter ignores its value: it starts the cool-down.
    bool plaqueTime() const { return _plaqueTime; }
    void setPlaqueTime(bool ignored);

private:
    AdManager();
    std::vector<ADNAME> _plaqueName;
    bool _plaqueTime = false;
    unsigned _coolDownGeneration = 0;  // an engine reset ends a running cool-down
};

}  // namespace ZQTOOL
