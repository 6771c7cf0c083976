/*
 * Keeps a table of sprite borders that is read from the resources on first use and can be
 * overridden from code. Get, Set and Reset share it under one mutex, which Load relies on its
 * caller to hold.
 */
#include "engine/ui/SpriteBorder.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"

namespace engine {

namespace {

struct Table {
    std::mutex lock;
    bool loaded = false;
    std::map<std::string, SpriteBorder, std::less<>> borders;
};

Table& Borders() {
    static Table t;
    return t;
}

void Load(Table& t) {
    // Set before reading, so a missing or malformed table is not tried again until Reset.
    t.loaded = true;
    std::optional<std::string> text = Resources::LoadText("sprites/borders");
    if (!text) return;
    std::optional<nlohmann::json> doc = ParseJson(*text, nullptr);
    if (!doc || !doc->is_object()) {
        Debug::LogWarning("sprites/borders: not a table of borders; sprites draw whole");
        return;
    }
    for (const auto& [name, v] : doc->items()) {
        if (!v.is_object()) continue;
        auto side = [&](const char* key) {
            auto it = v.find(key);
            // Missing, non-numeric and negative sides become 0: "left": -4 gives 0.
            return it != v.end() && it->is_number() ? std::max(0.0f, it->get<float>()) : 0.0f;
        };
        t.borders.emplace(name, SpriteBorder{side("left"), side("bottom"), side("right"), side("top")});
    }
}

}  // namespace

SpriteBorder SpriteBorders::Get(std::string_view sprite) {
    Table& t = Borders();
    std::lock_guard<std::mutex> g(t.lock);
    if (!t.loaded) Load(t);
    auto it = t.borders.find(sprite);
    return it != t.borders.end() ? it->second : SpriteBorder{};
}

void SpriteBorders::Set(std::string sprite, SpriteBorder border) {
    Table& t = Borders();
    std::lock_guard<std::mutex> g(t.lock);
    // Loaded first, so the assignment below replaces the table's own entry.
    if (!t.loaded) Load(t);
    t.borders[std::move(sprite)] = border;
}

void SpriteBorders::Reset() {
    Table& t = Borders();
    std::lock_guard<std::mutex> g(t.lock);
    // Borders given through Set are dropped too.
    t.loaded = false;
    t.borders.clear();
}

}  // namespace engine
