/*
 * Drives the CoreManager facade against a DesktopNative that records each call and supplies the
 * answers. Plain queries return within the call, while the reply to InitGameConfig arrives on a
 * later frame, so those tests advance with Frames before they look at the result. Recorded calls
 * are compared through Describe, which shows the Java method and its typed arguments. The other
 * tests feed launch options, XML and update information as text and expect empty results where it
 * cannot be read.
 */
#include <gtest/gtest.h>

#include "ads/platform/CoreManager.h"
#include "ads/platform/SdkTools.h"
#include "ads/platform/XmlReader.h"
#include "engine/Json.h"
#include "platform/native/DesktopNative.h"
#include "tests/engine/EngineFixture.h"

using native::DesktopNative;
using Zq::CoreManager;
using Zq::LaunchOptions;

namespace {

class CoreFacadeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        n = DesktopNative::Install();
    }
    // Takes the native side out of the runtime, then drops the fixture's own reference, both
    // before the engine is torn down.
    void TearDown() override {
        native::JavaRuntime::Install(nullptr);
        n.reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<DesktopNative> n;
};

TEST_F(CoreFacadeTest, TheConfigurationReplyReachesBothRequestersOnce) {
    CoreManager* core = CoreManager::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->gameObject()->name(), "Zq.CoreManager");
    std::vector<std::string> told;
    core->InitGameConfig(1, [&](bool ok) { told.push_back(ok ? "holder ok" : "holder fail"); });
    core->InitGameConfig(1, [&](bool ok) { told.push_back(ok ? "interstitial ok" : "interstitial fail"); });
    EXPECT_TRUE(told.empty()) << "the reply comes on a later frame";
    // Each request goes to the native side by itself; the second is not merged with the first.
    ASSERT_EQ(n->CallsOf("initGameConfig").size(), 2u);
    EXPECT_EQ(n->CallsOf("initGameConfig")[0].Describe(), "initGameConfig(Integer(1))");
    Frames(3);  // both replies are delivered; the second finds nobody waiting
    // The first reply answers everyone waiting, in the order of registration. The second reply
    // adds nothing, so each requester is told once.
    EXPECT_EQ(told, (std::vector<std::string>{"holder ok", "interstitial ok"}));
    EXPECT_EQ(core->ConfigWaiting(), 0u);
}

TEST_F(CoreFacadeTest, AFailedConfigurationReplyTellsEveryWaitingCallbackFalse) {
    // "1" is the failing reply for this method; "0" would be success.
    ASSERT_TRUE(n->SetAnswer("initGameConfig", "1"));
    CoreManager* core = CoreManager::Instance();
    int fails = 0;
    // This callback is registered without a request of its own and is still told by the reply to
    // the request below.
    core->SetOnNewConfigFectched([&](bool ok) { fails += ok ? 0 : 1; });
    core->InitGameConfig(1, [&](bool ok) { fails += ok ? 0 : 1; });
    Frames(2);
    // One failure from each callback. A callback told true would add nothing, and one told twice
    // would push the count past 2.
    EXPECT_EQ(fails, 2);
}

TEST_F(CoreFacadeTest, WithoutANativeSideConfigurationFailsAtOnceAndNothingWaits) {
    native::JavaRuntime::Install(nullptr);
    CoreManager* core = CoreManager::Instance();
    std::vector<bool> told;
    core->InitGameConfig(1, [&](bool ok) { told.push_back(ok); });
    EXPECT_EQ(told, std::vector<bool>{false}) << "answered inside the call";
    // The waiting list and the reply slot must both be empty. An entry left in either could be
    // called by a later reply, after the caller was already told of the failure.
    EXPECT_EQ(core->ConfigWaiting(), 0u);
    EXPECT_FALSE(core->Replies().GameConfigWaiting());
    // A native failure of the call is the same: no reply can follow.
    n = DesktopNative::Install();
    n->SetFailure("initGameConfig", "RuntimeException: sdk not ready");
    core->InitGameConfig(1, [&](bool ok) { told.push_back(ok); });
    // One answer per request: the second failure does not tell the first callback again.
    EXPECT_EQ(told, (std::vector<bool>{false, false}));
    EXPECT_TRUE(n->PendingReplies().empty());
}

