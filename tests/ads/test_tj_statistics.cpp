/*
 * Drives the TJ event helpers and TjManager against an installed DesktopNative and compares the
 * calls it recorded, down to method name, argument types and text. The fixture gives each test an
 * empty in-memory preference store, so the shop counters can be expected to start at 1. A test
 * that sends through the same method twice clears the recorded calls in between, because SentText
 * accepts just one.
 */
#include <gtest/gtest.h>

#include "ads/platform/TjManager.h"
#include "ads/platform/ZqPrefsCache.h"
#include "engine/Json.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "platform/native/DesktopNative.h"
#include "tests/engine/EngineFixture.h"

using native::DesktopNative;
using Zq::StringPairs;
using Zq::TjManager;
using ZQTOOL::TJ;

namespace {

class TjTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        n = DesktopNative::Install();
    }
    // Undoes SetUp in reverse order: native runtime, then preference store, then engine.
    void TearDown() override {
        native::JavaRuntime::Install(nullptr);
        n.reset();
        engine::Prefs::UseStore(nullptr);
        EngineTest::TearDown();
    }
    // The one text argument of the only call of that method.
    std::string SentText(const char* method) {
        auto calls = n->CallsOf(method);
        EXPECT_EQ(calls.size(), 1u) << method;
        // EXPECT_EQ lets the function run on, so this guard keeps the indexing below in range. A
        // wrong argument count reports nothing here; the caller sees it as an empty text that
        // fails its comparison or parse.
        if (calls.size() != 1 || calls[0].args.size() != 1) return "";
        return calls[0].args[0].text;
    }
    std::shared_ptr<DesktopNative> n;
};

TEST_F(TjTest, ShopEventsCountUpInTheirOwnKeys) {
    for (int i = 0; i < 3; ++i) TJ::self_shop_gun();
    auto calls = n->CallsOf("TJCustomEvent");
    ASSERT_EQ(calls.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(calls[static_cast<std::size_t>(i)].Describe(),
                  "TJCustomEvent(String(\"self_shop\"), HashMap{gun=" + std::to_string(i + 1) + "})");
    // The two counters spell their keys differently: gun has an underscore after the prefix, money
    // has none. Changing either spelling would restart that stored count at 1.
    EXPECT_EQ(engine::Prefs::GetInt("tarnholme_self_shop_gun", 0), 3);
    EXPECT_FALSE(engine::Prefs::HasKey("tarnholmeself_shop_money"));
    TJ::self_shop_money();
    EXPECT_EQ(engine::Prefs::GetInt("tarnholmeself_shop_money", 0), 1);
    EXPECT_EQ(n->CallsOf("TJCustomEvent").back().Describe(), "TJCustomEvent(String(\"self_shop\"), HashMap{money=1})");
}

TEST_F(TjTest, TheGamesEventsAndLevelCalls) {
    TJ::App_loading_show();
    TJ::Ad_video_ready("level_up");
    TJ::StartLevel();
    TJ::FinishLevel();
    std::vector<std::string> calls;
    // Leaves out the log calls ("d") and the calls made on the activity, so the list below pins
    // the order of everything else.
    for (const auto& c : n->Calls())
        if (c.method != "d" && !c.onActivity) calls.push_back(c.Describe());
    EXPECT_EQ(calls, (std::vector<std::string>{"TJCustomEvent(String(\"app_loading_show\"))",
                                               "TJCustomEvent(String(\"ad_video_ready\"), HashMap{ad_pos=level_up})",
                                               "startLevel(String(\"0\"))", "finishLevel(String(\"0\"), String(\"\"))"}));
}

TEST_F(TjTest, JsonParametersEscapeQuotesAndBackslashesAndKeepTheOrder) {
    TjManager* tj = TjManager::Instance();
    ASSERT_NE(tj, nullptr);
    const StringPairs tricky{{"b", "say \"hi\""}, {"a", "C:\\path"}, {"k\"ey", "1"}};
    tj->SetCommonParameter(tricky);
    tj->SetTjArtifact(tricky);
    // Pasted between quotes without escaping, this would give {"level_id":"7" ,"x":"y"}, a valid
    // object with two members. That is why the whole object is compared below.
    tj->SetTjLevelId("7\" ,\"x\":\"y");
    for (const char* method : {"setCommonParameter", "setTrackArtifact"}) {
        const std::string text = SentText(method);
        // With exceptions off, bad text comes back as a discarded value and the assertion can
        // print it. The ordered type is needed because plain nlohmann::json sorts its keys and
        // would hide the order.
        auto json = nlohmann::ordered_json::parse(text, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << method << ": " << text;
        ASSERT_EQ(json.size(), 3u);
        EXPECT_EQ(json.begin().key(), "b") << "the dictionary's order";
        EXPECT_EQ(json["b"], "say \"hi\"");
        EXPECT_EQ(json["a"], "C:\\path");
        EXPECT_EQ(json["k\"ey"], "1");
    }
    auto level = engine::ParseJson(SentText("setTjParameter"));
    ASSERT_TRUE(level);
    EXPECT_EQ(*level, (nlohmann::json{{"level_id", "7\" ,\"x\":\"y"}})) << "one member, nothing injected";

    n->ClearCalls();
    tj->SetCommonParameter({});
    EXPECT_EQ(SentText("setCommonParameter"), "{}");
}

TEST_F(TjTest, ActivityProgressTakesOnlyValidJson) {
    TjManager* tj = TjManager::Instance();
    EXPECT_TRUE(tj->SetTjActivityProgress(R"({"z":1,"a":[true,"x"]})"));
    // The progress is embedded as an object, not as a quoted string, and z stays before a.
    EXPECT_EQ(SentText("setTjParameter"), R"({"activities":{"z":1,"a":[true,"x"]}})");
    n->ClearCalls();
    engine::LogCapture log;
    for (const char* bad : {"", "{\"a\":", "1}, \"level_id\": \"x\"", "{'a':1}"}) {
        EXPECT_FALSE(tj->SetTjActivityProgress(bad)) << bad;
    }
    EXPECT_TRUE(n->CallsOf("setTjParameter").empty());
    EXPECT_TRUE(log.Contains("not valid JSON"));
}

TEST_F(TjTest, ExtraDataIsLoggedButNotSentOnAndroid) {
    TjManager::Instance()->SetTjExtraData({{"a", "1"}});
    auto logs = n->CallsOf("d");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().Describe(), "d(String(\"TJ\"), String(\"SetTjExtraData = {\"a\":\"1\"}\"))");
    EXPECT_TRUE(n->CallsOf("setTjExtraData").empty());
}

}  // namespace
