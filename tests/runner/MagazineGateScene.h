#pragma once
// The magazine gate's test scene: no level record places the station, so it stands here with its
// pieces' pool on the game manager. Register with the build list as "MagazineGate".
namespace engine {
class Scene;
}

class DropArea;

namespace magazine_scene {

inline constexpr const char* kName = "MagazineGate";
// The station's machine stands on the belt this far along the track.
inline constexpr float kMachineZ = 20;
inline constexpr float kGatesZ = 30;

void Build(engine::Scene& scene);

}  // namespace magazine_scene
