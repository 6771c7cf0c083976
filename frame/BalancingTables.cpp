/*
 * Supplies four balancing tables, each read from remote text, from a resource file or from values
 * built in here. The public readers pass their list name, file and default builder to one shared
 * template, which parses, converts and checks the data. Any failure along that path logs a warning
 * and yields the whole built-in table, so a caller always gets a usable one plus a note of where
 * it came from. The default builders also feed the cached JSON texts.
 */
#include "frame/BalancingTables.h"

#include <functional>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"

namespace balancing {

namespace {

// Indices count from 0 but names from 1: index 0 gives "Weapon1".
std::string WeaponName(int i) { return "Weapon" + std::to_string(i + 1); }

// What a table must hold besides reading cleanly: an entry for every weapon (and skin).
bool HasShape(const WeaponList& t) {
    // The size test has to precede the loop, which indexes up to kWeaponCount - 1. Longer lists
    // pass, and names are not compared, so entries count by position.
    if (static_cast<int>(t.weapons.size()) < kWeaponCount) return false;
    for (int i = 0; i < kWeaponCount; ++i)
        if (static_cast<int>(t.weapons[static_cast<std::size_t>(i)].skins.size()) < kSkinsPerWeapon) return false;
    return true;
}
bool HasShape(const WeaponDataList& t) { return static_cast<int>(t.weapons.size()) >= kWeaponCount; }
bool HasShape(const MergePiecePriceList& t) { return static_cast<int>(t.weapons.size()) >= kWeaponCount; }
// Offers have no required number, so an empty list is accepted.
bool HasShape(const OfferList&) { return true; }

// The key appears only in the warning; it fetches nothing. T must have a HasShape overload, and
// builtIn runs only when a step fails.
template <class T>
TableRead<T> ReadTable(std::string_view remoteText, const char* key, const char* listField, const char* fileName,
                       T (*builtIn)()) {
    auto fallBack = [&](const std::string& why) {
        engine::Debug::LogWarning(std::string("Balancing table ") + key + ": " + why + "; using the built-in table");
        return TableRead<T>{builtIn(), TableSource::BuiltIn};
    };

    std::string text(remoteText);
    TableSource source = TableSource::Remote;
    // Only the exact word "default" selects the file. Remote text that fails a later step goes
    // straight to the built-in table and does not try the file.
    if (remoteText == "default") {
        source = TableSource::File;
        std::optional<std::string> file = engine::Resources::LoadText(fileName);
        if (!file) return fallBack(std::string("no file ") + fileName);
        text = std::move(*file);
    }
    const std::string origin = source == TableSource::File ? std::string(fileName) : std::string("the remote text");

    std::string error;
    std::optional<nlohmann::json> json = engine::ParseJson(text, &error);
    // The order of the tests matters from here on: json must hold a value before it is
    // dereferenced, and it must be an object containing the list before that list is indexed by
    // name.
    if (!json) return fallBack(origin + " does not parse (" + error + ")");
    // A missing list would silently read as an empty table.
    if (!json->is_object() || !json->contains(listField) || !(*json)[listField].is_array())
        return fallBack(origin + " has no \"" + listField + "\" list");

    T table;
    engine::JsonResult result = engine::FromJsonValue(*json, table);
    if (!result) return fallBack(origin + " has values of the wrong kind (" + result.error + ")");
    // Checked after conversion because it counts entries in the typed table. One weapon short
    // rejects the whole table; nothing is merged with the defaults.
    if (!HasShape(table)) return fallBack(origin + " lacks an entry for every weapon");
    return TableRead<T>{std::move(table), source};
}

}  // namespace

WeaponList DefaultWeaponList() {
    WeaponList list;
    for (int w = 0; w < kWeaponCount; ++w) {
        // Weapon1 to Weapon3 cost 2000, Weapon4 costs 3000 and later ones 4000; every skin of a
        // weapon shares that price.
        const int price = w < 3 ? 2000 : w == 3 ? 3000 : 4000;
        WeaponData weapon{WeaponName(w), {}};
        for (int s = 0; s < kSkinsPerWeapon; ++s) weapon.skins.push_back({"Skin" + std::to_string(s + 1), price});
        list.weapons.push_back(std::move(weapon));
    }
    return list;
}

WeaponDataList DefaultWeaponDataList() {
    // One value per weapon, by index: the first is for Weapon1, the twentieth, 4000, for Weapon20.
    // If kWeaponCount grows, the new slots become 0 without a compile error; if it drops below 20,
    // this no longer compiles.
    static const int kPlays[kWeaponCount] = {8, 10, 12, 12, 16, 17, 22, 26, 26, 26, 26, 26, 26, 30, 30, 30, 40, 40, 40, 4000};
    WeaponDataList list;
    for (int w = 0; w < kWeaponCount; ++w) list.weapons.push_back({WeaponName(w), kPlays[w]});
    return list;
}

MergePiecePriceList DefaultMergePiecePriceList() {
    struct Row {
        int start, increase;
    };
    static const Row kRows[8] = {{50, 5}, {200, 5}, {250, 10}, {300, 10}, {350, 10}, {400, 20}, {500, 20}, {650, 20}};
    MergePiecePriceList list;
    for (int w = 0; w < kWeaponCount; ++w) {
        // The 8 must match the length of kRows. Index 7, Weapon8, takes the last row {650, 5 +
        // 15}, that is 650 and 20; from index 8 on every weapon gets 700 and 20.
        const Row row = w < 8 ? kRows[w] : Row{700, 20};
        list.weapons.push_back({WeaponName(w), row.start, row.increase, 3});
    }
    return list;
}

OfferList DefaultOfferList() {
    // Takes plain level numbers and wraps each one in its own entry, the form the list is stored
    // in.
    auto offer = [](const char* name, int canRepeat, int repeat, std::vector<int> levels) {
        OfferData o{name, canRepeat, repeat, {}};
        for (int l : levels) o.levels.push_back({l});
        return o;
    };
    // No level number occurs in two of these rows; keep that in mind when adding one.
    OfferList list;
    list.offers = {
        offer("TripleWeaponOfferOpen", 0, 0, {7}),
        offer("DoubleWeaponOfferOpen", 1, 10, {5, 14, 23, 38}),
        offer("FullyItemOpen", 1, 10, {8, 16, 26, 37, 46}),
        offer("MoneyOfferOpen", 1, 10, {11, 21, 31, 41}),
        offer("FullLevelPieceOpen", 1, 10, {10, 20, 30, 40, 50}),
        offer("UpgradeDoorOpen", 1, 10, {9, 19, 29, 39, 49}),
        offer("UpgradePipeOpen", 1, 10, {12, 22, 32, 42}),
    };
    return list;
}

// The text is built on the first call and kept, so the reference stays valid while the program
// runs. It comes from the same builder as the fallback table, so the two cannot drift apart.
const std::string& DefaultWeaponListText() {
    static const std::string text = engine::ToJson(DefaultWeaponList());
    return text;
}
const std::string& DefaultWeaponDataListText() {
    static const std::string text = engine::ToJson(DefaultWeaponDataList());
    return text;
}
const std::string& DefaultMergePiecePriceListText() {
    static const std::string text = engine::ToJson(DefaultMergePiecePriceList());
    return text;
}
const std::string& DefaultOfferListText() {
    static const std::string text = engine::ToJson(DefaultOfferList());
    return text;
}

TableRead<WeaponList> ReadWeaponList(std::string_view remoteText) {
    return ReadTable<WeaponList>(remoteText, "S_WEAPON_SKINS_COSTS", "weapons", kWeaponSkinPricesFile,
                                 &DefaultWeaponList);
}

TableRead<WeaponDataList> ReadWeaponDataList(std::string_view remoteText) {
    return ReadTable<WeaponDataList>(remoteText, "S_PROGRESSION_BALANCING", "weapons", kWeaponProgressDataFile,
                                     &DefaultWeaponDataList);
}

TableRead<MergePiecePriceList> ReadMergePiecePriceList(std::string_view remoteText) {
    return ReadTable<MergePiecePriceList>(remoteText, "S_WEAPON_PARTS_BALANCING", "weapons", kWeaponMergePricesFile,
                                          &DefaultMergePiecePriceList);
}

// The list name here is "offers", unlike the "weapons" of the other three readers.
TableRead<OfferList> ReadOfferList(std::string_view remoteText) {
    return ReadTable<OfferList>(remoteText, "S_POPUP_OFFER_LEVELS", "offers", kOfferLevelsFile, &DefaultOfferList);
}

}  // namespace balancing
