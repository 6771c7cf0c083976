/*
 * Runs the Android bridge against the desktop native side, which records each call and can be told
 * to fail, lose its bridge class or lose its activity. Calls go to the bridge class when it was
 * found and to the activity otherwise. A call that cannot be answered returns the caller's default
 * and is logged once instead of throwing. Replies travel the other way: they are queued under an
 * object name and a method name, and reach that object's receiver on a later frame.
 */
#include <gtest/gtest.h>

#include "ads/platform/AndroidBridge.h"
#include "ads/platform/CoreReplies.h"
#include "ads/platform/NativeReply.h"
#include "engine/Application.h"
#include "platform/native/DesktopNative.h"
#include "tests/engine/EngineFixture.h"

using native::DesktopNative;
using Zq::AndroidBridge;
using Zq::CoreReplies;
using Zq::JavaValue;

namespace {

// What the core facade will be: the object "Zq.CoreManager" handing its replies to CoreReplies.
class CoreReceiver : public engine::Component, public native::IReplyReceiver {
public:
    CoreReplies replies;
    // The returned value is Dispatch's own, so the caller learns whatever Dispatch reports about
    // the method.
    bool OnNativeReply(std::string_view method, const std::string& text) override {
        return replies.Dispatch(method, text);
    }
};

class BridgeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        n = DesktopNative::Install();
    }
    void TearDown() override {
        // The installed runtime is global, so it is removed here, before the engine is torn down,
        // and the next test starts without this one's native side.
        native::JavaRuntime::Install(nullptr);
        n.reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<DesktopNative> n;
};

TEST_F(BridgeTest, TypedCallsPassArgumentsInOrderWithTheirJavaTypes) {
    auto& b = AndroidBridge::Instance();
    // Without a type argument the call returns nothing. The large value must travel as a Long,
    // since 1700000000000 does not fit in 32 bits.
    b.CallFun("notifyNotification", {JavaValue::Integer(3), JavaValue::String("body"), JavaValue::Long(1700000000000),
                                     JavaValue::Integer(60), JavaValue::Null()});
    EXPECT_EQ(b.CallFun<std::string>("getConfigValue", {JavaValue::String("jg")}), "120");
    EXPECT_EQ(b.CallFun<std::int32_t>("getNetState", {}), -1);
    EXPECT_TRUE(b.CallActivityFun<bool>("LOGENABLE"));
    EXPECT_EQ(b.BoundClass(), DesktopNative::kBridgeClass);

    ASSERT_EQ(n->Calls().size(), 4u);
    EXPECT_EQ(n->Calls()[0].Describe(),
              "notifyNotification(Integer(3), String(\"body\"), Long(1700000000000), Integer(60), null)");
    // The recorded call shows the route: CallFun went to the bridge class, while CallActivityFun
    // went to the activity although the class was available.
    EXPECT_FALSE(n->Calls()[0].onActivity);
    EXPECT_TRUE(n->Calls()[3].onActivity);
}

TEST_F(BridgeTest, WithoutTheBridgeClassCallsGoToTheActivityUnderTheSameNames) {
    n->SetBridgeClassAvailable(false);
    native::JavaRuntime::Install(n);  // bind again
    engine::LogCapture log;
    EXPECT_EQ(AndroidBridge::Instance().CallFun<std::string>("getConfigValue", {JavaValue::String("cp")}), "60");
    EXPECT_TRUE(log.Contains("can't find 'com.orvane.game.AndroidBridge'"));
    EXPECT_TRUE(AndroidBridge::Instance().BoundClass().empty());
    ASSERT_EQ(n->Calls().size(), 1u);
    EXPECT_TRUE(n->Calls()[0].onActivity);
    EXPECT_EQ(n->Calls()[0].method, "getConfigValue");
}

struct FailureCase {
    const char* name;
    const char* method;
    // True makes the native side throw for a method it knows; false relies on the method not
    // existing.
    bool setFailure;
};

TEST_F(BridgeTest, ANativeFailureAnswersTheDefaultAndIsLoggedOncePerMethod) {
    const std::vector<FailureCase> cases{
        {"unknown method", "noSuchMethod", false},
        {"exception inside the SDK", "getAuditSwitch", true},
    };
    for (const auto& c : cases) {
        if (c.setFailure) n->SetFailure(c.method, "RuntimeException: sdk down");
        engine::LogCapture log;
        bool answer = false;
        // The default passed is true because a plain bool falls back to false: only a default that
        // really came through gives true here.
        EXPECT_NO_THROW(answer = AndroidBridge::Instance().CallFun<bool>(c.method, {}, true)) << c.name;
        EXPECT_TRUE(answer) << c.name << ": the operation's base default";
        AndroidBridge::Instance().CallFun<bool>(c.method, {}, true);
        // Two failing calls but one log line. The limit is per method, so each case needs a method
        // name of its own.
        EXPECT_EQ(log.Count(std::string("native call \"") + c.method + "\" failed"), 1u) << c.name;
    }
    engine::LogCapture log;
    // The method exists and answers an integer, so asking for a string fails as well and gives the
    // caller's default.
    EXPECT_EQ(AndroidBridge::Instance().CallFun<std::string>("getNetState", {}, "fallback"), "fallback")
        << "wrong result kind";
    EXPECT_EQ(log.Count("native call \"getNetState\" failed"), 1u);
}