// The fallbacks are not uniform: audit, module and redeem queries say true, the others false,
// empty or -1. A true from those three is therefore no proof that a native side answered.
TEST_F(CoreFacadeTest, WithoutANativeSideTheBaseResultsShow) {
    native::JavaRuntime::Install(nullptr);
    CoreManager* core = CoreManager::Instance();
    EXPECT_TRUE(core->GetAuditSwitch());
    EXPECT_TRUE(core->IsExistModule("pay"));
    EXPECT_TRUE(core->isRedeemEnable());
    EXPECT_EQ(core->GetNetState(), -1);
    EXPECT_FALSE(core->GetIsHarmonyOs());
    EXPECT_FALSE(core->CDKeyIsSupport());
    EXPECT_EQ(core->GetConfigValue("cp"), "");
    EXPECT_TRUE(core->GetLaunchOption().empty());
}

TEST_F(CoreFacadeTest, OperationsSendTheirJavaMethodWithArgumentsInOrder) {
    CoreManager* core = CoreManager::Instance();
    // Drops whatever was recorded up to here, so the list below starts with the first operation of
    // this test.
    n->ClearCalls();
    // GetGameConfigValue and GetConfigValue both end in the Java method getConfigValue.
    EXPECT_EQ(core->GetGameConfigValue("cp"), "60");
    EXPECT_EQ(core->GetGameConfigValue("jg"), "120");
    EXPECT_EQ(core->GetConfigValue("hthd"), "5");
    EXPECT_EQ(core->GetCustomSwitch("vlogo"), "1");
    // Has no Java method of its own: it asks getCustomSwitch with the key "redpacket".
    core->GetRedPacketSwitch();
    core->GetHostUrl("api", "https");
    core->setIsShowLog(true);
    core->Log("CoreManager", "hello");
    // The native answer is text, and "1" reads as true.
    ASSERT_TRUE(n->SetAnswer("getIsHarmonyOs", "1"));
    EXPECT_TRUE(core->GetIsHarmonyOs());
    core->GetPackageName();
    std::vector<std::string> calls;
    for (const auto& c : n->Calls()) calls.push_back(c.Describe());
    // The whole list is compared, so an additional native call or a changed order fails the test
    // as well.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "getConfigValue(String(\"cp\"))", "getConfigValue(String(\"jg\"))",
                         "getConfigValue(String(\"hthd\"))", "getCustomSwitch(String(\"vlogo\"))",
                         "getCustomSwitch(String(\"redpacket\"))", "getHostUrl(String(\"api\"), String(\"https\"))",
                         "setLogFlag(Boolean(true))", "d(String(\"CoreManager\"), String(\"hello\"))",
                         "getIsHarmonyOs()", "getPkgName()"}));
    EXPECT_EQ(core->GetAppKey(), "") << "no key on the desktop";
}

TEST_F(CoreFacadeTest, LaunchOptionsReadJsonObjectsAndSplitPiecesAtTheFirstColon) {
    struct Case {
        const char* text;
        LaunchOptions expected;
    };
    const std::vector<Case> cases{
        {"", {}},
        {"{a:}", {}},  // four characters
        {R"({"from":"push","url":"https://x.example/p?a=1","n":3})",
         {{"from", "push"}, {"url", "https://x.example/p?a=1"}, {"n", "3"}}},
        {"{from:push,url:https://x.example:8443/p}", {{"from", "push"}, {"url", "https://x.example:8443/p"}}},
        {"{\"from\":push,skip,id:7}", {{"from", "push"}, {"id", "7"}}},  // not JSON: quotes removed, no-colon piece skipped
    };
    for (const auto& c : cases) EXPECT_EQ(CoreManager::ParseLaunchOption(c.text), c.expected) << c.text;

    ASSERT_TRUE(n->SetAnswer("getLaunchOption", R"({"token":"T-SECRET-1","page":"shop"})"));
    engine::LogCapture log;
    EXPECT_EQ(CoreManager::Instance()->GetLaunchOption().at("token"), "T-SECRET-1");
    // Log lines leave through the native method "d", so its recorded calls are searched for the
    // token.
    for (const auto& call : n->CallsOf("d"))
        EXPECT_EQ(call.Describe().find("T-SECRET-1"), std::string::npos) << "launch values are never logged";
}

