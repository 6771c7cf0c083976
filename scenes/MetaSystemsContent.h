#pragma once
// The meta-game package's authored content: the idle timer's object in "Start" and the
// no-internet popup in "BaseLevel".
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace scenes {

// The persistent idle timer with its countdown canvas.
engine::GameObject* AddPlayerAFKManager();
// The no-internet popup with its own canvas above the hub and the countdown.
engine::GameObject* AddForceInternetPopup();

// A label showing a string-table entry of the selected locale, again whenever the locale changes.
class LocalizedLabel : public engine::Component {
public:
    std::string key;
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Refresh();

private:
};

// Turns its object once a second in real time, so it also turns while the time scale is 0.
class SpinningRing : public engine::Component {
public:
    float degreesPerSecond = -360;
    void Update() override;
};

}  // namespace scenes
