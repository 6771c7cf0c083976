/*
 * Turns one macro table of remote keys into getter definitions, the key list, a registration pass
 * and per-type maps for reads by name. Each getter goes through Entry, which finds or creates the
 * key's observable in the publisher collection of its type; the first registration settles the
 * default, so a start-up hook calls every getter before the first scene loads. Reads by text key
 * try the getter maps first and go straight to the collection only when the key is not there. The
 * two "_"-joined keys are parsed again at each read and fall back to their built-in lists.
 */
#include "frame/Kelmo.h"

#include <charconv>
#include <limits>
#include <map>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/StartupHooks.h"
#include "frame/BalancingTables.h"

namespace {

// Entry compares string defaults character by character, so even the spaces count: registering
// this key elsewhere with the same JSON in another layout triggers the mismatch warning. These
// strings are built during static initialization, so a getter that uses one must not be called
// from another source file's static initializer, which may run earlier.
const std::string kAfkIsConfig = "{   \"enabled\": false,   \"afkTimer\": 5,   \"isTimer\": 5 }";
const std::string kEolBlocksConfig = "{\"blocksHpByWeapon\":[]}";
const std::string kRvGateLevels = "{\"gates\":[]}";
// This text and the multipliers below must stay valid for ParseJoinedInts, because JoinedIntsOr
// dereferences the parsed fallback without a check.
const std::string kReviveBlocks = "0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0";
const std::string kRewardMultipliers = "2_3_4_5_4_3_2";

// Builds the charm list as 7 entries that need 4 steps followed by 13 that need 10, so 20 in all.
// The ordered JSON type keeps insertion order, so "name" stays ahead of "stepsToUnlock" and the
// charms stay in array order; with the plain type the members would be sorted by key.
std::string BuildCharmsConfig() {
    static const char* const kFour[] = {"Flag", "McBlock", "Ghost", "Pizza", "Knuckle", "Duck", "Dino"};
    static const char* const kTen[] = {"Dice",   "Cat",   "Basketball", "Alien",   "ChocoBomb", "Coffee", "Helmet",
                                       "Knife",  "Penguin", "Gun",      "Cubelle", "Snowman",   "WaterGun"};
    // Starts as an explicit array so that each push_back appends a whole charm object; the inner
    // pairs become that object's members.
    nlohmann::ordered_json charms = nlohmann::ordered_json::array();
    for (const char* name : kFour) charms.push_back({{"name", name}, {"stepsToUnlock", 4}});
    for (const char* name : kTen) charms.push_back({{"name", name}, {"stepsToUnlock", 10}});
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["charms"] = std::move(charms);
    return engine::DumpJson(root);
}

// The table rows in declaration order: key, C++ type, default, getter.
#define KELMO_KEYS(X)                                                                                 \
    X("I_FIRST_IS", int, 6, FirstIs)                                                                  \
    X("I_RV_COOLDOWN", int, 2, RvCooldown)                                                            \
    X("I_IS_INTERVAL", int, 0, IsInterval)                                                            \
    X("I_NEW_WEAPON", int, 25, NewWeapon)                                                             \
    X("I_IS_PLACEMENT", int, 1, IsPlacement)                                                          \
    X("F_PIECE_MULTIPLIER", double, 1.0, PieceMultiplier)                                             \
    X("I_RV_COOLDOWNTIMER", int, 120, RvCooldowntimer)                                                \
    X("I_IS_INTERVALTIMER", int, 70, IsIntervaltimer)                                                 \
    X("I_DOUBLE_GUN_DURATION", int, 1, DoubleGunDuration)                                             \
    X("I_NEW_WEAPON_UPGRADE", int, 0, NewWeaponUpgrade)                                               \
    X("I_NEW_FINAL", int, 0, NewFinal)                                                                \
    X("I_NEW_LEVELS", int, 0, NewLevels)                                                              \
    X("I_CAMERA_TYPE", int, 0, CameraType)                                                            \
    X("I_COFFEE_BREAK", int, 0, CoffeeBreak)                                                          \
    X("F_AF_AD_VIEW_BANNER_TRIGGER_VALUE_THRESHOLD", double, 0.0, AfAdViewBannerTriggerValueThreshold) \
    X("F_AF_AD_VIEW_INTERSTITIAL_TRIGGER_VALUE_THRESHOLD", double, 0.0,                               \
      AfAdViewInterstitialTriggerValueThreshold)                                                      \
    X("F_AF_AD_VIEW_REWARDED_VIDEO_TRIGGER_VALUE_THRESHOLD", double, 0.0,                             \
      AfAdViewRewardedVideoTriggerValueThreshold)                                                     \
    X("B_AF_AD_VIEW_BANNER_TRIGGER_ENABLED", bool, false, AfAdViewBannerTriggerEnabled)               \
    X("B_AF_AD_VIEW_INTERSTITIAL_TRIGGER_ENABLED", bool, false, AfAdViewInterstitialTriggerEnabled)   \
    X("B_AF_AD_VIEW_REWARDED_VIDEO_TRIGGER_ENABLED", bool, true, AfAdViewRewardedVideoTriggerEnabled) \
    X("I_AF_AD_VIEW_BANNER_TRIGGER_CADENCE", int, 1, AfAdViewBannerTriggerCadence)                    \
    X("I_AF_AD_VIEW_INTERSTITIAL_TRIGGER_CADENCE", int, 1, AfAdViewInterstitialTriggerCadence)        \
    X("I_AF_AD_VIEW_REWARDED_VIDEO_TRIGGER_CADENCE", int, 10, AfAdViewRewardedVideoTriggerCadence)    \
    X("I_HIGH_VALUE_ADS_OPEN", int, 0, HighValueAdsOpen)                                              \
    X("I_HIGH_VALUE_AD_IS", int, 0, HighValueAdIs)                                                    \
    X("I_HIGH_VALUE_AD_RV", int, 0, HighValueAdRv)                                                    \
    X("I_FORCED_INTERNET_OPEN", int, 0, ForcedInternetOpen)                                           \
    X("I_LEADERBOARD_OPEN", int, 0, LeaderboardOpen)                                                  \
    X("I_BATTLE_PASS_OPEN", int, 0, BattlePassOpen)                                                   \
    X("I_NO_ADS_ONE_DAY", int, 0, NoAdsOneDay)                                                        \
    X("S_PROGRESSION_BALANCING", std::string, DefaultProgressionText(), ProgressionBalancing)         \
    X("S_WEAPON_SKINS_COSTS", std::string, DefaultSkinsText(), WeaponSkinsCosts)                      \
    X("S_WEAPON_PARTS_BALANCING", std::string, DefaultPartsText(), WeaponPartsBalancing)              \
    X("S_POPUP_OFFER_LEVELS", std::string, DefaultOffersText(), PopupOfferLevels)                     \
    X("I_WEAPONFOUROPENLEVEL", int, 0, Weaponfouropenlevel)                                           \
    X("I_WEAPONTHREEOPENLEVEL", int, 0, Weaponthreeopenlevel)                                         \
    X("I_WEAPONTWOOPENLEVEL", int, 0, Weapontwoopenlevel)                                             \
    X("I_WEAPONONEOPENLEVEL", int, 0, Weapononeopenlevel)                                             \
    X("F_TARGET_DOORS_BALANCING", double, 1.0, TargetDoorsBalancing)                                  \
    X("I_META_FACTORY_INTRODUCTION", int, 12, MetaFactoryIntroduction)                                \
    X("I_DOUBLE_GUN_INTRODUCTION", int, 5, DoubleGunIntroduction)                                     \
    X("I_PET_INTRODUCTION", int, 5, PetIntroduction)                                                  \
    X("I_RATING_LEVEL_INTERVAL", int, 10, RatingLevelInterval)                                        \
    X("I_RATING_LEVEL", int, 4, RatingLevel)                                                          \
    X("B_ENABLE_DINTERSTITIALCOUNT_POPUP", bool, true, EnableDinterstitialcountPopup)                 \
    X("I_INITIAL_AVAILABLE_COINS", int, 0, InitialAvailableCoins)                                     \
    X("I_TIMER_INTERSTITIAL_DAY_THREE_PLUS", int, 70, TimerInterstitialDayThreePlus)                  \
    X("B_ENABLE_BANNER", bool, true, EnableBanner)                                                    \
    X("B_ENABLE_INTERSTITIAL_ON_SHOP_ENTER", bool, false, EnableInterstitialOnShopEnter)              \
    X("B_ENABLE_INTERSTITIAL_ON_SHOP_EXIT", bool, false, EnableInterstitialOnShopExit)                \
    X("B_TIMER_INTERSTITIAL_DAY_ENABLE", bool, false, TimerInterstitialDayEnable)                     \
    X("I_TIMER_INTERSTITIAL_DAY_ONE", int, 70, TimerInterstitialDayOne)                               \
    X("I_TIMER_INTERSTITIAL_DAY_TWO", int, 70, TimerInterstitialDayTwo)                               \
    X("I_TIMER_INTERSTITIAL_DAY_ZERO", int, 70, TimerInterstitialDayZero)                             \
    X("I_BANNER_MIN_LEVEL", int, 1, BannerMinLevel)                                                   \
    X("B_USE_SETTINGS_POPUP", bool, false, UseSettingsPopup)                                          \
    X("I_POWERSAVE_FPS_THRESHOLD", int, 30, PowersaveFpsThreshold)                                    \
    X("I_POWERSAVE_CHECK_LEVEL", int, 3, PowersaveCheckLevel)                                         \
    X("B_POWERSAVE_SETTING_ENABLED", bool, false, PowersaveSettingEnabled)                            \
    X("S_EOL_BLOCKS_CONFIG", std::string, kEolBlocksConfig, EolBlocksConfig)                          \
    X("S_AFK_IS_CONFIG", std::string, kAfkIsConfig, AfkIsConfig)                                      \
    X("B_IS_TRIGGER_ON_FACTORY_EXIT_ENABLED", bool, false, IsTriggerOnFactoryExitEnabled)             \
    X("B_IS_TRIGGER_ON_INVENTORY_EXIT_ENABLED", bool, false, IsTriggerOnInventoryExitEnabled)         \
    X("B_IS_TRIGGER_BEFORE_EOL_REWARDS_ENABLED", bool, false, IsTriggerBeforeEolRewardsEnabled)       \
    X("B_LOCALIZATION_V1_ENABLED", bool, false, LocalizationV1Enabled)                                \
    X("I_IS_TRIGGER_BEFORE_EOL_RVTAKENNEED", int, 0, IsTriggerBeforeEolRvtakenneed)                   \
    X("F_BUY_PIECE_RV_DELAY", double, 2.0, BuyPieceRvDelay)                                           \
    X("I_RV_BUYPIECE_HOT_FREQUENCY", int, -1, RvBuypieceHotFrequency)                                 \
    X("I_RV_BUYPIECE_HOT_FIRSTTHRESHOLD", int, -1, RvBuypieceHotFirstthreshold)                       \
    X("S_RV_REWARDMULTIPLIER_HOT_MULTIPLIERS", std::string, kRewardMultipliers,                       \
      RvRewardmultiplierHotMultipliers)                                                               \
    X("I_RV_REWARDMULTIPLIER_HOT_FREQUENCY", int, -1, RvRewardmultiplierHotFrequency)                 \
    X("I_RV_REWARDMULTIPLIER_HOT_FIRSTTHRESHOLD", int, -1, RvRewardmultiplierHotFirstthreshold)       \
    X("S_CHARMS_CONFIG", std::string, Kelmo::DefaultCharmsConfig(), CharmsConfig)                    \
    X("S_RV_GATE_LEVELS", std::string, kRvGateLevels, RvGateLevels)                                   \
    X("I_RV_REVIVE_FIRSTLEVEL", int, 4, RvReviveFirstlevel)                                           \
    X("S_RV_REVIVE_BLOCKS_BEFORE_WEAPON", std::string, kReviveBlocks, RvReviveBlocksBeforeWeapon)     \
    X("I_LOADINGSCREEN_VARIATION", int, 0, LoadingscreenVariation)                                    \
    X("F_WEAPONPART_SKINCHOICE_STATBOOST", double, 1.5, WeaponpartSkinchoiceStatboost)                \
    X("I_WEAPONPART_SKINCHOICE_MINIMUMTIER", int, 3, WeaponpartSkinchoiceMinimumtier)                 \
    X("I_WEAPONPART_SKINCHOICE_FIRSTSUGGESTION", int, 1, WeaponpartSkinchoiceFirstsuggestion)         \
    X("B_WEAPONPART_SKINCHOICE_ENABLED", bool, false, WeaponpartSkinchoiceEnabled)                    \
    X("B_BOTTOMBAR_WITHBANNER", bool, true, BottombarWithbanner)                                      \
    X("B_BOTTOMBAR_ENABLED", bool, false, BottombarEnabled)

}  // namespace

