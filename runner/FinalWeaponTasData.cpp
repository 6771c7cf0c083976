/*
 * Loads the stage's multiplier tables from a JSON resource and looks values up by level and
 * weapon. A failed load yields empty tables, which the lookup turns into 1, so callers need no
 * error path.
 */
#include "runner/FinalWeaponTasData.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Resources.h"

float FinalWeaponTasData::GetMultiplier(int tableIndex, int level, int weaponIndex) const {
    int row = 0;
    // Keeps the last row whose threshold the level has reached, stopping at the first higher one,
    // so thresholds must ascend. With 0, 10 and 30, level 12 gives row 1; a level below the first
    // threshold still uses row 0.
    for (std::size_t r = 0; r < LevelByLevelIndex.size(); ++r) {
        const auto& thresholds = LevelByLevelIndex[r];
        if (thresholds.empty() || thresholds[0] > level) break;
        row = static_cast<int>(r);
    }
    const auto& table = tableIndex == 1 ? DoorMultiplierByLevelForEachGun : DifficultyByLevelForEachGun;
    float value = 1.0f;
    if (row < static_cast<int>(table.size()) && !table[row].empty()) {
        const auto& cols = table[row];
        const int col = std::clamp(weaponIndex, 0, static_cast<int>(cols.size()) - 1);
        value = cols[col];
    }
    if (tableIndex == 0)
        engine::Debug::Log(engine::Format("Column{0}  /   LevelDummyMultiplier{1}", row, value));
    else if (tableIndex == 1)
        engine::Debug::Log(engine::Format("Column{0}  /   LevelDoorMultiplier{1}", row, value));
    return value;
}

FinalWeaponTasData FinalWeaponTasData::LoadDefault() {
    FinalWeaponTasData data;
    std::optional<std::string> text = engine::Resources::LoadText("FinalWeaponTasData.json");
    if (!text) {
        engine::Debug::LogWarning("FinalWeaponTasData: no resource file; every multiplier reads 1");
        return data;
    }
    // Parsed into a separate object, so a failed read cannot hand back half-filled tables.
    FinalWeaponTasData read;
    engine::JsonResult r = engine::FromJson(*text, read);
    if (!r) {
        engine::Debug::LogWarning("FinalWeaponTasData: the resource file does not read (" + r.error + "); every multiplier reads 1");
        return data;
    }
    return read;
}
