// The core facade's pages, channel dialogs, notifications, permissions, screen, account, game
// system, gift codes and surveys: each operation's native call with its arguments' Java types,
// the callbacks that wait for answers, and what the desktop stand-in answers and logs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/platform/CoreManager.h"
#include "ads/platform/PayManager.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Screen.h"
#include "engine/ui/UI.h"
#include "platform/native/DesktopNative.h"
#include "platform/toast/Toast.h"
#include "tests/engine/EngineFixture.h"

using native::DesktopNative;
using Zq::CoreManager;
using Zq::StringPairs;

namespace {

class CoreServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        n = DesktopNative::Install();
        core = CoreManager::Instance();
        n->ClearCalls();
    }
    void TearDown() override {
        native::JavaRuntime::Install(nullptr);
        n.reset();
        EngineTest::TearDown();
        engine::Screen::Reset();
    }
    // The calls made since the last look, without the native log lines.
    std::vector<std::string> Taken() {
        std::vector<std::string> out;
        for (const auto& c : n->Calls())
            if (c.method != "d") out.push_back(c.Describe());
        n->ClearCalls();
        return out;
    }
    std::shared_ptr<DesktopNative> n;
    CoreManager* core = nullptr;
};

struct Row {
    const char* what;
    std::function<void(CoreManager&)> call;
    std::vector<std::string> sent;
};

