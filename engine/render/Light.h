#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light shines along its Transform's forward (directional and spot lights).
class Light : public Component {
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // full cone angle, degrees
    LightShadows shadows = LightShadows::None;
    int cullingMask = ~0;

    static const std::vector<Light*>& All();
};

}  // namespace engine