// The oppo channel is spread over two elements, and the first lacks "cp", so a lookup that stopped
// at the first match by name would find nothing. The CDATA section holds a bare "<" that must come
// through as text.
const char* kConfigXml = R"(<?xml version="1.0"?>
<root>
  <!-- one element per channel -->
  <vivo><cp>90</cp><jg>150</jg></vivo>
  <oppo><jg>110</jg></oppo>
  <oppo><cp>75</cp></oppo>
  <storeq note="a &amp; b"><cp><![CDATA[4<5]]></cp></storeq>
</root>)";

TEST_F(CoreFacadeTest, ConfigurationFileValuesComeFromTheDevicesChannel) {
    // The answer is tied to the file name, so a request for another file would not get this text.
    ASSERT_TRUE(n->SetAnswer("getAssetsFileData", "GameConfig.xml", kConfigXml));
    struct Case {
        const char* channel;
        const char* key;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"vivo", "cp", "90"},
        {"vivo", "hthd", ""},
        {"oppo", "cp", "75"},  // the second element of the channel holds it
        {"storeq", "cp", "4<5"},
        {"storez", "cp", ""},
        {"", "cp", ""},
    };
    CoreManager* core = CoreManager::Instance();
    for (const auto& c : cases) {
        // The channel changes between rows on one CoreManager. A channel or value remembered from
        // an earlier row would make a later one fail.
        ASSERT_TRUE(n->SetAnswer("getChannel", c.channel));
        EXPECT_EQ(core->getGameConfigXmlByKey(c.key), c.expected) << c.channel << "/" << c.key;
    }
}

TEST_F(CoreFacadeTest, ThePackagedConfigurationFileIsReadThroughTheNativeSide) {
    ASSERT_TRUE(n->SetAnswer("getChannel", "vivo"));
    // No file text was set in this test, so "90" comes from the file that DesktopNative supplies
    // itself.
    EXPECT_EQ(CoreManager::Instance()->getGameConfigXmlByKey("cp"), "90");
    ASSERT_EQ(n->CallsOf("getAssetsFileData").size(), 1u);
    EXPECT_EQ(n->CallsOf("getAssetsFileData")[0].Describe(), "getAssetsFileData(String(\"GameConfig.xml\"))");
}

TEST_F(CoreFacadeTest, DeclarationsAndMalformedFilesGiveNothingAndALogLine) {
    // The first three texts carry declarations and are refused whole, even where a readable "cp"
    // follows. The rest break the form: an undefined reference, an unclosed root, a wrong end tag,
    // a second root, an attribute without quotes, and text that is no XML.
    const std::vector<std::string> refused{
        R"(<?xml version="1.0"?><!DOCTYPE root [<!ENTITY xxe SYSTEM "file:///etc/passwd">]><root><vivo><cp>&xxe;</cp></vivo></root>)",
        R"(<!DOCTYPE root SYSTEM "http://127.0.0.1/evil.dtd"><root><vivo><cp>1</cp></vivo></root>)",
        R"(<root><vivo><!ENTITY a "b"><cp>1</cp></vivo></root>)",
        R"(<root><vivo><cp>&unknown;</cp></vivo></root>)",
        "<root><vivo><cp>1</cp></vivo>",
        "<root><vivo><cp>1</jg></vivo></root>",
        "<root><vivo><cp>1</cp></vivo></root><extra/>",
        "<root a=1><vivo><cp>1</cp></vivo></root>",
        "not xml at all",
    };
    ASSERT_TRUE(n->SetAnswer("getChannel", "vivo"));
    CoreManager* core = CoreManager::Instance();
    for (const auto& text : refused) {
        SCOPED_TRACE(text);
        std::string error;
        // A refused text yields no document, and the reason goes into the string passed by
        // pointer.
        EXPECT_FALSE(Zq::XmlReader::Parse(text, &error));
        EXPECT_FALSE(error.empty());
        // The same text now takes the path through the facade, where the parse failure turns into
        // an empty value and a log line, not a partial result.
        ASSERT_TRUE(n->SetAnswer("getAssetsFileData", "GameConfig.xml", text));
        // Created anew for each text, so a line logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_EQ(core->getGameConfigXmlByKey("cp"), "");
        EXPECT_TRUE(log.Contains("GameConfig.xml is not readable"));
    }
}

