#pragma once
// The final stage's content, all under the level's end-line object so it moves with the finish:
// the stage manager with its triggers and camera pose, three block templates, and the end object
// with the twenty display weapons.
namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class FinalManager;

namespace scenes {

inline constexpr const char* kFinalBlockTemplates[3] = {"FinalBlockStone", "FinalBlockStone2", "FinalBlockSafe"};
// Distance between two block templates along the track.
inline constexpr float kFinalBlockSpacing = 7.0f;
// Block 1's plate stands this far past the finish line.
inline constexpr float kFinalFirstBlockZ = 20.0f;

// Registers the three block templates. Registering again replaces them.
void RegisterFinalStageTemplates();
// The stage under endLine; mainCamera is the camera whose far clip the fog sets.
FinalManager* AddFinalStage(engine::Transform* endLine, engine::Camera* mainCamera);

// The camera rig's fail view under the player: higher, and 14 behind it.
void AddFailCameraPose(engine::GameObject* player);

}  // namespace scenes