TEST_F(CoreServicesTest, EveryOperationMakesItsNativeCallWithTypedArguments) {
    const StringPairs items{{"sword", "2"}, {"gem", "5"}};
    const StringPairs info{{"k", "v"}};
    auto none = [](bool, const std::string&) {};
    const std::vector<Row> rows{
        {"activity page", [](CoreManager& c) { c.OpenActivityPage(); }, {"openActivityPage()"}},
        {"activity notice", [](CoreManager& c) { c.OpenActivityNotice(); }, {"openActivityNotice()"}},
        {"agreement", [](CoreManager& c) { c.OpenUserAgreement(); }, {"openUserAgreement()"}},
        {"agreement web", [](CoreManager& c) { c.OpenUserAgreementByWeb(); }, {"openUserAgreementByWeb()"}},
        {"agreement no company", [](CoreManager& c) { c.OpenUserAgreementNoCompany(); },
         {"openUserAgreementNoCompany()"}},
        {"privacy", [](CoreManager& c) { c.OpenPrivacyPolicy(); }, {"openPrivacyPolicy()"}},
        {"feedback", [](CoreManager& c) { c.OpenFeedback(); }, {"openFeedback()"}},
        {"feedback no title", [](CoreManager& c) { c.OpenFeedback("u1", ""); }, {"openFeedback(String(\"u1\"))"}},
        {"feedback title", [](CoreManager& c) { c.OpenFeedback("u1", "t"); },
         {"openFeedback(String(\"u1\"), String(\"t\"))"}},
        {"client center", [](CoreManager& c) { c.OpenClientCenter("help", "u1"); },
         {"openClientCenter(String(\"help\"), String(\"u1\"), Boolean(true))"}},
        {"market plus", [](CoreManager& c) { c.OpenMarketPlus("m://a", "p"); },
         {"openMarketPlus(String(\"m://a\"), String(\"p\"))"}},
        {"url", [](CoreManager& c) { c.OpenUrl("https://a.example/x"); }, {"openUrl(String(\"https://a.example/x\"))"}},
        {"inner url", [](CoreManager& c) { c.OpenInnerUrl("https://a.example"); },
         {"openInnerUrl(String(\"https://a.example\"))"}},
        {"dialog web", [](CoreManager& c) { c.OpenDialogWeb("https://a.example", "T"); },
         {"openDialogWeb(String(\"https://a.example\"), String(\"T\"))"}},
        {"activity web", [](CoreManager& c) { c.OpenActivityWeb("https://a.example", "T"); },
         {"openActivityWeb(String(\"https://a.example\"), String(\"T\"))"}},
        {"webgl", [](CoreManager& c) { c.OpenWebGLGame("https://g.example"); },
         {"OpenWebGLGame(String(\"https://g.example\"))"}},
        {"launch list", [](CoreManager& c) { c.PullLaunchAppList("https://l.example"); },
         {"pullLaunchAppList(String(\"https://l.example\"))"}},
        {"db", [](CoreManager& c) { c.OpenDB(); }, {"openDB()"}},
        {"deep link", [](CoreManager& c) { EXPECT_FALSE(c.openDeepLink("app://x")); },
         {"openDeepLink(String(\"app://x\"))"}},
        {"fastmark, comment", [](CoreManager& c) { EXPECT_FALSE(c.Fastmark()); c.JumpComment(); }, {}},
        {"notify", [&](CoreManager& c) { c.NotifyNotification(7, "hi", 1700000000000LL, 60, &info); },
         {"notifyNotification(Integer(7), String(\"hi\"), Long(1700000000000), Integer(60), HashMap{k=v})"}},
        {"notify no info", [](CoreManager& c) { c.NotifyNotification(7, "hi", 5, 0); },
         {"notifyNotification(Integer(7), String(\"hi\"), Long(5), Integer(0), null)"}},
        {"cancel notification", [](CoreManager& c) { c.CancleNotification(7); c.CancleNotificationAll(); },
         {"cancleNotification(Integer(7))"}},
        {"notification settings", [](CoreManager& c) { EXPECT_FALSE(c.OpenNotificationSettings()); },
         {"openNotificationSettings()"}},
        {"two permissions", [](CoreManager& c) { c.RequestPermission({"CAMERA", "STORAGE"}, {}); },
         {"requestPermissions(String(\"CAMERA#STORAGE\"))"}},
        {"one permission", [](CoreManager& c) { c.RequestPermission({"CAMERA"}, {}); },
         {"requestPermissions(String(\"CAMERA\"))"}},
        {"granted", [](CoreManager& c) { EXPECT_FALSE(c.GrantedPermission("CAMERA")); },
         {"grantedPermission(String(\"CAMERA\"))"}},
        {"real name", [](CoreManager& c) { c.OpenRealNameAuth(); }, {"openAuth()"}},
        {"auth state", [](CoreManager& c) { EXPECT_EQ(c.GetAuthSwith(), 0); }, {"authState()"}},
        {"force close", [](CoreManager& c) { c.SetAuthForceClose(true); }, {"setAuthForceClose(Boolean(true))"}},
        {"certify", [](CoreManager& c) { c.AuthCertify("Li", "110", {}); },
         {"certification(String(\"Li\"), String(\"110\"))"}},
        {"id card", [](CoreManager& c) { EXPECT_FALSE(c.IdentityCardVerification("110")); },
         {"identityCardVerification(String(\"110\"))"}},
        {"holidays", [](CoreManager& c) { c.GameHolidays(); c.CloseAutoAlertUserAuth(); c.RealNameAuthStart(); },
         {"gameHolidays()"}},
        {"cut-out", [](CoreManager& c) { EXPECT_TRUE(c.SpecialScreenCheck()) << "the base answer"; },
         {"checkHasCutout()"}},
        {"debug dialog", [](CoreManager& c) { c.ShowPelkDebugDialog(); }, {"showPelkDebugDialog()"}},
        {"report user data", [&](CoreManager& c) { c.ReportUserData("anyone", "{}", none); },
         {"reportUserData(String(\"{}\"))"}},
        {"get report", [&](CoreManager& c) { c.GetReportUserData("anyone", none); }, {"getReportUserData()"}},
        {"login map", [&](CoreManager& c) { c.gameSystemLogin("o1", "wn", "wh", 3, 4, 5, 6, items, none); },
         {"gameSystemLogin(String(\"\"), String(\"\"), String(\"\"), Integer(4), Integer(5), Integer(6), Integer(3), "
          "HashMap{sword=2, gem=5}, String(\"o1\"), String(\"wn\"), String(\"wh\"))"}},
        {"login text", [&](CoreManager& c) { c.gameSystemLogin("o1", "wn", "wh", 3, 4, 5, 6, "i", true, none); },
         {"gameSystemLogin(String(\"\"), String(\"\"), String(\"\"), Integer(4), Integer(5), Integer(6), Integer(3), "
          "String(\"i\"), String(\"o1\"), String(\"wn\"), String(\"wh\"))"}},
        {"exchange", [&](CoreManager& c) { c.gameSystemExchangeData("n", 1, 2, 3, "i", "o", "w", "h", none); }, {}},
        {"query", [&](CoreManager& c) { c.gameSystemQuery("L", none); },
         {"gameSystemQuery(String(\"L\"), String(\"\"), String(\"\"), String(\"\"), Integer(0), Integer(0), "
          "Integer(0), Integer(0), String(\"\"), String(\"\"), String(\"\"), String(\"\"))"}},
        {"query text", [&](CoreManager& c) { c.gameSystemQuery("L", 2, "i", none); },
         {"gameSystemQuery(String(\"L\"), String(\"\"), String(\"\"), String(\"\"), Integer(0), Integer(0), "
          "Integer(0), Integer(2), String(\"i\"), String(\"\"), String(\"\"), String(\"\"))"}},
        {"query map", [&](CoreManager& c) { c.gameSystemQuery("L", items, none); },
         {"gameSystemQuery(String(\"L\"), String(\"\"), String(\"\"), String(\"\"), Integer(0), Integer(0), "
          "Integer(0), Integer(0), HashMap{sword=2, gem=5}, String(\"\"), String(\"\"), String(\"\"))"}},
        {"report map", [&](CoreManager& c) { c.gameSystemReport("L", 1, 2, 3, items, "g", "t", none); },
         {"gameSystemReport(String(\"L\"), Integer(1), Integer(2), Integer(3), HashMap{sword=2, gem=5}, String(\"g\"), "
          "String(\"t\"))"}},
        {"report text", [&](CoreManager& c) { c.gameSystemReport("L", 1, 2, 3, "i", none); },
         {"gameSystemReport(String(\"L\"), Integer(1), Integer(2), Integer(3), String(\"i\"), String(\"\"), "
          "String(\"\"))"}},
        {"bind", [&](CoreManager& c) { c.gameSystemBind("L", "A", "V", "H", "N", 2, none); },
         {"gameSystemBind(String(\"L\"), String(\"A\"), String(\"V\"), String(\"H\"), String(\"N\"), Integer(2))"}},
        {"no Android call",
         [&](CoreManager& c) {
             c.gameSystemInviteShare("L", none); c.gameSystemInviteAward("L", "p", none); c.gameSystemGiftPanel("L", none);
             c.gameSystemGiftShare("L", none); c.gameSystemGiftEnter("L", none);
             c.gameSystemGiftAward("L", 1, "g", "s", none); c.gameSystemUpdateWxInfo("L", "n", "h", none);
             c.gameSystemGetRankConfig("L", none); c.gameSystemUpdateRankScore("L", "r", 9, none);
             c.gameSystemGetRankList("L", "r", 1, none); c.gameSystemLockLogin("L", none);
             c.GetServerTime({}); c.SetServeTimeUrl("https://t.example");
         },
         {}},
        {"server time", [&](CoreManager& c) { c.gameSystemGetServerTime(none); }, {"gameSystemServerTime()"}},
        {"aes", [&](CoreManager& c) { c.gameSystemFlushAesKey(none); }, {"gameSystemFlushAesKey()"}},
        {"mail", [&](CoreManager& c) { c.GetMailConfig("u", none); }, {"getMailConfig(String(\"u\"))"}},
        {"black", [&](CoreManager& c) { c.GetBlackConfig("u", none); }, {"getBlackConfig(String(\"u\"))"}},
        {"notices", [&](CoreManager& c) { c.GetLoginNoticeConfig(none); c.GetGameNoticeConfig(none); },
         {"getLoginNoticeConfig()", "getGameNoticeConfig()"}},
        {"login id", [](CoreManager& c) { c.SetLoginId("L"); }, {"setAccountId(String(\"L\"))"}},
        {"account level", [&](CoreManager& c) { c.GetAccountLevel(none); }, {"getAccountLevel()"}},
        {"account info", [](CoreManager& c) { c.GetAccountInfo({}); }, {"getAccountInfo()"}},
        {"close account", [](CoreManager& c) { c.CloseAccount(); }, {"closeAccount()"}},
        {"rank", [](CoreManager& c) { c.OpenRank(); c.SumbitRankData("u", 1, 2, 3, 4); },
         {"openRank()", "sumbitRankData(String(\"u\"), Integer(1), Integer(2), Integer(3), Integer(4))"}},
        {"cd key", [](CoreManager& c) { c.UseCDKey("K", {}); c.GetCDKeyInfo("K", {}); },
         {"useCDKey(String(\"K\"))", "getDhmInfo(String(\"K\"))"}},
        {"questions",
         [&](CoreManager& c) {
             c.openQuestionH5("w", none); c.getQuestionWinConfig(none); c.getVerForNet(none);
             EXPECT_EQ(c.getQuestionResState(), 0);
         },
         {"openQuestionH5(String(\"w\"))", "getQuestionWinConfig()", "getVerForNet()", "getQuestionResState()"}},
        {"surveys",
         [&](CoreManager& c) {
             c.openSurveyH5("w", none); c.getSurveyWinConfig(none); c.getSurveyVerForNet(none);
             EXPECT_EQ(c.getSurveyResState(), 0);
             c.OpenQuestionnaire("https://q.example", {});
         },
         {"openSurveyH5(String(\"w\"))", "getSurveyWinConfig()", "getSurveyVerForNet()", "getSurveyResState()",
          "openQuestionnaire(String(\"https://q.example\"))"}},
    };
    for (const auto& row : rows) {
        row.call(*core);
        EXPECT_EQ(Taken(), row.sent) << row.what;
    }
}

