/*
 * Checks a table of 83 remote values: the order of its keys, the getter behind each key, the
 * defaults, and what a getter returns once a remote value arrives. Rows() is the expected table,
 * and its lambdas let one loop read getters of different types as JSON. A remote value takes two
 * steps, Config::Set and then Config::MakeReady; between the two a getter still gives its default.
 * The later tests cover lookup by key text, underscore-joined integer lists and JSON texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "frame/Kelmo.h"
#include "platform/publisher/Config.h"
#include "tests/engine/EngineFixture.h"

using publisher::Config;

namespace {

// Config outlives a single test, so a value set in one test would show up in the next. It is reset
// after the base set-up and again before the base tear-down.
class KelmoTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Config::Reset();
    }
    void TearDown() override {
        Config::Reset();
        EngineTest::TearDown();
    }
};

// One expected table entry. Both functions call the getter afresh, so a row can be read before and
// after a remote value is set. A null expected value, used by the four balancing tables, leaves
// the default uncompared.
struct Row {
    const char* key;
    std::function<nlohmann::json()> read;  // the getter's current plain value
    std::function<std::string()> keyOf;    // the key the getter's observable carries
    nlohmann::json expected;
};

// The getter name is pasted into two lambdas without captures, and def becomes JSON. JSON numbers
// compare by value, so 1 equals 1.0, but a bool does not equal a number: a B_ row must give true
// or false, not 1 or 0.
#define ROW(name, getter, def) \
    Row { name, [] { return nlohmann::json(Kelmo::getter().value()); }, [] { return Kelmo::getter().key(); }, def }

// The adjacent literals join into one text with no line breaks. It is compared with the getter's
// string character by character, not as parsed JSON, so a changed space or entry order fails the
// row.
const std::string kCharms =
    R"({"charms":[{"name":"Flag","stepsToUnlock":4},{"name":"McBlock","stepsToUnlock":4},{"name":"Ghost","stepsToUnlock":4},)"
    R"({"name":"Pizza","stepsToUnlock":4},{"name":"Knuckle","stepsToUnlock":4},{"name":"Duck","stepsToUnlock":4},)"
    R"({"name":"Dino","stepsToUnlock":4},{"name":"Dice","stepsToUnlock":10},{"name":"Cat","stepsToUnlock":10},)"
    R"({"name":"Basketball","stepsToUnlock":10},{"name":"Alien","stepsToUnlock":10},{"name":"ChocoBomb","stepsToUnlock":10},)"
    R"({"name":"Coffee","stepsToUnlock":10},{"name":"Helmet","stepsToUnlock":10},{"name":"Knife","stepsToUnlock":10},)"
    R"({"name":"Penguin","stepsToUnlock":10},{"name":"Gun","stepsToUnlock":10},{"name":"Cubelle","stepsToUnlock":10},)"
    R"({"name":"Snowman","stepsToUnlock":10},{"name":"WaterGun","stepsToUnlock":10}]})";

// The remote value table as written down for the game (the four balancing tables are checked by
// their own tests; here their texts must at least parse to the table's list).
const std::vector<Row>& Rows() {
    // Built on the first call, which comes from inside a test, so kCharms is already initialised
    // when its row copies it. Position matters: row i is compared with Kelmo::Keys()[i], so a new
    // key goes in at the same index in both, and the expected count of 83 changes with it.
    static const std::vector<Row> rows = {
        ROW("I_FIRST_IS", FirstIs, 6),
        ROW("I_RV_COOLDOWN", RvCooldown, 2),
        ROW("I_IS_INTERVAL", IsInterval, 0),
        ROW("I_NEW_WEAPON", NewWeapon, 25),
        ROW("I_IS_PLACEMENT", IsPlacement, 1),
        ROW("F_PIECE_MULTIPLIER", PieceMultiplier, 1.0),
        ROW("I_RV_COOLDOWNTIMER", RvCooldowntimer, 120),
        ROW("I_IS_INTERVALTIMER", IsIntervaltimer, 70),
        ROW("I_DOUBLE_GUN_DURATION", DoubleGunDuration, 1),
        ROW("I_NEW_WEAPON_UPGRADE", NewWeaponUpgrade, 0),
        ROW("I_NEW_FINAL", NewFinal, 0),
        ROW("I_NEW_LEVELS", NewLevels, 0),
        ROW("I_CAMERA_TYPE", CameraType, 0),
        ROW("I_COFFEE_BREAK", CoffeeBreak, 0),
        ROW("F_AF_AD_VIEW_BANNER_TRIGGER_VALUE_THRESHOLD", AfAdViewBannerTriggerValueThreshold, 0.0),
        ROW("F_AF_AD_VIEW_INTERSTITIAL_TRIGGER_VALUE_THRESHOLD", AfAdViewInterstitialTriggerValueThreshold, 0.0),
        ROW("F_AF_AD_VIEW_REWARDED_VIDEO_TRIGGER_VALUE_THRESHOLD", AfAdViewRewardedVideoTriggerValueThreshold, 0.0),
        ROW("B_AF_AD_VIEW_BANNER_TRIGGER_ENABLED", AfAdViewBannerTriggerEnabled, false),
        ROW("B_AF_AD_VIEW_INTERSTITIAL_TRIGGER_ENABLED", AfAdViewInterstitialTriggerEnabled, false),
        ROW("B_AF_AD_VIEW_REWARDED_VIDEO_TRIGGER_ENABLED", AfAdViewRewardedVideoTriggerEnabled, true),
        ROW("I_AF_AD_VIEW_BANNER_TRIGGER_CADENCE", AfAdViewBannerTriggerCadence, 1),
        ROW("I_AF_AD_VIEW_INTERSTITIAL_TRIGGER_CADENCE", AfAdViewInterstitialTriggerCadence, 1),
        ROW("I_AF_AD_VIEW_REWARDED_VIDEO_TRIGGER_CADENCE", AfAdViewRewardedVideoTriggerCadence, 10),
        ROW("I_HIGH_VALUE_ADS_OPEN", HighValueAdsOpen, 0),
        ROW("I_HIGH_VALUE_AD_IS", HighValueAdIs, 0),
        ROW("I_HIGH_VALUE_AD_RV", HighValueAdRv, 0),
        ROW("I_FORCED_INTERNET_OPEN", ForcedInternetOpen, 0),
        ROW("I_LEADERBOARD_OPEN", LeaderboardOpen, 0),
        ROW("I_BATTLE_PASS_OPEN", BattlePassOpen, 0),
        ROW("I_NO_ADS_ONE_DAY", NoAdsOneDay, 0),
        ROW("S_PROGRESSION_BALANCING", ProgressionBalancing, nullptr),
        ROW("S_WEAPON_SKINS_COSTS", WeaponSkinsCosts, nullptr),
        ROW("S_WEAPON_PARTS_BALANCING", WeaponPartsBalancing, nullptr),
        ROW("S_POPUP_OFFER_LEVELS", PopupOfferLevels, nullptr),
        ROW("I_WEAPONFOUROPENLEVEL", Weaponfouropenlevel, 0),
        ROW("I_WEAPONTHREEOPENLEVEL", Weaponthreeopenlevel, 0),
        ROW("I_WEAPONTWOOPENLEVEL", Weapontwoopenlevel, 0),
        ROW("I_WEAPONONEOPENLEVEL", Weapononeopenlevel, 0),
        ROW("F_TARGET_DOORS_BALANCING", TargetDoorsBalancing, 1.0),
        ROW("I_META_FACTORY_INTRODUCTION", MetaFactoryIntroduction, 12),
        ROW("I_DOUBLE_GUN_INTRODUCTION", DoubleGunIntroduction, 5),
        ROW("I_PET_INTRODUCTION", PetIntroduction, 5),
        ROW("I_RATING_LEVEL_INTERVAL", RatingLevelInterval, 10),
        ROW("I_RATING_LEVEL", RatingLevel, 4),
        ROW("B_ENABLE_DINTERSTITIALCOUNT_POPUP", EnableDinterstitialcountPopup, true),
        ROW("I_INITIAL_AVAILABLE_COINS", InitialAvailableCoins, 0),
        ROW("I_TIMER_INTERSTITIAL_DAY_THREE_PLUS", TimerInterstitialDayThreePlus, 70),
        ROW("B_ENABLE_BANNER", EnableBanner, true),
        ROW("B_ENABLE_INTERSTITIAL_ON_SHOP_ENTER", EnableInterstitialOnShopEnter, false),
        ROW("B_ENABLE_INTERSTITIAL_ON_SHOP_EXIT", EnableInterstitialOnShopExit, false),
        ROW("B_TIMER_INTERSTITIAL_DAY_ENABLE", TimerInterstitialDayEnable, false),
        ROW("I_TIMER_INTERSTITIAL_DAY_ONE", TimerInterstitialDayOne, 70),
        ROW("I_TIMER_INTERSTITIAL_DAY_TWO", TimerInterstitialDayTwo, 70),
        ROW("I_TIMER_INTERSTITIAL_DAY_ZERO", TimerInterstitialDayZero, 70),
        ROW("I_BANNER_MIN_LEVEL", BannerMinLevel, 1),
        ROW("B_USE_SETTINGS_POPUP", UseSettingsPopup, false),
        ROW("I_POWERSAVE_FPS_THRESHOLD", PowersaveFpsThreshold, 30),
        ROW("I_POWERSAVE_CHECK_LEVEL", PowersaveCheckLevel, 3),
        ROW("B_POWERSAVE_SETTING_ENABLED", PowersaveSettingEnabled, false),
        ROW("S_EOL_BLOCKS_CONFIG", EolBlocksConfig, "{\"blocksHpByWeapon\":[]}"),
        ROW("S_AFK_IS_CONFIG", AfkIsConfig, "{   \"enabled\": false,   \"afkTimer\": 5,   \"isTimer\": 5 }"),
        ROW("B_IS_TRIGGER_ON_FACTORY_EXIT_ENABLED", IsTriggerOnFactoryExitEnabled, false),
        ROW("B_IS_TRIGGER_ON_INVENTORY_EXIT_ENABLED", IsTriggerOnInventoryExitEnabled, false),
        ROW("B_IS_TRIGGER_BEFORE_EOL_REWARDS_ENABLED", IsTriggerBeforeEolRewardsEnabled, false),
        ROW("B_LOCALIZATION_V1_ENABLED", LocalizationV1Enabled, false),
        ROW("I_IS_TRIGGER_BEFORE_EOL_RVTAKENNEED", IsTriggerBeforeEolRvtakenneed, 0),
        ROW("F_BUY_PIECE_RV_DELAY", BuyPieceRvDelay, 2.0),
        ROW("I_RV_BUYPIECE_HOT_FREQUENCY", RvBuypieceHotFrequency, -1),
        ROW("I_RV_BUYPIECE_HOT_FIRSTTHRESHOLD", RvBuypieceHotFirstthreshold, -1),
        ROW("S_RV_REWARDMULTIPLIER_HOT_MULTIPLIERS", RvRewardmultiplierHotMultipliers, "2_3_4_5_4_3_2"),
        ROW("I_RV_REWARDMULTIPLIER_HOT_FREQUENCY", RvRewardmultiplierHotFrequency, -1),
        ROW("I_RV_REWARDMULTIPLIER_HOT_FIRSTTHRESHOLD", RvRewardmultiplierHotFirstthreshold, -1),
        ROW("S_CHARMS_CONFIG", CharmsConfig, kCharms),
        ROW("S_RV_GATE_LEVELS", RvGateLevels, "{\"gates\":[]}"),
        ROW("I_RV_REVIVE_FIRSTLEVEL", RvReviveFirstlevel, 4),
        ROW("S_RV_REVIVE_BLOCKS_BEFORE_WEAPON", RvReviveBlocksBeforeWeapon, "0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0"),
        ROW("I_LOADINGSCREEN_VARIATION", LoadingscreenVariation, 0),
        ROW("F_WEAPONPART_SKINCHOICE_STATBOOST", WeaponpartSkinchoiceStatboost, 1.5),
        ROW("I_WEAPONPART_SKINCHOICE_MINIMUMTIER", WeaponpartSkinchoiceMinimumtier, 3),
        ROW("I_WEAPONPART_SKINCHOICE_FIRSTSUGGESTION", WeaponpartSkinchoiceFirstsuggestion, 1),
        ROW("B_WEAPONPART_SKINCHOICE_ENABLED", WeaponpartSkinchoiceEnabled, false),
        ROW("B_BOTTOMBAR_WITHBANNER", BottombarWithbanner, true),
        ROW("B_BOTTOMBAR_ENABLED", BottombarEnabled, false),
    };
    return rows;
}

// A remote value of the key's type that differs from its default.
nlohmann::json RemoteFor(const Row& row, const nlohmann::json& def) {
    // The key's first letter names its type, and the new value is derived from the default so that
    // it must differ: I_FIRST_IS goes from 6 to 13, F_PIECE_MULTIPLIER from 1.0 to 1.25,
    // B_ENABLE_BANNER from true to false. A quarter is exact in binary, so plain equality works on
    // these doubles.
    switch (row.key[0]) {
        case 'I': return def.get<int>() + 7;
        case 'F': return def.get<double>() + 0.25;
        case 'B': return !def.get<bool>();
        default: return std::string("remote ") + row.key;
    }
}

}  // namespace

TEST_F(KelmoTest, TheTableHoldsEightyThreeKeysInDeclarationOrderEachReadByItsGetter) {
    // Both sizes are asserted first, because the loop indexes Keys() by the length of Rows() and
    // would run past the end of a shorter list.
    ASSERT_EQ(Kelmo::Keys().size(), 83u);
    ASSERT_EQ(Rows().size(), 83u);
    EXPECT_EQ(std::set<std::string>(Kelmo::Keys().begin(), Kelmo::Keys().end()).size(), 83u);
    for (std::size_t i = 0; i < Rows().size(); ++i) {
        EXPECT_EQ(Kelmo::Keys()[i], Rows()[i].key);
        // Comparing the key inside the getter's observable catches a getter wired to a neighbour's
        // key, which equal defaults would hide; many I_ keys default to 0.
        EXPECT_EQ(Rows()[i].keyOf(), Rows()[i].key);
    }
}

// Two passes over the rows. The first sets remote values while the configuration is not ready and
// expects the defaults to hold. The second starts each row from Reset, sets that one value, makes
// the configuration ready and expects the remote value.
TEST_F(KelmoTest, EveryKeyReadsItsDefaultWithoutRemoteValuesAndTheRemoteValueOnceSet) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.key);
        const nlohmann::json def = row.read();
        if (!row.expected.is_null()) {
            EXPECT_EQ(def, row.expected);
        }
        const nlohmann::json remote = RemoteFor(row, def);
        Config::Set(row.key, remote);
        EXPECT_EQ(row.read(), def) << "before the configuration is ready";
    }
    Config::MakeReady();
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.key);
        Config::Reset();
        const nlohmann::json def = row.read();
        Config::Set(row.key, RemoteFor(row, def));
        Config::MakeReady();
        EXPECT_EQ(row.read(), RemoteFor(row, def));
    }
}

// A text set for an integer key and a number set for a bool key leave the getters at their table
// defaults, 1 and true, even after the configuration is ready.
TEST_F(KelmoTest, AValueOfTheWrongTypeReadsTheDefault) {
    Config::Set("I_IS_PLACEMENT", "two");
    Config::Set("B_ENABLE_BANNER", 3);
    Config::MakeReady();
    EXPECT_EQ(Kelmo::IsPlacement().value(), 1);
    EXPECT_TRUE(Kelmo::EnableBanner().value());
}

TEST_F(KelmoTest, TheBalancingTableDefaultsAreTheirTablesAsJson) {
    for (const char* key : {"S_PROGRESSION_BALANCING", "S_WEAPON_SKINS_COSTS", "S_WEAPON_PARTS_BALANCING"}) {
        auto json = engine::ParseJson(Kelmo::StringByKey(key, ""));
        ASSERT_TRUE(json) << key;
        EXPECT_EQ((*json)["weapons"].size(), 20u) << key;
    }
    auto offers = engine::ParseJson(Kelmo::PopupOfferLevels().value());
    ASSERT_TRUE(offers);
    EXPECT_EQ((*offers)["offers"].size(), 7u);
}

// The first registration of a key fixes its default. After RegisterAll, a caller's 99, 5, false or
// 9.0 is ignored and the table's 6, 120, true and 2.0 come back. A fallback passed to the ByKey
// functions therefore matters for keys outside the table.
TEST_F(KelmoTest, ATableKeyRegisteredFirstByTheTableKeepsItsDefault) {
    Kelmo::RegisterAll();
    EXPECT_EQ(Config::Ints().GetOrCreate("I_FIRST_IS", 99).value(), 6);
    EXPECT_EQ(Kelmo::IntByKey("I_RV_COOLDOWNTIMER", 5), 120);
    EXPECT_TRUE(Kelmo::BoolByKey("B_BOTTOMBAR_WITHBANNER", false));
    EXPECT_DOUBLE_EQ(Kelmo::DoubleByKey("F_BUY_PIECE_RV_DELAY", 9.0), 2.0);
    // Keys the table does not list read with the caller's default.
    EXPECT_EQ(Kelmo::IntByKey("I_NOT_IN_THE_TABLE", 5), 5);
    EXPECT_FALSE(Kelmo::BoolByKey("B_NOT_IN_THE_TABLE", false));
    // Once ready, the remote 30 wins over both the table's 120 and the caller's 5.
    Config::Set("I_RV_COOLDOWNTIMER", 30);
    Config::MakeReady();
    EXPECT_EQ(Kelmo::IntByKey("I_RV_COOLDOWNTIMER", 5), 30);
}

// A list is accepted or dropped as a whole. In 4_x_2 the piece x does not parse, so the result is
// the default list of nineteen zeros and not the two good numbers.
TEST_F(KelmoTest, JoinedListsParseAndABadPieceGivesTheDefaultList) {
    EXPECT_EQ(Kelmo::RvRewardmultiplierHotMultipliersList(), (std::vector<int>{2, 3, 4, 5, 4, 3, 2}));
    // Parentheses make nineteen zeros; braces would make a two-element list of 19 and 0.
    EXPECT_EQ(Kelmo::RvReviveBlocksBeforeWeaponList(), std::vector<int>(19, 0));

    Config::Set("S_RV_REWARDMULTIPLIER_HOT_MULTIPLIERS", "3_6_-1");
    Config::Set("S_RV_REVIVE_BLOCKS_BEFORE_WEAPON", "4_x_2");
    Config::MakeReady();
    EXPECT_EQ(Kelmo::RvRewardmultiplierHotMultipliersList(), (std::vector<int>{3, 6, -1}));
    EXPECT_EQ(Kelmo::RvReviveBlocksBeforeWeaponList(), std::vector<int>(19, 0));
}

TEST_F(KelmoTest, JoinedIntegerParsing) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> expected;
    };
    // Signs are accepted, so -4_+5 gives -4 and 5. An empty piece is refused, whether from a
    // doubled or a trailing underscore, and so are a leading space, a decimal and a trailing
    // letter. 2147483648 is one above the largest 32-bit int and is refused instead of wrapping.
    const Case cases[] = {
        {"7", std::vector<int>{7}},
        {"1_2_3", std::vector<int>{1, 2, 3}},
        {"-4_+5", std::vector<int>{-4, 5}},
        {"", std::nullopt},
        {"1__2", std::nullopt},
        {"1_", std::nullopt},
        {"1.5", std::nullopt},
        {" 1", std::nullopt},
        {"2147483648", std::nullopt},
        {"1_2a", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Kelmo::ParseJoinedInts(c.text), c.expected) << c.text;
}

// A remote value may be a JSON object although the getter returns text. The object comes back
// serialised, and the check parses it again instead of comparing text, so spacing does not matter.
TEST_F(KelmoTest, RemoteJsonGivenAsAnObjectReadsAsItsText) {
    Config::Set("S_RV_GATE_LEVELS", nlohmann::json::parse(R"({"gates":[{"levelIndex":12,"startingValue":15}]})"));
    Config::MakeReady();
    auto json = engine::ParseJson(Kelmo::RvGateLevels().value());
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["gates"][0]["levelIndex"], 12);
}
