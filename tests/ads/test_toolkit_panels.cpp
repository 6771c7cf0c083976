// The tool kit's panel manager and panels: the exit panel and the Back key, the periodic-ad
// companion, the buy panel's delayed coin button, the ten-tap debug button, the toast, the
// tall-screen fit, the debug panel, the tool kit's texts and its sound switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/platform/DebugPanel.h"
#include "ads/platform/ToolKitAudio.h"
#include "ads/platform/ToolKitPanels.h"
#include "ads/platform/ToolKitTexts.h"
#include "ads/platform/VideoButtons.h"
#include "ads/platform/YuansHTPanel.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/ui/UI.h"
#include "frame/GameManager.h"
#include "scenes/ToolKitTemplates.h"
#include "tests/ads/AdLayerFixture.h"

using ZQTOOL::ZqUIManager;

namespace {

// Creates the object under its parent and adds a RectTransform. The object is left active, so a
// panel that should start hidden is switched off by its caller.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// The button comes back without a handler; the panel that owns the field binds it.
engine::Button* ButtonUnder(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = Child(parent, name);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

// Panel tests share one anchor panel, whose htNumber rests at 1, and at most one tool kit canvas
// at a time. A test that doesn't call BuildUi leaves ui and exit null and must not touch them.
class PanelsTest : public AdLayerTest {
protected:
    // The templates are registered before kAnchorPanelTemplate is loaded, because the result of
    // Load is dereferenced at once.
    void SetUp() override {
        AdLayerTest::SetUp();
        engine::Screen::SetSize(540, 960);
        scenes::RegisterToolKitTemplates();
        anchors = engine::Instantiate(*engine::Resources::Load(scenes::kAnchorPanelTemplate))
                      ->GetComponent<YuansHTPanel>();
        Sdk();
    }
    void TearDown() override {
        AdLayerTest::TearDown();
        engine::Screen::Reset();
    }
    // The tool kit's canvas with the exit panel, a debug panel and the given extra panels.
    void BuildUi(const std::function<void(engine::GameObject*, ZqUIManager*)>& more = {}) {
        // The scope stays open for the whole method, so the manager does its wake-up work only
        // after its fields and panel list are filled. Tests rely on this: Bgm, which is assigned
        // after the manager is added, is already muted when BuildUi returns, with no frame run.
        engine::BuildScope scope;
        engine::GameObject* root = engine::GameObject::Create("TRELLUI");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        ui = root->AddComponent<ZqUIManager>();
        engine::GameObject* exitGo = Child(root, "ExitPanel");
        exitGo->AddComponent<engine::CanvasGroup>();
        exit = exitGo->AddComponent<ZQTOOL::ExitPanel>();
        exit->ButExit = ButtonUnder(exitGo, "ButExit");
        exit->ButContinue = ButtonUnder(exitGo, "ButContinue");
        exit->ButClose = ButtonUnder(exitGo, "ButClose");
        // The exit panel begins hidden, so its own start, which binds its buttons, waits for the
        // first show.
        exitGo->SetActive(false);
        // The manager finds panels through this list. One that isn't in it can't be shown: Show
        // returns null for it.
        ui->_uibase.emplace_back(exit);
        // The callback runs while the scope is still open, so panels it adds to _uibase are
        // registered together with the exit panel, after it in the list.
        if (more) more(root, ui);
    }
    // A frame runs with the key down and another with it up, so a second call counts as a fresh
    // press and not as a key still held. Each call therefore costs two frames.
    static void Key(engine::KeyCode key) {
        engine::Input::FeedKeyDown(key);
        Frames(1);
        engine::Input::FeedKeyUp(key);
        Frames(1);
    }
    YuansHTPanel* anchors = nullptr;
    ZqUIManager* ui = nullptr;
    ZQTOOL::ExitPanel* exit = nullptr;
};

// Runs the cycle from a scale of 1 (1, 0, 1) and from a game that is already paused (0, 0, 0). The
// second pass would fail if Continue simply set the scale to 1.
TEST_F(PanelsTest, BackShowsTheExitPanelOncePausingTheGameAndContinueGivesTheScaleBack) {
    BuildUi();
    Frames(1);
    // Drops the calls made while the manager started, so the counts below belong to the Back key
    // alone.
    n->ClearCalls();
    for (float found : {1.0f, 0.0f}) {
        engine::Time::SetTimeScale(found);
        ASSERT_EQ(anchors->htNumber, 1);
        Key(engine::KeyCode::Escape);
        Key(engine::KeyCode::Escape);  // shown once
        EXPECT_TRUE(exit->gameObject()->activeSelf());
        EXPECT_TRUE(ui->IsQuit());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(anchors->htNumber, 2);
        // The size is asserted before the first entry is read, since indexing an empty list would
        // be undefined behaviour.
        ASSERT_EQ(n->CallsOf("openYsAd").size(), 1u);
        EXPECT_EQ(n->CallsOf("openYsAd")[0].Describe(),
                  "openYsAd(String(\"load_msg\"), Integer(450), Integer(175), Integer(45), Integer(750), Integer(1))");
        exit->ButContinue->Press();
        EXPECT_FALSE(exit->gameObject()->activeSelf());
        EXPECT_FALSE(ui->IsQuit());
        EXPECT_EQ(engine::Time::timeScale(), found) << "the scale found before";
        EXPECT_EQ(anchors->htNumber, 1);
        bool closedMessage = false;
        // Searches all the closeAd calls, because closing the panel may close other ads as well as
        // load_msg.
        for (const auto& c : n->CallsOf("closeAd")) closedMessage |= c.args[0].text == "load_msg";
        EXPECT_TRUE(closedMessage);
        // Without this the second pass would count two openYsAd calls, its own and that of the
        // first pass.
        n->ClearCalls();
    }
}

// Show and Hide have to balance however often they are called. The count goes 1 on a Hide without
// a Show, 2 after two Shows, and 1 again after two Hides; a plain increment and decrement would
// reach 0, then 2, then 0.
TEST_F(PanelsTest, TheExitPanelGivesBackOnlyWhatItsShowTook) {
    BuildUi();
    ui->Hide<ZQTOOL::ExitPanel>();  // never shown
    EXPECT_EQ(anchors->htNumber, 1);
    ui->Show<ZQTOOL::ExitPanel>();
    ui->Show<ZQTOOL::ExitPanel>();
    EXPECT_EQ(anchors->htNumber, 2) << "counted once";
    ui->Hide<ZQTOOL::ExitPanel>();
    ui->Hide<ZQTOOL::ExitPanel>();
    EXPECT_EQ(anchors->htNumber, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // With isReturn set, Show neither opens the panel nor takes the pause, so the scale stays at
    // 1.
    exit->isReturn = true;
    ui->Show<ZQTOOL::ExitPanel>();
    EXPECT_FALSE(exit->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Another pauser letting go while the panel shows (an idle timer restoring its scale, a popup
// closing) must not run the game behind it; the scale it raised to is the one given back.
TEST_F(PanelsTest, TheExitPanelHoldsThePauseAgainstAnotherPauserLettingGo) {
    BuildUi();
    Frames(1);
    for (float found : {1.0f, 0.0f}) {
        engine::Time::SetTimeScale(found);
        ui->Show<ZQTOOL::ExitPanel>();
        Frames(1);
        // Plays the other pauser: the scale leaves 0 while the panel is still up.
        engine::Time::SetTimeScale(0.5f);  // as from an Update or a routine of the game
        // One frame is enough for the panel to notice the 0.5, keep it as the scale to give back,
        // and set 0 again.
        Frames(1);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "found " << found;
        // An exact comparison of doubles is right here: at scale 0 each frame adds nothing to game
        // time.
        const double before = engine::Time::timeAsDouble();
        Frames(5);
        EXPECT_EQ(engine::Time::timeAsDouble(), before) << "no game time behind the panel";
        exit->ButContinue->Press();
        // Both passes expect 0.5, whether 1 or 0 was found at the start, so the later value
        // replaces the one noted by Show.
        EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the scale the other pauser gave back";
    }
}

TEST_F(PanelsTest, TheChannelsOwnExitDialogWinsOverThePanel) {
    BuildUi();
    // With this answer OnBack hands over to openExitGame and leaves the tool kit's panel closed.
    ASSERT_TRUE(n->SetAnswer("isSupportExit", "true"));
    ui->OnBack();
    EXPECT_FALSE(exit->gameObject()->activeSelf());
    EXPECT_EQ(n->CallsOf("openExitGame").size(), 1u);
}

TEST_F(PanelsTest, CloseClearsQuitAndExitQuitsThroughTheToolFacade) {
    BuildUi();
    ui->OnBack();
    Frames(1);  // the panel binds its buttons when it first starts
    engine::LogCapture log;
    exit->ButClose->Press();
    EXPECT_TRUE(log.Contains("关闭退出界面"));
    EXPECT_FALSE(ui->IsQuit());
    // This second Back shows the panel only because ButClose cleared the quit state. No frame is
    // needed before ButExit this time, as the buttons were bound on the first start.
    ui->OnBack();
    EXPECT_TRUE(exit->gameObject()->activeSelf()) << "Back shows it again once closed";
    exit->ButExit->Press();
    EXPECT_TRUE(log.Contains("退出游戏"));
    EXPECT_EQ(n->CallsOf("applicationExit").size(), 1u);
}

// Panels are kept by class, so the first one in _uibase holds the place. The second is reported in
// the log by its class name, and Find goes on returning the first.
TEST_F(PanelsTest, ASecondPanelOfOneClassIsRefusedAndTheFirstStays) {
    // The capture is opened before BuildUi because the refusal is logged while the canvas is being
    // built.
    engine::LogCapture log;
    ZQTOOL::ExitPanel* second = nullptr;
    BuildUi([&](engine::GameObject* root, ZqUIManager* m) {
        engine::GameObject* go = Child(root, "ExitPanel2");
        second = go->AddComponent<ZQTOOL::ExitPanel>();
        m->_uibase.emplace_back(second);
    });
    EXPECT_EQ(ui->Find<ZQTOOL::ExitPanel>(), exit);
    EXPECT_TRUE(log.Contains("ZQTOOL::ExitPanel"));
    EXPECT_EQ(ui->Show<CoinAwardPanel>(), nullptr) << "not registered: nothing";
}

TEST_F(PanelsTest, MusicStartsMutedInPowerSaveAndTheAudioKeysPauseAndResume) {
    // Set before BuildUi, since the manager reads it as it wakes; setting it afterwards would
    // leave the music unmuted.
    engine::Prefs::SetInt("PowerSaveOn", 1);
    engine::AudioSource* bgm = nullptr;
    BuildUi([&](engine::GameObject* root, ZqUIManager* m) {
        bgm = root->AddComponent<engine::AudioSource>();
        m->Bgm = bgm;
    });
    // Power saving mutes the music source itself, while the N and B keys below pause and resume
    // the listener, which covers all sound.
    EXPECT_TRUE(bgm->mute);
    Key(engine::KeyCode::N);
    EXPECT_TRUE(engine::AudioListener::pause);
    Key(engine::KeyCode::B);
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(PanelsTest, TheManagerSendsHomeShownAndOpensTheBannerWhenItStarts) {
    BuildUi();
    Frames(2);
    EXPECT_EQ(OpenCallsFor("banner"), 1u);
    bool home = false;
    // Other events may be sent in the same frames, so the test asks whether app_home_show is among
    // them and doesn't fix its place.
    for (const auto& c : n->CallsOf("TJCustomEvent")) home |= c.args[0].text == "app_home_show";
    EXPECT_TRUE(home);
}

TEST_F(PanelsTest, TheCompanionPanelSuppressesTheBannerOnlyWhenItWasFree) {
    AutoPlaquePanel* companion = nullptr;
    BuildUi([&](engine::GameObject* root, ZqUIManager* m) {
        engine::GameObject* go = Child(root, "AutoPlaquePanel");
        companion = go->AddComponent<AutoPlaquePanel>();
        companion->AdButton = ButtonUnder(go, "AdButton");
        companion->NextButton = ButtonUnder(go, "NextButton");
        go->SetActive(false);
        m->_uibase.emplace_back(companion);
    });
    // Takes the count from its resting 1 down to 0, the free state this case starts from.
    anchors->SetHTState(true);
    ASSERT_EQ(anchors->htNumber, 0);
    ui->Show<AutoPlaquePanel>();
    // htState records that this show raised the count from 0 to 1. Closing uses that note to give
    // the step back, then clears it.
    EXPECT_TRUE(companion->htState);
    EXPECT_EQ(anchors->htNumber, 1);
    EXPECT_TRUE(anchors->yuansState);
    // Pressed straight after Show with no frame between, so the handler has to be in place by the
    // time Show returns.
    companion->NextButton->Press();
    EXPECT_FALSE(ui->GetShow<AutoPlaquePanel>());
    EXPECT_FALSE(companion->htState);
    EXPECT_EQ(anchors->htNumber, 0);
    EXPECT_FALSE(anchors->yuansState);
}

// Frames here last a sixtieth of a second. After 1 + 85 frames 1.43 s have passed and the button
// is still hidden; 6 more make 92 frames, or 1.53 s, just past the 1.5 s delay.
TEST_F(PanelsTest, TheCoinButtonAppearsAfterOneAndAHalfSecondsOfRealTime) {
    BuyPanel* buy = nullptr;
    BuildUi([&](engine::GameObject* root, ZqUIManager* m) {
        engine::GameObject* go = Child(root, "BuyPanel");
        buy = go->AddComponent<BuyPanel>();
        buy->CoinBut = ButtonUnder(go, "CoinBut");
        buy->AdBut = ButtonUnder(go, "AdBut");
        go->SetActive(false);
        m->_uibase.emplace_back(buy);
    });
    int paid = 0;
    // Game time stands still for the whole test, so a delay counted in scaled time would never end
    // and the button would not appear.
    engine::Time::SetTimeScale(0);
    ui->Show<BuyPanel>(BuyData(100, 150, [&] { ++paid; }, {}));
    // CoinState compares the first two arguments: 100 against 150 gives true, and 200 against 150,
    // at the end of the test, gives false.
    EXPECT_TRUE(buy->buyData.CoinState);
    Frames(1);
    EXPECT_FALSE(buy->CoinBut->gameObject()->activeSelf());
    Frames(85);
    EXPECT_FALSE(buy->CoinBut->gameObject()->activeSelf());
    Frames(6);
    EXPECT_TRUE(buy->CoinBut->gameObject()->activeSelf());
    EXPECT_TRUE(buy->CoinBut->interactable());
    // The press runs the first callback once and closes the panel as well.
    buy->CoinBut->Press();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ui->GetShow<BuyPanel>());
    EXPECT_FALSE(BuyData(200, 150, {}, {}).CoinState);
}

// The count survives gaps of 60 and 100 frames (1 s and 1.67 s) between taps, but not the long one
// in the middle, which starts it again at 1.
TEST_F(PanelsTest, TenQuickTapsOpenTheDebugDialogOnceAndAPauseRestartsTheCount) {
    engine::GameObject* go = engine::GameObject::Create("MultiTap");
    go->AddComponent<engine::RectTransform>();
    auto* tap = go->AddComponent<MultiTap5Button>();
    int clicks = 0;
    auto sub = tap->onClick.Subscribe([&] { ++clicks; });
    engine::LogCapture log;
    engine::Time::SetTimeScale(0);  // unscaled time counts
    for (int i = 0; i < 9; ++i) {
        tap->Tap();
        Frames(60);
    }
    EXPECT_EQ(clicks, 0);
    // The ninth tap was already followed by 60 frames, so the whole gap before the next tap is 240
    // frames, or 4 s.
    Frames(180);  // a 3 s pause
    // This is the tenth tap in all, yet it opens nothing: it counts as the first of a new run.
    tap->Tap();
    EXPECT_EQ(n->CallsOf("showPelkDebugDialog").size(), 0u);
    EXPECT_EQ(tap->TapCount(), 1);
    // Nine more taps bring the new run to ten. The dialog opens on the last one, and the count
    // goes back to 0, ready for another run.
    for (int i = 0; i < 9; ++i) {
        Frames(100);
        tap->Tap();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Count("打开调试"), 1u);
    EXPECT_EQ(n->CallsOf("showPelkDebugDialog").size(), 1u);
    EXPECT_EQ(tap->TapCount(), 0);
}

// Length is counted in code points, not bytes. The third text has 17 characters but 51 bytes in
// UTF-8, so a byte count would wrongly make it wide.
TEST_F(PanelsTest, ToastsWrapAfterSeventeenCodePointsAndRestartTheirTime) {
    HintPanel* hint = HintPanel::Instance();
    struct Case {
        std::string text;
        bool wide;
    };
    const std::vector<Case> cases{{std::string(17, 'a'), false},
                                  {std::string(18, 'a'), true},
                                  {"合并相同零件升级武器合并相同零件升", false},  // 17 code points
                                  {"合并相同零件升级武器合并相同零件升级", true}};
    // All the cases use the same toast. The third, narrow again after a wide one, checks that the
    // fitter is switched back and doesn't stay fixed.
    for (const auto& c : cases) {
        hint->Show(c.text);
        Frames(1);
        EXPECT_EQ(hint->Label()->text(), c.text);
        const bool fixed = hint->ImageTer->horizontalFit == engine::ContentSizeFitter::FitMode::Unconstrained;
        EXPECT_EQ(fixed, c.wide) << c.text;
        // The width is checked only for wide toasts, where the box is held at 500. In the narrow
        // ones the fitter sizes it to the text.
        if (c.wide) {
            EXPECT_FLOAT_EQ(hint->Box()->GetComponent<engine::RectTransform>()->sizeDelta().x, 500);
        }
    }
    Frames(90);
    hint->Show("again");
    // By now the last toast of the loop is about 3 s old and would be gone under its own 2 s,
    // while "again" is 1.5 s old.
    Frames(90);
    EXPECT_TRUE(hint->Box()->activeSelf()) << "the second toast restarted the 2 s";
    // Brings "again" to 130 frames, about 2.17 s, past its limit.
    Frames(40);
    EXPECT_FALSE(hint->Box()->activeSelf());
}

// 1080 x 2340 has a ratio of about 2.17 and is moved by 52; 1080 x 1920, at about 1.78, is left
// alone.
TEST_F(PanelsTest, ATallScreenMovesTheTopDown) {
    for (auto [w, h, top] : {std::tuple{1080, 2340, -52.0f}, std::tuple{1080, 1920, 0.0f}}) {
        engine::Screen::SetSize(w, h);
        engine::GameObject* go = engine::GameObject::Create("Home");
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Anchors in the corners and no size difference put offsetMax at 0, so a value other than
        // that after the frame is the work of AutoFit.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        go->AddComponent<AutoFit>();
        Frames(1);
        EXPECT_FLOAT_EQ(rt->offsetMax().y, top) << h;
    }
}

TEST_F(PanelsTest, TheHomePanelsDebugButtonFollowsTheFlagAndOpensTheDebugPanel) {
    for (bool flag : {false, true}) {
        // The answer is given before the canvas is built, because the home panel reads the flag
        // when it starts.
        ASSERT_TRUE(n->SetAnswer("ISDEBGMENU", flag ? "true" : "false"));
        HomePanel* home = nullptr;
        DebugPanel* debug = nullptr;
        BuildUi([&](engine::GameObject* root, ZqUIManager* m) {
            engine::GameObject* h = Child(root, "HomePanel");
            home = h->AddComponent<HomePanel>();
            home->b_Debug = ButtonUnder(h, "DebugButton");
            engine::GameObject* d = Child(root, "DebugPanel");
            debug = d->AddComponent<DebugPanel>();
            d->SetActive(false);
            // Both panels are registered: the home panel is active and starts in the frame below,
            // while the debug panel waits, hidden, for the button.
            m->_uibase.emplace_back(home);
            m->_uibase.emplace_back(debug);
        });
        Frames(1);
        EXPECT_EQ(home->b_Debug->gameObject()->activeSelf(), flag);
        if (flag) {
            home->b_Debug->Press();
            EXPECT_TRUE(debug->gameObject()->activeSelf());
        }
        // The canvas is removed and a frame run before the next pass, which builds a whole new
        // one; two managers must not be alive together.
        engine::Destroy(ui->gameObject());
        Frames(1);
    }
}

// Spaces around the number and a plus sign are accepted, and so is a negative level. Trailing
// letters, an empty field and 99999999999, which is beyond the 32-bit limit of 2147483647, are
// refused without a change of level.
TEST_F(PanelsTest, TheDebugLevelFieldTakesWholeNumbersOnly) {
    engine::GameObject* d = engine::GameObject::Create("DebugPanel");
    auto* debug = d->AddComponent<DebugPanel>();
    engine::LogCapture log;
    // Without a GameManager even a good number only logs.
    debug->OnLevelEntered("12");
    EXPECT_TRUE(log.Contains("no GameManager")) << "the factory has none";
    engine::GameObject* gm = engine::GameObject::Create("GameManager");
    GameManager* game = gm->AddComponent<GameManager>();
    // Instance is set by hand, so the calls below find this manager.
    GameManager::Instance = game;
    struct Case {
        const char* text;
        bool sets;
    };
    for (const Case c : {Case{"12", true}, Case{" +12 ", true}, Case{"12a", false}, Case{"", false},
                         Case{"99999999999", false}, Case{"-3", true}}) {
        // Cleared for each case, or the message of an accepted number would still be there when a
        // refused one is checked.
        log.Clear();
        debug->OnLevelEntered(c.text);
        EXPECT_EQ(log.Contains("设置到指定关卡："), c.sets) << c.text;
    }
    log.Clear();
    // The message shows the parsed number and not the typed text: " +12 " is logged as 12.
    debug->OnLevelEntered(" +12 ");
    EXPECT_TRUE(log.Contains("设置到指定关卡：12"));
}

TEST_F(PanelsTest, TheAdToggleShowsAndWritesTheSimulatedAdsSwitch) {
    engine::GameObject* d = engine::GameObject::Create("DebugPanel");
    engine::GameObject* t = Child(d, "AdToggle");
    auto* toggle = t->AddComponent<engine::Toggle>();
    // Stored before the panel starts, so the toggle must come up on.
    engine::Prefs::SetInt("DEBUGVIDEO", 1);
    {
        // Keeps the panel from waking until adToggle is set.
        engine::BuildScope scope;
        d->AddComponent<DebugPanel>()->adToggle = toggle;
    }
    Frames(1);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("DEBUGVIDEO", -1), 0);
    toggle->SetIsOn(true);
    EXPECT_EQ(engine::Prefs::GetInt("DEBUGVIDEO", -1), 1);
}

// The components run on timers. After 1 + 245 frames, about 4.1 s, the line of fours is logged and
// the line of ones is not; after 965 more, about 20.2 s in all, the ones are there too.
TEST_F(PanelsTest, DeveloperComponentsOnlyLog) {
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("Dev");
    go->AddComponent<TestScript>();
    go->AddComponent<TestDemo>();
    go->AddComponent<MyText>();
    go->AddComponent<StTestPanel>();
    Frames(1);
    EXPECT_TRUE(log.Contains("STart git"));
    Frames(4 * 60 + 5);
    EXPECT_TRUE(log.Contains("4444444444444444"));
    EXPECT_FALSE(log.Contains("1111111111111"));
    Frames(16 * 60 + 5);
    EXPECT_TRUE(log.Contains("1111111111111"));
    // Both calls return the same material, so a change made through one would show through the
    // other.
    EXPECT_EQ(SetMaterial::eggURP(), SetMaterial::eggURP());
    EXPECT_EQ(SetMaterial::eggURP()->color(), engine::Color::White());
}

// --- texts --------------------------------------------------------------------------------------

class TextsTest : public AdLayerTest {
protected:
    // The language outlives a single test, so it is set back to "en" for the tests that follow.
    void TearDown() override {
        AdLayerTest::TearDown();
        engine::Application::SetSystemLanguage("en");
    }
};

// Both Chinese codes, zh-CN and zh-TW, select the same table. Turkish falls back to the English
// one.
TEST_F(TextsTest, ChineseSystemsSelectTheChineseTexts) {
    struct Case {
        const char* code;
        const char* title;
    };
    for (const Case c : {Case{"zh-CN", "确定要退出游戏吗？"}, Case{"zh-TW", "确定要退出游戏吗？"},
                         Case{"tr", "Quit the game?"}, Case{"en", "Quit the game?"}}) {
        // The texts are chosen when the instance is made, so each case needs a new engine and
        // scene, and the language has to be set before Instance is called. Without the reset the
        // first case's table would answer for all four.
        engine::Engine::Reset();
        engine::SceneManager::LoadSceneNow("Empty");
        engine::Application::SetSystemLanguage(c.code);
        LocalizationLanguage* l = LocalizationLanguage::Instance();
        EXPECT_EQ(l->GetText("exit_title"), c.title) << c.code;
    }
}

// A missing key is shown as it is, so a gap in the table is visible on screen and in the log. With
// one argument, "{0} of {1}" becomes "3 of {1}": a placeholder with no argument is kept.
TEST_F(TextsTest, AMissingKeyLogsAndShowsTheKeyAndPlaceholdersWithoutArgumentsStand) {
    LocalizationLanguage* l = LocalizationLanguage::Instance();
    engine::LogCapture log;
    EXPECT_EQ(l->GetText("no_such_key"), "no_such_key");
    EXPECT_TRUE(log.Contains("检查res本地文件是否包含:no_such_key"));
    l->localizationLanguage.language["fmt"] = "{0} of {1}";
    EXPECT_EQ(l->GetText("fmt", {"3"}), "3 of {1}");
}

TEST_F(TextsTest, ABrokenFileLeavesTheTableEmptyWithOneLine) {
    const auto dir = std::filesystem::temp_directory_path() / "ironvale_toolkit_texts";
    std::filesystem::create_directories(dir / "platform" / "Localization");
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before it is read.
    std::ofstream(dir / "platform" / "Localization" / "en.json") << "{ not json";
    const std::string root = engine::Resources::Root();
    engine::Resources::SetRoot(dir.string());
    engine::LogCapture log;
    // The file is read inside this call. The resource root therefore points at the broken copy
    // only around it and is put back before the checks.
    LocalizationLanguage* l = LocalizationLanguage::Instance();
    engine::Resources::SetRoot(root);
    EXPECT_TRUE(l->localizationLanguage.language.empty());
    EXPECT_EQ(log.Count("does not parse"), 1u);
    std::filesystem::remove_all(dir);
}

// The icon needs both an ad label and the switch on; either alone gives the plain text. A key of
// blanks is treated as no key, and the label keeps the text it had.
TEST_F(TextsTest, LabelsTakeTheirKeysTextWithTheIconForAds) {
    struct Case {
        const char* key;
        bool adCoin;
        bool iconOn;
        const char* shown;
    };
    for (const Case c : {Case{"ad_watch", true, true, "<sprite=\"icon_ads\" name=\"icon_ads\">Watch ad"},
                         Case{"ad_watch", true, false, "Watch ad"}, Case{"skip", false, true, "Skip"},
                         Case{"  ", false, true, "as set"}}) {
        IsAdVidieoManager::Instance()->isSwitch = c.iconOn;
        engine::GameObject* go = engine::GameObject::Create("Label");
        auto* text = go->AddComponent<engine::Text>();
        text->SetText("as set");
        auto* label = go->AddComponent<MonoLanguage>();
        // The label reads its fields when it starts, in the frame below, so they can still be set
        // after the component is added.
        label->key = c.key;
        label->isAdCoin = c.adCoin;
        Frames(1);
        EXPECT_EQ(text->text(), c.shown) << c.key;
    }
}

// --- sounds -------------------------------------------------------------------------------------

class ToolKitAudioTest : public AdLayerTest {
protected:
    // Makes a manager with one silent source for each given kind. The list is filled inside the
    // scope, before the manager wakes; a kind that isn't passed stays missing, which one test
    // needs.
    ZQTOOL::AudioManager* Build(std::initializer_list<ZQTOOL::AudioType> kinds) {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("ZQTOOL.AudioManager");
        auto* m = go->AddComponent<ZQTOOL::AudioManager>();
        for (auto kind : kinds) {
            engine::GameObject* item = engine::GameObject::Create(std::string(ZQTOOL::ToString(kind)));
            item->transform()->SetParent(go->transform(), false);
            auto* src = item->AddComponent<engine::AudioSource>();
            // Keeps the source quiet at first, so isPlaying turning true can only come from a
            // request to play.
            src->playOnAwake = false;
            src->clip = engine::AudioClip::Tone("tone", 440, 1);
            auto* it = item->AddComponent<ZQTOOL::AudioItem>();
            it->M_audioType = kind;
            m->m_audioSource.emplace_back(it);
        }
        return m;
    }
};

// The stored value is reversed: 0 or no entry means on, 1 means off. SetAudio takes no value and
// flips the switch, so two calls on BGM go 0, 1, 0.
TEST_F(ToolKitAudioTest, AFreshInstallHasEverySwitchOnAndTheMusicSwitchPausesAll) {
    ZQTOOL::AudioManager* m = Build({ZQTOOL::AudioType::GAME_HIT});
    Frames(1);
    EXPECT_EQ(ZQTOOL::AudioManager::Instance.get(), m);
    EXPECT_FALSE(engine::AudioListener::pause);
    // The cast relies on the kinds being numbered from 0 up to kAudioTypeCount without gaps.
    for (int k = 0; k < ZQTOOL::kAudioTypeCount; ++k)
        EXPECT_TRUE(ZQTOOL::AudioSave::GetAudio(static_cast<ZQTOOL::AudioType>(k)));
    ZQTOOL::AudioSave::SetAudio(ZQTOOL::AudioType::BGM);
    // The music switch pauses the listener, so it silences the other kinds too.
    EXPECT_TRUE(engine::AudioListener::pause);
    EXPECT_EQ(engine::Prefs::GetInt("BGM", -1), 1);
    ZQTOOL::AudioSave::SetAudio(ZQTOOL::AudioType::BGM);
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_EQ(engine::Prefs::GetInt("BGM", -1), 0);
}

TEST_F(ToolKitAudioTest, ASwitchedOffKindStillPlaysAndAMissingKindLogs) {
    ZQTOOL::AudioManager* m = Build({ZQTOOL::AudioType::GAME_HIT});
    Frames(1);
    ZQTOOL::AudioSave::SetAudio(ZQTOOL::AudioType::GAME_HIT);
    EXPECT_EQ(engine::Prefs::GetInt("GAME_HIT", -1), 1);
    // The kind was switched off just above and still plays, so OpenAudio doesn't look at the
    // switch. Code that wants it respected has to ask GetAudio first.
    m->OpenAudio(ZQTOOL::AudioType::GAME_HIT);
    EXPECT_TRUE(m->audioSource.at(ZQTOOL::AudioType::GAME_HIT)->isPlaying());
    engine::LogCapture log;
    // A kind with no source is logged and skipped; it doesn't throw.
    m->OpenAudio(ZQTOOL::AudioType::LEVEL_WIN);
    EXPECT_TRUE(log.Contains("列表没有LEVEL_WIN音效"));
}

TEST_F(ToolKitAudioTest, MonoAudioPlaysItsKindWhenItStarts) {
    ZQTOOL::AudioManager* m = Build({ZQTOOL::AudioType::CLICK_BTN});
    // The manager gets a frame of its own to be ready before MonoAudio asks it to play.
    Frames(1);
    engine::GameObject* go = engine::GameObject::Create("Panel");
    go->AddComponent<ZQTOOL::MonoAudio>()->m_audioType = ZQTOOL::AudioType::CLICK_BTN;
    Frames(1);
    EXPECT_TRUE(m->audioSource.at(ZQTOOL::AudioType::CLICK_BTN)->isPlaying());
}

}  // namespace
