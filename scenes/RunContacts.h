#pragma once
// Run content the player's contacts meet: the thrown-coin and coin-burst templates, and the
// coffee-break trigger near the start of every level.
namespace engine {
class GameObject;
}

namespace scenes {

inline constexpr const char* kThrowMoneyTemplate = "ThrowMoney";
inline constexpr const char* kMoneyGetVfxTemplate = "MoneyGet_VFX";
inline constexpr float kAdBreakTriggerZ = 20.0f;

// Registers "ThrowMoney" (a coin disc) and "MoneyGet_VFX" (a yellow burst); again replaces them.
void RegisterContactTemplates();
// The trigger tagged "AdBreak" across the track at z 20.
engine::GameObject* AddCoffeeBreakTrigger();

}  // namespace scenes
