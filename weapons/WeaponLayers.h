#pragma once
// The layers of the home stand: the weapon's drop collider lies on "Ground", boxes on "Selectable".
namespace weapons {

inline constexpr const char* kGroundLayerName = "Ground";
inline constexpr const char* kSelectableLayerName = "Selectable";
// Used when no layer carries the name yet.
inline constexpr int kGroundLayer = 9;
inline constexpr int kSelectableLayer = 10;

int GroundLayer();
int SelectableLayer();

}  // namespace weapons
