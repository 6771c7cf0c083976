/*
 * Turns a distance into the share of an object's own colour that remains, then blends toward the
 * fog colour by it. All of it reads the shared static settings, which Reset puts back to their
 * starting values.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

namespace engine {

float RenderSettings::FogFactor(float d) {
    if (!fog) return 1.0f;
    d = std::max(d, 0.0f);
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // With start at or past end there is no ramp to divide by, so fog becomes a hard edge
            // at the end distance.
            if (span <= 0) return d < fogEndDistance ? 1.0f : 0.0f;
            // With start 0 and end 300, distance 75 gives 225 / 300 = 0.75.
            return Mathf::Clamp01((fogEndDistance - d) / span);
        }
        case FogMode::Exponential: return Mathf::Clamp01(std::exp(-fogDensity * d));
        case FogMode::ExponentialSquared: {
            float x = fogDensity * d;
            return Mathf::Clamp01(std::exp(-x * x));
        }
    }
    return 1.0f;
}

Color RenderSettings::ApplyFog(const Color& c, float distance) {
    float f = FogFactor(distance);
    Color out = Color::LerpUnclamped(fogColor, c, f);
    // The blend also mixes alpha; restoring it keeps fog from changing transparency.
    out.a = c.a;
    return out;
}

void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    ambientLight = {0.21f, 0.23f, 0.26f, 1.0f};
    ambientIntensity = 1.0f;
    skyColor = {0.45f, 0.62f, 0.85f, 1.0f};
    skybox.clear();
    customReflection.clear();
}

FogMode RenderSettings::FogModeFromInt(int v) {
    switch (v) {
        case 2: return FogMode::Exponential;
        case 3: return FogMode::ExponentialSquared;
        default: return FogMode::Linear;
    }
}

}  // namespace engine
