#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/Json.h"
#include "platform/native/DesktopNative.h"
#include "platform/toast/Toast.h"
#include "tests/engine/EngineFixture.h"

using native::DesktopNative;
using native::JavaResult;
using native::JavaValue;

namespace {

// Takes the replies sent to its object.
class Receiver : public engine::Component, public native::IReplyReceiver {
public:
    std::vector<std::pair<std::string, std::string>> got;
    std::vector<int> frames;
    bool OnNativeReply(std::string_view method, const std::string& text) override {
        got.emplace_back(std::string(method), text);
        frames.push_back(engine::Time::frameCount());
        return true;
    }
};

class DesktopNativeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("ironvale_native_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetDataPath(dir.string());
        n = std::make_unique<DesktopNative>();
    }
    void TearDown() override {
        n.reset();
        engine::Application::ResetForTests();
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    JavaValue Static(const char* method, native::JavaArgs args = {}, JavaResult r = JavaResult::Void) {
        return n->CallStatic(DesktopNative::kBridgeClass, method, args, r);
    }
    std::filesystem::path dir;
    std::unique_ptr<DesktopNative> n;
};

TEST_F(DesktopNativeTest, RecordsEveryCallWithItsArgumentsInOrderAndTheirJavaTypes) {
    Static("notifyNotification", {JavaValue::Integer(7), JavaValue::String("hi"), JavaValue::Long(7),
                                  JavaValue::Integer(0), JavaValue::Null()});
    n->CallActivity("LOGENABLE", {}, JavaResult::Boolean);
    Static("TJCustomEvent", {JavaValue::String("e"), JavaValue::Map({{"b", "2"}, {"a", "1"}})});

    ASSERT_EQ(n->Calls().size(), 3u);
    const auto& first = n->Calls()[0];
    EXPECT_FALSE(first.onActivity);
    std::vector<std::string> types;
    for (const auto& a : first.args) types.push_back(a.TypeName());
    EXPECT_EQ(types, (std::vector<std::string>{"Integer", "String", "Long", "Integer", "null"}));
    EXPECT_NE(first.args[0], first.args[2]) << "Integer 7 and Long 7 are different boxes";
    EXPECT_TRUE(n->Calls()[1].onActivity);
    EXPECT_EQ(n->Calls()[2].Describe(), "TJCustomEvent(String(\"e\"), HashMap{b=2, a=1})");
    EXPECT_EQ(n->CallsOf("LOGENABLE").size(), 1u);
}

struct AnswerCase {
    const char* method;
    std::vector<std::string> args;
    JavaResult result;
    JavaValue expected;
};

TEST_F(DesktopNativeTest, AnswersTheValuesTheGameReliesOnAndTheBaseDefaultsElsewhere) {
    const std::vector<AnswerCase> cases{
        {"getConfigValue", {"cp"}, JavaResult::String, JavaValue::String("60")},
        {"getConfigValue", {"jg"}, JavaResult::String, JavaValue::String("120")},
        {"getConfigValue", {"hthd"}, JavaResult::String, JavaValue::String("5")},
        {"getConfigValue", {"other"}, JavaResult::String, JavaValue::String("")},
        {"getCustomSwitch", {"vlogo"}, JavaResult::String, JavaValue::String("1")},
        {"isSupportExit", {}, JavaResult::Boolean, JavaValue::Boolean(false)},
        {"getAuditSwitch", {}, JavaResult::Boolean, JavaValue::Boolean(true)},
        {"isExistModule", {"x"}, JavaResult::Boolean, JavaValue::Boolean(true)},
        {"getNetState", {}, JavaResult::Int, JavaValue::Integer(-1)},
        {"getAppName", {}, JavaResult::String, JavaValue::String("")},
        {"LOGENABLE", {}, JavaResult::Boolean, JavaValue::Boolean(true)},
        {"ISDEBGMENU", {}, JavaResult::Boolean, JavaValue::Boolean(false)},
        {"IsPingCe", {}, JavaResult::Boolean, JavaValue::Boolean(false)},
        {"GetEmailVivo", {}, JavaResult::Boolean, JavaValue::Boolean(false)},
        {"GetEmailOppo", {}, JavaResult::Boolean, JavaValue::Boolean(false)},
        {"GETDRIVINGAD", {}, JavaResult::Boolean, JavaValue::Boolean(false)},
        {"DebugVersions", {}, JavaResult::String, JavaValue::String("1.1.1.1.1.1")},
    };
    for (const auto& c : cases) {
        native::JavaArgs args;
        for (const auto& a : c.args) args.push_back(JavaValue::String(a));
        EXPECT_EQ(n->CallActivity(c.method, args, c.result), c.expected) << c.method;
    }
}

TEST_F(DesktopNativeTest, AnswersCanBeSetButDeviceIdentifiersStayEmpty) {
    EXPECT_TRUE(n->SetAnswer("getConfigValue", "cp", "30"));
    EXPECT_EQ(Static("getConfigValue", {JavaValue::String("cp")}, JavaResult::String).text, "30");
    EXPECT_EQ(Static("getConfigValue", {JavaValue::String("jg")}, JavaResult::String).text, "120");
    EXPECT_TRUE(n->SetAnswer("getCustomSwitch", "vlogo", ""));
    EXPECT_EQ(Static("getCustomSwitch", {JavaValue::String("vlogo")}, JavaResult::String).text, "1");
    EXPECT_TRUE(n->SetAnswer("isSupportExit", "true"));
    EXPECT_TRUE(Static("isSupportExit", {}, JavaResult::Boolean).flag);
    EXPECT_FALSE(n->SetAnswer("getNetState", "wifi")) << "not a whole number";
    EXPECT_FALSE(n->SetAnswer("noSuchMethod", "1"));
    for (const char* id : {"getUuid", "getImsi", "getImei", "getOaid", "getAndroidId", "getAppKey"}) {
        EXPECT_FALSE(n->SetAnswer(id, "123456")) << id;
        EXPECT_EQ(Static(id, {}, JavaResult::String).text, "") << id;
    }
}

TEST_F(DesktopNativeTest, UnknownMethodsWrongResultKindsAndSetFailuresRaise) {
    EXPECT_THROW(Static("noSuchMethod"), native::JavaException);
    EXPECT_THROW(Static("getNetState", {}, JavaResult::String), native::JavaException);
    EXPECT_NO_THROW(Static("getNetState")) << "a void call may drop the result";
    n->SetFailure("getAppName", "RuntimeException: boom");
    EXPECT_THROW(Static("getAppName", {}, JavaResult::String), native::JavaException);
    n->ClearFailure("getAppName");
    EXPECT_NO_THROW(Static("getAppName", {}, JavaResult::String));
    n->SetBridgeClassAvailable(false);
    EXPECT_FALSE(n->FindClass(DesktopNative::kBridgeClass));
    n->SetActivityAvailable(false);
    EXPECT_THROW(n->CallActivity("LOGENABLE", {}, JavaResult::Boolean), native::JavaException);
}

TEST_F(DesktopNativeTest, TheConfigurationReplyArrivesOnALaterFrameNotAtOnce) {
    auto* go = engine::GameObject::Create("Zq.CoreManager");
    auto* r = go->AddComponent<Receiver>();
    Frames(1);
    const int callFrame = engine::Time::frameCount();
    Static("initGameConfig", {JavaValue::Integer(1)});
    EXPECT_TRUE(r->got.empty());
    ASSERT_EQ(n->PendingReplies().size(), 1u);
    Frames(1);
    ASSERT_EQ(r->got.size(), 1u);
    EXPECT_EQ(r->got[0], (std::pair<std::string, std::string>{"GetGameConfigCallBack", "0"}));
    EXPECT_GT(r->frames[0], callFrame);
    Frames(3);
    EXPECT_EQ(r->got.size(), 1u) << "delivered once";
}

TEST_F(DesktopNativeTest, ARepliesQueuedInsideAFrameWaitsForTheNextOneAndKeepsItsOrder) {
    auto* go = engine::GameObject::Create("Obj");
    auto* r = go->AddComponent<Receiver>();
    struct Queuer : engine::Component {
        DesktopNative* n = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            n->QueueReply("Obj", "A", "1");
            n->QueueReply("Obj", "B", "2");
        }
    };
    go->AddComponent<Queuer>()->n = n.get();
    Frames(1);
    EXPECT_TRUE(r->got.empty()) << "queued during this frame's update";
    Frames(1);
    ASSERT_EQ(r->got.size(), 2u);
    EXPECT_EQ(r->got[0].first, "A");
    EXPECT_EQ(r->got[1].first, "B");
}

