/*
 * Holds a material's named colors, floats and texture slots, and two process-wide stores of shared
 * materials. Setters create a missing property, while getters return a default and add nothing.
 * The library maps names to registered materials for Find; Flat keeps its own cache, which
 * ClearRegistry does not touch. Both stores hand out shared pointers, so a change to a returned
 * material shows for every holder; Clone gives a separate copy.
 */
#include "engine/render/Material.h"

#include <vector>

#include "engine/Debug.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Library() {
    // Allocated once and never freed, so it stays usable while other static objects are being
    // destroyed at exit.
    static auto* lib = new std::map<std::string, std::shared_ptr<Material>, std::less<>>;
    return *lib;
}
}  // namespace

Material::Material(std::string name, std::string shaderName) : Object(std::move(name)), shader(std::move(shaderName)) {
    colors_["_Color"] = Color::White();
}

// Replaces the whole property maps, so properties that only this material had are lost. The name
// stays.
void Material::CopyPropertiesFrom(const Material& other) {
    shader = other.shader;
    renderQueue = other.renderQueue;
    colors_ = other.colors_;
    floats_ = other.floats_;
    textures_ = other.textures_;
}

std::shared_ptr<Material> Material::Clone() const {
    std::string n = name();
    // The suffix is 11 characters long and added once: a clone of "Red" is "Red (Instance)", and a
    // clone of that keeps the same name.
    if (n.size() < 11 || n.compare(n.size() - 11, 11, " (Instance)") != 0) n += " (Instance)";
    auto m = std::make_shared<Material>(n, shader);
    m->CopyPropertiesFrom(*this);
    return m;
}

void Material::SetColor(std::string_view name, const Color& c) {
    auto it = colors_.find(name);
    if (it != colors_.end())
        it->second = c;
    else
        colors_.emplace(std::string(name), c);
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : Color::White();
}

void Material::SetFloat(std::string_view name, float v) {
    auto it = floats_.find(name);
    if (it != floats_.end())
        it->second = v;
    else
        floats_.emplace(std::string(name), v);
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

// Also true for a texture name that only had its offset or scale set, since those setters create
// the slot.
bool Material::HasProperty(std::string_view name) const {
    return colors_.count(name) || floats_.count(name) || textures_.count(name);
}

void Material::SetTexture(std::string_view name, std::string texture) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.texture = std::move(texture);
}

std::string Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second.texture : std::string();
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    // The slot may be made before any texture is set; SetTexture later fills in the name and keeps
    // this offset.
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second.offset : Vector2(0, 0);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second.scale : Vector2(1, 1);
}

void Material::Register(const std::shared_ptr<Material>& material) {
    // Files it under its present name; a later rename does not move the entry.
    if (material) Register(material->name(), material);
}

void Material::Register(std::string name, std::shared_ptr<Material> material) {
    if (!material) return;
    // A name already in use now leads to the new material; holders of the old one keep it alive
    // through their own pointers.
    Library()[std::move(name)] = std::move(material);
}

std::shared_ptr<Material> Material::Find(std::string_view name) {
    auto it = Library().find(name);
    if (it != Library().end()) return it->second;
    Debug::LogWarning("Material: no material named '" + std::string(name) + "'");
    return nullptr;
}

// Drops only the library's references, so materials held elsewhere live on.
void Material::ClearRegistry() { Library().clear(); }

std::shared_ptr<Material> Material::Flat(const Color& c, bool transparent) {
    struct Entry {
        Color color;
        bool transparent;
        std::shared_ptr<Material> material;
    };
    static auto* cache = new std::vector<Entry>;
    // Matches the color and flag first asked for, not the material's present state. The search is
    // linear and entries are never removed, so each new color adds a lasting material.
    for (const Entry& e : *cache)
        if (e.color == c && e.transparent == transparent) return e.material;
    auto m = std::make_shared<Material>("Flat", "Flat");
    m->SetColor(c);
    m->SetTransparent(transparent);
    cache->push_back({c, transparent, m});
    return m;
}

}  // namespace engine