TEST_F(CoreServicesTest, ChannelDialogsGoThroughThePaymentFacade) {
    Zq::PayManager* pay = Zq::PayManager::Instance();
    EXPECT_FALSE(pay->IsSupportExit()) << "the desktop has no channel exit dialog";
    ASSERT_TRUE(n->SetAnswer("isSupportExit", "true"));
    pay->ShowExitPanel();
    pay->OpenMoreGame();
    pay->OpenMarket("com.example.game");
    pay->OpenAppraise();
    EXPECT_EQ(Taken(), (std::vector<std::string>{"isSupportExit()", "isSupportExit()", "openExitGame()",
                                                 "openMoreGame()", "openMarket(String(\"com.example.game\"))",
                                                 "openAppraise()"}));
}

TEST_F(CoreServicesTest, WithoutTheNativeSdkTheChannelHasItsExitDialogThatDoesNothing) {
    native::JavaRuntime::Install(nullptr);
    Zq::PayManager* pay = Zq::PayManager::Instance();
    EXPECT_TRUE(pay->IsSupportExit());
    engine::GameObject* canvas = engine::GameObject::Create("C");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("ExitPanel");
    panel->transform()->SetParent(canvas->transform(), false);
    panel->SetActive(false);
    pay->ShowExitPanel();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(CoreServicesTest, WithoutAChannelDialogEveryExitPanelUnderACanvasIsActivated) {
    auto makeCanvas = [](const char* name) {
        engine::GameObject* c = engine::GameObject::Create(name);
        c->AddComponent<engine::RectTransform>();
        c->AddComponent<engine::Canvas>();
        return c;
    };
    engine::GameObject* a = makeCanvas("A");
    engine::GameObject* b = makeCanvas("B");
    b->SetActive(false);
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->transform()->SetParent(a->transform(), false);
    engine::GameObject* first = engine::GameObject::Create("ExitPanel");
    first->transform()->SetParent(box->transform(), false);
    first->SetActive(false);
    engine::GameObject* second = engine::GameObject::Create("ExitPanel");
    second->transform()->SetParent(b->transform(), false);
    second->SetActive(false);
    engine::GameObject* loose = engine::GameObject::Create("ExitPanel");
    loose->SetActive(false);
    Zq::PayManager::Instance()->ShowExitPanel();
    EXPECT_TRUE(first->activeSelf()) << "found depth-first, inactive as it was";
    EXPECT_TRUE(second->activeSelf()) << "under an inactive canvas too";
    EXPECT_FALSE(loose->activeSelf()) << "not under a canvas";
}

TEST_F(CoreServicesTest, SetGameSystemUrlComparesVersionsAsText) {
    struct Case {
        const char* url;
        const char* version;
        const char* sent;
    };
    const std::vector<Case> cases{
        {"https://gs.example", "3", "setGameSystemUrl(String(\"https://gs.example/\"), String(\"3\"))"},
        {"https://gs.example/", "2", "setGameSystemUrl(String(\"https://gs.example/\"))"},
        {"https://gs.example", "10", "setGameSystemUrl(String(\"https://gs.example/\"))"},
        {"https://gs.example", "2.1", "setGameSystemUrl(String(\"https://gs.example/\"), String(\"2.1\"))"},
    };
    for (const auto& c : cases) {
        core->setGameSystemUrl(c.url, c.version);
        EXPECT_EQ(Taken(), std::vector<std::string>{c.sent}) << c.version;
    }
}

TEST_F(CoreServicesTest, LoginsAndQueriesShareOneQueueInOrder) {
    std::vector<std::string> told;
    core->gameSystemLogin("o", "n", "h", 1, 1, 1, 1, "i", false, [&](bool ok, const std::string& json) {
        told.push_back(std::string("login ") + (ok ? "ok " : "fail ") + json);
    });
    core->gameSystemQuery("L", [&](bool ok, const std::string& json) {
        told.push_back(std::string("query ") + (ok ? "ok " : "fail ") + json);
    });
    EXPECT_EQ(core->Replies().Waiting(Zq::CoreReplies::Queue::ReportUserData, "login"), 2u);
    core->Replies().Dispatch("ReportUserDataCallBack", "login#true#{\"a\":1}");
    core->Replies().Dispatch("ReportUserDataCallBack", "login#false#{}");
    EXPECT_EQ(told, (std::vector<std::string>{"login ok {\"a\":1}", "query fail {}"}));
}

TEST_F(CoreServicesTest, LoginWithOrWithoutForceSendsTheSameCall) {
    core->gameSystemLogin("o", "n", "h", 1, 2, 3, 4, "i", true, {});
    const auto forced = Taken();
    core->gameSystemLogin("o", "n", "h", 1, 2, 3, 4, "i", false, {});
    EXPECT_EQ(Taken(), forced);
}

TEST_F(CoreServicesTest, ThePushBodyReadsBackAsTheRecordFromInsideAStringLiteral) {
    Zq::PushBody body;
    body.msg.title = "a \"quoted\" \\ title";
    body.msg.body = "体力已满";
    body.extra = {{"k", "v\\n"}};
    Zq::PushPolicy policy;
    policy.start_time = "2027-01-01 08:00";
    core->PushSubscribe(42, body, policy, {});
    const auto calls = n->CallsOf("pushSubscribe");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 3u);
    EXPECT_EQ(calls[0].args[0], native::JavaValue::String("42"));
    for (std::size_t i : {1u, 2u}) {
        auto literal = engine::ParseJson("\"" + calls[0].args[i].text + "\"");
        ASSERT_TRUE(literal && literal->is_string()) << calls[0].args[i].text;
        EXPECT_EQ(literal->get<std::string>(), i == 1 ? body.ToJson() : policy.ToJson());
    }
    auto read = engine::ParseJson(engine::ParseJson("\"" + calls[0].args[1].text + "\"")->get<std::string>());
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)["msg"]["title"], body.msg.title);
    EXPECT_EQ((*read)["extra"]["k"], "v\\n");
}