TEST_F(DesktopNativeTest, AReplyForAMissingObjectIsDroppedWithAWarningWithoutItsText) {
    engine::LogCapture log;
    n->QueueReply("Nobody", "DataCallBack", "secret-token");
    Frames(2);
    EXPECT_TRUE(log.Contains("Nobody.DataCallBack"));
    EXPECT_FALSE(log.Contains("secret-token"));
}

TEST_F(DesktopNativeTest, ToastsExitAndCustomEventsHaveTheirEffects) {
    Static("showToast", {JavaValue::String("绿票不足")});
    EXPECT_EQ(n->Toasts(), (std::vector<std::string>{"绿票不足"}));
    EXPECT_EQ(platform::Toast::Current(), "绿票不足");  // and it is on screen

    Static("TJCustomEvent", {JavaValue::String("self_shop"), JavaValue::Map({{"gun", "3"}})});
    Static("TJCustomEvent", {JavaValue::String("app_home_show")});
    std::ifstream in(DesktopNative::AnalyticsPath());
    std::string line1, line2;
    ASSERT_TRUE(std::getline(in, line1));
    ASSERT_TRUE(std::getline(in, line2));
    auto j = engine::ParseJson(line1);
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["source"], "platform");
    EXPECT_EQ((*j)["type"], "custom");
    EXPECT_EQ((*j)["name"], "self_shop");
    EXPECT_EQ((*j)["attrs"]["gun"], "3");
    EXPECT_TRUE((*j)["time"].is_number());
    EXPECT_TRUE((*engine::ParseJson(line2))["attrs"].empty());

    EXPECT_FALSE(engine::Application::IsQuitRequested());
    Static("applicationExit");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(DesktopNativeTest, DriverCommandsListSetAndReply) {
    Static("getConfigValue", {JavaValue::String("cp")}, JavaResult::String);
    Static("d", {JavaValue::String("TJ"), JavaValue::String("x")});
    EXPECT_EQ(n->RunCommand({"calls", "d"}), "d(String(\"TJ\"), String(\"x\"))\n");
    EXPECT_EQ(n->RunCommand({"set", "getConfigValue", "cp", "90"}), "ok");
    EXPECT_EQ(Static("getConfigValue", {JavaValue::String("cp")}, JavaResult::String).text, "90");
    EXPECT_EQ(n->RunCommand({"set", "getImei", "1"}), "cannot set getImei");
    EXPECT_EQ(n->RunCommand({"reply", "Zq.CoreManager", "DataCallBack", "a", "b"}), "queued");
    ASSERT_EQ(n->PendingReplies().size(), 1u);
    EXPECT_EQ(n->PendingReplies()[0].text, "a b");
}

TEST_F(DesktopNativeTest, AnEngineResetClearsWaitingRepliesAndRecords) {
    Static("initGameConfig", {JavaValue::Integer(1)});
    Static("showToast", {JavaValue::String("t")});
    engine::Engine::Reset();
    EXPECT_TRUE(n->PendingReplies().empty());
    EXPECT_TRUE(n->Calls().empty());
    EXPECT_TRUE(n->Toasts().empty());
}

}  // namespace
