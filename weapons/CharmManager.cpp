/*
 * Builds the charm tables and answers lookups in the charm unlock order. A process-wide slot is
 * filled on first use by laying the JSON file over built-in defaults, and the manager takes
 * references to those objects in Awake unless it already has its own. Its coroutine then waits for
 * the remote values and passes their text to ApplyRemoteConfig, which replaces the order as a
 * whole or leaves it alone. Order lookups read through SortedCharms, so they switch to the remote
 * order together. Unlock and ownership flags live in preferences, apart from these tables.
 */
#include "weapons/CharmManager.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "frame/Kelmo.h"
#include "frame/PrefKeys.h"
#include "platform/publisher/Config.h"

namespace {

constexpr const char* kFile = "collection/charms.json";

// Project order; the first seven fill in 4 steps, the rest in 10.
constexpr const char* kNames[CharmCatalog::Count] = {
    "Flag", "McBlock", "Ghost",  "Pizza",  "Knuckle", "Duck",    "Dino", "Dice",    "Cat",     "Basketball",
    "Alien", "ChocoBomb", "Coffee", "Helmet", "Knife", "Penguin", "Gun",  "Cubelle", "Snowman", "WaterGun"};

// Takes a charm number, which is one above the index into kNames: 1 is "Flag", 7 is "Dino" at 1000
// and 8 is "Dice" at 2500. The caller must keep n within 0 to Count, as the array access is not
// checked.
std::unique_ptr<CharmSO> DefaultDefinition(int n) {
    auto so = std::make_unique<CharmSO>();
    if (n == 0) {
        so->itemName = "None";
        return so;
    }
    so->itemName = kNames[n - 1];
    so->charmPower = n;
    so->charmRate = 20;
    so->charmRange = 15;
    so->priceToUnlock = n <= 7 ? 1000 : 2500;
    return so;
}

// Returns the pointer by reference, so Get can fill and Reload can empty the same slot. Being
// local to the function, it is set up at the first call and does not depend on the order of static
// initialisation.
std::unique_ptr<CharmCatalog::Data>& Slot() {
    static std::unique_ptr<CharmCatalog::Data> data;
    return data;
}

// A map table must list every project index once, each with at least one step.
bool ValidMap(const std::vector<CharmsMapData::CharmData>& charms, std::string& why) {
    // With exactly Count entries, every index in range and no repeats, each project index must
    // occur once, so no separate search for gaps is needed.
    if (charms.size() != static_cast<std::size_t>(CharmCatalog::Count)) {
        why = std::to_string(charms.size()) + " entries";
        return false;
    }
    std::set<int> seen;
    std::set<std::string> names;
    for (const auto& c : charms) {
        // The insert runs last and reports false for an index seen before, so a duplicate fails
        // here just like one out of range.
        if (c.projectIndex < 0 || c.projectIndex >= CharmCatalog::Count || !seen.insert(c.projectIndex).second) {
            why = "project index " + std::to_string(c.projectIndex);
            return false;
        }
        // Names must be unique because the remote order is matched by name and the sprite names
        // are built from it.
        if (c.name.empty() || !names.insert(c.name).second) {
            why = "name '" + c.name + "'";
            return false;
        }
        if (c.stepsToUnlock < 1) {
            why = c.name + " with " + std::to_string(c.stepsToUnlock) + " steps";
            return false;
        }
    }
    return true;
}

}  // namespace

// The key starts with the item name, for example "FlagIsUnlocked", so renaming a charm in the data
// loses its stored flag. The isUnlocked field is not consulted.
bool CharmSO::IsUnlocked() const { return engine::Prefs::GetInt(itemName + "IsUnlocked", 0) == 1; }

bool CharmSO::Unlock(bool) {
    engine::Debug::Log("unlocked");
    engine::Prefs::SetInt(itemName + "IsUnlocked", 1);
    return true;
}

// Makes Count + 1 definitions but Count map entries, because "None" has a charm number and no
// project index. Index 6 gets 4 steps and index 7 gets 10.
std::unique_ptr<CharmCatalog::Data> CharmCatalog::Defaults() {
    auto data = std::make_unique<Data>();
    for (int n = 0; n <= Count; ++n) data->definitions.push_back(DefaultDefinition(n));
    data->mapData = std::make_unique<CharmsMapData>();
    for (int p = 0; p < Count; ++p) data->mapData->charms.push_back({kNames[p], p, p < 7 ? 4 : 10});
    return data;
}

