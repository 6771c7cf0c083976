/*
 * Checks how package analytics events are queued, sent or dropped around the initialisation of
 * MetaServices, and how the service asset is loaded when it is shipped, absent, broken or given
 * more than once. Events pass from the static calls into a queue, leave it when InitServices
 * succeeds, and are then read back through the base fixture's TakeSent and TakeNames. Preferences
 * carry the installed and enabled flags across a reset of the instance. The last tests cover the
 * two sources of the current level, one polled from a preference and one following a data value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "ads/InternalPeloraProxy.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "tests/metagame/MetaFixture.h"

namespace {

using metatest::ms::MetaServices;
using metatest::ms::PackageInfo;
using metatest::ms::PreferenceGameInfo;

// The id is part of the stored key, as in PackageAnalytics_<id>_Installed, so its spelling must
// stay exactly as it is here and in the keys checked below.
constexpr const char* kAfk = "VorlaGames.MetaSytems.AFKTimer";
constexpr const char* kPopup = "VorlaGames.MetaSytems.ForceInternetPopup";

// The cast goes through a pointer, so a proxy of another type gives null and the answer false
// instead of an exception.
bool LiveBridgeInstalled() {
    return dynamic_cast<PeloraExtension::InternalPeloraProxy*>(&PeloraExtension::PeloraProxy::Instance()) != nullptr;
}

class MetaServicesTest : public metatest::MetaTest {
protected:
    // A resources folder of the test's own, holding the asset text when given.
    void UseResources(std::optional<std::string> assetText) {
        const auto root = dir_ / "resources";
        std::filesystem::create_directories(root / "MetaSystems");
        // An absent text leaves the folder without the asset, which is a different case from an
        // asset that cannot be parsed. The temporary stream closes at the end of the statement, so
        // the text is on disk before the root is switched.
        if (assetText) std::ofstream(root / "MetaSystems" / "Meta Services.json") << *assetText;
        // Tests call this before they first touch MetaServices, so that the lookup goes to this
        // folder.
        engine::Resources::SetRoot(root.string());
    }
};

TEST_F(MetaServicesTest, EventsQueuedBeforeInitLeaveAfterItInArrivalOrderAndInstalledOnlyOnce) {
    MetaServices::PackageAnalyticsInstalled(kAfk);
    MetaServices::PackageAnalyticsEnabled(kAfk, true);
    MetaServices::PackageAnalyticsInstalled(kPopup);
    // The flags are written when the events are queued.
    EXPECT_EQ(engine::Prefs::GetInt("PackageAnalytics_VorlaGames.MetaSytems.AFKTimer_Installed"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("PackageAnalytics_VorlaGames.MetaSytems.ForceInternetPopup_Installed"), 1);
    // The flag is already stored while the event still waits, so storing and sending are separate
    // steps.
    EXPECT_EQ(MetaServices::QueuedCount(), 3u);
    EXPECT_TRUE(TakeSent().empty());

    engine::LogCapture log;
    InitServices();
    EXPECT_EQ(log.Count("Initialize Meta Services"), 1u);
    EXPECT_TRUE(LiveBridgeInstalled());
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 3u);
    // The middle parts come from the registered package and not from the id: the id ending in
    // ForceInternetPopup is sent as ForceInternet:5.
    EXPECT_EQ(sent[0].name, "InternalPackage:AFKTimer:1:Installed");
    EXPECT_EQ(sent[1].name, "InternalPackage:AFKTimer:1:Enabled");
    EXPECT_EQ(sent[2].name, "InternalPackage:ForceInternet:5:Installed");
    for (const auto& s : sent) {
        EXPECT_EQ(s.value, 0.0);
        EXPECT_EQ(s.source, "package");
        EXPECT_TRUE(s.dims.empty());
    }
    EXPECT_EQ(MetaServices::QueuedCount(), 0u);

    // A second start on the same store.
    MetaServices::ResetInstance();
    // The stored flags outlive the reset. Installed and Enabled were both recorded in the first
    // run, so neither is sent again.
    MetaServices::PackageAnalyticsInstalled(kAfk);
    MetaServices::PackageAnalyticsEnabled(kAfk, true);
    InitServices();
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(MetaServicesTest, OnceInitialisedEventsLeaveAtOnceAndEnabledComesBackAfterADisabledPeriod) {
    InitServices();
    // Only a change from off to on is sent. Of true, true, false, true the first and the last
    // count, which gives the two Enabled events; switching off sends nothing itself but arms the
    // next one.
    MetaServices::PackageAnalyticsEnabled(kAfk, true);
    MetaServices::PackageAnalyticsEnabled(kAfk, true);
    MetaServices::PackageAnalyticsEnabled(kAfk, false);
    MetaServices::PackageAnalyticsEnabled(kAfk, true);
    MetaServices::PackageAnalyticsTriggered(kAfk);  // never suggested: nothing
    // Unlike Enabled, a repeated suggestion is sent every time, so these two calls give two
    // events.
    MetaServices::PackageAnalyticsSuggested(kAfk, true);
    MetaServices::PackageAnalyticsSuggested(kAfk, true);
    MetaServices::PackageAnalyticsTriggered(kAfk);
    // Withdrawing the suggestion sends nothing and makes the Triggered call that follows silent
    // again. Interacted needs no suggestion.
    MetaServices::PackageAnalyticsSuggested(kAfk, false);
    MetaServices::PackageAnalyticsTriggered(kAfk);
    MetaServices::PackageAnalyticsInteracted(kAfk);
    EXPECT_EQ(TakeNames(), (std::vector<std::string>{
                               "InternalPackage:AFKTimer:1:Enabled", "InternalPackage:AFKTimer:1:Enabled",
                               "InternalPackage:AFKTimer:1:Suggested", "InternalPackage:AFKTimer:1:Suggested",
                               "InternalPackage:AFKTimer:1:Triggered", "InternalPackage:AFKTimer:1:Interacted"}));
}

TEST_F(MetaServicesTest, SanitizeTurnsBlanksIntoUnderscores) {
    // Absent, empty and all-blank input collapse to a single underscore, while blanks between
    // other characters are replaced one for one: the two in "b  c" become two underscores. Colons
    // pass unchanged, since they separate the parts of an event name.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "_"}, {"", "_"}, {"   ", "_"}, {"a b  c", "a_b__c"}, {"InternalPackage:A:1:X", "InternalPackage:A:1:X"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(MetaServices::Sanitize(in), out) << (in ? *in : "(absent)");

    InitServices();
    MetaServices::RegisterPackage(PackageInfo("test.blanks", "Blanks", "My Pkg", "1 b"));
    // Uses the third and fourth arguments of PackageInfo, each with its blanks replaced; the
    // second, "Blanks", does not appear in the event.
    MetaServices::PackageAnalyticsInteracted("test.blanks");
    EXPECT_EQ(TakeNames(), std::vector<std::string>{"InternalPackage:My_Pkg:1_b:Interacted"});
}

TEST_F(MetaServicesTest, APackageIsRegisteredOnceAndAnUnknownIdIsDropped) {
    engine::LogCapture log;
    MetaServices::RegisterPackage(PackageInfo("test.once", "First", "First", "1"));
    // The first registration wins: the repeat is neither logged nor allowed to overwrite the
    // display name.
    MetaServices::RegisterPackage(PackageInfo("test.once", "Second", "Second", "2"));
    EXPECT_EQ(log.Count("Registered package test.once"), 1u);
    ASSERT_NE(MetaServices::GetPackageInfo("test.once"), nullptr);
    EXPECT_EQ(MetaServices::GetPackageInfo("test.once")->DisplayName, "First");

    InitServices();
    // The services are initialised by now, so an accepted event would have left at once. An empty
    // TakeSent therefore means it was dropped and not queued.
    MetaServices::PackageAnalyticsInstalled("test.unknown");
    EXPECT_EQ(log.Count("Cannot find package info for id test.unknown"), 1u);
    EXPECT_FALSE(engine::Prefs::HasKey("PackageAnalytics_test.unknown_Installed"));
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(MetaServicesTest, WithoutTheAssetEveryAccessLogsAndEventsStayQueued) {
    UseResources(std::nullopt);
    engine::LogCapture log;
    EXPECT_EQ(MetaServices::Instance(), nullptr);
    EXPECT_EQ(MetaServices::Assets(), nullptr);
    EXPECT_EQ(MetaServices::GameInfo(), nullptr);
    EXPECT_EQ(MetaServices::RewardVideoService(), nullptr);
    // One line for each of the four accesses above. The count is taken here because later calls
    // may look for the asset again.
    EXPECT_EQ(log.Count("Cannot find Meta Services. Please create one inside Resources/MetaSystems and name it Meta "
                        "Services"),
              4u);
    MetaServices::PackageAnalyticsInstalled(kAfk);
    InitServices();
    EXPECT_FALSE(MetaServices::IsInitialized());
    EXPECT_FALSE(LiveBridgeInstalled());
    EXPECT_EQ(log.Count("Initialize Meta Services"), 0u);
    MetaServices::PackageAnalyticsInteracted(kAfk);
    // Both events are still held, the one from before the failed initialisation and the one from
    // after it.
    EXPECT_EQ(MetaServices::QueuedCount(), 2u);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(MetaServicesTest, ABrokenAssetIsLoggedOnceAndStillInstallsTheBridge) {
    UseResources("{ \"assets\": [ not json");
    engine::LogCapture log;
    MetaServices::PackageAnalyticsInstalled(kAfk);
    InitServices();
    // A broken file still yields an instance, with default settings, whereas a missing file yields
    // null. That is why initialisation goes through here and the queue is emptied.
    ASSERT_NE(MetaServices::Instance(), nullptr);
    std::size_t naming = 0;
    // Counts the lines that name the file, whatever their wording, to show that the parse failure
    // is not reported on each access.
    for (const auto& l : log.Lines())
        if (l.text.find("Meta Services.json") != std::string::npos) ++naming;
    EXPECT_EQ(naming, 1u);
    EXPECT_TRUE(LiveBridgeInstalled());
    EXPECT_TRUE(MetaServices::IsInitialized());
    EXPECT_EQ(MetaServices::GameInfo(), nullptr);
    EXPECT_FALSE(MetaServices::RewardVideoService()->skipRewardedVideoWithTickets);
    EXPECT_EQ(TakeNames(), std::vector<std::string>{"InternalPackage:AFKTimer:1:Installed"});
}

TEST_F(MetaServicesTest, SeveralAssetsAtThePathKeepTheFirst) {
    UseResources(R"([{"gameInfo": {"type": "PreferenceGameInfo", "currentLevelOffset": 2}},
                     {"gameInfo": {"type": "PreferenceGameInfo", "currentLevelOffset": 9}}])");
    engine::LogCapture log;
    ASSERT_NE(MetaServices::GameInfo(), nullptr);
    // With no level stored the base is 1, so the first asset gives 1 + 2 = 3; the second would
    // have given 10.
    EXPECT_EQ(MetaServices::GameInfo()->CurrentLevel(), 3);
    EXPECT_EQ(log.Count("Multiple Meta Services found inside Resources/MetaSystems. You can only use one. The first "
                        "one found will be used"),
              1u);
}

TEST_F(MetaServicesTest, TheShippedAssetHasNoItemsAndALevelThatNeverChanges) {
    // No resources folder is set up here, so this reads the asset that comes with the game.
    MetaServices* services = MetaServices::Instance();
    ASSERT_NE(services, nullptr);
    ASSERT_NE(MetaServices::Assets(), nullptr);
    EXPECT_TRUE(MetaServices::Assets()->Items().empty());
    // Ticket skipping is on with the "RV Tickets" currency, which nothing outside the test scene grants.
    EXPECT_TRUE(services->rewardVideoService.skipRewardedVideoWithTickets);
    ASSERT_NE(services->rewardVideoService.rvTickets, nullptr);
    EXPECT_EQ(services->rewardVideoService.rvTickets->name(), "RV Tickets");
    EXPECT_EQ(services->rewardVideoService.rvTickets->Value(), 0);
    // Compares pointers: the asset refers to the same shared currency object that Load returns, so
    // both see one balance.
    EXPECT_EQ(services->rewardVideoService.rvTickets, metatest::ms::CurrencyData::Load("RV Tickets"));
    auto* info = dynamic_cast<PreferenceGameInfo*>(MetaServices::GameInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->currentLevelPreferenceKey, "CurrentLevel");
    EXPECT_EQ(info->currentLevelOffset, 0);
    EXPECT_TRUE(info->autoTriggerCurrentLevelChanged);
    int raised = 0;
    auto sub = info->CurrentLevelChanged().Subscribe([&](int) { ++raised; });
    InitServices();
    // Thirty frames give the polling room to report a change; with nothing written there is none
    // to report.
    Frames(30);
    EXPECT_EQ(info->CurrentLevel(), 1);
    EXPECT_EQ(raised, 0);
}

TEST_F(MetaServicesTest, APreferenceGameInfoReportsALevelWrittenAfterItsInitialisationOnce) {
    PreferenceGameInfo info;
    info.currentLevelOffset = 1;
    std::vector<int> raised;
    // Subscribed before Initialize, so the list would also show an event raised by the
    // initialisation itself.
    auto sub = info.CurrentLevelChanged().Subscribe([&](int level) { raised.push_back(level); });
    info.Initialize();
    // Nothing is stored yet, so this is the default 1 plus the offset 1. Storing 3 then gives 3 +
    // 1 = 4 at the next frame.
    EXPECT_EQ(info.CurrentLevel(), 2);
    engine::Prefs::SetInt("CurrentLevel", 3);
    Frames(1);
    EXPECT_EQ(info.CurrentLevel(), 4);
    EXPECT_EQ(raised, std::vector<int>{4});
    Frames(5);
    EXPECT_EQ(raised, std::vector<int>{4});
    info.Dispose();
    EXPECT_FALSE(info.IsPolling());
    // Would be reported as 9 if the polling went on after Dispose.
    engine::Prefs::SetInt("CurrentLevel", 8);
    Frames(2);
    EXPECT_EQ(raised, std::vector<int>{4});
}

TEST_F(MetaServicesTest, AMetaGameInfoFollowsItsDataValue) {
    publisher::IntDataValue value;
    metatest::ms::MetaGameInfo info;
    // Only the address is kept here, so the value is declared before the info and outlives it.
    info.currentLevel = &value;
    info.currentLevelOffset = 2;
    // An unset value reads as level 1 and the offset of 2 is left out; once 5 is set the offset
    // applies and gives 7.
    EXPECT_EQ(info.CurrentLevel(), 1);  // unset
    std::vector<int> raised;
    auto sub = info.CurrentLevelChanged().Subscribe([&](int level) { raised.push_back(level); });
    info.Initialize();
    // A second subscription would put 7 into the list twice.
    info.Initialize();  // once subscribed, however often initialised
    value.Set(5);
    EXPECT_EQ(raised, std::vector<int>{7});
    info.Dispose();
    value.Set(6);
    EXPECT_EQ(raised, std::vector<int>{7});
}

}  // namespace
