/*
 * Checks how the balancing tables and KelmoValuesManager get their values. The table tests hand a
 * text to a reader and look at both the contents and the reported source: remote JSON, the default
 * file, or the built-in table used when the text is unusable. The manager tests put values into
 * Config, mark it ready where that matters, create a holder, and then query the static look-ups.
 * Prefs, Config, Application and the manager hold process-wide state, so the fixture resets them
 * around a test. Ready mode is set to Never, which leaves MakeReady as the signal that remote
 * values have arrived.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "frame/BalancingTables.h"
#include "frame/Kelmo.h"
#include "frame/KelmoValuesManager.h"
#include "platform/publisher/Config.h"
#include "tests/engine/EngineFixture.h"

using publisher::Config;
using namespace balancing;

namespace {

class TunedValuesTest : public EngineTest {
protected:
    // The manager's statics are cleared before a test creates its holder; otherwise an Instance or
    // IsInitialized left by an earlier test would decide the outcome of this one.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::Application::ResetForTests();
        Config::Reset();
        Config::SetReadyMode(publisher::RemoteReady::Never);
        KelmoValuesManager::ResetStatics();
    }
    // The engine goes down before the statics are cleared, so whatever its objects change while
    // going down is still reset. The memory store is dropped last, after the code that could write
    // to it has finished.
    void TearDown() override {
        EngineTest::TearDown();
        KelmoValuesManager::ResetStatics();
        Config::Reset();
        engine::Application::ResetForTests();
        engine::Prefs::UseStore(nullptr);
    }
    // The build scope stays open until return, so autoInit is already set when the component
    // starts running. Pass false when the test calls Initialize itself; with true the holder
    // initialises on its own once frames are stepped.
    static KelmoValuesManager* AddHolder(bool autoInit = true) {
        engine::BuildScope scope;
        auto* m = engine::GameObject::Create("Kelmo")->AddComponent<KelmoValuesManager>();
        m->autoInit = autoInit;
        return m;
    }
    // Converts seconds to frames at 60 per second. Adding 0.5 rounds to the nearest frame, because
    // a product such as 4.9 * 60 may land just under 294 and the cast alone would cut it to 293.
    static void Seconds(double s) {
        const int frames = static_cast<int>(s * 60.0 + 0.5);
        Frames(frames);
    }
};

// Tables are compared through their JSON text, so no equality operator is needed on the table
// types, and a failed check prints readable contents.
template <class T>
std::string Dump(const T& table) {
    return engine::ToJson(table);
}

// One row per table: its reader, its built-in contents, and a valid remote text that differs.
struct TableCase {
    const char* name;
    // Returns the table as dumped text together with its source, which lets four different table
    // types share one signature and one test loop.
    std::function<std::pair<std::string, TableSource>(std::string_view)> read;
    std::string builtIn;
    std::string remote;
    // Key of the top-level array in the table's JSON. The misshapen-text test uses it to damage or
    // rename that array.
    std::string listField;
};

// Wraps a typed reader function in a common callable. The table type T is deduced from the
// function pointer, so a row only has to name its reader.
template <class T>
std::function<std::pair<std::string, TableSource>(std::string_view)> Reader(TableRead<T> (*fn)(std::string_view)) {
    return [fn](std::string_view text) {
        TableRead<T> r = fn(text);
        return std::make_pair(Dump(r.table), r.source);
    };
}

// Each remote text starts from the built-in table and changes a little, so it stays complete
// enough to be accepted while its dump still differs. A remote text equal to the built-in one
// could not show which of the two was used.
std::vector<TableCase> Cases() {
    WeaponList skins = DefaultWeaponList();
    skins.weapons[3].skins[0].price = 1234;
    WeaponDataList progress = DefaultWeaponDataList();
    progress.weapons[19].playCountToUnlockWeapon = 50;
    MergePiecePriceList merge = DefaultMergePiecePriceList();
    merge.weapons[0].startingPrice = 60;
    OfferList offers = DefaultOfferList();
    // Offers may be shortened without becoming invalid, unlike the weapon tables, so this row also
    // covers a remote list of another length.
    offers.offers.resize(2);
    offers.offers[1].levels = {{3}};
    return {
        {"skins", Reader(&ReadWeaponList), Dump(DefaultWeaponList()), Dump(skins), "weapons"},
        {"progress", Reader(&ReadWeaponDataList), Dump(DefaultWeaponDataList()), Dump(progress), "weapons"},
        {"merge", Reader(&ReadMergePiecePriceList), Dump(DefaultMergePiecePriceList()), Dump(merge), "weapons"},
        {"offers", Reader(&ReadOfferList), Dump(DefaultOfferList()), Dump(offers), "offers"},
    };
}

}  // namespace

TEST_F(TunedValuesTest, EachTableReadsFromRemoteJson) {
    for (const TableCase& c : Cases()) {
        auto [table, source] = c.read(c.remote);
        EXPECT_EQ(source, TableSource::Remote) << c.name;
        EXPECT_EQ(table, c.remote) << c.name;
        // Guards the test data: if the edit in Cases() ever matched the built-in value, the two
        // checks above would prove much less.
        EXPECT_NE(table, c.builtIn) << c.name;
    }
}

TEST_F(TunedValuesTest, EachTableReadsItsFileForDefaultAndTheFilesEqualTheBuiltInTables) {
    for (const TableCase& c : Cases()) {
        // The exact text "default" selects the file. Since file and built-in table must hold the
        // same values, a change to one has to be made in the other as well, and only the source
        // tells them apart.
        auto [table, source] = c.read("default");
        EXPECT_EQ(source, TableSource::File) << c.name;
        EXPECT_EQ(table, c.builtIn) << c.name;
    }
}

TEST_F(TunedValuesTest, BrokenOrMisshapenTextGivesTheBuiltInTable) {
    for (const TableCase& c : Cases()) {
        // The remote text came from Dump, so it parses and the result can be dereferenced. Later
        // edits go to a copy, which keeps the original list intact for noList.
        auto json = *engine::ParseJson(c.remote);
        auto wrongKind = json;
        // Still valid JSON with the right layout, but a number stands where a name string belongs,
        // so the failure comes from converting the value, not from parsing.
        wrongKind[c.listField][0]["name"] = 5;
        auto noList = nlohmann::json::object({{"other", json[c.listField]}});
        // Covers a text cut in half, an empty one, the keyword in the wrong case, JSON that is not
        // an object, the list under another key, and a wrong value type.
        const std::string bad[] = {
            c.remote.substr(0, c.remote.size() / 2), "", "Default", "[]", "null", noList.dump(), wrongKind.dump(),
        };
        for (const std::string& text : bad) {
            auto [table, source] = c.read(text);
            EXPECT_EQ(source, TableSource::BuiltIn) << c.name << ": " << text.substr(0, 40);
            EXPECT_EQ(table, c.builtIn) << c.name;
        }
    }
}

TEST_F(TunedValuesTest, WeaponTablesWithoutAnEntryForEveryWeaponOrSkinGiveTheBuiltInTable) {
    WeaponList fewSkins = DefaultWeaponList();
    // One skin missing from one weapon is enough to reject the whole table; the reader does not
    // patch the gap and keep the rest.
    fewSkins.weapons[7].skins.pop_back();
    fewSkins.weapons[0].skins[0].price = 1;
    EXPECT_EQ(ReadWeaponList(Dump(fewSkins)).source, TableSource::BuiltIn);
    WeaponDataList fewWeapons = DefaultWeaponDataList();
    fewWeapons.weapons.pop_back();
    EXPECT_EQ(ReadWeaponDataList(Dump(fewWeapons)).source, TableSource::BuiltIn);
    MergePiecePriceList noWeapons;
    EXPECT_EQ(ReadMergePiecePriceList(Dump(noWeapons)).source, TableSource::BuiltIn);
    // No offers at all is a valid remote choice.
    OfferList noOffers;
    auto read = ReadOfferList(Dump(noOffers));
    EXPECT_EQ(read.source, TableSource::Remote);
    EXPECT_TRUE(read.table.offers.empty());
}

TEST_F(TunedValuesTest, AMissingDefaultFileGivesTheBuiltInTable) {
    const auto dir = std::filesystem::temp_directory_path() / "ironvale-kelmo-empty-resources";
    std::filesystem::create_directories(dir);
    engine::Resources::SetRoot(dir.string());
    // The reader still gets the keyword, but the root now points at an empty directory, so the
    // file step fails and the built-in table is the last resort. The result is kept in a local, so
    // the directory can be removed before the checks.
    auto read = ReadMergePiecePriceList("default");
    engine::Resources::SetRoot("");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(read.source, TableSource::BuiltIn);
    EXPECT_EQ(Dump(read.table), Dump(DefaultMergePiecePriceList()));
}

TEST_F(TunedValuesTest, LookUpsWithTheBuiltInTables) {
    // Initialize is called without MakeReady, so an explicit call does not wait for remote values;
    // with nothing set, the look-ups return the built-in numbers.
    AddHolder(false)->Initialize();
    EXPECT_EQ(KelmoValuesManager::GetMergePiecePrice(0, 4), 70);
    EXPECT_EQ(KelmoValuesManager::GetMergePiecePrice(8, 0), 700);
    EXPECT_EQ(KelmoValuesManager::GetMergePiecePrice(5, 2), 440);
    // Skin 0 of this weapon costs nothing while skins 1 and 11 cost 3000, so the index must reach
    // the table unshifted.
    EXPECT_EQ(KelmoValuesManager::GetWeaponSkinPrice(3, 0), 0);
    EXPECT_EQ(KelmoValuesManager::GetWeaponSkinPrice(3, 1), 3000);
    EXPECT_EQ(KelmoValuesManager::GetWeaponSkinPrice(3, 11), 3000);
    EXPECT_EQ(KelmoValuesManager::GetWeaponSkinPrice(0, 5), 2000);
    EXPECT_EQ(KelmoValuesManager::GetWeaponSkinPrice(19, 11), 4000);
    EXPECT_EQ(KelmoValuesManager::GetWeaponData(19), 4000);
    EXPECT_EQ(KelmoValuesManager::GetWeaponData(0), 8);
    EXPECT_EQ(KelmoValuesManager::Instance->offerLevelLists.offers[1].levels[3].level, 38);
}

TEST_F(TunedValuesTest, LookUpsOutsideTheTablesGiveZeroAndAHugePieceCountSaturates) {
    // No holder exists in this test, so the look-ups must work without an Instance. Index 20 is
    // one past the last weapon and skin 12 one past the last skin; -1 covers the lower end.
    EXPECT_EQ(KelmoValuesManager::GetWeaponSkinPrice(20, 1), 0);
    EXPECT_EQ(KelmoValuesManager::GetWeaponSkinPrice(2, 12), 0);
    EXPECT_EQ(KelmoValuesManager::GetWeaponSkinPrice(-1, 1), 0);
    EXPECT_EQ(KelmoValuesManager::GetMergePiecePrice(20, 0), 0);
    EXPECT_EQ(KelmoValuesManager::GetWeaponData(-1), 0);
    // Two billion pieces would push the price beyond int, so the result has to stop at the largest
    // int instead of wrapping to a negative price.
    EXPECT_EQ(KelmoValuesManager::GetMergePiecePrice(8, 2000000000), std::numeric_limits<int>::max());
}

TEST_F(TunedValuesTest, InitializeReadsRemoteTablesAndCopiesValuesOnce) {
    MergePiecePriceList merge = DefaultMergePiecePriceList();
    merge.weapons[0].startingPrice = 60;
    Config::Set("S_WEAPON_PARTS_BALANCING", Dump(merge));
    Config::Set("S_WEAPON_SKINS_COSTS", "default");
    Config::Set("S_PROGRESSION_BALANCING", "{\"weapons\": [");  // broken: this table alone falls back
    Config::Set("S_POPUP_OFFER_LEVELS", nlohmann::json::parse(R"({"offers":[{"name":"MoneyOfferOpen","levels":[{"level":3}]}]})"));
    Config::Set("I_META_FACTORY_INTRODUCTION", 20);
    Config::Set("F_TARGET_DOORS_BALANCING", 1.5);
    Config::Set("I_RATING_LEVEL", 9);
    Config::Set("B_ENABLE_DINTERSTITIALCOUNT_POPUP", false);
    Config::MakeReady();

    int raised = 0;
    auto sub = KelmoValuesManager::Initialized.Subscribe([&] { ++raised; });
    KelmoValuesManager* m = AddHolder(false);
    m->Initialize();
    // The second call must change nothing and raise nothing, hence the count of 1 below.
    m->Initialize();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(KelmoValuesManager::IsInitialized);
    // The same look-up gives 70 with the built-in table; the remote starting price of 60 lifts it
    // to 80.
    EXPECT_EQ(KelmoValuesManager::GetMergePiecePrice(0, 4), 80);
    EXPECT_EQ(KelmoValuesManager::GetWeaponSkinPrice(3, 1), 3000);
    EXPECT_EQ(KelmoValuesManager::GetWeaponData(19), 4000);
    ASSERT_EQ(m->offerLevelLists.offers.size(), 1u);
    EXPECT_EQ(m->offerLevelLists.offers[0].levels[0].level, 3);
    EXPECT_EQ(m->meta_factory_introduction, 20);
    EXPECT_DOUBLE_EQ(m->target_doors_balancing, 1.5);
    EXPECT_EQ(m->rating_level, 9);
    EXPECT_FALSE(m->enable_dinterstitialcount_popup);
    // This key was not set, so the field keeps its default while its neighbours take remote
    // values.
    EXPECT_EQ(m->double_gun_introduction, 5);

    // The tables are never reloaded; the properties read their keys at each call.
    Config::Set("S_WEAPON_PARTS_BALANCING", Dump(DefaultMergePiecePriceList()));
    Config::Set("I_LOADINGSCREEN_VARIATION", 2);
    m->Initialize();
    EXPECT_EQ(KelmoValuesManager::GetMergePiecePrice(0, 4), 80);
    EXPECT_EQ(KelmoValuesManager::LoadingScreenVariant(), 2);
}

TEST_F(TunedValuesTest, TheFirstWalletValueIsStoredOnlyWhenThereIsNoCoin) {
    Config::Set("I_INITIAL_AVAILABLE_COINS", 300);
    Config::MakeReady();
    AddHolder(false)->Initialize();
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 300);
    EXPECT_EQ(KelmoValuesManager::Instance->initial_available_coins, 300);

    // A later launch with another remote value keeps the wallet.
    engine::Prefs::SetInt("Coin", 45);
    engine::Destroy(KelmoValuesManager::Instance->gameObject());
    // A frame is stepped so that the destruction takes effect; the manager then reports itself
    // uninitialised and a new holder can run Initialize in full.
    Frames(1);
    EXPECT_FALSE(KelmoValuesManager::IsInitialized);
    Config::Set("I_INITIAL_AVAILABLE_COINS", 900);
    AddHolder(false)->Initialize();
    EXPECT_TRUE(KelmoValuesManager::IsInitialized);
    // The remote value is now 900, but a stored coin count exists, so the player's 45 stays.
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 45);
}

TEST_F(TunedValuesTest, TheHolderInitialisesWhenTheRemoteSideIsReady) {
    int raised = 0;
    auto sub = KelmoValuesManager::Initialized.Subscribe([&] { ++raised; });
    AddHolder();
    Seconds(1.0);
    EXPECT_FALSE(KelmoValuesManager::IsInitialized);
    Config::Set("I_INITIAL_AVAILABLE_COINS", 120);
    Config::MakeReady();
    // Two frames are far short of the five-second limit, so it is readiness that triggers the
    // initialisation here.
    Frames(2);
    EXPECT_TRUE(KelmoValuesManager::IsInitialized);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 120);
}

TEST_F(TunedValuesTest, TheHolderInitialisesWithDefaultsAfterFiveSecondsWithoutRemoteValues) {
    int raised = 0;
    auto sub = KelmoValuesManager::Initialized.Subscribe([&] { ++raised; });
    AddHolder();
    // 294 frames are just under the five-second limit; the 12 that follow bring the total to 306,
    // just past it.
    Seconds(4.9);
    EXPECT_FALSE(KelmoValuesManager::IsInitialized);
    Seconds(0.2);
    EXPECT_TRUE(KelmoValuesManager::IsInitialized);
    EXPECT_EQ(raised, 1);
    // The fallback of -1 separates a stored 0 from a missing key, so this proves that the wallet
    // was written even without remote values.
    EXPECT_EQ(engine::Prefs::GetInt("Coin", -1), 0);
    // A remote value arriving later does not change the tables.
    Config::Set("S_PROGRESSION_BALANCING", Dump(WeaponDataList{}));
    Config::MakeReady();
    Seconds(1.0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(KelmoValuesManager::GetWeaponData(19), 4000);
}

TEST_F(TunedValuesTest, WithoutAutoInitOnlyAnExplicitCallInitialises) {
    KelmoValuesManager* m = AddHolder(false);
    Config::MakeReady();
    // Remote values are ready and six seconds exceed the timeout, so both automatic triggers would
    // have fired if autoInit were on.
    Seconds(6.0);
    EXPECT_FALSE(KelmoValuesManager::IsInitialized);
    m->Initialize();
    EXPECT_TRUE(KelmoValuesManager::IsInitialized);
}

TEST_F(TunedValuesTest, ALaterHolderRemovesItselfAndTheFirstSurvivesSceneLoads) {
    KelmoValuesManager* first = AddHolder(false);
    AddHolder(false);
    // The extra holder is gone only after a frame, so the object count is taken after stepping
    // one.
    Frames(1);
    EXPECT_EQ(KelmoValuesManager::Instance.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<KelmoValuesManager>().size(), 1u);
    engine::SceneManager::LoadSceneNow("Empty");
    Frames(1);
    EXPECT_EQ(KelmoValuesManager::Instance.get(), first);
}

TEST_F(TunedValuesTest, TheBeforeRewardsTriggerWaitsForTheWatchedVideos) {
    Config::Set("I_IS_TRIGGER_BEFORE_EOL_RVTAKENNEED", 2);
    Config::Set("B_IS_TRIGGER_BEFORE_EOL_REWARDS_ENABLED", true);
    Config::MakeReady();
    // One watched video is below the needed two; reaching exactly two is enough. The switch is
    // tested last with the count still met, so it alone turns the result off. No holder is needed,
    // as the keys are read at the call.
    engine::Prefs::SetInt("WatchedRVs", 1);
    EXPECT_FALSE(KelmoValuesManager::IsBeforeEolReward());
    engine::Prefs::SetInt("WatchedRVs", 2);
    EXPECT_TRUE(KelmoValuesManager::IsBeforeEolReward());
    Config::Set("B_IS_TRIGGER_BEFORE_EOL_REWARDS_ENABLED", false);
    EXPECT_FALSE(KelmoValuesManager::IsBeforeEolReward());
}

TEST_F(TunedValuesTest, ReviveBlocksAndAfkParametersFromTheirTexts) {
    // With no text set the result is 19 zeros. A given text replaces the list entirely: "1_2_3"
    // yields three entries and is not padded to 19.
    EXPECT_EQ(KelmoValuesManager::ReviveBlocksBeforeWeapon(), std::vector<int>(19, 0));
    PlayerAFKParameters p = KelmoValuesManager::AfkIsParameters();
    EXPECT_FALSE(p.enabled);
    EXPECT_FLOAT_EQ(p.afkTimer, 5.0f);
    EXPECT_FLOAT_EQ(p.isTimer, 5.0f);

    Config::Set("S_RV_REVIVE_BLOCKS_BEFORE_WEAPON", "1_2_3");
    Config::Set("S_AFK_IS_CONFIG", R"({"enabled": true, "afkTimer": 12.5, "isTimer": 3})");
    Config::MakeReady();
    EXPECT_EQ(KelmoValuesManager::ReviveBlocksBeforeWeapon(), (std::vector<int>{1, 2, 3}));
    p = KelmoValuesManager::AfkIsParameters();
    EXPECT_TRUE(p.enabled);
    EXPECT_FLOAT_EQ(p.afkTimer, 12.5f);
    EXPECT_FLOAT_EQ(p.isTimer, 3.0f);

    // The text breaks off after enabled is already true, yet enabled comes back false: a parse
    // failure returns the full defaults, not the part read so far.
    Config::Set("S_AFK_IS_CONFIG", R"({"enabled": true, "afkTimer": )");
    p = KelmoValuesManager::AfkIsParameters();
    EXPECT_FALSE(p.enabled);
    EXPECT_FLOAT_EQ(p.afkTimer, 5.0f);
}

TEST_F(TunedValuesTest, PartSkinsNeedTheSwitchEnoughRevealedPartsAndTheTier) {
    Config::Set("B_WEAPONPART_SKINCHOICE_ENABLED", true);
    Config::Set("I_WEAPONPART_SKINCHOICE_FIRSTSUGGESTION", 2);
    Config::Set("I_WEAPONPART_SKINCHOICE_MINIMUMTIER", 3);
    Config::MakeReady();
    struct Case {
        int revealed, level;
        bool expected;
    };
    // The first row sits exactly on both limits (2 parts, tier 3), so both are inclusive. The next
    // two each miss one limit by one, and the last exceeds both.
    for (const Case c : {Case{2, 3, true}, Case{1, 3, false}, Case{2, 2, false}, Case{5, 9, true}}) {
        engine::Prefs::SetInt("NewItemOpenedCount", c.revealed);
        EXPECT_EQ(KelmoValuesManager::UseWeaponPartSkins(c.level), c.expected) << c.revealed << " " << c.level;
    }
    // The revealed count is still 5 from the last row and 9 is above the tier, so only the switch
    // can make this false.
    Config::Set("B_WEAPONPART_SKINCHOICE_ENABLED", false);
    EXPECT_FALSE(KelmoValuesManager::UseWeaponPartSkins(9));
}

TEST_F(TunedValuesTest, DevelopmentOverridesApplyOnlyInTheEditor) {
    KelmoValuesManager* m = AddHolder(false);
    m->overrideBottomBarInEditor = true;
    m->bottomBarMenusEnabled = true;
    m->overrideLoadingScreenInEditor = true;
    m->loadingScreenVariant = 1;
    // The override fields are set before the platform changes, so the same holder gives both
    // answers: ignored in a player, applied in the editor.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(KelmoValuesManager::BottomBarMenusEnabled());
    EXPECT_EQ(KelmoValuesManager::LoadingScreenVariant(), 0);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    EXPECT_TRUE(KelmoValuesManager::BottomBarMenusEnabled());
    EXPECT_EQ(KelmoValuesManager::LoadingScreenVariant(), 1);
    EXPECT_FALSE(KelmoValuesManager::UseSettingsPopup());
}
