#pragma once
// The balancing tables that the remote value table carries as JSON (field names are the JSON
// keys), their built-in contents, and the reading rule they share: the text "default" reads the
// game's own file of the table, and a text that does not parse or has the wrong shape gives the
// built-in table (logged), so a bad remote value never leaves the game without prices.
#include <string>
#include <string_view>
#include <vector>

namespace balancing {

// Weapons are addressed by position: entry i belongs to weapon index i; names are labels only.
inline constexpr int kWeaponCount = 20;
inline constexpr int kSkinsPerWeapon = 11;

struct SkinData {
    std::string name;
    int price = 0;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("price", price);
    }
};

struct WeaponData {
    std::string name;
    std::vector<SkinData> skins;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("skins", skins);
    }
};

// S_WEAPON_SKINS_COSTS, file WeaponSkinPrices.json.
struct WeaponList {
    std::vector<WeaponData> weapons;
    template <class V>
    void Fields(V& v) {
        v("weapons", weapons);
    }
};

struct WeaponnData {
    std::string name;
    int playCountToUnlockWeapon = 0;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("playCountToUnlockWeapon", playCountToUnlockWeapon);
    }
};

// S_PROGRESSION_BALANCING, file WeaponProgressData.json.
struct WeaponDataList {
    std::vector<WeaponnData> weapons;
    template <class V>
    void Fields(V& v) {
        v("weapons", weapons);
    }
};

struct PieceData {
    std::string name;
    int startingPrice = 0;
    int increaseAmount = 0;
    int increaseCount = 0;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("startingPrice", startingPrice);
        v("increaseAmount", increaseAmount);
        v("increaseCount", increaseCount);
    }
};

// S_WEAPON_PARTS_BALANCING, file WeaponMergePrices.json.
struct MergePiecePriceList {
    std::vector<PieceData> weapons;
    template <class V>
    void Fields(V& v) {
        v("weapons", weapons);
    }
};

struct Level {
    int level = 0;
    template <class V>
    void Fields(V& v) {
        v("level", level);
    }
};

struct OfferData {
    std::string name;
    int canRepeat = 0;
    int repeat = 0;
    std::vector<Level> levels;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("canRepeat", canRepeat);
        v("repeat", repeat);
        v("levels", levels);
    }
};

// S_POPUP_OFFER_LEVELS, file OfferLevels.json. Offer names are the preference flags the offer
// manager opens.
struct OfferList {
    std::vector<OfferData> offers;
    template <class V>
    void Fields(V& v) {
        v("offers", offers);
    }
};

// Built-in contents (what applies while the remote side sets nothing).
WeaponList DefaultWeaponList();
WeaponDataList DefaultWeaponDataList();
MergePiecePriceList DefaultMergePiecePriceList();
OfferList DefaultOfferList();
// The same as the JSON texts the remote keys default to.
const std::string& DefaultWeaponListText();
const std::string& DefaultWeaponDataListText();
const std::string& DefaultMergePiecePriceListText();
const std::string& DefaultOfferListText();

// Names of the fallback files under resources/ for the remote text "default".
inline constexpr const char* kWeaponSkinPricesFile = "WeaponSkinPrices.json";
inline constexpr const char* kWeaponProgressDataFile = "WeaponProgressData.json";
inline constexpr const char* kWeaponMergePricesFile = "WeaponMergePrices.json";
inline constexpr const char* kOfferLevelsFile = "OfferLevels.json";

// How a table was obtained, for logs and tests.
enum class TableSource { Remote, File, BuiltIn };

template <class T>
struct TableRead {
    T table;
    TableSource source = TableSource::BuiltIn;
};

// Reads one table from its remote text: "default" reads the file; otherwise the text itself.
// Text (or file) that is missing, does not parse, holds a value of the wrong kind, or lacks a
// complete entry for every weapon (and, for skins, every skin) gives the built-in table, logged.
TableRead<WeaponList> ReadWeaponList(std::string_view remoteText);
TableRead<WeaponDataList> ReadWeaponDataList(std::string_view remoteText);
TableRead<MergePiecePriceList> ReadMergePiecePriceList(std::string_view remoteText);
TableRead<OfferList> ReadOfferList(std::string_view remoteText);

}  // namespace balancing
