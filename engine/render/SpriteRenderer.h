#pragma once
// A flat picture in the world, centred on the object, in its local x-y plane.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;  // sprite name under resources/, empty draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Vector2 size{1, 1};  // world units before the object's scale

    Bounds bounds() const override {
        return Bounds(Vector3(0), Vector3(size.x, size.y, 0)).Transformed(transform()->localToWorldMatrix());
    }
};

}  // namespace engine
