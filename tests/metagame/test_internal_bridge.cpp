/*
 * Sends progression, resource and design calls and ad subscriptions through the bridge and checks
 * what comes out at the publisher side. Single-part progression calls pass through ParseLevel,
 * which decides between a level event and a design event. Events from the bridge carry the source
 * "package", while direct publisher calls carry "publisher". Taking the events empties the record,
 * so the table cases do not see each other's output.
 */
#include <gtest/gtest.h>

#include "ads/InternalPeloraProxy.h"
#include "tests/metagame/MetaFixture.h"

using PeloraExtension::InternalPeloraProxy;
using PeloraExtension::ProgressionStatus;
using PeloraExtension::ResourceFlowType;

namespace {

class InternalBridgeTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // From here on, calls made through PeloraProxy::Instance() reach this bridge as well.
        bridge.Inject();
    }
    InternalPeloraProxy bridge;
};

struct LevelCase {
    std::string text;
    // Empty when the text is not a level.
    std::optional<int> level;
};

TEST(InternalBridgeParse, APartIsALevelOnlyAsA32BitDecimalWithBlanksAndOneSign) {
    // Blanks may surround the number but not split it, and 2147483648 is one past the largest
    // accepted value. The smallest is written as -2147483647 - 1 because 2147483648 does not fit
    // an int literal.
    const LevelCase cases[] = {
        {" +12 ", 12},      {"12", 12},           {"-7", -7},       {"\t3\n", 3},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"2147483648", std::nullopt},
        {"12.0", std::nullopt}, {"+-1", std::nullopt}, {"+", std::nullopt}, {"", std::nullopt},
        {"   ", std::nullopt}, {"1 2", std::nullopt}, {"Level12", std::nullopt}, {"99999999999", std::nullopt},
    };
    // The quotes make blanks visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(InternalPeloraProxy::ParseLevel(c.text), c.level) << "'" << c.text << "'";
}

struct ProgressionCase {
    const char* label;
    // A plain int, so that a case can use 9, which is not one of the named statuses.
    int status;
    // The number of parts selects the overload that is called.
    std::vector<std::string> parts;
    int score;
    // Expected record: type, name, dims, value; empty name = nothing sent.
    std::string type, name;
    std::vector<std::string> dims;
    std::optional<double> value;
};

TEST_F(InternalBridgeTest, ProgressionEventsBecomeTheSdksOwnEvents) {
    // Start, Complete or Fail with one part that parses becomes a level event, and only Start
    // carries the level as its value: " +12 " gives 12. Most other calls become a design event
    // with the status and the parts as dims and the score as value. A status without a name
    // appears as its number, "9", but together with a valid level it sends nothing.
    const ProgressionCase cases[] = {
        {"start with a level", 1, {" +12 "}, 0, "level", "started", {}, 12.0},
        {"complete with a level", 2, {"4"}, 7, "level", "completed", {}, std::nullopt},
        {"fail with a level", 3, {"12"}, 5, "level", "failed", {}, std::nullopt},
        {"undefined with a level", 0, {"7"}, 2, "design", "progression_event", {"Undefined", "7"}, 2.0},
        {"unknown status with a level", 9, {"7"}, 1, "", "", {}, std::nullopt},
        {"unknown status, no level", 9, {"x"}, 1, "design", "progression_event", {"9", "x"}, 1.0},
        {"start, no level", 1, {"Level12"}, 3, "design", "progression_event", {"Start", "Level12"}, 3.0},
        {"start, not an integer", 1, {"12.0"}, 0, "design", "progression_event", {"Start", "12.0"}, 0.0},
        {"two parts", 2, {"a", "b"}, 4, "design", "progression_event", {"Complete", "a", "b"}, 4.0},
        {"three parts", 3, {"a", "b", "c"}, 2, "design", "progression_event", {"Fail", "a", "b", "c"}, 2.0},
    };
    for (const auto& c : cases) {
        const auto status = static_cast<ProgressionStatus>(c.status);
        if (c.parts.size() == 1) bridge.TrackProgressionEvent(status, c.parts[0], c.score);
        if (c.parts.size() == 2) bridge.TrackProgressionEvent(status, c.parts[0], c.parts[1], c.score);
        if (c.parts.size() == 3) bridge.TrackProgressionEvent(status, c.parts[0], c.parts[1], c.parts[2], c.score);
        auto events = publisher::Analytics::TakeEvents();
        if (c.name.empty()) {
            EXPECT_TRUE(events.empty()) << c.label;
            continue;
        }
        // An assert, because events[0] is read next.
        ASSERT_EQ(events.size(), 1u) << c.label;
        EXPECT_EQ(events[0].source, "package") << c.label;
        EXPECT_EQ(events[0].type, c.type) << c.label;
        EXPECT_EQ(events[0].name, c.name) << c.label;
        EXPECT_EQ(events[0].dims, c.dims) << c.label;
        EXPECT_EQ(events[0].value, c.value) << c.label;
    }
}