namespace {
// These supply the defaults of the four table-backed S_ rows: skin costs take the weapon list,
// progression the weapon data list, weapon parts the merge piece price list and popup offers the
// offer list. They hand back references, so the comparison that Entry makes at each read does not
// copy the texts.
const std::string& DefaultSkinsText() { return balancing::DefaultWeaponListText(); }
const std::string& DefaultProgressionText() { return balancing::DefaultWeaponDataListText(); }
const std::string& DefaultPartsText() { return balancing::DefaultMergePiecePriceListText(); }
const std::string& DefaultOffersText() { return balancing::DefaultOfferListText(); }

// Has no general definition: a table row of a type other than the four specialized below does not
// build. A new value type needs its own specialization here, placed before the templates that use
// it.
template <class T>
publisher::DvrCollection<T>& Collection();
template <>
publisher::DvrCollection<int>& Collection<int>() { return publisher::Config::Ints(); }
template <>
publisher::DvrCollection<double>& Collection<double>() { return publisher::Config::Doubles(); }
template <>
publisher::DvrCollection<bool>& Collection<bool>() { return publisher::Config::Booleans(); }
template <>
publisher::DvrCollection<std::string>& Collection<std::string>() { return publisher::Config::Strings(); }

// The common path of all getters. It runs at every read, not just the first, so the lookup by key
// and the comparison of defaults are repeated each time; code that reads a value in a tight loop
// can keep the returned reference instead.
template <class T>
publisher::Dvr<T>& Entry(const char* key, const T& defaultValue) {
    publisher::Dvr<T>& dvr = Collection<T>().GetOrCreate(key, defaultValue);
    // On a mismatch the existing entry is still returned, so the default that was registered first
    // stays in force and the table's own value is only reported as different.
    if (!(dvr.defaultValue() == defaultValue)) {
        // Someone registered the key first with another default; the observable cannot change it.
        static std::map<std::string, bool> warned;
        // Indexing adds the key as false on its first mismatch, so the warning appears once per
        // key; without the map it would be logged again at every read.
        if (!warned[key]) {
            warned[key] = true;
            engine::Debug::LogWarning(std::string("Remote key ") + key +
                                      " was registered with another default than the remote value table's");
        }
    }
    return dvr;
}

// Known keys by name, to give the seam the table's defaults.
template <class T>
using Getter = publisher::Dvr<T>& (*)();

// Builds one map for each value type on first use and keeps it for the life of the program. It
// holds only the rows of type T, so a key is found here only when asked for with the type the
// table gives it.
template <class T>
const std::map<std::string, Getter<T>>& GettersOf() {
    static const std::map<std::string, Getter<T>> map = [] {
        std::map<std::string, Getter<T>> m;
// The type test must be "if constexpr": a getter of a double row cannot convert to the function
// pointer type of the int map, so the branches of the other types have to be dropped at compile
// time, not merely skipped at run time.
#define KELMO_GETTER_ENTRY(key, type, def, name) \
    if constexpr (std::is_same_v<type, T>) m.emplace(key, &Kelmo::name);
        KELMO_KEYS(KELMO_GETTER_ENTRY)
#undef KELMO_GETTER_ENTRY
        return m;
    }();
    return map;
}

// Every key registered before the first scene, so its entry always carries this table's default.
engine::StartupHook registerKeys(engine::StartupPhase::BeforeSceneLoad, [] { Kelmo::RegisterAll(); }, -100);

// Unlike the mismatch warning in Entry, this one is not limited to once per key: a malformed
// remote text is logged at each call. The whole list is replaced, never just the bad piece, so
// "2_x_4" yields the full default.
std::vector<int> JoinedIntsOr(const std::string& text, const std::string& key, const std::string& fallback) {
    if (auto parsed = Kelmo::ParseJoinedInts(text)) return *parsed;
    engine::Debug::LogWarning("Remote value " + key + " is not a \"_\"-joined list of integers: \"" + text +
                              "\"; using its default");
    // The fallback must itself parse, as both built-in lists do; an empty optional here would be
    // undefined behaviour.
    return *Kelmo::ParseJoinedInts(fallback);
}

}  // namespace

