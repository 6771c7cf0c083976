/*
 * Checks the charm tables, the remote order laid over them and the prefs keys for unlocked and
 * owned charms. The remote cases start from the default config, change one thing, turn the list
 * back into JSON and pass it to a newly built CharmManager, whose order and steps are then read by
 * sorted position. Charm numbers run from 1 to 20 with 0 for none, and project indexes run from 0
 * to 19, so a charm's index is its number less one. The catalogue and the remote config are shared
 * by all tests and are therefore reset on both sides of each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "frame/Kelmo.h"
#include "platform/publisher/Config.h"
#include "tests/engine/EngineFixture.h"
#include "weapons/CharmManager.h"

namespace {

using Entries = std::vector<std::pair<std::string, int>>;

Entries DefaultEntries() {
    Entries e;
    auto root = engine::ParseJson(Kelmo::DefaultCharmsConfig());
    for (const auto& c : (*root)["charms"]) e.emplace_back(c["name"].get<std::string>(), c["stepsToUnlock"].get<int>());
    return e;
}

// The position in the array carries the charm order, so the entries stay in a vector, which also
// lets a case repeat a name or add one.
std::string Text(const Entries& e) {
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const auto& [name, steps] : e) arr.push_back({{"name", name}, {"stepsToUnlock", steps}});
    return engine::DumpJson(nlohmann::ordered_json{{"charms", arr}});
}

class CharmDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::Config::Reset();
        CharmCatalog::Reload();
    }
    void TearDown() override {
        publisher::Config::Reset();
        CharmCatalog::Reload();
        EngineTest::TearDown();
    }
    CharmManager* Build() {
        engine::BuildScope scope;
        return engine::GameObject::Create("CharmManager")->AddComponent<CharmManager>();
    }
    static std::vector<int> Order(const CharmManager& m) {
        std::vector<int> out;
        for (const auto& c : m.SortedCharms()) out.push_back(c.projectIndex);
        return out;
    }
    // Asks GetStepsToUnlock for each position, so the lookup is tested along with the sorted list.
    static std::vector<int> Steps(const CharmManager& m) {
        std::vector<int> out;
        for (std::size_t i = 0; i < m.SortedCharms().size(); ++i) out.push_back(m.GetStepsToUnlock(static_cast<int>(i)));
        return out;
    }
    static std::vector<int> ProjectOrder() {
        std::vector<int> v;
        for (int p = 0; p < 20; ++p) v.push_back(p);
        return v;
    }
    // The first seven charms take 4 steps and the other thirteen take 10, the same split as the
    // shop prices.
    static std::vector<int> MapSteps() {
        std::vector<int> v(20, 10);
        for (int p = 0; p < 7; ++p) v[p] = 4;
        return v;
    }
};

TEST_F(CharmDataTest, DefaultTablesMatchTheRemoteDefaultAndTheShopPrices) {
    CharmManager* m = Build();
    ASSERT_EQ(m->charms.size(), 21u);
    EXPECT_EQ(m->GetCharmData(0)->itemName, "None");
    const Entries def = DefaultEntries();
    ASSERT_EQ(def.size(), 20u);
    // Definitions are indexed by charm number, with "None" at 0, while the map and the remote list
    // have no such entry, hence the n - 1.
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const CharmSO* so = m->GetCharmData(n);
        ASSERT_NE(so, nullptr);
        EXPECT_EQ(so->itemName, def[n - 1].first);
        EXPECT_EQ(so->charmPower, n);
        EXPECT_EQ(so->charmRate, 20);
        EXPECT_EQ(so->charmRange, 15);
        EXPECT_EQ(so->priceToUnlock, n <= 7 ? 1000 : 2500);
        const auto& map = m->charmsMapData->charms[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(map.name, def[n - 1].first);
        EXPECT_EQ(map.projectIndex, n - 1);
        EXPECT_EQ(map.stepsToUnlock, def[n - 1].second);
    }
    // A number outside the table gives null here, unlike GetCharmIndex, which clamps.
    EXPECT_EQ(m->GetCharmData(21), nullptr);
    EXPECT_EQ(m->GetCharmData(-1), nullptr);
    // The shipped file and the built-in tables agree.
    auto builtIn = CharmCatalog::Defaults();
    for (int n = 0; n <= 20; ++n)
        EXPECT_EQ(engine::ToJson(*builtIn->definitions[n]), engine::ToJson(*m->GetCharmData(n))) << n;
}

// The text is a function so that it is built when the row runs, not while the parameter list is
// set up.
struct RemoteRow {
    std::string label;
    std::function<std::string()> text;
    std::vector<int> order;  // empty: project order
    std::vector<int> steps;  // empty: map steps
    bool used;
};

class CharmRemoteRows : public CharmDataTest, public ::testing::WithParamInterface<RemoteRow> {};

// A refused text must leave both order and steps at the built-in values; nothing of it may be half
// applied.
TEST_P(CharmRemoteRows, RemoteOrderAndSteps) {
    const RemoteRow& row = GetParam();
    CharmManager* m = Build();
    EXPECT_EQ(m->ApplyRemoteConfig(row.text()), row.used);
    EXPECT_EQ(m->_usingRemoteValues, row.used);
    EXPECT_EQ(Order(*m), row.order.empty() ? ProjectOrder() : row.order);
    EXPECT_EQ(Steps(*m), row.steps.empty() ? MapSteps() : row.steps);
}

Entries Without(const std::string& name) {
    Entries e = DefaultEntries();
    std::erase_if(e, [&](const auto& x) { return x.first == name; });
    return e;
}

// Gives 8, 0, 1, ... 7, 9, ... 19: the other charms keep their order among themselves.
std::vector<int> CatFirstOrder() {
    std::vector<int> v{8};
    for (int p = 0; p < 20; ++p)
        if (p != 8) v.push_back(p);
    return v;
}

// A remote list is taken whole or not at all. Each of the twenty charms must be there under its
// exact name with at least one step; a missing one spoils the list, but an extra unknown name does
// not.
INSTANTIATE_TEST_SUITE_P(
    Rows, CharmRemoteRows,
    ::testing::Values(
        RemoteRow{"Default", [] { return Kelmo::DefaultCharmsConfig(); }, {}, {}, true},
        RemoteRow{"WithoutDice", [] { return Text(Without("Dice")); }, {}, {}, false},
        RemoteRow{"NineteenEntries",
                  [] {
                      Entries e = DefaultEntries();
                      e.pop_back();
                      return Text(e);
                  },
                  {}, {}, false},
        RemoteRow{"NotJson", [] { return std::string("not json"); }, {}, {}, false},
        RemoteRow{"LowerCaseCatFirst",
                  [] {
                      Entries e = Without("Cat");
                      // The list still has twenty entries, so it is the spelling that gets it
                      // refused and not the count.
                      e.insert(e.begin(), {"cat", 10});
                      return Text(e);
                  },
                  {}, {}, false},
        RemoteRow{"FlagWithZeroSteps",
                  [] {
                      Entries e = DefaultEntries();
                      e[0].second = 0;
                      return Text(e);
                  },
                  {}, {}, false},
        RemoteRow{"CatFirstWithTwoSteps",
                  [] {
                      Entries e = Without("Cat");
                      e.insert(e.begin(), {"Cat", 2});
                      return Text(e);
                  },
                  CatFirstOrder(),
                  [] {
                      // Steps go by sorted position: Cat's 2 comes first, then seven 4s and twelve
                      // 10s for the rest.
                      std::vector<int> s{2};
                      for (int p = 0; p < 20; ++p)
                          if (p != 8) s.push_back(p < 7 ? 4 : 10);
                      return s;
                  }(),
                  true},
        RemoteRow{"YoyoFirst",
                  [] {
                      Entries e = DefaultEntries();
                      // Twenty-one entries: the added name takes no position, so Flag stays first
                      // with its 4 steps.
                      e.insert(e.begin(), {"Yoyo", 1});
                      return Text(e);
                  },
                  {}, {}, true}),
    [](const auto& info) { return info.param.label; });

TEST_F(CharmDataTest, CatFirstGivesItsIndexAndSteps) {
    CharmManager* m = Build();
    Entries e = Without("Cat");
    e.insert(e.begin(), {"Cat", 2});
    ASSERT_TRUE(m->ApplyRemoteConfig(Text(e)));
    EXPECT_EQ(m->GetCharmIndex(0), 8);
    EXPECT_EQ(m->GetStepsToUnlock(0), 2);
    EXPECT_EQ(m->GetCharmIndex(1), 0);
    // SortedPositionOf is the inverse of GetCharmIndex: it takes the project index 8 and returns
    // the place 0.
    EXPECT_EQ(m->SortedPositionOf(8), 0);
    // The shop's definition stays keyed by charm number.
    EXPECT_EQ(m->GetCharmData(9)->itemName, "Cat");
}

// An index lookup is pulled to the nearest end, 25 to the last charm and -1 to the first. Steps
// are not: position 20 gives 1, not the last charm's 10. The three calls log three messages.
TEST_F(CharmDataTest, OutOfRangeOrderEntriesClampAndLog) {
    CharmManager* m = Build();
    engine::LogCapture log;
    EXPECT_EQ(m->GetCharmIndex(25), 19);
    EXPECT_EQ(m->GetCharmIndex(-1), 0);
    EXPECT_EQ(m->GetStepsToUnlock(20), 1);
    EXPECT_EQ(log.Count("CharmManager:"), 3u);
}

// The order waits for the remote values: it applies when they come at 1 s, or after 5 s with the
// built-in value when they never come.
TEST_F(CharmDataTest, RemoteOrderAppliesWhenValuesArriveOrAfterFiveSeconds) {
    Entries e = Without("Cat");
    e.insert(e.begin(), {"Cat", 2});
    // The mode is set before the manager exists, so it cannot find the values ready when it
    // starts. The stored text alone must not be used until MakeReady.
    publisher::Config::SetReadyMode(publisher::RemoteReady::Never);
    publisher::Config::Set("S_CHARMS_CONFIG", Text(e));
    CharmManager* m = Build();
    Frames(50);
    EXPECT_FALSE(m->_usingRemoteValues);
    publisher::Config::MakeReady();
    Frames(2);
    EXPECT_TRUE(m->_usingRemoteValues);
    EXPECT_EQ(m->GetCharmIndex(0), 8);
}

// At 60 frames a second the first check falls at 290 frames, 4.83 s, and the second at 310 frames,
// 5.17 s, on either side of the limit. _usingRemoteValues turns true even though nothing arrived,
// because the default text goes through the same path.
TEST_F(CharmDataTest, RemoteOrderFallsBackToTheDefaultValueAfterFiveSeconds) {
    publisher::Config::SetReadyMode(publisher::RemoteReady::Never);
    CharmManager* m = Build();
    Frames(60 * 4 + 50);
    EXPECT_FALSE(m->_usingRemoteValues);
    Frames(20);
    EXPECT_TRUE(m->_usingRemoteValues);
    EXPECT_EQ(Order(*m), ProjectOrder());
    EXPECT_EQ(Steps(*m), MapSteps());
}

// Entry 1 lacks a name and has a price of the wrong type, so both keep their defaults while its
// valid power of 9 is taken. Entries the file leaves out keep theirs too, and a step count of 0
// falls back to 4.
TEST_F(CharmDataTest, BadFileKeepsDefaultsFieldByField) {
    const std::string text = R"({"charms":[{"itemName":"None"},{"priceToUnlock":"x","charmPower":9}],
        "charmsMapData":[{"name":"Flag","projectIndex":0,"stepsToUnlock":0}]})";
    engine::LogCapture log;
    auto data = CharmCatalog::Parse(&text);
    EXPECT_EQ(data->definitions[1]->itemName, "Flag");
    EXPECT_EQ(data->definitions[1]->priceToUnlock, 1000);
    EXPECT_EQ(data->definitions[1]->charmPower, 9);
    EXPECT_EQ(data->definitions[8]->priceToUnlock, 2500);
    EXPECT_EQ(data->mapData->charms.size(), 20u);
    EXPECT_EQ(data->mapData->charms[0].stepsToUnlock, 4);

    // Text that is no JSON at all gives the complete built-in tables and one message.
    const std::string broken = "{not json";
    log.Clear();
    auto fallback = CharmCatalog::Parse(&broken);
    EXPECT_EQ(log.Count("does not parse"), 1u);
    EXPECT_EQ(fallback->definitions.size(), 21u);
    EXPECT_EQ(fallback->definitions[20]->itemName, "WaterGun");
    EXPECT_EQ(fallback->mapData->charms[19].stepsToUnlock, 10);
}

// Unlocked and owned are separate facts under separate keys. The odd spelling is part of the
// stored key: changing it would lose what players already own.
TEST_F(CharmDataTest, UnlockAndOwnershipKeys) {
    EXPECT_FALSE(CharmManager::IsCharmUnlocked(3));
    CharmManager::UnlockCharm(3);
    EXPECT_EQ(engine::Prefs::GetInt("3CharmUnlocked"), 1);
    EXPECT_TRUE(CharmManager::IsCharmUnlocked(3));
    EXPECT_EQ(CharmManager::OwnedKey(4), "charm4openned");
    engine::Prefs::SetInt("charm4openned", 1);
    EXPECT_TRUE(CharmManager::IsOwned(4));
    EXPECT_EQ(CharmCatalog::ImageOf(0).NormalSprite, "charm_Flag");
    EXPECT_EQ(CharmCatalog::ImageOf(0).DarkSprite, "charm_Flag_dark");
}

}  // namespace