TEST_F(CoreServicesTest, ASecondPushRequestWhileOneWaitsSendsNothingAndToldAtOnce) {
    std::vector<std::string> told;
    auto cb = [&](const char* who) {
        return [&told, who](int code, const std::string& m) { told.push_back(std::string(who) + " " + std::to_string(code) + " " + m); };
    };
    engine::Debug::SetEcho(false);
    core->PushSubscribe(1, {}, {}, cb("first"));
    core->PushSubscribe(2, {}, {}, cb("second"));
    EXPECT_EQ(told, std::vector<std::string>{"second -1 "});
    EXPECT_EQ(n->CallsOf("pushSubscribe").size(), 1u);
    EXPECT_TRUE(core->Replies().PushWaiting("subscribe"));
    core->PushCancel(1, cb("cancel"));
    core->PushCancel(1, cb("cancel2"));
    EXPECT_EQ(n->CallsOf("pushCancel").size(), 1u);
    EXPECT_EQ(n->CallsOf("pushCancel")[0].Describe(), "pushCancel(String(\"1\"))");
    EXPECT_EQ(told.back(), "cancel2 -1 ");
}

TEST_F(CoreServicesTest, PersonalDataReachesOnlyTheNativeCall) {
    engine::LogCapture log;
    core->AuthCertify("张三", "110101199003071234", {});
    core->IdentityCardVerification("110101199003071234");
    core->SetLoginId("acct-777");
    core->UseCDKey("GIFT-ABCD", {});
    core->OpenUrl("https://user:pw@pages.example/p?token=secret#x");
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    for (const auto& c : n->Calls())
        if (c.method == "d")
            for (const auto& a : c.args) lines.push_back(a.text);
    bool sawCertify = false, sawPage = false;
    for (const auto& l : lines) {
        for (const char* secret : {"张三", "110101199003071234", "acct-777", "GIFT-ABCD", "secret", "user:", "example/p"})
            EXPECT_EQ(l.find(secret), std::string::npos) << l;
        sawCertify |= l.find("certification (2 arguments)") != std::string::npos;
        sawPage |= l.find("openUrl (https://pages.example)") != std::string::npos;
    }
    EXPECT_TRUE(sawCertify);
    EXPECT_TRUE(sawPage);
    EXPECT_EQ(n->CallsOf("certification")[0].Describe(),
              "certification(String(\"张三\"), String(\"110101199003071234\"))");
}

