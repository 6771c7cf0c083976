#pragma once
// A level's data asset: the theme index, the finish line and the flat list of records that loading
// turns into objects. Stored as resources/levels/<index>.json (A/B variants <index>ab.json).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "runner/LevelItemData.h"

class LevelDataExporter : public engine::DataAsset {
public:
    int environmentIndex = 0;
    engine::Vector3 finalPosition{0, 0, 0};
    std::vector<LevelItemData> allLevelItems;

    // Creates every record in list order.
    void LoadLevel();

    // The record with the greatest z (the first of equals), or null when the list is empty.
    const LevelItemData* LastItem() const;

    template <class V>
    void Fields(V& v) {
        v("environmentIndex", environmentIndex);
        v("finalPosition", finalPosition);
        v("allLevelItems", allLevelItems);
    }

    // Reads a level from its file text; null (and a log line naming `name`) when the text does not
    // parse. Wrong-kind fields keep their defaults and are logged.
    static std::unique_ptr<LevelDataExporter> FromText(std::string_view text, const std::string& name);
    // Reads resources/levels/<name>.json; null when the file is missing or broken.
    static std::unique_ptr<LevelDataExporter> FromFile(const std::string& name);
    // The shared asset "levels/<name>" (built from its file on first use); null when there is no
    // usable file.
    static LevelDataExporter* Get(const std::string& name);
    std::string ToText() const;
};
