#pragma once
// An on/off control: a button that flips it, an "On" and an "Off" object. Setting the value always
// raises onValueChanged, also when it did not change, so a listener can load a stored state.
#include "engine/Event.h"
#include "engine/GameObject.h"

class UIToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> onState, offState;
    engine::Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void Toggle() { SetIsOn(!isOn); }

private:
    bool isOn = false;
};
