/*
 * Runs the offline popup on simulated time and checks when it opens, what it sends and how it
 * holds the game at time scale 0. The fixture sets the remote switch, goes offline and starts the
 * services before a test calls Build. Tests then move real time with AdvanceTo, press the button
 * through the scene, and read the package's events with Design. Reading empties the record, so
 * each check covers just what was sent since the previous read.
 */
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "frame/Kontrol.h"
#include "metagame/PlayerAFKManager.h"
#include "metagame/UIForceInternetPopup.h"
#include "platform/publisher/Config.h"
#include "scenes/MetaSystemsContent.h"
#include "tests/metagame/MetaFixture.h"

namespace {

using metatest::ms::ForceInternetPopupCheckMode;
using metatest::ms::UIForceInternetPopup;

class ForceInternetPopupTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        publisher::Config::Reset();
        // Has to be set before Build: with 0 here the popup does not stay in the scene, as the
        // last test shows.
        publisher::Config::Set("I_FORCED_INTERNET_OPEN", 1);
        publisher::Config::MakeReady();
        SetOnline(false);
        InitServices();
        // Drops whatever starting the services sent, so that it does not turn up in a test's first
        // list.
        TakeSent();
    }
    void TearDown() override {
        // A static outlives the test, so it is cleared by hand or the next test would start as if
        // its launch had already opened the popup.
        UIForceInternetPopup::_openedAtLaunch = false;
        publisher::Config::Reset();
        MetaTest::TearDown();
    }
    static void SetOnline(bool online) {
        engine::Application::SetInternetReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : engine::NetworkReachability::NotReachable);
    }
    // The authored popup, woken while the start-up loader is still loading.
    UIForceInternetPopup* Build(bool loading = false) {
        // The loader gets a scope of its own that closes before the popup's opens, so Kontrol is
        // set up, with IsLoading true, when the popup is built.
        if (loading) {
            engine::BuildScope scope;
            kontrol = engine::GameObject::Create("Kontrol")->AddComponent<Kontrol>();
            kontrol->nextLevel = false;
            kontrol->IsLoading = true;
        }
        engine::BuildScope scope;
        return scenes::AddForceInternetPopup()->GetComponent<UIForceInternetPopup>();
    }
    // Takes a point on the unscaled clock, not a duration; it must lie ahead of the current time.
    static void AdvanceTo(double seconds) { engine::Engine::Advance(seconds - engine::Time::unscaledTimeAsDouble()); }
    static void PressTryAgain() {
        auto* go = engine::GameObject::Find("ForceInternetPopup/Panel/NoConnection/TryAgainButton");
        // Find does not return hidden objects, so this also requires the NoConnection panel to be
        // showing. A failed assert leaves only this helper; the calling test goes on.
        ASSERT_NE(go, nullptr);
        go->GetComponent<engine::Button>()->Press();
    }
    // The package's events since the last call.
    static std::vector<std::pair<std::string, double>> Design() {
        std::vector<std::pair<std::string, double>> out;
        // An event without a value is listed as -1, which keeps it apart from one sent with 0.
        // Events from other sources are dropped, and are gone for later reads too.
        for (auto& s : TakeSent())
            if (s.source == "package") out.push_back({s.name, s.value.value_or(-1)});
        return out;
    }
    Kontrol* kontrol = nullptr;
};

