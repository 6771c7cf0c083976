/*
 * Covers missions from their creation to their skip buttons: progress counted from events, claims
 * and rewards, skip costs, the choice of a mission list, its saving and restoring, and the UI that
 * shows it. Most tests build missions in code with the fixture's helpers and raise named events to
 * move them on, then read the outcome from the mission, the preferences or the captured log.
 * Stored state is keyed by mission id, so two missions with one id share progress, which some
 * tests use to stand for a new launch. Small factories and a small manager stand in where the
 * order or the number of candidates must be known exactly.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/UI.h"
#include "metagame/CurrencyData.h"
#include "metagame/MissionAssets.h"
#include "metagame/MissionLists.h"
#include "metagame/MissionUI.h"
#include "scenes/SceneUi.h"
#include "tests/metagame/MetaFixture.h"

namespace {

namespace ms = VorlaGames::Internal::MetaSystems;
using metatest::MetaTest;

class MissionsTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // A fixed seed makes the shuffled picks the same on every run.
        engine::Random::InitState(3);
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        sink_ = engine::Debug::AddSink([this](const engine::LogLine& l) { log.push_back(l.text); });
    }
    void TearDown() override {
        engine::Debug::RemoveSink(sink_);
        MetaTest::TearDown();
    }
    // Searches all lines since the start of the test or the last clear, so a test that repeats a
    // case has to empty the log in between.
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // A counted mission of `event` with its own reward that records what it paid.
    struct Paid : ms::MissionReward {
        int times = 0;
        std::string Icon() const override { return "icon"; }
        // Pays nothing and only counts the calls, so a test can tell one payment from two.
        void Get(ms::IMission&, engine::Object*) override { ++times; }
    };
    // The id also names the preference keys, so tests use a new id unless they want to pick up
    // earlier progress.
    static std::shared_ptr<ms::EventCounterCountedObjectiveMission> Counter(const std::string& id, int objective,
                                                                            const std::string& event = "Test.Event",
                                                                            std::shared_ptr<ms::MissionReward> reward = nullptr) {
        ms::MissionTerms t;
        t.id = id;
        t.rewardType = std::move(reward);
        return std::make_shared<ms::EventCounterCountedObjectiveMission>(t, objective, event, nullptr);
    }
    // The handlers have run when this returns: the tests read the counters straight afterwards
    // without stepping a frame.
    static void Raise(const std::string& event, int times = 1) {
        for (int i = 0; i < times; ++i) publisher::DataEvent::Named(event).Raise();
    }
    std::vector<std::string> log;
    int sink_ = 0;
};

TEST_F(MissionsTest, TheAuthoredFactoryGivesTheTiersMissionsWithTheirRewards) {
    auto factory = ms::MissionAssets::Factory("Taps");
    ASSERT_TRUE(factory);
    auto tier1 = ms::MissionAssets::Tier("Tier 1");
    auto missions = factory->GetAllPossibleMissions("Quests", tier1.get());
    ASSERT_EQ(missions.size(), 2u);
    // The id joins the domain passed in, the factory's part and the objective, which keeps the
    // stored keys of different domains apart.
    EXPECT_EQ(missions[0]->Id(), "Quests_Taps_3");
    EXPECT_EQ(missions[1]->Id(), "Quests_Taps_5");
    EXPECT_EQ(missions[0]->Reward(), 30);
    EXPECT_EQ(missions[1]->Reward(), 50);
    EXPECT_EQ(missions[0]->Name(), "Tap 3 times");
    EXPECT_EQ(missions[0]->Tier(), tier1.get());
    // Tier 2 holds the other two; no tier holds none.
    auto tier2 = factory->GetAllPossibleMissions("Quests", ms::MissionAssets::Tier("Tier 2").get());
    ASSERT_EQ(tier2.size(), 2u);
    EXPECT_EQ(tier2[1]->Id(), "Quests_Taps_12");
    // A null tier means no missions here, not the missions of all tiers.
    EXPECT_TRUE(factory->GetAllPossibleMissions("Quests", nullptr).empty());
}

TEST_F(MissionsTest, AnObjectiveOfZeroIsCompletedAndCostsNothing) {
    auto m = Counter("Zero", 0);
    m->Init();
    EXPECT_TRUE(m->IsCompleted());
    // Current over objective would be 0 / 0; a zero objective counts as fully done instead.
    EXPECT_FLOAT_EQ(m->ProgressionAmount(), 1.0f);
    ms::CostByRemainingObjective cost;
    cost.costPerObjectiveAmount = 10;
    EXPECT_EQ(cost.GetCost(*m), 0);
}

TEST_F(MissionsTest, RemainingObjectiveCostIsTheShareLeft) {
    ms::CostByRemainingObjective cost;
    cost.costPerObjectiveAmount = 5;
    // The cost is the price per step times the steps left: with 7 of 10 done, 3 are left at 5
    // each, which makes 15.
    for (auto [done, expected] : std::vector<std::pair<int, int>>{{7, 15}, {0, 50}, {10, 0}, {3, 35}}) {
        // Each case has its own id, so no stored state passes from one to the next.
        auto m = Counter("Cost" + std::to_string(done), 10);
        m->Init();
        m->SetCurrentProgress(done);
        EXPECT_EQ(cost.GetCost(*m), expected) << done;
    }
    // Not a counted mission: free.
    ms::MissionTerms t;
    // Inherits the base constructors and has no objective to count, which is what the cost rule
    // has to cope with.
    struct Plain : ms::MissionBase {
        using MissionBase::MissionBase;
        bool IsCompleted() const override { return false; }
    } plain(t);
    EXPECT_EQ(cost.GetCost(plain), 0);
}

TEST_F(MissionsTest, InitTwiceThenOneEventCountsOnce) {
    auto m = Counter("Twice", 5);
    m->Init();
    // A second subscription would make the single event below count as 2.
    m->Init();
    Raise("Test.Event");
    EXPECT_EQ(m->CurrentProgress(), 1);
    EXPECT_EQ(m->Counter(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Twice_EventCounter"), 1);
}

TEST_F(MissionsTest, ProgressSurvivesARebuildAndIsCappedWhileTheCounterRuns) {
    auto m = Counter("Kept", 3);
    m->Init();
    Raise("Test.Event", 5);
    // Progress is the counter capped at the objective: five events against an objective of 3 read
    // as 3, while the raw counter keeps 5.
    EXPECT_EQ(m->CurrentProgress(), 3);
    EXPECT_EQ(m->Counter(), 5);
    // Releases the first mission, so that only the rebuilt one is left and what it knows comes
    // from the store.
    m.reset();
    // The next launch builds the mission again under the same id.
    auto again = Counter("Kept", 3);
    again->Init();
    EXPECT_EQ(again->CurrentProgress(), 3);
    EXPECT_TRUE(again->IsCompleted());
    // Reaching the objective does not claim the reward; completed and claimed are separate states.
    EXPECT_FALSE(again->HasBeenClaimed());
}

TEST_F(MissionsTest, ClaimsPayOnceAndForceCompletesAndStopsCounting) {
    auto paid = std::make_shared<Paid>();
    auto m = Counter("Forced", 10, "Test.Event", paid);
    // Never initialised: reads claimed, cannot be claimed, and setting it only warns.
    EXPECT_TRUE(m->HasBeenClaimed());
    EXPECT_FALSE(m->CanBeClaimed());
    m->SetHasBeenClaimed(false);
    EXPECT_TRUE(Logged("Cannot set claimed status of mission Forced because it is not initialized"));
    m->Init();
    Raise("Test.Event", 2);
    // Without force a claim needs a completed mission, and only 2 of 10 are done.
    m->Claim(nullptr, false);
    EXPECT_EQ(paid->times, 0);  // not complete
    // Force first fills the counter from 2 to 10, then pays and marks the mission as claimed.
    m->Claim(nullptr, true);
    EXPECT_EQ(paid->times, 1);
    EXPECT_TRUE(m->HasBeenClaimed());
    EXPECT_EQ(m->Counter(), 10);
    Raise("Test.Event");
    EXPECT_EQ(m->Counter(), 10);  // disposed: no more counting
    // Force overrides missing progress but not an earlier claim, so the reward stays at one
    // payment.
    m->Claim(nullptr, true);
    EXPECT_EQ(paid->times, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Forced_Claimed"), 1);
}

TEST_F(MissionsTest, TierCostWarnsWithoutAMatch) {
    ms::CostByMissionTier cost;
    auto tier = std::make_shared<ms::MissionTier>();
    tier->SetName("Hard");
    cost.costPerTiers = {{tier, 40}};
    ms::MissionTerms t;
    t.tier = tier;
    // The second mission has default terms and so no tier. It costs 0, the same number as a free
    // one; only the warning tells them apart.
    ms::CountedObjectiveMission withTier(t, 3), without({}, 3);
    EXPECT_EQ(cost.GetCost(withTier), 40);
    EXPECT_EQ(cost.GetCost(without), 0);
    EXPECT_TRUE(Logged("No cost found for tier null"));
}

// ---- lists -----------------------------------------------------------------------------------

// A factory whose missions have the given rewards and groups, in order.
class ListFactory : public ms::MissionFactory {
public:
    std::vector<std::pair<int, std::string>> specs;
    // Ignores the tier. The position goes into the id, so D_2 is the third entry of specs and the
    // tests can read the picking order from the ids.
    std::vector<ms::MissionPtr> GetAllPossibleMissions(const std::string& domain, const ms::MissionTier*) const override {
        std::vector<ms::MissionPtr> out;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            ms::MissionTerms t;
            t.id = domain + "_" + std::to_string(i);
            t.reward = specs[i].first;
            t.group = specs[i].second;
            out.push_back(std::make_shared<ms::CountedObjectiveMission>(t, 1));
        }
        return out;
    }
};

// Inside the body the parameter hides the namespace alias ms.
std::vector<std::string> Ids(const std::vector<ms::MissionPtr>& ms) {
    std::vector<std::string> out;
    for (const auto& m : ms) out.push_back(m->Id());
    return out;
}

TEST_F(MissionsTest, MaxRewardPickLooksAtTheLastCandidateFirst) {
    auto f = std::make_shared<ListFactory>();
    f->specs = {{40, ""}, {30, ""}, {30, ""}};
    ms::MaxTotalRewardMissionListCreator c;
    // The factories are optional in this creator; the reset further down removes the list
    // altogether, which is not the same as an empty one.
    c.factories = std::vector<std::shared_ptr<ms::MissionFactory>>{f};
    c.shuffleList = false;
    c.maxReward = 70;
    // Walks from the end: D_2 brings the total to 30 and D_1 to 60, then D_0 would make it 100 and
    // is left out as over 70. The result is shorter than the 3 asked for.
    EXPECT_EQ(Ids(c.Create("D", nullptr, 3, nullptr)), (std::vector<std::string>{"D_2", "D_1"}));
    c.maxReward = 1000;
    // The limit no longer matters, so the count of 2 ends the walk.
    EXPECT_EQ(Ids(c.Create("D", nullptr, 2, nullptr)), (std::vector<std::string>{"D_2", "D_1"}));
    // Without factories: nothing.
    c.factories.reset();
    EXPECT_TRUE(c.Create("D", nullptr, 2, nullptr).empty());
}

TEST_F(MissionsTest, GroupExclusionKeepsOnePerGroupAndEveryUngrouped) {
    auto f = std::make_shared<ListFactory>();
    f->specs = {{1, "a"}, {1, ""}, {1, "a"}, {1, ""}, {1, "b"}};
    ms::MissionFactoryListCreator c;
    c.factories = {f};
    c.shuffleList = false;
    // D_2 is left out because D_0 already took group "a". An empty group is no group, so D_1 and
    // D_3 both stay, and 4 missions come back for the 5 asked for.
    EXPECT_EQ(Ids(c.Create("D", nullptr, 5, nullptr)), (std::vector<std::string>{"D_0", "D_1", "D_3", "D_4"}));
    EXPECT_EQ(Ids(c.Create("D", nullptr, 2, nullptr)), (std::vector<std::string>{"D_0", "D_1"}));
}

// A manager over a list factory, saved under its own key.
class TestManager : public ms::MissionManagerBase<TestManager, ms::MissionSaveBase> {
public:
    std::string SaveKeyName() const override { return "TestMissionsSave"; }
    std::vector<ms::MissionPtr> CreateMissions(int count, const ms::MissionFilter& filter) override {
        // The tier can be null because the list factory does not look at it.
        return creator->Create("T", nullptr, count, filter);
    }
    std::vector<ms::MissionPtr> GetAllMissions(const ms::MissionFilter& filter) override {
        return creator->GetAllMissions("T", nullptr, filter);
    }
    // Runs during AddComponent, when creator has not been set yet, so nothing here may ask for
    // missions.
    void Awake() override { ClaimInstance(false); }
};

TEST_F(MissionsTest, ManagerRestoresItsSetWithoutWritingAndNeverRepeatsTheLastSet) {
    auto f = std::make_shared<ListFactory>();
    // Six candidates for sets of three: once the last set is excluded, exactly three are left,
    // enough for a full new set.
    f->specs = {{1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}};
    auto creator = std::make_shared<ms::MissionFactoryListCreator>();
    creator->factories = {f};
    auto* m = engine::GameObject::Create("M")->AddComponent<TestManager>();
    m->creator = creator;
    m->missionsCount = 3;
    m->Init();  // nothing saved: generates and saves
    ASSERT_TRUE(m->Missions);
    const auto first = Ids(*m->Missions);
    EXPECT_EQ(first.size(), 3u);
    const std::string saved = engine::Prefs::GetString("TestMissionsSave");
    EXPECT_NE(saved.find("\"currentMissions\""), std::string::npos);
    m->GenerateNewMissions();
    // No id of the first set may come back in the second.
    for (const auto& id : Ids(*m->Missions)) EXPECT_EQ(std::count(first.begin(), first.end(), id), 0) << id;

    // A second manager restores the set saved last and writes nothing.
    const std::string before = engine::Prefs::GetString("TestMissionsSave");
    // The first manager has to be gone before the second one wakes and claims the instance.
    engine::DestroyImmediate(m->gameObject());
    auto* again = engine::GameObject::Create("M2")->AddComponent<TestManager>();
    again->creator = creator;
    again->missionsCount = 3;
    engine::Prefs::SetString("Sentinel", "x");
    again->Init();
    // Compares the whole saved text, so even a rewrite with another order or content would show.
    EXPECT_EQ(engine::Prefs::GetString("TestMissionsSave"), before);
    EXPECT_EQ(again->MissionsSave->currentMissions.size(), 3u);
    EXPECT_EQ(Ids(*again->Missions).size(), 3u);
}

TEST_F(MissionsTest, ABrokenSaveGivesAFreshRecordLogged) {
    // Three kinds of damage: text that is not JSON, a known field of the wrong type, and valid
    // JSON that is an array where an object is needed.
    for (const std::string text : {"{oops", "{\"currentMissions\": 3}", "[1, 2]"}) {
        engine::Prefs::SetString("TestMissionsSave", text);
        // Otherwise the message from the previous text would satisfy the check for this one.
        log.clear();
        auto* m = engine::GameObject::Create("M")->AddComponent<TestManager>();
        m->LoadFromDisk();
        ASSERT_TRUE(m->MissionsSave);
        EXPECT_TRUE(m->MissionsSave->currentMissions.empty()) << text;
        EXPECT_TRUE(Logged("TestMissionsSave")) << text;
        // Removes the manager so that the next round starts without an instance.
        engine::DestroyImmediate(m->gameObject());
    }
}

// ---- UI --------------------------------------------------------------------------------------

TEST_F(MissionsTest, ProgressionAnimatesWithAQuarticEaseOut) {
    engine::GameObject* canvas = scenes::ui::MakeCanvas("Canvas", 0);
    engine::GameObject* go = scenes::ui::Element("P", canvas, {0, 0}, {100, 20});
    auto* gauge = go->AddComponent<engine::Image>();
    auto* display = go->AddComponent<ms::UIMissionProgressionDisplay>();
    display->gauge = gauge;
    auto m = Counter("Bar", 5);
    m->Init();
    m->SetCurrentProgress(1);
    display->SetMission(m);
    // The first display jumps straight to 1 / 5; only later changes are animated.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.2f);
    m->SetCurrentProgress(3);
    engine::Engine::StepFrames(10, 0.0125f);  // 0.125 s: halfway in time
    // A quartic ease-out at half time has covered 1 - 0.5^4 = 0.9375 of the way, and 0.2 + 0.4 *
    // 0.9375 = 0.575.
    EXPECT_NEAR(gauge->fillAmount(), 0.575f, 1e-4);
    // Brings the total to 22 frames or 0.275 s, past the 0.25 s the animation takes, so the gauge
    // must rest at exactly 3 / 5.
    engine::Engine::StepFrames(12, 0.0125f);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.6f);
}

TEST_F(MissionsTest, RemoteCostsOfTheRemainingForms) {
    auto low = std::make_shared<ms::MissionTier>(), medium = std::make_shared<ms::MissionTier>(),
         hard = std::make_shared<ms::MissionTier>();
    auto remote = std::make_shared<ms::DummyMissionRemoteConfig>();
    remote->lowDifficulty = low;
    remote->mediumDifficulty = medium;
    remote->hardDifficulty = hard;
    remote->skipFixed = 25;
    ms::MissionSettingsOver<ms::DummyMissionRemoteConfig> settings;
    settings.remoteConfig = remote;
    // Builds a mission of the given tier with `done` of `of` steps reached.
    auto at = [](std::shared_ptr<ms::MissionTier> tier, int done, int of) {
        ms::MissionTerms t;
        t.tier = std::move(tier);
        auto m = std::make_shared<ms::CountedObjectiveMission>(t, of);
        m->SetCurrentProgress(done);
        return m;
    };
    remote->skipType = ms::RemoteConfigCurrencyCostType::RemainingFixed;
    // Half of 25 is 12.5 and gives 12, while three quarters is 18.75 and gives 19: the result is
    // rounded to the nearest whole number and not cut off, with this half going to the even side.
    EXPECT_EQ(settings.GetSkipCostFromRemoteConfig(*at(low, 1, 2)), 12);
    EXPECT_EQ(settings.GetSkipCostFromRemoteConfig(*at(low, 1, 4)), 19);
    remote->skipType = ms::RemoteConfigCurrencyCostType::RemainingDifficulty;
    // One of four steps is left, so this is a quarter of the hard price of 1000.
    EXPECT_EQ(settings.GetSkipCostFromRemoteConfig(*at(hard, 3, 4)), 250);
    remote->skipType = ms::RemoteConfigCurrencyCostType::Difficulty;
    // The plain difficulty form takes the whole price of the tier, whatever the progress. A
    // mission without a tier costs 0.
    EXPECT_EQ(settings.GetSkipCostFromRemoteConfig(*at(medium, 0, 4)), 500);
    EXPECT_EQ(settings.GetSkipCostFromRemoteConfig(*at(nullptr, 0, 4)), 0);
}

TEST_F(MissionsTest, SkipButtonsFollowTheBalanceAndHideForACompletedMission) {
    engine::GameObject* canvas = scenes::ui::MakeCanvas("Canvas", 0);
    engine::GameObject* row = scenes::ui::Element("Row", canvas, {0, 0}, {600, 100});
    engine::GameObject* rvGo = scenes::ui::Element("Rv", row, {-100, 0}, {100, 50});
    rvGo->AddComponent<engine::Image>();
    auto* rv = rvGo->AddComponent<ms::UIRewardVideoButton>();
    rv->_button = rvGo->AddComponent<engine::Button>();
    engine::GameObject* curGo = scenes::ui::Element("Gems", row, {100, 0}, {100, 50});
    curGo->AddComponent<engine::Image>();
    auto* spend = curGo->AddComponent<ms::UIUseCurrencyButton>();
    spend->Button = curGo->AddComponent<engine::Button>();
    // A currency made for this test, so its balance starts at 0 and does not depend on the game's
    // gems.
    auto currency = std::make_shared<ms::CurrencyData>();
    currency->SetName("TestGems");
    auto* buttons = row->AddComponent<ms::UIMissionSkipAndReplaceButtons>();
    buttons->skipWithRvButton = rv;
    buttons->skipWithCurrencyButton = spend;
    // Awake ran before the buttons were set: wire them as a scene would, then wake again.
    buttons->Awake();
    auto cost = std::make_shared<ms::CostByRemainingObjective>();
    cost->currencyData = currency;
    cost->costPerObjectiveAmount = 10;
    ms::MissionTerms t;
    t.id = "Skip";
    t.skipMode = ms::MissionSkipMode::Skip;
    // Both ways are allowed, yet only one button shows at a time: gems when the balance covers the
    // cost, the video otherwise.
    t.skipType = ms::MissionSkipType::Both;
    t.currencySkip = cost;
    auto m = std::make_shared<ms::EventCounterCountedObjectiveMission>(t, 3, "Test.Event", nullptr);
    m->Init();
    buttons->SetMission(m);
    // Three steps left at 10 each. The balance of 0 does not cover that, so the video button
    // shows.
    EXPECT_EQ(spend->Cost(), 30);
    EXPECT_TRUE(rvGo->activeSelf());
    EXPECT_FALSE(curGo->activeSelf());
    // Exactly the cost is enough; the balance need not exceed it.
    currency->Add(30);  // the balance now covers it
    buttons->Refresh();
    EXPECT_FALSE(rvGo->activeSelf());
    EXPECT_TRUE(curGo->activeSelf());
    // The mission is now complete, so there is nothing to skip and both buttons go, although the
    // balance would still do.
    Raise("Test.Event", 3);
    buttons->Refresh();
    EXPECT_FALSE(rvGo->activeSelf());
    EXPECT_FALSE(curGo->activeSelf());
}

}  // namespace

namespace {

TEST_F(MissionsTest, AnalyticsTextsNameTheActionTheMissionAndTheLevel) {
    ms::MissionTerms t;
    t.id = "Quests_Taps_3";
    ms::CountedObjectiveMission plain(t, 3);
    // Changes the terms only for the next mission: plain was built with its own copy and stays
    // without a group.
    t.group = "Taps";
    ms::CountedObjectiveMission grouped(t, 3);
    auto gems = std::make_shared<ms::CurrencyData>();
    gems->SetName("Gems");
    // The parts are action, mission and level. A group is appended to the mission id with an
    // underscore, and the currency form joins the currency's name to the action and adds the
    // amount.
    EXPECT_EQ(ms::MissionSettings::AnalyticsText("Skip", plain), "Missions:Skip:Quests_Taps_3:Level_1");
    EXPECT_EQ(ms::MissionSettings::AnalyticsText("Replace_RV", grouped), "Missions:Replace_RV:Quests_Taps_3_Taps:Level_1");
    EXPECT_EQ(ms::MissionSettings::AnalyticsCurrencyText("Skip", gems.get(), 30, plain), "Missions:Skip_Gems:30:Quests_Taps_3:Level_1");
    EXPECT_EQ(ms::MissionSettings::AnalyticsCurrencyText("Skip", gems.get(), 30, grouped),
              "Missions:Skip_Gems:30:Quests_Taps_3_Taps:Level_1");
}

}  // namespace

namespace {

TEST_F(MissionsTest, DataMissionsMatchTheirTierAndTakeTheirIds) {
    auto tier = std::make_shared<ms::MissionTier>();
    auto creator = std::make_shared<ms::EventCounterMissionCreator>();
    creator->eventToCount = "Data.Event";
    struct Never : ms::IMissionCompletionCheck {
        bool CanBeCompleted() const override { return false; }
    };
    auto make = [&](const std::string& name, std::shared_ptr<ms::MissionTier> t, bool custom, bool completable) {
        auto d = std::make_shared<ms::MissionData>();
        d->SetName(name);
        // Must follow SetName, because the name is what the id falls back to.
        d->ReadId(nlohmann::json::object());  // no id in the file: the asset's name
        d->useCustomIdentifier = custom;
        d->identifier = custom ? "custom_" + name : "";
        d->formattedLabel = "Do {0}";
        d->objective = 4;
        d->tier = std::move(t);
        // Each mission gets a copy of the creator, so the completion check set below stays with
        // that mission alone.
        auto c = std::make_shared<ms::EventCounterMissionCreator>(*creator);
        if (!completable) {
            c->useCompletionCheck = true;
            c->CompletionCheck = std::make_shared<Never>();
        }
        d->missionCreator = c;
        return d;
    };
    ms::MissionDataListCreator list;
    list.shuffleList = false;
    list.missions = {make("A", tier, false, true), make("B", tier, true, true), make("C", nullptr, false, true),
                     make("D", tier, false, false)};
    // Lists what belongs to the tier without asking whether it can be completed, so D is included.
    // A null filter refuses nothing.
    auto all = list.GetAllMissions("Dom", tier.get(), nullptr);
    EXPECT_EQ(Ids(all), (std::vector<std::string>{"Dom_A", "Dom_custom_B", "Dom_D"}));
    EXPECT_EQ(all[0]->Name(), "Do 4");
    // Create leaves out what cannot be completed and what the filter refuses.
    auto picked = list.Create("Dom", tier.get(), 5, [](const ms::IMission& m) { return m.Id() != "Dom_A"; });
    EXPECT_EQ(Ids(picked), (std::vector<std::string>{"Dom_custom_B"}));
    // Here a null tier matches the missions that have no tier, unlike the authored factory above,
    // which returns none for it.
    EXPECT_EQ(Ids(list.GetAllMissions("Dom", nullptr, nullptr)), (std::vector<std::string>{"Dom_C"}));
}

}  // namespace
