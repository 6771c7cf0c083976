/*
 * Keeps a table of named builder functions, turns them into game objects, and finds data files
 * below a root folder. Load hands out a pointer into the table, and Instantiate runs a template's
 * builder inside a BuildScope. File and picture lookups check the name with SafeRelative, then
 * join it to Root(), which is worked out afresh on each call, so a new root counts from the next
 * lookup.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/Debug.h"
#include "engine/GameObject.h"

#ifndef IRONVALE_RESOURCES_DIR
#define IRONVALE_RESOURCES_DIR "resources"
#endif

namespace fs = std::filesystem;

namespace engine {

namespace {
struct ResourceState {
    std::map<std::string, Template, std::less<>> templates;
    std::set<std::string, std::less<>> missingLogged;
    std::string root;
    std::string exeDir;
};
// Made on first use, so a template can be registered from another file's static initialiser.
ResourceState& R() {
    static ResourceState r;
    return r;
}

// Relative, without "..": a name can never leave the resources folder.
bool SafeRelative(std::string_view name) {
    if (name.empty()) return false;
    fs::path p{std::string(name)};
    if (p.is_absolute() || p.has_root_name()) return false;
    // Whole parts are compared: "a..b" passes, "a/../b" does not.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::RegisterTemplate(std::string name, std::function<void(GameObject&)> build) {
    auto& r = R();
    // A copy, because name is moved into the Template. Registering a name again overwrites the
    // entry in place, so a pointer from an earlier Load then sees the new builder.
    std::string key = name;
    r.templates[key] = Template{std::move(name), std::move(build)};
}

// The pointer stays good while other names are registered, since map nodes do not move, but
// ClearTemplates invalidates it.
const Template* Resources::Load(std::string_view name) {
    auto& r = R();
    auto it = r.templates.find(name);
    if (it != r.templates.end()) return &it->second;
    if (r.missingLogged.emplace(name).second) Debug::LogWarning("Resources: no template named '" + std::string(name) + "'");
    return nullptr;
}

bool Resources::HasTemplate(std::string_view name) { return R().templates.find(name) != R().templates.end(); }

std::vector<std::string> Resources::TemplateNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : R().templates) out.push_back(k);
    return out;
}

void Resources::ClearTemplates() {
    R().templates.clear();
    R().missingLogged.clear();
}

// The first that applies wins: the path from SetRoot, a non-empty IRONVALE_RESOURCES, an existing
// resources folder in exeDir, then the compiled-in path, which is returned without a check that it
// exists.
std::string Resources::Root() {
    auto& r = R();
    if (!r.root.empty()) return r.root;
    if (const char* env = std::getenv("IRONVALE_RESOURCES"); env && *env) return env;
    if (!r.exeDir.empty()) {
        fs::path nextTo = fs::path(r.exeDir) / "resources";
        std::error_code ec;
        if (fs::is_directory(nextTo, ec)) return nextTo.string();
    }
    return IRONVALE_RESOURCES_DIR;
}

void Resources::SetRoot(std::string path) { R().root = std::move(path); }
void Resources::SetExecutableDir(std::string dir) { R().exeDir = std::move(dir); }

std::optional<std::string> Resources::FindFile(std::string_view name) {
    if (!SafeRelative(name)) {
        Debug::LogWarning("Resources: refused the name '" + std::string(name) + "'");
        return std::nullopt;
    }
    fs::path base = fs::path(Root()) / std::string(name);
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base.string();
    // The extension is added, not substituted, and the order decides: with 3.json and 3.txt both
    // there, "levels/3" gives the .json file.
    for (const char* ext : {".json", ".txt", ".wav", ".png", ".ttf"}) {
        fs::path p = base;
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto path = FindFile(name);
    if (!path) return std::nullopt;
    // Binary mode keeps the line endings as they are in the file. An empty file gives an empty
    // string, not nullopt.
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {
// Builds the copy inside one build scope, so it wakes only once placed and complete.
template <class Place>
GameObject* BuildCopy(const Template& tpl, Place&& place) {
    if (!tpl) {
        Debug::LogWarning("Instantiate: empty template");
        return nullptr;
    }
    BuildScope scope;
    GameObject* go = GameObject::Create(tpl.name);
    tpl.build(*go);
    place(go);
    return go;
}
}  // namespace

GameObject* Instantiate(const Template& tpl, Transform* parent, bool worldPositionStays) {
    return BuildCopy(tpl, [&](GameObject* go) {
        if (parent) go->transform()->SetParent(parent, worldPositionStays);
    });
}

GameObject* Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return BuildCopy(tpl, [&](GameObject* go) {
        // The parent is set before the position and rotation, so attaching cannot disturb them
        // afterwards.
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    });
}

std::vector<Resources::Picture> Resources::LoadAllPictures(std::string_view folder) {
    std::vector<Picture> out;
    if (!SafeRelative(folder)) {
        Debug::LogWarning("Resources: no picture folder '" + std::string(folder) + "'");
        return out;
    }
    const fs::path dir = fs::path(Root()) / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Debug::LogWarning("Resources: no picture folder '" + std::string(folder) + "'");
        return out;
    }
    // With an error_code the iterator does not throw: if listing fails partway, the loop ends and
    // the pictures found so far are returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        // tolower needs a value in the range of unsigned char, and a plain char may be negative.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".png" && ext != ".bmp") continue;
        // "Ace.PNG" in "cards" gives the name "Ace" and the sprite "cards/Ace.PNG": only the copy
        // in ext was lowered.
        out.push_back({it->path().stem().string(), std::string(folder) + "/" + it->path().filename().string()});
    }
    std::sort(out.begin(), out.end(), [](const Picture& a, const Picture& b) { return a.name < b.name; });
    return out;
}

}  // namespace engine