TEST_F(CoreServicesTest, AnswersReachTheWaitingCallbacks) {
    int code = 0;
    Zq::Permission got;
    bool granted = false;
    core->RequestPermission({"CAMERA"}, [&](bool g, const Zq::Permission& p) { granted = g; got = p; });
    core->Replies().Dispatch("RequestPermissionsCallBack", "{\"requestCode\":3,\"status\":0}");
    EXPECT_TRUE(granted);
    EXPECT_EQ(got.requestCode, 3);
    core->AuthCertify("n", "c", [&](int c, const std::string&, int) { code = c; });
    core->Replies().Dispatch("AuthCertifyCallBack", "1#reply#2");
    EXPECT_EQ(code, 1);
    Zq::CDKeyState state = Zq::CDKeyState::Busy;
    core->UseCDKey("K", [&](Zq::CDKeyState s, const std::string&, const std::string&) { state = s; });
    core->Replies().Dispatch("CDKeyCallBack", "a#1#b");
    EXPECT_EQ(state, Zq::CDKeyState::Success);
}

TEST_F(CoreServicesTest, TheDesktopSafeAreaIsTheWholeScreenAndEdgesCount) {
    engine::Screen::SetSize(1080, 1920);
    const Zq::SafeArea area = core->GetScreenSafeRect();
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.right, 1080);
    EXPECT_EQ(area.bottom, 1920);
    ASSERT_TRUE(n->SetAnswer("getScreenSafeRect", "{\"left\":100,\"top\":80,\"right\":1000,\"bottom\":1800}"));
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::GameObject* go = engine::GameObject::Create("E");
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({200, 100});
    struct Case {
        float left;
        bool inside;
    };
    for (const Case c : {Case{100, true}, Case{99, false}, Case{300, true}}) {
        rt->SetAnchoredPosition({c.left, -400});
        engine::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(core->SafeAreaCheck(rt), c.inside) << c.left;
    }
    float x = 0, y = 0, w = 0, h = 0, ww = 0, wh = 0;
    core->ConvertNativeParam(rt, x, y, w, h, ww, wh);
    EXPECT_FLOAT_EQ(x, 400);
    EXPECT_FLOAT_EQ(y, 450);
    EXPECT_FLOAT_EQ(w, 200);
    EXPECT_FLOAT_EQ(h, 100);
    EXPECT_FLOAT_EQ(ww, 1080);
    EXPECT_FLOAT_EQ(wh, 1920);
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    EXPECT_FALSE(core->SafeAreaCheck(loose->AddComponent<engine::RectTransform>()));
}

TEST_F(CoreServicesTest, TheDebugDialogAndTheTwoSettingsPagesShowAToast) {
    core->ShowPelkDebugDialog();
    EXPECT_EQ(platform::Toast::Current(), "debug dialog");
    core->OpenPrivacyPolicy();
    EXPECT_EQ(platform::Toast::Current(), "privacy policy");
    core->OpenUserAgreementByWeb();
    EXPECT_EQ(platform::Toast::Current(), "user agreement");
}

}  // namespace
