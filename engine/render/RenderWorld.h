#pragma once
// What a front-end draws this frame, gathered from the live components so it never walks the
// object tree itself. Everything is in world space. Pointers to components are valid only until
// the engine steps again.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldText.h"

namespace engine {

class Renderer;
class TrailRenderer;
class LineRenderer;
class SpriteRenderer;

struct CameraView {
    const Camera* camera = nullptr;
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 position{0, 0, 0};
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    int cullingMask = ~0;
    float depth = 0;
    float farClipPlane = 1000;
};

struct MeshDraw {
    const Renderer* renderer = nullptr;
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 world{1.0f};
    std::vector<std::shared_ptr<Material>> materials;  // one per sub-mesh; null slots draw the default
    int layer = 0;
    int renderQueue = RenderQueue::Geometry;  // of material 0
    int sortingOrder = 0;
    Bounds bounds;
    std::vector<float> blendShapeWeights;
};

struct ParticleDraw {
    const ParticleSystem* system = nullptr;
    std::shared_ptr<Material> material;
    int layer = 0;
    struct Point {
        Vector3 position;
        Color color;
        float size;
        float rotation;
    };
    std::vector<Point> points;
};

struct StripDraw {  // trails and lines
    const Renderer* renderer = nullptr;
    std::shared_ptr<Material> material;
    int layer = 0;
    std::vector<Vector3> points;  // trails: oldest first, the head last
    float startWidth = 1, endWidth = 1;
    Color startColor, endColor;
    bool loop = false;
    bool isTrail = false;
};

struct TextDraw {
    const WorldText* text = nullptr;
    Matrix4x4 world{1.0f};
    std::string content;
    float fontSize = 1;
    Color color;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    int layer = 0;
    int sortingOrder = 0;
};

struct SpriteDraw {
    const SpriteRenderer* renderer = nullptr;
    Matrix4x4 world{1.0f};
    std::string sprite;
    Color color;
    bool flipX = false, flipY = false;
    Vector2 size{1, 1};
    int layer = 0;
    int sortingOrder = 0;
};

struct LightDraw {
    const Light* light = nullptr;
    LightType type = LightType::Directional;
    Color color;
    float intensity = 1, range = 10, spotAngle = 30;
    Vector3 position{0, 0, 0};
    Vector3 direction{0, 0, 1};
};

struct EnvironmentState {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor;
    float fogStart = 0, fogEnd = 300, fogDensity = 0.01f;
    Color ambientLight;
    float ambientIntensity = 1;
    Color skyColor;
    std::string skybox;
};

struct RenderFrame {
    std::vector<CameraView> cameras;  // by depth: draw in this order
    std::vector<MeshDraw> meshes;     // opaque first, then by render queue
    std::vector<ParticleDraw> particles;
    std::vector<StripDraw> strips;
    std::vector<TextDraw> texts;
    std::vector<SpriteDraw> sprites;  // by sorting order
    std::vector<LightDraw> lights;
    EnvironmentState environment;

    std::size_t DrawCount() const {
        return meshes.size() + particles.size() + strips.size() + texts.size() + sprites.size();
    }
};

class RenderWorld {
public:
    static RenderFrame Collect();
};

}  // namespace engine