// The default expression is evaluated at each call of the getter, so it should be a constant or a
// cheap reference, not something that builds a new text.
#define KELMO_DEFINE_GETTER(key, type, def, name) \
    publisher::Dvr<type>& Kelmo::name() { return Entry<type>(key, def); }
// Each row needs a matching declaration in the class, or this expansion does not compile. A getter
// that is declared but has no row fails at link time as soon as it is used.
KELMO_KEYS(KELMO_DEFINE_GETTER)
#undef KELMO_DEFINE_GETTER

const std::vector<std::string>& Kelmo::Keys() {
    // The macro leaves a comma after each key, including the last, which a braced list allows.
    static const std::vector<std::string> keys = {
#define KELMO_KEY_NAME(key, type, def, name) key,
        KELMO_KEYS(KELMO_KEY_NAME)
#undef KELMO_KEY_NAME
    };
    return keys;
}

void Kelmo::RegisterAll() {
// Calling the getter is enough to register its key: Entry creates the observable as a side effect,
// and the returned reference is dropped.
#define KELMO_REGISTER(key, type, def, name) name();
    KELMO_KEYS(KELMO_REGISTER)
#undef KELMO_REGISTER
}

const std::string& Kelmo::DefaultAfkIsConfig() { return kAfkIsConfig; }
const std::string& Kelmo::DefaultCharmsConfig() {
    // Built on the first call and then reused. The charms getter asks for this text at every read,
    // so without the static the JSON would be assembled again each time, and the returned
    // reference would have nothing lasting to refer to.
    static const std::string text = BuildCharmsConfig();
    return text;
}
const std::string& Kelmo::DefaultEolBlocksConfig() { return kEolBlocksConfig; }
const std::string& Kelmo::DefaultRvGateLevels() { return kRvGateLevels; }
const std::string& Kelmo::DefaultRvReviveBlocksBeforeWeapon() { return kReviveBlocks; }

