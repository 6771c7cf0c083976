#pragma once
// An outline around the renderers of an object and its children: the window draws an enabled one,
// like a material with an outline shader, as a thin light rim. Headless it is data.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Outline : public Component {
public:
    Color outlineColor{1, 1, 1, 0.85f};
    float outlineWidth = 0.02f;
};

// True for the shader names that ask for the rim ("...Outline").
bool IsOutlineShader(const std::string& shader);

}  // namespace engine