// Starts from the full defaults, so every early return still hands back complete tables.
std::unique_ptr<CharmCatalog::Data> CharmCatalog::Parse(const std::string* text) {
    auto data = Defaults();
    if (!text) {
        engine::Debug::LogWarning(std::string(kFile) + " is missing; the built-in charm tables serve");
        return data;
    }
    std::optional<nlohmann::json> root = engine::ParseJson(*text);
    if (!root || !root->is_object()) {
        engine::Debug::LogWarning(std::string(kFile) + " does not parse; the built-in charm tables serve");
        return data;
    }
    if (auto it = root->find("charms"); it != root->end() && it->is_array()) {
        // Entries are matched by position, so entry 0 of the file belongs to "None". Surplus
        // entries are ignored, and a shorter list leaves the remaining definitions at their
        // defaults.
        for (std::size_t n = 0; n < it->size() && n < data->definitions.size(); ++n) {
            engine::JsonResult r = engine::FromJsonValue((*it)[n], *data->definitions[n]);
            if (!r.ok)
                engine::Debug::LogWarning(std::string(kFile) + ": charm " + std::to_string(n) +
                                          " keeps built-in values where its fields are bad");
        }
    }
    if (auto it = root->find("charmsMapData"); it != root->end()) {
        // Reads into a copy, so a table that fails validation cannot leave the built-in map half
        // changed.
        std::vector<CharmsMapData::CharmData> read = data->mapData->charms;
        engine::JsonResult r = engine::FromJsonValue(*it, read);
        std::string why;
        if (r.parsed && ValidMap(read, why))
            data->mapData->charms = std::move(read);
        else
            engine::Debug::LogWarning(std::string(kFile) + ": charmsMapData is unusable (" +
                                      (r.parsed ? why : r.error) + "); the built-in order serves");
    }
    return data;
}

// After the first call the slot is filled even when the file is missing, so the file is not looked
// for again until Reload.
const CharmCatalog::Data& CharmCatalog::Get() {
    auto& slot = Slot();
    if (!slot) {
        std::optional<std::string> text = engine::Resources::LoadText(kFile);
        slot = Parse(text ? &*text : nullptr);
    }
    return *slot;
}

// The catalogue keeps ownership of the result, and Reload destroys it.
CharmSO* CharmCatalog::Definition(int n) {
    const Data& d = Get();
    if (n < 0 || n >= static_cast<int>(d.definitions.size())) return nullptr;
    return d.definitions[static_cast<std::size_t>(n)].get();
}

CharmsMapData* CharmCatalog::MapData() { return Get().mapData.get(); }

// Searches by projectIndex rather than by position, because ValidMap accepts the file's entries in
// any order.
std::string CharmCatalog::NameOf(int p) {
    for (const auto& c : MapData()->charms)
        if (c.projectIndex == p) return c.name;
    return "";
}

// With the built-in names, index 3 gives "charm_Pizza_dark" and "charm_Pizza". An unknown index
// gives two empty names.
CharmImage CharmCatalog::ImageOf(int p) {
    const std::string name = NameOf(p);
    if (name.empty()) return {};
    return {"charm_" + name + "_dark", "charm_" + name};
}

void CharmCatalog::Reload() { Slot().reset(); }

// ---------------------------------------------------------------------------------------------

void CharmManager::Awake() {
    engine::ClaimNewest(Instance, this);
    // A list that is already filled is kept. The loop includes Count itself, so that charms[n] can
    // be read by charm number with "None" at 0.
    if (charms.empty())
        for (int n = 0; n <= CharmCatalog::Count; ++n) charms.emplace_back(CharmCatalog::Definition(n));
    if (!charmsMapData) charmsMapData = CharmCatalog::MapData();
}

void CharmManager::Start() { StartCoroutine(RemoteOrder()); }

void CharmManager::OnDestroy() {
    // Clears the pointer if it still names this manager, so an older one destroyed late does not
    // wipe its successor.
    if (Instance.get() == this) Instance = nullptr;
}

engine::Routine CharmManager::RemoteOrder() {
    const double start = engine::Time::timeAsDouble();
    co_await engine::WaitUntil([start] {
        return publisher::Config::initialized() || engine::Time::timeAsDouble() - start > RemoteWaitSeconds;
    });
    // Reached after a timeout as well as after initialisation, so the text may still be the
    // default value.
    ApplyRemoteConfig(Kelmo::CharmsConfig().value());
}

