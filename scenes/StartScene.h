#pragma once
// The first scene, "Start": the start-up controller with its loading screen, the tuned-value
// holder, the environment pool and the persistent services that must exist from the first frame.
namespace engine {
class Scene;
}
class Kontrol;

namespace scenes {

// Seconds of the in-run ad-break countdown.
inline constexpr int kAdBreakSeconds = 3;

// Object names of the loading screen.
inline constexpr const char* kLoadingCanvasName = "LoadingCanvas";
inline constexpr const char* kLoadingVariantName = "LoadingScreenVariant";  // + the variant number
inline constexpr int kLoadingVariantCount = 2;

void BuildStartScene(engine::Scene& scene);

// The bar canvas with its variants, hung on the controller: variant 0 opens with a short
// animation, variant 1 has no sequencer. Call inside a BuildScope.
void AddLoadingScreens(Kontrol& kontrol);

}  // namespace scenes