TEST_F(ForceInternetPopupTest, OfflineItOpensThirtySecondsOfRealTimeAfterLoadingAndHoldsTheGame) {
    // Placed and initialized before the popup, so its two events come first in the list below.
    PlayerAFKManager* afk = nullptr;
    {
        engine::BuildScope scope;
        afk = scenes::AddPlayerAFKManager()->GetComponent<PlayerAFKManager>();
    }
    afk->Initialize({true, 500, 5}, nullptr, nullptr, nullptr);
    UIForceInternetPopup* popup = Build(true);
    EXPECT_EQ(Design(), (std::vector<std::pair<std::string, double>>{
                            {"InternalPackage:AFKTimer:1:Installed", 0}, {"InternalPackage:AFKTimer:1:Enabled", 0},
                            {"InternalPackage:ForceInternet:5:Installed", 0},
                            {"InternalPackage:ForceInternet:5:Enabled", 0}}));
    AdvanceTo(40);  // still loading: nothing is checked
    EXPECT_FALSE(popup->IsOpened());
    // The wait starts here, at 40 s, so the popup is due at 70 s: still closed at 69.9 and open at
    // 70.1.
    kontrol->OnLoadingFinished.Invoke();
    engine::LogCapture log;
    // At half speed a timer on game time would need 60 real seconds and open at 100 s instead of
    // 70 s.
    engine::Time::SetTimeScale(0.5f);  // real time counts, not game time
    AdvanceTo(69.9);
    EXPECT_FALSE(popup->IsOpened());
    AdvanceTo(70.1);
    ASSERT_TRUE(popup->IsOpened());
    // Counted again at the end of the test, to show that staying open until 200 s does not repeat
    // it.
    EXPECT_EQ(log.Count("Kapandi"), 1u);
    EXPECT_EQ(engine::Prefs::GetInt("ForceInternet_HasShownAtLeastOnce"), 1);
    EXPECT_TRUE(engine::Prefs::HasKey("ForceInternet_PreviousShownLevel"));
    EXPECT_EQ(engine::Prefs::GetInt("ForceInternet_PreviousShownLevel", -1), 0);
    EXPECT_EQ(Design(), (std::vector<std::pair<std::string, double>>{{"ForceInternet:Opened", 0},
                                                                     {"InternalPackage:ForceInternet:5:Suggested", 0}}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(engine::GameObject::Find("ForceInternetPopup/Panel/CloseButton"), nullptr);  // a stable connection is forced
    // Losing and regaining focus must not bring back a running time scale while the popup is open.
    engine::Application::SetFocused(false);
    Frames(1);
    engine::Application::SetFocused(true);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    AdvanceTo(200);
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(log.Count("Kapandi"), 1u);
}

TEST_F(ForceInternetPopupTest, WithoutStoppingTheGameplayTheTimerNeverOpensIt) {
    UIForceInternetPopup* popup = Build();
    // Changed after Build but before the first thirty seconds are over; 120 s is four times that
    // wait.
    popup->config->SetStopGameplay(false);
    AdvanceTo(120);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ForceInternetPopupTest, TryAgainCountsEveryPressAcrossLaunchesAndStaysOpenOffline) {
    // Held through a Ref because this popup is destroyed and replaced further down.
    engine::Ref<UIForceInternetPopup> popup(Build());
    AdvanceTo(30.1);
    ASSERT_TRUE(popup->IsOpened());
    TakeSent();
    for (int press = 1; press <= 3; ++press) {
        PressTryAgain();
        EXPECT_NE(engine::GameObject::Find("ForceInternetPopup/Panel/Checking"), nullptr);
        EXPECT_EQ(engine::GameObject::Find("ForceInternetPopup/Panel/NoConnection"), nullptr);
        // The check takes one second, so 1.1 s is enough for it to end and bring the NoConnection
        // panel back.
        AdvanceTo(engine::Time::unscaledTime() + 1.1);
        EXPECT_TRUE(popup->IsOpened());
        EXPECT_NE(engine::GameObject::Find("ForceInternetPopup/Panel/NoConnection"), nullptr);
    }
    std::vector<double> counts;
    for (auto& [name, value] : Design())
        if (name == "ForceInternet:TryAgainCount:Level_0") counts.push_back(value);
    // The value is the running total, not 1 for each press.
    EXPECT_EQ(counts, (std::vector<double>{1, 2, 3}));

    // The next launch: a new popup on the same store.
    engine::DestroyImmediate(popup->gameObject());
    // A real relaunch would start with this static cleared; here the process is the same.
    UIForceInternetPopup::_openedAtLaunch = false;
    popup = Build();
    AdvanceTo(engine::Time::unscaledTime() + 30.1);
    ASSERT_TRUE(popup->IsOpened());
    TakeSent();
    PressTryAgain();
    auto sent = Design();
    ASSERT_FALSE(sent.empty());
    // Three presses before the relaunch and one after make 4, so the total is kept in the
    // preferences. The event goes out at the press itself, before the check has ended.
    EXPECT_EQ(sent[0], (std::pair<std::string, double>{"ForceInternet:TryAgainCount:Level_0", 4}));
}

TEST_F(ForceInternetPopupTest, WithTheConnectionBackTryAgainClosesItAfterASecondAndResumesTheGame) {
    UIForceInternetPopup* popup = Build();
    AdvanceTo(30.1);
    ASSERT_TRUE(popup->IsOpened());
    AdvanceTo(35);
    SetOnline(true);
    TakeSent();
    PressTryAgain();
    AdvanceTo(35.9);
    EXPECT_TRUE(popup->IsOpened());
    AdvanceTo(36.1);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    auto sent = Design();
    // The order matters: the press is counted first, then the suggestion is marked as triggered,
    // and only then do the closing and the time spent follow.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], (std::pair<std::string, double>{"ForceInternet:TryAgainCount:Level_0", 1}));
    EXPECT_EQ(sent[1], (std::pair<std::string, double>{"InternalPackage:ForceInternet:5:Triggered", 0}));
    EXPECT_EQ(sent[2], (std::pair<std::string, double>{"ForceInternet:Closed", 0}));
    EXPECT_EQ(sent[3].first, "ForceInternet:TimeSpent");
    // Opened at about 30 s and closed at about 36 s. The tolerance covers the frames on which the
    // two fall.
    EXPECT_NEAR(sent[3].second, 6.0, 0.05);
    EXPECT_EQ(engine::Prefs::GetInt("PackageAnalytics_VorlaGames.MetaSytems.ForceInternetPopup_Suggested"), 0);
    // Online, the next check finds the connection and keeps it closed.
    AdvanceTo(100);
    EXPECT_FALSE(popup->IsOpened());
}

TEST_F(ForceInternetPopupTest, ADestroyedPopupEndsItsTryAgainWithoutClosing) {
    engine::Ref<UIForceInternetPopup> popup(Build());
    AdvanceTo(30.1);
    SetOnline(true);
    PressTryAgain();
    // Destroyed while the one-second check is pending. With the connection back, that check would
    // otherwise have closed the popup by about 31 s.
    engine::Destroy(popup->gameObject());
    // Removes the press count, so anything found at 33 s would come from a routine that outlived
    // its popup.
    TakeSent();
    AdvanceTo(33);
    EXPECT_FALSE(popup);
    EXPECT_TRUE(Design().empty());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // nothing resumed by a popup that is gone
}

TEST_F(ForceInternetPopupTest, TheOnceModeNeverOpensItAgainAfterItHasShown) {
    engine::Prefs::SetInt("ForceInternet_HasShownAtLeastOnce", 1);
    UIForceInternetPopup* popup = Build();
    // Timer and Level are both allowed as well, so staying closed shows that Once overrides them.
    popup->config->SetCheckMode(ForceInternetPopupCheckMode::Once | ForceInternetPopupCheckMode::Timer |
                                ForceInternetPopupCheckMode::Level);
    popup->OnEnteredLevel(3);
    AdvanceTo(120);
    EXPECT_FALSE(popup->IsOpened());
}

TEST_F(ForceInternetPopupTest, TheRemoteSwitchDecidesWhetherItExistsAndTheFirstCopyIsKept) {
    engine::Ref<UIForceInternetPopup> first(Build());
    engine::Ref<UIForceInternetPopup> second(Build());
    Frames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    engine::SceneManager::LoadSceneNow("Empty");
    EXPECT_TRUE(first);  // kept across scene loads
    // The first copy has to go at once; otherwise the next one would be removed as a duplicate and
    // would prove nothing about the switch.
    engine::DestroyImmediate(first->gameObject());

    publisher::Config::Set("I_FORCED_INTERNET_OPEN", 0);
    engine::Ref<UIForceInternetPopup> off(Build());
    Frames(1);
    EXPECT_FALSE(off);
}

}  // namespace
