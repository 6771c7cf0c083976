#pragma once
// Templates (named builder functions, the engine's prefabs) and data files under resources/.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Transform;

// A template builds the content of a fresh root object: its components and children.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a new copy of the template. Its components wake once the whole copy is built (before
// this returns), so Awake and OnEnable run before the caller places it.
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

class Resources {
public:
    static void RegisterTemplate(std::string name, std::function<void(GameObject&)> build);
    // The registered template of that name, or null (logged once per name).
    static const Template* Load(std::string_view name);
    static bool HasTemplate(std::string_view name);
    static std::vector<std::string> TemplateNames();

    // The resources folder: IRONVALE_RESOURCES, else resources/ next to the executable, else the
    // source tree's folder.
    static std::string Root();
    static void SetRoot(std::string path);
    static void SetExecutableDir(std::string dir);

    // A data file by relative name, with or without its extension ("levels/3" finds levels/3.json).
    // Names are kept inside the resources folder.
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::string> FindFile(std::string_view name);

    static void ClearTemplates();

    // Every picture (PNG or BMP) of a folder of the resources, sorted by name: the name without
    // extension, and the sprite name an Image draws it by. None for a missing or unsafe folder.
    struct Picture {
        std::string name;
        std::string sprite;
    };
    static std::vector<Picture> LoadAllPictures(std::string_view folder);
};

}  // namespace engine
