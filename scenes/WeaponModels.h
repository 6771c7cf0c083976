#pragma once
// The weapon models, built from each weapon's record: the full model on the home stand (a
// WeaponController with every level model of the four parts) and the display copies (the body with
// its level-0 parts) for the weapon reveal and the final stage.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace scenes {

// The size factor of a part's level model i.
inline float PartLevelScale(int level) { return 1.0f + 0.12f * static_cast<float>(level); }
// The body's length along the weapon's forward axis.
inline float WeaponBodyLength(int index) { return 1.0f + 0.04f * static_cast<float>(index); }
// Names of the part holders in part order: barrel, magazine, scope, handle.
inline constexpr const char* kPartHolderNames[4] = {"Namlu", "Sarjor", "Scope", "Bombs"};

// One builder per weapon, registered as the templates "Weapon0" … "Weapon19" (full models) and
// "WeaponDisplay0" … "WeaponDisplay19" (display copies).
void RegisterWeaponTemplates();
void BuildWeaponModel(engine::GameObject& root, int index);
void BuildWeaponDisplay(engine::GameObject& root, int index);
// The shop's preview copy of a weapon: the body and every level model of the four parts, no
// weapon logic. With full, each part shows its top level; otherwise an AdjustSkiner picks the
// levels from the weapon's saved string.
void BuildPreviewWeapon(engine::GameObject& root, int index, bool full);
// A part's placeholder shape at a level (the reveal's display holders use it too).
engine::GameObject* BuildPartShape(engine::GameObject& parent, int index, int partIndex, int level,
                                   const engine::Color& color, const std::string& name);
// A small burst of particles (not playing until asked).
engine::GameObject* BuildBurst(engine::GameObject& parent, const std::string& name, const engine::Color& color,
                               int count, float size, float speed);

// Value (HSV) raised by dv, hue and saturation kept.
engine::Color RaiseValue(const engine::Color& c, float dv);

}  // namespace scenes
