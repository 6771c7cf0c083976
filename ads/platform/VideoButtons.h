#pragma once
// The tool kit's rewarded-video pieces: a button that shows itself once its slot is ready and
// plays that slot's video, the platform's video-icon switch "vlogo", and the icon and text that
// follow the switch when they wake.
#include <functional>
#include <string>

#include "ads/platform/AdName.h"
#include "ads/platform/ZqSingleton.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Button;
}

// Hidden (scale zero) until its slot is ready; a click plays the slot's rewarded video.
class IsReadyVideo : public engine::Component {
public:
    static constexpr float kPollSeconds = 2.0f;

    ZQTOOL::ADNAME adName = ZQTOOL::ADNAME::NONE;
    engine::Ref<engine::Button> openVideo;
    std::function<void(bool)> callBack;
    engine::Event<> handler;  // after a successful video
    engine::Vector3 localState{1, 1, 1};
    bool isAdReady = false;

    void Start() override;
    // The click: the video, then callBack with the result, then handler on success.
    void OpenVideo();

private:
    engine::Routine WaitReady();
};

class IsAdVidieoManager : public ZQTOOL::MonoSingleton<IsAdVidieoManager> {
public:
    static constexpr float kRetrySeconds = 2.0f;
    static constexpr const char* kIconTag = "<sprite=\"icon_ads\" name=\"icon_ads\">";

    bool isSwitch = true;
    bool IsSwitch() const { return isSwitch; }
    // The inline icon while the switch is on, else "".
    std::string AdCoinText() const { return isSwitch ? kIconTag : ""; }

    // Reads "vlogo" until it has a value; a second start while one reads is ignored.
    void GetSwitch();
    void Init() { GetSwitch(); }
    bool Reading() const { return reading_.Running(); }

private:
    engine::Routine ReadSwitch();
    engine::RoutineHandle reading_;
};

// Its object is shown exactly when the switch is on, read when it is enabled.
class IsAdVideoImage : public engine::Component {
public:
    void OnEnable() override;
};

// Its text becomes VideoName followed by the icon when it wakes, unless state is set.
class VideoImageActive : public engine::Component {
public:
    std::string VideoName = "观看广告";
    bool state = false;
    void Awake() override;
};
