#pragma once
// Scene-wide look: fog, ambient light and the sky colour. Reset with the engine.
#include <string>

#include "engine/Math.h"

namespace engine {

// Values match the engine's numbering (1 = linear) so stored themes read directly.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline float fogDensity = 0.01f;
    static inline Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    static inline float ambientIntensity = 1.0f;
    static inline Color skyColor{0.45f, 0.62f, 0.85f, 1.0f};
    static inline std::string skybox;  // skybox material or texture name; empty draws the sky colour
    // The scene's custom reflection cubemap by name; the window's renderer may ignore it.
    static inline std::string customReflection;

    // How much of an object's own colour survives at a distance (1 = no fog).
    static float FogFactor(float distance);
    // An object colour seen through the fog at that distance.
    static Color ApplyFog(const Color& c, float distance);
    // Back to the defaults of a new scene.
    static void Reset();
    // A FogMode from its stored number; unknown numbers fall back to linear.
    static FogMode FogModeFromInt(int v);
};

}  // namespace engine
