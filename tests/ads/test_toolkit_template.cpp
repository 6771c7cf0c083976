// The tool kit's panel manager as its template builds it, driven the way a player would: Back,
// continue, the ten taps, the debug entry and the debug panel's switch and close button.
#include <gtest/gtest.h>

#include "ads/platform/DebugPanel.h"
#include "ads/platform/ToolKitPanels.h"
#include "ads/platform/ToolKitStart.h"
#include "ads/platform/ToolKitTexts.h"
#include "ads/platform/YuansHTPanel.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "scenes/ToolKitTemplates.h"
#include "tests/ads/AdLayerFixture.h"

using publisher::AdCard;

namespace {

// These tests build the canvas through StartZqTool or StartUI and reach its objects by path, so
// they also pin the names and nesting the template gives them.
class TemplateTest : public AdLayerTest {
protected:
    // The templates must be registered before a test starts the tool kit, which is built from
    // them.
    void SetUp() override {
        AdLayerTest::SetUp();
        engine::Screen::SetSize(540, 960);
        scenes::RegisterToolKitTemplates();
    }
    // Screen size and language are shared by the whole process, so both are put back after the
    // base has cleaned up.
    void TearDown() override {
        AdLayerTest::TearDown();
        engine::Screen::Reset();
        engine::Application::SetSystemLanguage("en");
    }
    // Inactive objects too.
    static engine::GameObject* At(const std::string& path) {
        auto* ui = ZQTOOL::ZqUIManager::Inst.get();
        // The manager sits on the root, and Find searches below it, so the root's name is cut off:
        // "TRELLUI/ExitPanel/Title" is looked up as "ExitPanel/Title". The result is null before
        // the tool kit starts, for another root, or for an unknown path.
        const std::string prefix = "TRELLUI/";
        if (!ui || path.rfind(prefix, 0) != 0) return nullptr;
        engine::Transform* t = ui->transform()->Find(path.substr(prefix.size()));
        return t ? t->gameObject() : nullptr;
    }
    // Uses two frames, one down and one up, so that repeated calls are separate presses.
    static void Key(engine::KeyCode key) {
        engine::Input::FeedKeyDown(key);
        Frames(1);
        engine::Input::FeedKeyUp(key);
        Frames(1);
    }
    // A failed ASSERT leaves only this helper; the test that called it carries on, with the
    // failure recorded under the path.
    static void Press(const std::string& path) {
        engine::GameObject* go = At(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->Press();
    }
    // Keeps the order of the calls, so a test can compare the whole sequence.
    std::vector<std::string> Described(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : n->CallsOf(method)) out.push_back(c.Describe());
        return out;
    }
};

// A second start has to find the first canvas and anchor panel and add nothing. The search
// includes inactive objects, so a hidden duplicate would be counted as well. No frame runs, so the
// template is complete as soon as StartZqTool returns.
TEST_F(TemplateTest, StartingTheToolKitTwiceCreatesOneOfEach) {
    LoadingUIPanel::StartZqTool();
    LoadingUIPanel::StartZqTool();
    EXPECT_EQ(engine::FindObjectsOfType<ZQTOOL::ZqUIManager>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<YuansHTPanel>(true).size(), 1u);
    EXPECT_NE(At("TRELLUI/ExitPanel/ButContinue"), nullptr);
    EXPECT_FALSE(At("TRELLUI/ExitPanel")->activeSelf());
    EXPECT_TRUE(At("TRELLUI/HomePanel")->activeSelf());
}

TEST_F(TemplateTest, StartUpSendsItsEventsAndOpensTheBannerOnce) {
    engine::GameObject* go = engine::GameObject::Create("Loading");
    // The loading screen's component starts the tool kit by itself; the test doesn't call
    // StartZqTool until the end.
    go->AddComponent<StartUI>();
    Frames(3);
    std::vector<std::string> events;
    for (const auto& c : n->CallsOf("TJCustomEvent")) events.push_back(c.args[0].text);
    // An assertion, because the two entries are indexed right after it.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "app_loading_show");
    EXPECT_EQ(events[1], "app_home_show");
    EXPECT_EQ(OpenCallsFor("banner"), 1u);
    EXPECT_TRUE(native::DesktopNative::BannerShown()) << "the strip, not a card";
    EXPECT_FALSE(AdCard::IsHolding());
    // In order: the switch and the configuration at wake, then the two events around the templates.
    std::vector<std::string> order;
    // Builds one list from the four methods of interest and drops other calls, so a new unrelated
    // call doesn't break the comparison while a change of order does.
    for (const auto& c : n->Calls()) {
        if (c.method == "getCustomSwitch" || c.method == "initGameConfig") order.push_back(c.method);
        if (c.method == "TJCustomEvent") order.push_back(c.args[0].text);
        if (c.method == "openAd") order.push_back("openAd " + c.args[0].text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"getCustomSwitch", "initGameConfig", "app_loading_show",
                                               "app_home_show", "openAd banner"}));
    // A start by hand after the automatic one must not build a second manager.
    LoadingUIPanel::StartZqTool();
    EXPECT_EQ(engine::FindObjectsOfType<ZQTOOL::ZqUIManager>(true).size(), 1u);
}

