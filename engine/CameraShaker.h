#pragma once
// Camera shake: each shake is a smooth noise offset of its object's local pose that rises over its
// fade-in and dies away over its fade-out. Magnitude scales the offset, roughness how fast the noise
// moves. The offset is added after the frame's tweens and routines (LateUpdate) and taken back
// before the next frame's, so whatever flies the camera always sees and writes its own pose; the
// offset is only what gets drawn. A pose moved by someone else after the offset went on is kept.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class CameraShaker : public Component {
public:
    // Local position offset per unit of magnitude, and degrees of turn per unit of magnitude.
    Vector3 positionInfluence{0.15f, 0.15f, 0.15f};
    Vector3 rotationInfluence{1.0f, 1.0f, 1.0f};

    // One shake that reaches full strength after fadeInSeconds, then fades out over fadeOutSeconds.
    void ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);

    int ActiveShakes() const { return static_cast<int>(shakes_.size()); }
    // The offset drawn this frame (zero between shakes).
    Vector3 positionOffset() const { return positionOffset_; }
    Vector3 rotationOffset() const { return rotationOffset_; }

    // Gradient noise in [-1, 1]: continuous, 0 at whole numbers, the same for the same input.
    static float Noise(float x);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Shake {
        float magnitude = 0;
        float roughness = 0;
        float fadeIn = 0;
        float fadeOut = 0;
        float age = 0;
        float tick = 0;
        Vector3 seed{0, 0, 0};
    };
    static float Strength(const Shake& s);
    void Restore();

    std::vector<Shake> shakes_;
    Vector3 positionOffset_{0, 0, 0};
    Vector3 rotationOffset_{0, 0, 0};
    bool applied_ = false;
    Vector3 basePosition_{0, 0, 0};
    Quaternion baseRotation_{1, 0, 0, 0};
    Vector3 writtenPosition_{0, 0, 0};
    Quaternion writtenRotation_{1, 0, 0, 0};
    int restoreSystem_ = -1;
};

}  // namespace engine