// Works in two stages: all matches are collected and checked first, and members are written
// afterwards, so a refusal leaves the old order whole. If the remote list begins Ghost, Flag, then
// GetCharmIndex(0) gives 2 and GetCharmIndex(1) gives 0.
bool CharmManager::ApplyRemoteConfig(const std::string& text) {
    CharmsMapData* map = charmsMapData.get();
    if (!map) {
        engine::Debug::LogWarning("CharmManager: no map data; the remote charm order is not applied");
        return false;
    }
    CharmsRemoteConfig parsed;
    engine::JsonResult r = engine::FromJson(text, parsed);
    if (!r.parsed) {
        engine::Debug::LogWarning("CharmManager: S_CHARMS_CONFIG does not parse (" + r.error +
                                  "); the built-in order serves");
        return false;
    }
    // Each map charm's first remote entry of its name: its position and its steps.
    struct Match {
        std::size_t position;
        CharmsMapData::CharmData charm;
    };
    std::vector<Match> matches;
    for (const auto& charm : map->charms) {
        auto it = std::find_if(parsed.charms.begin(), parsed.charms.end(),
                               [&](const CharmsRemoteConfig::CharmData& c) { return c.name == charm.name; });
        if (it == parsed.charms.end()) {
            engine::Debug::LogWarning("CharmManager: S_CHARMS_CONFIG has no entry for " + charm.name +
                                      "; the built-in order serves");
            return false;
        }
        // A remote entry that leaves its steps out keeps the struct's default of 0 and is refused
        // here.
        if (it->stepsToUnlock < 1) {
            engine::Debug::LogWarning("CharmManager: S_CHARMS_CONFIG gives " + charm.name + " " +
                                      std::to_string(it->stepsToUnlock) + " steps; the built-in order serves");
            return false;
        }
        // The copy supplies the project index, which the remote entries do not carry.
        CharmsMapData::CharmData c = charm;
        c.stepsToUnlock = it->stepsToUnlock;
        matches.push_back({static_cast<std::size_t>(it - parsed.charms.begin()), c});
    }
    // Remote names that match no map charm leave gaps in the positions. These do no harm, since
    // the sort compares relative order alone.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match& a, const Match& b) { return a.position < b.position; });
    // The map takes the new steps too but stays in its own order, so code that reads it directly
    // sees the same step counts.
    for (auto& charm : map->charms)
        for (const Match& m : matches)
            if (m.charm.projectIndex == charm.projectIndex) charm.stepsToUnlock = m.charm.stepsToUnlock;
    sortedCharms.clear();
    for (const Match& m : matches) sortedCharms.push_back(m.charm);
    remoteConfig = std::move(parsed);
    _usingRemoteValues = true;
    return true;
}

// Returns a reference into the manager or the map, so a later ApplyRemoteConfig changes what the
// caller sees. The static empty list covers a missing map.
const std::vector<CharmsMapData::CharmData>& CharmManager::SortedCharms() const {
    static const std::vector<CharmsMapData::CharmData> none;
    if (_usingRemoteValues) return sortedCharms;
    const CharmsMapData* map = charmsMapData.get();
    return map ? map->charms : none;
}

// Clamps an entry outside the order to the nearest end: with 20 entries, 25 reads entry 19. The
// result is -1 just when the order is empty.
int CharmManager::GetCharmIndex(int unlockedIndex) const {
    const auto& order = SortedCharms();
    if (order.empty()) {
        engine::Debug::LogWarning("CharmManager: no charm order");
        return -1;
    }
    if (unlockedIndex < 0 || unlockedIndex >= static_cast<int>(order.size())) {
        const int clamped = std::clamp(unlockedIndex, 0, static_cast<int>(order.size()) - 1);
        engine::Debug::LogWarning("CharmManager: charm order entry " + std::to_string(unlockedIndex) +
                                  " does not exist; entry " + std::to_string(clamped) + " stands in");
        unlockedIndex = clamped;
    }
    return order[static_cast<std::size_t>(unlockedIndex)].projectIndex;
}

// Unlike GetCharmIndex, an entry outside the order is not clamped to a neighbour but counts as 1
// step.
int CharmManager::GetStepsToUnlock(int unlockedIndex) const {
    const auto& order = SortedCharms();
    if (unlockedIndex < 0 || unlockedIndex >= static_cast<int>(order.size())) {
        engine::Debug::LogWarning("CharmManager: no steps for charm order entry " + std::to_string(unlockedIndex));
        return 1;
    }
    return std::max(1, order[static_cast<std::size_t>(unlockedIndex)].stepsToUnlock);
}

int CharmManager::SortedPositionOf(int projectIndex) const {
    const auto& order = SortedCharms();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].projectIndex == projectIndex) return static_cast<int>(i);
    return -1;
}

// Takes a project index, whereas IsOwned takes a charm number: index 3 here and number 4 there
// mean the same charm under two separate keys.
bool CharmManager::IsCharmUnlocked(int charmIndex) {
    return engine::Prefs::GetInt(PrefKeys::CharmUnlocked(charmIndex), 0) == 1;
}

void CharmManager::UnlockCharm(int charmIndex) { engine::Prefs::SetInt(PrefKeys::CharmUnlocked(charmIndex), 1); }

CharmSO* CharmManager::GetCharmData(int charmIndex) const {
    if (charmIndex < 0 || charmIndex >= static_cast<int>(charms.size())) {
        engine::Debug::LogWarning("CharmManager: no charm " + std::to_string(charmIndex));
        return nullptr;
    }
    return charms[static_cast<std::size_t>(charmIndex)].get();
}

bool CharmManager::IsOwned(int n) { return engine::Prefs::GetInt(OwnedKey(n), 0) == 1; }