TEST_F(InternalBridgeTest, AFailedLevelCarriesOnlyItsReason) {
    bridge.TrackProgressionEvent(ProgressionStatus::Fail, "12", 5);
    auto events = publisher::Analytics::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    // The whole object is compared, so an extra attribute for the level or the score 5 would fail
    // here.
    EXPECT_EQ(events[0].attrs, nlohmann::ordered_json({{"reason", "progression_status_fail"}}));
    EXPECT_FALSE(events[0].value);
    EXPECT_EQ(events[0].ToJson()["source"], "package");
}

TEST_F(InternalBridgeTest, ResourceEventsNeedAnItemIdAndSendAmountZero) {
    // Neither call sends anything: the first has an empty item id, the second has no direction of
    // flow.
    bridge.TrackResourceEvent(ResourceFlowType::Source, "coin", 50, "shop", "");
    bridge.TrackResourceEvent(ResourceFlowType::Undefined, "coin", 50, "shop", "sword");
    EXPECT_TRUE(publisher::Analytics::TakeEvents().empty());
    bridge.TrackResourceEvent(ResourceFlowType::Source, "coin", 50, "shop", "sword");
    bridge.TrackResourceEvent(ResourceFlowType::Sink, "coin", 3, "shop", "shield");
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "ItemObtained");
    // The dims hold the item id and a constant word; "coin" and "shop" do not appear in them, and
    // the 50 does not reach the value.
    EXPECT_EQ(sent[0].dims, (std::vector<std::string>{"sword", "Obsolete"}));
    EXPECT_EQ(sent[0].value, 0.0);
    EXPECT_EQ(sent[1].name, "ItemConsumed");
    EXPECT_EQ(sent[1].dims, (std::vector<std::string>{"shield", "Obsolete"}));
    EXPECT_EQ(sent[1].source, "package");
}

TEST_F(InternalBridgeTest, DesignEventsKeepTheScoreAndTheGamesOwnCallsStayPublisher) {
    // 2.5 is exact in binary, so the float compares equal to the double below.
    PeloraExtension::PeloraProxy::Instance().TrackDesignEvent("Boost", 2.5f);
    publisher::Analytics::DesignEvent("GameOwn", 1.0);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "Boost");
    EXPECT_TRUE(sent[0].dims.empty());
    EXPECT_EQ(sent[0].value, 2.5);
    EXPECT_EQ(sent[0].source, "package");
    EXPECT_EQ(sent[1].source, "publisher");
    // The line written to the log says so too.
    auto lines = platform::AnalyticsLog::TakeLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["source"], "package");
    EXPECT_EQ(lines[1]["source"], "publisher");
}

struct Counter {
    int opened = 0;
    void OnOpened(PeloraExtension::AdInfo) { ++opened; }
};

TEST_F(InternalBridgeTest, ASubscriberAddedTwiceIsCalledOncePerEvent) {
    Counter c;
    // Each call builds a new handler from the same object and method. The two must compare equal
    // for the second add to be recognised as a repeat.
    bridge.add_onInterstitialAdOpenedEvent(PeloraExtension::AdInfoHandler(&c, &Counter::OnOpened));
    bridge.add_onInterstitialAdOpenedEvent(PeloraExtension::AdInfoHandler(&c, &Counter::OnOpened));
    EXPECT_EQ(bridge.WrappedCount("onInterstitialAdOpenedEventFunctions"), 1u);
    publisher::Events::onInterstitialAdOpenedEvent.Invoke(publisher::AdInfo());
    EXPECT_EQ(c.opened, 1);
    // One removal is enough after two adds, and it works with yet another handler built from the
    // same pair.
    bridge.remove_onInterstitialAdOpenedEvent(PeloraExtension::AdInfoHandler(&c, &Counter::OnOpened));
    publisher::Events::onInterstitialAdOpenedEvent.Invoke(publisher::AdInfo());
    EXPECT_EQ(c.opened, 1);
}

}  // namespace