TEST_F(BridgeTest, NoNativeSideOrNoActivityMeansBaseDefaultsLoggedOnce) {
    {
        native::JavaRuntime::Install(nullptr);
        engine::LogCapture log;
        EXPECT_EQ(AndroidBridge::Instance().CallFun<std::int32_t>("getNetState", {}, -1), -1);
        EXPECT_TRUE(AndroidBridge::Instance().CallFun<bool>("getAuditSwitch", {}, true));
        // No default is passed, so the bool falls back to false. Together the three calls, on
        // three different methods, leave one log line: this message is not counted per method.
        EXPECT_FALSE(AndroidBridge::Instance().CallActivityFun<bool>("LOGENABLE"));
        EXPECT_EQ(log.Count("no native side"), 1u);
    }
    {
        n->SetActivityAvailable(false);
        // Installing again gives a fresh binding, so the missing activity is reported even though
        // the block above has already logged its own message.
        native::JavaRuntime::Install(n);
        engine::LogCapture log;
        EXPECT_EQ(AndroidBridge::Instance().CallFun<std::string>("getConfigValue", {JavaValue::String("cp")}), "");
        AndroidBridge::Instance().CallFun("openAd", {JavaValue::String("banner")});
        EXPECT_EQ(log.Count("AndroidManger curActivity is null !"), 1u);
        EXPECT_EQ(log.Lines().size(), 1u) << "no error on every call";
        // The bridge stops before the native side, so nothing is recorded, not even for openAd,
        // which expects no answer.
        EXPECT_TRUE(n->Calls().empty());
    }
}

TEST_F(BridgeTest, DicToMapKeepsTheEnumerationOrderAndGivesNothingForAnAbsentDictionary) {
    // The keys are deliberately out of alphabetical order: a sorted map would print a=2 first.
    Zq::StringPairs attrs{{"z", "1"}, {"a", "2"}};
    auto map = AndroidBridge::DicToMap(&attrs);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Describe(), "HashMap{z=1, a=2}");
    // The cast gives the null pointer a type. An absent dictionary yields no map at all rather
    // than an empty one, and MapArg then passes it on as a Java null.
    EXPECT_FALSE(AndroidBridge::DicToMap(static_cast<const Zq::StringPairs*>(nullptr)));
    EXPECT_EQ(AndroidBridge::MapArg(std::nullopt).type, native::JavaType::Null);
    native::JavaRuntime::Install(nullptr);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(AndroidBridge::DicToMap(&attrs)) << "not on Android";
    engine::Application::ResetForTests();
}

// There is a single callback slot, and the second Set replaces the first before any reply arrives.
// The first reply takes the second callback and empties the slot, so the other reply has nobody to
// tell.
TEST_F(BridgeTest, RepliesLayerConfigSlotHoldsTheLaterCallbackAndAnswersOnALaterFrame) {
    auto* core = engine::GameObject::Create("Zq.CoreManager")->AddComponent<CoreReceiver>();
    std::vector<std::string> told;
    core->replies.SetGameConfigCallback([&](bool ok) { told.push_back(ok ? "first ok" : "first fail"); });
    AndroidBridge::Instance().CallFun("initGameConfig", {JavaValue::Integer(1)});
    core->replies.SetGameConfigCallback([&](bool ok) { told.push_back(ok ? "second ok" : "second fail"); });
    AndroidBridge::Instance().CallFun("initGameConfig", {JavaValue::Integer(1)});
    EXPECT_TRUE(told.empty()) << "not at once";
    Frames(1);
    EXPECT_EQ(told, (std::vector<std::string>{"second ok"}));
    Frames(2);
    EXPECT_EQ(told.size(), 1u) << "the second reply found the slot empty";
}

TEST_F(BridgeTest, ReplyLoggingNeverPrintsCodesOrAccountData) {
    auto* core = engine::GameObject::Create("Zq.CoreManager")->AddComponent<CoreReceiver>();
    // Callbacks are set for two of the three replies so that they have someone to go to; the third
    // arrives with none, and its text must stay out of the log too.
    core->replies.SetCDKeyCallback([](Zq::CDKeyState, const std::string&, const std::string&) {});
    core->replies.Enqueue(CoreReplies::Queue::ReportUserData, "login", [](bool, const std::string&) {});
    engine::LogCapture log;
    n->QueueReply("Zq.CoreManager", "CDKeyCallBack", "GIFT-CODE-9F3A#1#token-abc");
    n->QueueReply("Zq.CoreManager", "ReportUserDataCallBack", "login#true#{\"openid\":\"user-42\"}");
    n->QueueReply("Zq.CoreManager", "AuthCertifyCallBack", "0#ID-310101199001011234#1");
    Frames(2);
    std::string logged;
    // Text can leave through the native log method or through the engine's log, so both are joined
    // before the search.
    for (const auto& c : n->CallsOf("d")) logged += c.Describe() + "\n";
    for (const auto& l : log.Lines()) logged += l.text + "\n";
    // Proves that the replies were logged at all; without it an empty log would pass the checks
    // below.
    EXPECT_NE(logged.find("CoreManager CDKey param = "), std::string::npos);
    for (const char* secret : {"GIFT-CODE-9F3A", "token-abc", "user-42", "310101199001011234"})
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
}

}  // namespace
