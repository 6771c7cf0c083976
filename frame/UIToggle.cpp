/*
 * Stores the value, shows the object that matches it, then tells the listeners.
 */
#include "frame/UIToggle.h"

void UIToggle::SetIsOn(bool value) {
    isOn = value;
    if (engine::GameObject* on = onState.get()) on->SetActive(value);
    if (engine::GameObject* off = offState.get()) off->SetActive(!value);
    onValueChanged.Invoke(value);
}
