/*
 * Drives an idle manager through simulated seconds and pointer input, then checks its countdown,
 * its ad requests, its pauses and the analytics events it sends. Time runs from zero in each
 * scenario, so the targets passed to AdvanceTo read as seconds since the start. Where ad events
 * matter, InitServices comes before the manager is created, because the manager subscribes to
 * whichever event source is installed when it wakes. The callbacks handed over in Start read the
 * fixture's flags when they are called, so a test can change a flag afterwards and still steer the
 * manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/InternalPeloraProxy.h"
#include "engine/Engine.h"
#include "metagame/PlayerAFKManager.h"
#include "scenes/MetaSystemsContent.h"
#include "tests/metagame/MetaFixture.h"

namespace {

using publisher::Events;

constexpr const char* kSuggested = "InternalPackage:AFKTimer:1:Suggested";
constexpr const char* kInteracted = "InternalPackage:AFKTimer:1:Interacted";
constexpr const char* kTriggered = "InternalPackage:AFKTimer:1:Triggered";

class PlayerAfkTest : public metatest::MetaTest {
protected:
    // A bare manager without the countdown objects, enough for tests of the instance and of the
    // callbacks.
    static PlayerAFKManager* Add(const char* name) {
        engine::BuildScope scope;
        return engine::GameObject::Create(name)->AddComponent<PlayerAFKManager>();
    }
    // The authored manager with its countdown.
    static PlayerAFKManager* Authored() {
        engine::BuildScope scope;
        return scenes::AddPlayerAFKManager()->GetComponent<PlayerAFKManager>();
    }
    // The default parameters mean enabled, 5 s of idling and then 5 s of countdown, so an
    // undisturbed request comes about 10 s after counting begins. Requests and their times are
    // pushed together, so equal indexes in the two vectors belong to the same request.
    void Start(PlayerAFKManager* afk, PlayerAFKParameters p = {true, 5, 5}) {
        afk->Initialize(
            p, [this] { return canShow; }, [this] { return !running; },
            [this](const std::string& placement) {
                requests.push_back(placement);
                requestTimes.push_back(engine::Time::unscaledTime());
            });
    }
    // Takes an absolute target and advances by the difference: at 4.9, a target of 5.05 moves time
    // on by 0.15 s. Unscaled time keeps the targets valid while a test slows or freezes the game.
    static void AdvanceTo(double seconds) { engine::Engine::Advance(seconds - engine::Time::unscaledTimeAsDouble()); }
    static std::string Label() {
        auto* go = engine::GameObject::Find("PlayerAFKManager/AfkCanvas/Countdown/Label");
        return go ? go->GetComponent<engine::Text>()->text() : "";
    }
    // Relies on Find returning null while the countdown is hidden, which is also why Label falls
    // back to an empty string.
    static bool CountdownShown() { return engine::GameObject::Find("PlayerAFKManager/AfkCanvas/Countdown") != nullptr; }
    // TakeSent empties what it returns, so each call lists just the events sent since the previous
    // one. Events from sources other than the package are dropped, though they are taken out too.
    static std::vector<std::string> PackageNames() {
        std::vector<std::string> out;
        for (auto& s : TakeSent())
            if (s.source == "package") out.push_back(s.name);
        return out;
    }

    bool canShow = true;
    bool running = false;
    std::vector<std::string> requests;
    std::vector<float> requestTimes;
};

TEST_F(PlayerAfkTest, FirstCopyIsKeptAcrossSceneLoadsAndLaterCopiesGo) {
    PlayerAFKManager* first = Add("AFK");
    EXPECT_EQ(PlayerAFKManager::Instance.get(), first);
    // The Ref turns false once its object is destroyed, which a raw pointer could not show. The
    // duplicate needs a frame to go.
    engine::Ref<PlayerAFKManager> second(Add("AFK2"));
    Frames(1);
    EXPECT_FALSE(second);
    engine::SceneManager::LoadSceneNow("Empty");
    EXPECT_EQ(PlayerAFKManager::Instance.get(), first);
}

TEST_F(PlayerAfkTest, InitializeKeepsItsArgumentsAndALaterCallReplacesThem) {
    PlayerAFKManager* afk = Add("AFK");
    EXPECT_FALSE(afk->IsInitialized());
    EXPECT_FALSE(afk->CanShowInterstitial());  // no show callback yet
    EXPECT_TRUE(afk->CanCount());              // no count test: nothing holds it back
    EXPECT_FALSE(afk->ShowInterstitial("x"));

    bool run = false;
    std::vector<std::string> shown;
    afk->Initialize({true, 30, 5}, [] { return false; }, [&] { return !run; },
                    [&](const std::string& p) { shown.push_back("a:" + p); });
    EXPECT_TRUE(afk->IsInitialized());
    EXPECT_TRUE(afk->Parameters().enabled);
    EXPECT_FLOAT_EQ(afk->Parameters().afkTimer, 30);
    EXPECT_FLOAT_EQ(afk->Parameters().isTimer, 5);
    EXPECT_FALSE(afk->CanShowInterstitial());
    EXPECT_TRUE(afk->CanCount());
    run = true;
    EXPECT_FALSE(afk->CanCount());
    // Showing does not ask the can-show test, which returns false here; having a show callback is
    // enough for true.
    EXPECT_TRUE(afk->ShowInterstitial("afk"));

    // The next load of the main scene hands over its own tests; disabled, the manager switches off.
    afk->Initialize({false, 1, 2}, nullptr, [] { return true; },
                    [&](const std::string& p) { shown.push_back("b:" + p); });
    EXPECT_EQ(afk->InitializeCount(), 2);
    EXPECT_FALSE(afk->Parameters().enabled);
    EXPECT_TRUE(afk->CanShowInterstitial());  // a show callback and no can-show test
    EXPECT_FALSE(afk->gameObject()->activeSelf());
    // The call still works on the deactivated object and reaches the replacement callback alone,
    // hence one "a:" entry and one "b:" entry.
    afk->ShowInterstitial("afk");
    EXPECT_EQ(shown, (std::vector<std::string>{"a:afk", "b:afk"}));
}

TEST_F(PlayerAfkTest, CountsDownAfterIdleTimeAndAPressCancelsIt) {
    InitServices();
    PlayerAFKManager* afk = Authored();
    Start(afk);
    // Discards what setup sent, so the lists below hold countdown events only.
    TakeSent();
    AdvanceTo(4.9);
    EXPECT_FALSE(CountdownShown());
    AdvanceTo(5.05);
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(Label(), "Ads in 5");
    // About two of the five countdown seconds have passed, leaving 3 on the label.
    AdvanceTo(7.0);
    EXPECT_EQ(Label(), "Ads in 3");
    EXPECT_EQ(PackageNames(), std::vector<std::string>{kSuggested});

    AdvanceTo(8.0);
    engine::Input::FeedPointerDown({540, 1600});
    Frames(1);
    EXPECT_FALSE(CountdownShown());
    engine::Input::FeedPointerUp({540, 1600});
    Frames(1);
    EXPECT_EQ(PackageNames(), std::vector<std::string>{kInteracted});
    // The stored flag must read 0 after the press; the next countdown sends Suggested a second
    // time, as the last list shows.
    EXPECT_EQ(engine::Prefs::GetInt("PackageAnalytics_VorlaGames.MetaSytems.AFKTimer_Suggested"), 0);

    // Idle again from the release: 5 s to the countdown and 5 s of countdown.
    AdvanceTo(17.9);
    EXPECT_TRUE(requests.empty());
    AdvanceTo(18.2);
    // Stops the test if no request came, since the next line reads the first element of
    // requestTimes.
    ASSERT_EQ(requests, std::vector<std::string>{"AFK IS"});
    // The press and the release take one frame each after 8.0, so idling restarts at about 8.03,
    // and 10 s more gives 18.03.
    EXPECT_NEAR(requestTimes[0], 18.03, 0.05);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(PackageNames(), (std::vector<std::string>{kSuggested, kTriggered}));
    EXPECT_LT(afk->CurrentAfkTimer(), 0.3f);  // counting again from the request
}

TEST_F(PlayerAfkTest, WithoutAShowCallbackOrDuringARunTheCountdownNeverStarts) {
    PlayerAFKManager* afk = Authored();
    // Both tests say yes, so the null show callback alone holds the countdown back.
    afk->Initialize({true, 5, 5}, [] { return true; }, [] { return true; }, nullptr);
    AdvanceTo(20);
    EXPECT_FALSE(CountdownShown());
    EXPECT_FLOAT_EQ(afk->CurrentIsTimer(), 0);

    Start(afk);
    // Set after Start, yet it counts, because the callback reads the member on each call. The 20 s
    // that follow would be enough for two full cycles.
    running = true;
    AdvanceTo(40);
    EXPECT_FALSE(CountdownShown());
    EXPECT_TRUE(requests.empty());
}

TEST_F(PlayerAfkTest, IdleTimeIsRealTimeWhateverTheTimeScale) {
    PlayerAFKManager* afk = Authored();
    Start(afk);
    engine::Time::SetTimeScale(0.5f);
    // At half speed only 3 s of game time pass in these 6 s, too few for the 5 s threshold. The
    // idle timer reads 6 and the countdown 1, so idling goes on being counted while the countdown
    // runs.
    AdvanceTo(6);
    EXPECT_NEAR(afk->CurrentAfkTimer(), 6, 0.05);
    EXPECT_NEAR(afk->CurrentIsTimer(), 1, 0.05);
}

TEST_F(PlayerAfkTest, AnInterstitialFreezesTimeAndFocusRestoresTheScaleSavedAtTheFirstPause) {
    InitServices();
    PlayerAFKManager* afk = Authored();
    Start(afk);
    AdvanceTo(6);
    ASSERT_TRUE(CountdownShown());

    // Opening an ad freezes the game and also hides the countdown and zeroes the idle time.
    Events::onInterstitialAdOpenedEvent.Invoke(publisher::AdInfo());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(afk->IsPaused());
    EXPECT_FALSE(CountdownShown());
    EXPECT_FLOAT_EQ(afk->CurrentAfkTimer(), 0);

    engine::Application::SetFocused(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // Regaining focus ends the pause before the closed event arrives; that event must then leave
    // the scale at 1.
    engine::Application::SetFocused(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);  // the scale saved at the first pause

    Events::onInterstitialAdClosedEvent.Invoke(publisher::AdInfo());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(afk->IsPaused());
}

TEST_F(PlayerAfkTest, ARewardedVideoRestoresTheScaleFromBeforeItsFirstPause) {
    InitServices();
    PlayerAFKManager* afk = Authored();
    Start(afk);
    engine::Time::SetTimeScale(0.5f);
    Events::onRewardedVideoAdStartedEvent.Invoke(publisher::AdInfo());
    // The second pause begins while the scale is already 0. Were it saved again, the restore would
    // bring back 0 instead of 0.5 and the game would stay frozen.
    engine::Application::SetPaused(true);  // the card's own hold, nested
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    Events::onRewardedVideoAdClosedEvent.Invoke(publisher::AdInfo());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    engine::Application::SetPaused(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(afk->IsPaused());
}

TEST_F(PlayerAfkTest, AManagerThatWakesBeforeTheBridgeIsInstalledHearsNoAdEvents) {
    // Creating the manager first is the point here: the opened event below reaches nothing of its
    // own, so the scale stays at 1.
    PlayerAFKManager* afk = Authored();  // subscribes to the locator's default source
    InitServices();
    Start(afk);
    Events::onInterstitialAdOpenedEvent.Invoke(publisher::AdInfo());
    EXPECT_FALSE(afk->IsPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // Its Installed event waited in the queue and left at the initialisation.
    EXPECT_EQ(PackageNames(), (std::vector<std::string>{"InternalPackage:AFKTimer:1:Installed",
                                                        "InternalPackage:AFKTimer:1:Enabled"}));
}

TEST_F(PlayerAfkTest, ADestroyedManagerLeavesTheSourceAndAHandlerLeftElsewhereDoesNothing) {
    PeloraExtension::InternalPeloraProxy first;
    first.Inject();
    engine::Ref<PlayerAFKManager> afk(Authored());
    EXPECT_EQ(first.WrappedCount("onInterstitialAdOpenedEventFunctions"), 1u);

    // Another source is installed before the manager goes: its handlers stay on the first one.
    PeloraExtension::InternalPeloraProxy second;
    second.Inject();
    // On destruction the manager unsubscribes from the source installed at that moment, now the
    // second, so the count on the first stays 1.
    engine::Destroy(afk->gameObject());
    Frames(1);
    ASSERT_FALSE(afk);
    EXPECT_EQ(first.WrappedCount("onInterstitialAdOpenedEventFunctions"), 1u);
    Events::onInterstitialAdOpenedEvent.Invoke(publisher::AdInfo());  // guarded: nothing happens
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // Destroyed while its source is installed, it takes its four handlers off.
    engine::Ref<PlayerAFKManager> again(Authored());
    EXPECT_EQ(second.WrappedCount("onRewardedVideoAdClosedEventFunctions"), 1u);
    engine::Destroy(again->gameObject());
    Frames(1);
    // Checks the four handler maps one by one and prints the map's name on failure, so a single
    // forgotten handler can be told apart.
    for (const char* map : {"onInterstitialAdOpenedEventFunctions", "onInterstitialAdClosedEventFunctions",
                            "onRewardedVideoAdStartedEventFunctions", "onRewardedVideoAdClosedEventFunctions"})
        EXPECT_EQ(second.WrappedCount(map), 0u) << map;
}

TEST_F(PlayerAfkTest, DisabledByTheRemoteSettingsItSwitchesOffAndReportsSo) {
    InitServices();
    PlayerAFKManager* afk = Authored();
    // Enabled first, so the second call has to switch off a manager that is already counting. The
    // 30 s afterwards are three times what a request would need.
    Start(afk, {true, 5, 5});
    Start(afk, {false, 5, 5});
    EXPECT_FALSE(afk->gameObject()->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("PackageAnalytics_VorlaGames.MetaSytems.AFKTimer_Enabled"), 0);
    AdvanceTo(30);
    EXPECT_TRUE(requests.empty());
}

}  // namespace
