#pragma once
// Material data: a shader name, the main colour, named colour / float / texture properties and the
// render queue. Renderers share materials through shared_ptr; Renderer::material() makes the
// renderer its own copy on first access, so changing it leaves the other users alone.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Math.h"

namespace engine {

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct TextureSlot {
    std::string texture;  // texture name under resources/, empty for none
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
};

class Material : public Object {
public:
    explicit Material(std::string name = "Material", std::string shader = "Standard");
    // A fresh material with the same properties (the name gets " (Instance)", as instances read).
    std::shared_ptr<Material> Clone() const;
    void CopyPropertiesFrom(const Material& other);

    std::string shader;
    int renderQueue = RenderQueue::Geometry;
    bool transparent() const { return renderQueue >= RenderQueue::Transparent; }
    void SetTransparent(bool on) { renderQueue = on ? RenderQueue::Transparent : RenderQueue::Geometry; }

    // "_Color" is the main colour; `color` reads and writes it.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

    void SetColor(std::string_view name, const Color& c);
    // Unknown names read as white (and are not created).
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;  // 0 when unknown
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    // True when a colour, float or texture property of that name exists.
    bool HasProperty(std::string_view name) const;

    // "_MainTex" is the main texture.
    std::string mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::string texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
    void SetTexture(std::string_view name, std::string texture);
    std::string GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, TextureSlot, std::less<>>& textures() const { return textures_; }

    // Named materials, as templates load them by name ("GreenDoor"). They live for the process.
    static void Register(const std::shared_ptr<Material>& material);
    static void Register(std::string name, std::shared_ptr<Material> material);
    // The registered material, or null with a warning.
    static std::shared_ptr<Material> Find(std::string_view name);
    static void ClearRegistry();

    // One material per flat colour, shared (the placeholder look uses a few of them everywhere).
    static std::shared_ptr<Material> Flat(const Color& c, bool transparent = false);

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace engine