TEST(XmlReader, ReadsElementsAttributesTextAndReferences) {
    // Starts with a UTF-8 byte order mark, which must not count as content. Both quote styles are
    // used, and the two characters in b are written once as a hexadecimal and once as a decimal
    // reference.
    auto doc = Zq::XmlReader::Parse(
        "\xEF\xBB\xBF<?xml version='1.0'?><r k='v &quot;q&quot;' j=\"2\">a&lt;<b>&#x4E2D;&#25991;</b>z<c/></r>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->name, "r");
    EXPECT_EQ(doc->Attribute("k"), "v \"q\"");
    EXPECT_EQ(doc->Attribute("j"), "2");
    // Children are elements only: b and the empty c. The text between them is not counted.
    ASSERT_EQ(doc->Children().size(), 2u);
    EXPECT_EQ(doc->FirstChild("b")->InnerText(), "中文");
    // Text is joined in document order through nested elements: "a<", then the content of b, then
    // "z".
    EXPECT_EQ(doc->InnerText(), "a<中文z");
    EXPECT_FALSE(Zq::XmlReader::Parse("<r a='1' a='2'/>")) << "repeated attribute";
}

TEST_F(CoreFacadeTest, UpdateInformationIsReadTolerantlyAndLoggedWithoutItsQuery) {
    ASSERT_TRUE(n->SetAnswer("getUpdateInfo", R"({"server":"https://u.example/a?sig=S-42","version":"2.0"})"));
    Zq::UpdateInfo info = CoreManager::Instance()->GetUpdateInfo();
    EXPECT_EQ(info.version, "2.0");
    std::string logged;
    for (const auto& c : n->CallsOf("d")) logged += c.Describe();
    // The logged address stops before the question mark, so the signature in the query stays out
    // of the log.
    EXPECT_NE(logged.find("ApkUpdate UpdateInfo info = https://u.example/a"), std::string::npos);
    EXPECT_EQ(logged.find("S-42"), std::string::npos);
    // A blank answer gives a record with empty fields, not an error.
    ASSERT_TRUE(n->SetAnswer("getUpdateInfo", "  "));
    EXPECT_EQ(CoreManager::Instance()->GetUpdateInfo().server, "");
}

TEST_F(CoreFacadeTest, ATwoAndAHalfSecondFrameRunsOneBeat) {
    CoreManager* core = CoreManager::Instance();
    int beats = 0;
    Zq::TimerTask::AddTask(1, [&](std::int32_t) { ++beats; }, "t", -1);
    // The timer counts down from 1: this leaves 0.5, which is not yet a beat.
    core->Tick(0.5f);
    EXPECT_EQ(beats, 0);
    // Takes the timer to -2.0. That is one beat, not three, and the timer starts again at 1.0.
    core->Tick(2.5f);
    EXPECT_EQ(beats, 1);
    EXPECT_FLOAT_EQ(core->timer, 1.0f) << "the remainder is not carried";
    // Leaves about 0.01, which the single frame below uses up.
    core->Tick(0.99f);
    EXPECT_EQ(beats, 1);
    Frames(1);  // the per-frame tick drives it too
    EXPECT_EQ(beats, 2);
    // Thirty frames stay below a full second, so no further beat is due.
    Frames(30);
    EXPECT_EQ(beats, 2);
}

TEST_F(CoreFacadeTest, AFacadePlacedInASceneRunsItsInitAndTakesReplies) {
    // Adding the component does not run init; the implementation appears when Instance() finds the
    // placed object.
    auto* placed = engine::GameObject::Create("Zq.CoreManager")->AddComponent<CoreManager>();
    EXPECT_EQ(placed->Interface(), nullptr);
    ASSERT_EQ(CoreManager::Instance(), placed);
    ASSERT_NE(placed->Interface(), nullptr);
    const Zq::CoreBase* impl = placed->Interface();
    CoreManager::Instance();
    EXPECT_EQ(placed->Interface(), impl) << "init runs once in effect";
    bool told = false;
    // The reply has to reach the placed object, not a second facade created beside it.
    placed->InitGameConfig(1, [&](bool ok) { told = ok; });
    Frames(2);
    EXPECT_TRUE(told);
}

}  // namespace
