#pragma once
// The first scene, "Start": the persistent services that must exist from the first frame.
namespace engine {
class Scene;
}

namespace scenes {

// Seconds of the in-run ad-break countdown.
inline constexpr int kAdBreakSeconds = 3;

void BuildStartScene(engine::Scene& scene);

}  // namespace scenes
