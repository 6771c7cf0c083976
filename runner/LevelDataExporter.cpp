/*
 * Turns level text into a checked level object and hands out one shared asset per name. Get
 * registers a builder that calls FromFile, which passes the text to FromText; there it is parsed,
 * out-of-bounds numbers are reset and the result is named. LoadLevel then has the records load
 * themselves.
 */
#include "runner/LevelDataExporter.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "runner/LevelNumbers.h"

void LevelDataExporter::LoadLevel() {
    // Records may be added while loading (nothing does so now), so walk by index.
    for (std::size_t i = 0; i < allLevelItems.size(); ++i) allLevelItems[i].LoadFromData();
}

const LevelItemData* LevelDataExporter::LastItem() const {
    const LevelItemData* last = nullptr;
    for (const LevelItemData& item : allLevelItems)
        if (!last || item.position.z > last->position.z) last = &item;
    return last;
}

std::unique_ptr<LevelDataExporter> LevelDataExporter::FromText(std::string_view text, const std::string& name) {
    auto level = std::make_unique<LevelDataExporter>();
    engine::JsonResult r = engine::FromJson(text, *level);
    // Text that does not parse gives no level, while bad single fields are logged and the level is
    // still returned.
    if (!r.parsed) {
        engine::Debug::LogWarning("Level " + name + " does not parse: " + r.error);
        return nullptr;
    }
    std::vector<std::string> bad = r.badFields;
    // Added to the parser's list so that both kinds of bad field end up in one warning.
    for (std::string& f : LevelNumbers::ResetOutOfBounds(*level)) bad.push_back(std::move(f));
    if (!bad.empty()) {
        std::string fields;
        for (const std::string& f : bad) fields += (fields.empty() ? "" : ", ") + f;
        engine::Debug::LogWarning("Level " + name + " has fields of the wrong kind or out of bounds, read as defaults: " +
                                  fields);
    }
    level->SetName(name);
    return level;
}

std::unique_ptr<LevelDataExporter> LevelDataExporter::FromFile(const std::string& name) {
    std::optional<std::string> text = engine::Resources::LoadText("levels/" + name + ".json");
    if (!text) return nullptr;
    return FromText(*text, name);
}

LevelDataExporter* LevelDataExporter::Get(const std::string& name) {
    const std::string assetName = "levels/" + name;
    if (!engine::Assets::Has(assetName)) {
        // Only names with a file become assets, so a missing level asks the disk once per lookup
        // and never leaves an empty asset behind.
        if (!engine::Resources::FindFile("levels/" + name + ".json")) return nullptr;
        // name is captured by value, because the builder may run after this call's argument is
        // gone.
        engine::Assets::Register<LevelDataExporter>(assetName, [name] { return FromFile(name); });
    }
    LevelDataExporter* level = engine::Assets::Get<LevelDataExporter>(assetName);
    if (level) level->SetName(name);
    return level;
}

std::string LevelDataExporter::ToText() const { return engine::ToJson(*this, true); }