TEST_F(TemplateTest, BackPausesBehindTheExitPanelAndContinueResumes) {
    LoadingUIPanel::StartZqTool();
    Frames(2);
    // Clears the calls from start-up, so the closeAd list at the end holds just those of showing
    // and closing the panel.
    n->ClearCalls();
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(At("TRELLUI/ExitPanel")->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // A second Back while the panel is up must not open the message ad again; the list below still
    // has one entry.
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(Described("openYsAd"), std::vector<std::string>{"openYsAd(String(\"load_msg\"), Integer(450), "
                                                              "Integer(175), Integer(45), Integer(750), Integer(1))"});
    Press("TRELLUI/ExitPanel/ButContinue");
    EXPECT_FALSE(At("TRELLUI/ExitPanel")->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The full sequence is compared: load_msg is closed once, with a close of mini_video before
    // and after it.
    EXPECT_EQ(Described("closeAd"),
              (std::vector<std::string>{"closeAd(String(\"mini_video\"))", "closeAd(String(\"load_msg\"))",
                                        "closeAd(String(\"mini_video\"))"}));
}

TEST_F(TemplateTest, TheExitPanelReadsInTheSystemsLanguage) {
    // Set before the tool kit starts, since the table of texts is chosen once, when it is first
    // loaded.
    engine::Application::SetSystemLanguage("zh-CN");
    LoadingUIPanel::StartZqTool();
    Frames(1);
    Key(engine::KeyCode::Escape);
    Frames(1);  // the labels start once shown
    EXPECT_EQ(At("TRELLUI/ExitPanel/Title")->GetComponent<engine::Text>()->text(), "确定要退出游戏吗？");
    EXPECT_EQ(At("TRELLUI/ExitPanel/ButContinue/Text")->GetComponent<engine::Text>()->text(), "继续游戏");
}

TEST_F(TemplateTest, TenTapsOpenTheDebugDialogAndTheDebugEntryFollowsTheFlag) {
    LoadingUIPanel::StartZqTool();
    Frames(1);
    auto* tap = At("TRELLUI/MultiTap")->GetComponent<MultiTap5Button>();
    // The taps are 6 frames, or 0.1 s, apart, so all ten belong to one run.
    for (int i = 0; i < 10; ++i) {
        tap->Tap();
        Frames(6);
    }
    EXPECT_EQ(n->CallsOf("showPelkDebugDialog").size(), 1u);
    // The ten taps and the debug entry are separate ways in: the taps work while the button stays
    // hidden, as no ISDEBGMENU answer was set here.
    EXPECT_FALSE(At("TRELLUI/HomePanel/DebugButton")->activeSelf());
}

TEST_F(TemplateTest, TheDebugPanelSwitchesSimulatedAdsAndClosesWithItsButton) {
    // Has to come before the start, because the home panel reads the flag once it starts.
    ASSERT_TRUE(n->SetAnswer("ISDEBGMENU", "true"));
    LoadingUIPanel::StartZqTool();
    Frames(1);
    ASSERT_TRUE(At("TRELLUI/HomePanel/DebugButton")->activeSelf());
    Press("TRELLUI/HomePanel/DebugButton");
    Frames(1);
    EXPECT_TRUE(At("TRELLUI/DebugPanel")->activeSelf());
    // Opening the panel only reads the switch; the key appears when the toggle is changed.
    EXPECT_FALSE(engine::Prefs::HasKey("DEBUGVIDEO"));
    auto* toggle = At("TRELLUI/DebugPanel/AdToggle")->GetComponent<engine::Toggle>();
    // With no stored value the toggle begins off, so turning it over writes 1.
    toggle->SetIsOn(!toggle->isOn());
    EXPECT_EQ(engine::Prefs::GetInt("DEBUGVIDEO", -1), 1);
    Press("TRELLUI/DebugPanel/CloseButton");
    EXPECT_FALSE(At("TRELLUI/DebugPanel")->activeSelf());
}

TEST_F(TemplateTest, TheGuideTitleComesFromTheGuideTexts) {
    // Clears the guide's state first, so the step shown doesn't depend on earlier tests.
    GuideData::ResetForTests();
    LoadingUIPanel::StartZqTool();
    Frames(1);
    ZQTOOL::ZqUIManager::Inst->Show<GuidePanel>(GuideType::LEVEL_FOUR);
    EXPECT_EQ(At("TRELLUI/GuidePanel/Title")->GetComponent<engine::Text>()->text(), "合并相同零件升级武器");
    // The mask lives as long as the panel is shown: it exists after Show, and Hide has to remove
    // it, or it would remain over the game.
    EXPECT_NE(Guider::GuideManager::inst().Mask(), nullptr);
    ZQTOOL::ZqUIManager::Inst->Hide<GuidePanel>();
    EXPECT_EQ(Guider::GuideManager::inst().Mask(), nullptr);
}

}  // namespace