// Accepts the text only as a whole: one bad piece discards the numbers already collected. Negative
// numbers are allowed, while spaces are not, since from_chars does not skip them. The length is
// not checked either, so "5" gives a list of one.
std::optional<std::vector<int>> Kelmo::ParseJoinedInts(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        // For "2_3_4" the pieces start at 0, 2 and 4; the third search finds no separator, so that
        // piece runs to the end of the text.
        std::size_t end = text.find('_', start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Whole-number pieces only, like an integer parse; a leading '+' is accepted as such parses do.
        if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
        int value = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The pointer test rejects trailing characters: "3x" parses as 3 but stops at the x. The
        // error code covers numbers too large for an int, and the empty test covers "2__3", "2_"
        // and a lone "+".
        if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
        out.push_back(value);
        // Leaving only after the last piece is stored lets a trailing "_" come round once more as
        // an empty piece and be refused. The start is then at most the text's length, which substr
        // still accepts.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// Parses the current value at each call and returns a new list, so a changed remote value shows at
// the next call. Remote text may hold more or fewer than the 7 default entries, so callers should
// go by the list's size.
std::vector<int> Kelmo::RvRewardmultiplierHotMultipliersList() {
    return JoinedIntsOr(RvRewardmultiplierHotMultipliers().value(), "S_RV_REWARDMULTIPLIER_HOT_MULTIPLIERS",
                        kRewardMultipliers);
}

// Follows the same path as the multipliers, with the 19 zeros as its fallback; here too the remote
// side decides the length.
std::vector<int> Kelmo::RvReviveBlocksBeforeWeaponList() {
    return JoinedIntsOr(RvReviveBlocksBeforeWeapon().value(), "S_RV_REVIVE_BLOCKS_BEFORE_WEAPON", kReviveBlocks);
}

// For a key in the table the caller's fallback is ignored: IntByKey("I_RV_COOLDOWN", 9) reads 2
// while no remote value is there, not 9.
int Kelmo::IntByKey(const std::string& key, int fallback) {
    const auto& getters = GettersOf<int>();
    if (auto it = getters.find(key); it != getters.end()) return it->second().value();
    // Reached for a key without an int row. This creates an entry under that name with the
    // caller's fallback, so callers that share such a key should agree on one fallback.
    return publisher::Config::Ints().GetOrCreate(key, fallback).value();
}

// The type has to match as well as the name: asking here for "I_RV_COOLDOWN" misses the bool map
// and reads a separate entry in the bool collection, unrelated to the int one.
bool Kelmo::BoolByKey(const std::string& key, bool fallback) {
    const auto& getters = GettersOf<bool>();
    if (auto it = getters.find(key); it != getters.end()) return it->second().value();
    return publisher::Config::Booleans().GetOrCreate(key, fallback).value();
}

// An int key is not widened to double: it misses this map and ends up with the caller's fallback
// in the double collection.
double Kelmo::DoubleByKey(const std::string& key, double fallback) {
    const auto& getters = GettersOf<double>();
    if (auto it = getters.find(key); it != getters.end()) return it->second().value();
    return publisher::Config::Doubles().GetOrCreate(key, fallback).value();
}

// Returns a copy, so the text a caller holds does not follow later changes of the remote value.
// Joined lists come back unparsed and unchecked, unlike through the two list readers above.
std::string Kelmo::StringByKey(const std::string& key, const std::string& fallback) {
    const auto& getters = GettersOf<std::string>();
    if (auto it = getters.find(key); it != getters.end()) return it->second().value();
    return publisher::Config::Strings().GetOrCreate(key, fallback).value();
}
