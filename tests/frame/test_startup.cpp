/*
 * Plays the start-up sequence from a hand-built "Start" scene into a nearly empty "BaseLevel" and
 * records what happens, when and in which order. The scene options live in the static setup and
 * the observations in the static seen, because the scene builders are plain functions without
 * access to the fixture object. A test adjusts options and preferences first, then calls Launch or
 * loads "Start" itself; remote values stay unready until the test releases them. Tests of a second
 * launch reset the engine and the statics but keep the preferences.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Localization.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "frame/Kontrol.h"
#include "frame/LoadingScreen.h"
#include "frame/LocalizationManager.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "runner/DontDestroyPooller.h"
#include "tests/engine/EngineFixture.h"

using publisher::Config;

namespace {

// BuildStart reads these while the scene is being built, so a test has to change them before
// loading "Start".
struct StartSceneSetup {
    int variants = 2;
    bool sequencer = false;  // on every variant
    bool nextLevel = true;
};

// What the test scenes and the start-up events saw.
struct Seen {
    // Event names, the build of "BaseLevel" and any "not built yet" log line share one list, so a
    // single comparison checks their order and that nothing else turned up.
    std::vector<std::string> calls;
    // Negative until "BaseLevel" has been built.
    double baseLevelBuiltAt = -1;
    int baseLevelBuilds = 0;
};

class StartupTest : public EngineTest {
protected:
    static inline StartSceneSetup setup;
    static inline Seen seen;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::Application::ResetForTests();
        Config::Reset();
        // Remote values never arrive by themselves; a test releases them with MakeReady at the
        // moment it chooses.
        Config::SetReadyMode(publisher::RemoteReady::Never);
        publisher::Analytics::ResetForTests();
        KelmoValuesManager::ResetStatics();
        ResetController();
        setup = {};
        seen = {};
        skipSink_ = engine::Debug::AddSink([](const engine::LogLine& l) {
            if (l.text.find(" not built yet: ") != std::string::npos) seen.calls.push_back(l.text);
        });
        // Subscribed after ResetController, which clears these events and would otherwise remove
        // the recorders.
        begin_ = Kontrol::BeginLoading.Subscribe([] { seen.calls.push_back("BeginLoading"); });
        finished_ = Kontrol::FinishedLoading.Subscribe([] { seen.calls.push_back("FinishedLoading"); });

        engine::SceneManager::ClearBuildList();
        // The order of registration gives the build index: "Start" is 0 and "BaseLevel" is 1. The
        // NextLevel test depends on that.
        engine::SceneManager::AddToBuildList("Start", BuildStart);
        engine::SceneManager::AddToBuildList("BaseLevel", [](engine::Scene&) {
            seen.baseLevelBuiltAt = engine::Time::timeAsDouble();
            ++seen.baseLevelBuilds;
            seen.calls.push_back("BaseLevel");
        });
        // Keeps the asynchronous load short, so the measured times show the waiting and not the
        // loading.
        engine::SceneManager::SetAsyncLoadFrames(1);
    }
    void TearDown() override {
        engine::Debug::RemoveSink(skipSink_);
        EngineTest::TearDown();
        ResetController();
        publisher::Analytics::ResetForTests();
        KelmoValuesManager::ResetStatics();
        Config::Reset();
        engine::Application::ResetForTests();
        engine::Prefs::UseStore(nullptr);
    }
    // Both events are static and keep their listeners across scenes. Clearing them also drops the
    // recorders made in SetUp, so launches after a reset add no event names to seen.
    static void ResetController() {
        Kontrol::BeginLoading.Clear();
        Kontrol::FinishedLoading.Clear();
    }

    static void BuildStart(engine::Scene&) {
        // The options, the canvas and the variants are all assigned to Kontrol before this scope
        // closes.
        engine::BuildScope scope;
        engine::GameObject::Create("Kelmo")->AddComponent<KelmoValuesManager>();
        engine::GameObject::Create("DontDestroyPooller")->AddComponent<DontDestroyPooller>();
        auto* kontrol = engine::GameObject::Create("Kontrol")->AddComponent<Kontrol>();
        kontrol->nextLevel = setup.nextLevel;
        engine::GameObject* canvas = engine::GameObject::Create("BarCanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasGroup>();
        kontrol->barParentCanvas = canvas->transform();
        for (int i = 0; i < setup.variants; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Variant" + std::to_string(i));
            go->transform()->SetParent(canvas->transform(), false);
            auto* v = go->AddComponent<UI::UILoadingScreenVariant>();
            if (setup.sequencer) {
                auto* seq = go->AddComponent<AnimationSequencer>();
                // One linear step whose callback does nothing: what matters is that a sequence is
                // playing, not what it animates.
                seq->steps.push_back({0.0f, 0.5f, engine::Ease::Linear, [](float) {}});
                v->sequencer = seq;
            }
            kontrol->loadingScreenVariants.push_back(v);
        }
    }

    // Plays the first scene; the remote configuration arrives at readyAt (never when negative).
    static void Launch(double seconds, double readyAt = -1) {
        engine::SceneManager::LoadSceneNow("Start");
        // Converts seconds to frames at 60 per second. Adding 0.5 rounds to the nearest count, so
        // 0.1 s gives 6 frames even if the product comes out slightly below 6.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // Checked before the frame is stepped, so a readyAt of 0 releases the values ahead of
            // the first frame. The small tolerance covers a clock that adds up to just under the
            // wanted time.
            if (readyAt >= 0 && !Config::initialized() && engine::Time::timeAsDouble() >= readyAt - 1e-6)
                Config::MakeReady();
            Frames(1);
        }
    }
    static int Count(const std::string& call) {
        int n = 0;
        for (auto& c : seen.calls) n += c == call;
        return n;
    }

    // The once-only checkpoints sent so far, in order.
    static std::vector<std::string> Checkpoints() {
        // Other analytics events are left out, so the tests can compare the checkpoint names
        // exactly.
        std::vector<std::string> out;
        for (const auto& e : publisher::Analytics::AllEvents())
            if (e.type == "checkpoint") out.push_back(e.name);
        return out;
    }

    engine::Subscription begin_, finished_;
    // The number AddSink returned; TearDown needs it to remove the sink again.
    int skipSink_ = 0;
};

// The last two fields give the earliest and latest time, in seconds, at which the main scene may
// be built.
struct WaitCase {
    const char* name;
    double readyAt;  // negative: never
    double loadFrom, loadTo;
};

class StartupWaitTest : public StartupTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(StartupWaitTest, LoadsTheMainSceneWhenRemoteValuesAreReadyOrAfterFiveSeconds) {
    const WaitCase& c = GetParam();
    // A single variant without a sequence, so no animation adds to the measured time.
    setup.variants = 1;
    setup.sequencer = false;
    // Seven seconds run past the longest window, which ends at 5.1 s, and leave time for a wrong
    // second load to show up in the build count.
    Launch(7.0, c.readyAt);
    EXPECT_EQ(seen.baseLevelBuilds, 1);
    EXPECT_GE(seen.baseLevelBuiltAt, c.loadFrom);
    EXPECT_LE(seen.baseLevelBuiltAt, c.loadTo);
    // Has to hold in the row without remote values too: giving up the wait also counts as
    // initialized.
    EXPECT_TRUE(KelmoValuesManager::IsInitialized);
}

// Values that arrive at 1.0 s must lead to a load by 1.1 s, which is six frames. Without them the
// load comes between 5.0 and 5.1 s.
INSTANTIATE_TEST_SUITE_P(Remote, StartupWaitTest,
                         ::testing::Values(WaitCase{"ReadyAfterOneSecond", 1.0, 1.0, 1.1},
                                           WaitCase{"NeverReady", -1, 5.0, 5.1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SnameCase {
    int stored;
    int expected;
};

class StartupSnameTest : public StartupTest, public ::testing::WithParamInterface<SnameCase> {};

TEST_P(StartupSnameTest, WrapsTheLevelDataIndexAbove120) {
    engine::Prefs::SetInt("sname", GetParam().stored);
    Launch(1.0, 0.0);
    // Shows that start-up got as far as loading. Without it the rows for 120 and 0 would pass even
    // if nothing had run.
    EXPECT_EQ(Count("BeginLoading"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("sname"), GetParam().expected);
}

// 120 is the last value kept as it is; 121 wraps to 11, not to 1 or 0.
INSTANTIATE_TEST_SUITE_P(Values, StartupSnameTest,
                         ::testing::Values(SnameCase{121, 11}, SnameCase{120, 120}, SnameCase{0, 0}));

TEST_F(StartupTest, FirstLaunchWritesFirstStartedAndCurrentWeaponOnlyOnce) {
    EXPECT_FALSE(engine::Prefs::HasKey("FirstStarted"));
    Launch(0.1);
    // The default of -1 tells a key that was never written from one written as 0, which is the
    // value CurrentWeapon gets.
    EXPECT_EQ(engine::Prefs::GetInt("FirstStarted", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentWeapon", -1), 0);

    // A later launch: the weapon chosen since then stays.
    engine::Prefs::SetInt("CurrentWeapon", 7);
    // Ends the first session: the engine and the statics are reset while the preference store
    // stays, as it would between two launches.
    engine::Engine::Reset();
    ResetController();
    KelmoValuesManager::ResetStatics();
    Launch(0.1);
    EXPECT_EQ(engine::Prefs::GetInt("FirstStarted", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentWeapon", -1), 7);
}

struct VariantCase {
    int stored;
    int shown;
};

class StartupVariantTest : public StartupTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(StartupVariantTest, ShowsTheStoredVariantOrVariantZeroWhenOutOfRange) {
    // Stored before the launch, because the variant is picked as the scene starts.
    engine::Prefs::SetInt("LoadingScreenVariant", GetParam().stored);
    Launch(0.2);
    Kontrol* k = Kontrol::Instance.get();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->loadingScreenVariants.size(), 2u);
    EXPECT_EQ(k->LoadingScreen.get(), k->loadingScreenVariants[static_cast<std::size_t>(GetParam().shown)].get());
    // Checks both variants, since choosing one also means switching the other off.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(k->loadingScreenVariants[static_cast<std::size_t>(i)]->gameObject()->activeSelf(),
                  i == GetParam().shown);
}

// With two variants the valid indexes are 0 and 1. The value 2 is the first one past the end and
// -1 lies below the range; both fall back to 0.
INSTANTIATE_TEST_SUITE_P(Stored, StartupVariantTest,
                         ::testing::Values(VariantCase{3, 0}, VariantCase{2, 0}, VariantCase{1, 1}, VariantCase{-1, 0},
                                           VariantCase{0, 0}));

TEST_F(StartupTest, RemoteVariantIsStoredForTheNextLaunchOnly) {
    Config::Set("I_LOADINGSCREEN_VARIATION", 1);
    // The remote value arrives at 0.1 s, after the variant was picked from the preferences. It
    // must not change the screen on display and is merely stored.
    Launch(1.0, 0.1);
    Kontrol* k = Kontrol::Instance.get();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->LoadingScreen.get(), k->loadingScreenVariants[0].get());
    EXPECT_EQ(engine::Prefs::GetInt("LoadingScreenVariant"), 1);
}

TEST_F(StartupTest, RaisesEachLoadingEventOnceInOrderAndRemovesTheBarCanvas) {
    setup.sequencer = true;
    int finishedOnInstance = 0;
    float barAtFinish = -1;
    bool loadingDuringLoad = false;
    // Loaded directly instead of through Launch, so the test can subscribe to the new instance
    // before its first frame.
    engine::SceneManager::LoadSceneNow("Start");
    Kontrol* k = Kontrol::Instance.get();
    ASSERT_NE(k, nullptr);
    // Held as a Ref, which reads as empty once the canvas is destroyed; a raw pointer could not
    // show that.
    engine::Ref<engine::Transform> canvas = k->barParentCanvas;
    auto sub = k->OnLoadingFinished.Subscribe([&] {
        ++finishedOnInstance;
        // Read inside the handler to catch the bar at the very moment the event is raised.
        barAtFinish = k->LoadingScreen->LoadingProgress();
        seen.calls.push_back("OnLoadingFinished");
    });
    auto begin = Kontrol::BeginLoading.Subscribe([&] { loadingDuringLoad = true; });
    Config::MakeReady();
    // Eight seconds of frames, enough for the load, the sequence and the bar to finish.
    Frames(60 * 8);

    EXPECT_TRUE(loadingDuringLoad);
    EXPECT_EQ(seen.baseLevelBuilds, 1);
    EXPECT_EQ(finishedOnInstance, 1);
    // The scene loads within the tween; the bar still has to read 1 first.
    EXPECT_GE(barAtFinish, 1.0f);
    EXPECT_FALSE(k->IsLoading);
    EXPECT_FALSE(canvas);
    // The hub's canvas is refreshed once the main scene is there, with no skip line.
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"BeginLoading", "BaseLevel", "OnLoadingFinished", "FinishedLoading"}));

    // The first scene loaded again brings a copy that stays switched off and starts nothing.
    engine::SceneManager::LoadScene("Start", engine::LoadSceneMode::Additive);
    Frames(60 * 8);
    // The first instance has to stay current, and the counts below must not grow.
    EXPECT_EQ(Kontrol::Instance.get(), k);
    EXPECT_EQ(Count("BeginLoading"), 1);
    EXPECT_EQ(Count("FinishedLoading"), 1);
    EXPECT_EQ(seen.baseLevelBuilds, 1);
}

TEST_F(StartupTest, IsLoadingHoldsFromBeginUntilTheBarIsFull) {
    setup.variants = 1;
    engine::SceneManager::LoadSceneNow("Start");
    Kontrol* k = Kontrol::Instance.get();
    ASSERT_NE(k, nullptr);
    // Loading the scene does not start anything yet; that takes frames.
    EXPECT_FALSE(k->IsLoading);
    bool atBegin = false;
    auto begin = Kontrol::BeginLoading.Subscribe([&] { atBegin = true; });
    // Remote values are not ready here, so loading is announced before the wait for them and not
    // after it.
    Frames(3);
    EXPECT_TRUE(atBegin);
    EXPECT_TRUE(k->IsLoading);
    Config::MakeReady();
    Frames(60 * 6);
    EXPECT_FALSE(k->IsLoading);
}

TEST_F(StartupTest, WithoutNextLevelReportsCheckpointsButLoadsNothing) {
    setup.nextLevel = false;
    Launch(7.0, 0.5);
    ASSERT_NE(DontDestroyPooller::Instance.get(), nullptr);
    EXPECT_TRUE(DontDestroyPooller::Instance->EnvironmentCreated());
    EXPECT_EQ(Checkpoints(), (std::vector<std::string>{"ConsentAccepted", "LoadingScreenStarted"}));
    // An empty list rules out both loading events, a build of "BaseLevel" and a skip line at once.
    EXPECT_TRUE(seen.calls.empty());
    EXPECT_EQ(seen.baseLevelBuilds, 0);
    ASSERT_NE(Kontrol::Instance.get(), nullptr);
    EXPECT_FALSE(Kontrol::Instance->IsLoading);
}

TEST_F(StartupTest, EnvironmentAndCheckpointsComeBeforeBeginLoading) {
    bool environmentAtBegin = false;
    std::vector<std::string> checkpointsAtBegin;
    // The state is copied inside the handler. Looking after the launch would not show whether the
    // environment and the checkpoints came first.
    auto begin = Kontrol::BeginLoading.Subscribe([&] {
        DontDestroyPooller* pool = DontDestroyPooller::Instance.get();
        environmentAtBegin = pool && pool->EnvironmentCreated();
        checkpointsAtBegin = Checkpoints();
    });
    Launch(7.0, 0.5);
    EXPECT_EQ(Count("BeginLoading"), 1);
    EXPECT_TRUE(environmentAtBegin);
    EXPECT_EQ(checkpointsAtBegin, (std::vector<std::string>{"ConsentAccepted", "LoadingScreenStarted"}));
    EXPECT_EQ(Checkpoints(), (std::vector<std::string>{"ConsentAccepted", "LoadingScreenStarted"}));
}

// The once-only flags live in the preferences: a later launch sends no checkpoint again.
TEST_F(StartupTest, CheckpointsAreSentOncePerInstall) {
    Launch(1.0, 0.1);
    engine::Engine::Reset();
    ResetController();
    KelmoValuesManager::ResetStatics();
    Launch(1.0, 0.1);
    // The recorded events cover both launches, so a repeat would make this list four names long.
    EXPECT_EQ(Checkpoints(), (std::vector<std::string>{"ConsentAccepted", "LoadingScreenStarted"}));
}

TEST_F(StartupTest, WaitsWhileTheLevelIsLoading) {
    // No variants at all, so start-up also has to finish with an empty list.
    setup.variants = 0;
    // The list is rebuilt because this test needs a "BaseLevel" with a GameManager that is still
    // loading its level. "Start" goes in first again to keep its index.
    engine::SceneManager::ClearBuildList();
    engine::SceneManager::AddToBuildList("Start", BuildStart);
    engine::SceneManager::AddToBuildList("BaseLevel", [](engine::Scene&) {
        engine::BuildScope scope;
        engine::GameObject::Create("GM")->AddComponent<GameManager>()->LevelLoading = true;
    });
    Launch(2.0, 0.0);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    // Two seconds in, the flag alone is holding the final event back; clearing it lets the event
    // through within the next 60 frames.
    EXPECT_EQ(Count("FinishedLoading"), 0);
    GameManager::Instance->LevelLoading = false;
    Frames(60);
    EXPECT_EQ(Count("FinishedLoading"), 1);
}

// Says whether remote values arrive, whether they switch localization on, and which locale code
// must be selected at the end.
struct LocaleCase {
    const char* name;
    bool ready;
    bool localization;
    const char* selected;
};

class StartupLocaleTest : public StartupTest, public ::testing::WithParamInterface<LocaleCase> {
protected:
    void SetUp() override {
        // The base SetUp resets the application state, so the system language is set after it.
        StartupTest::SetUp();
        engine::LocalizationSettings::ResetForTests();
        engine::Application::SetSystemLanguage("tr");
        LocalizationManager::Initialize();
    }
    void TearDown() override {
        StartupTest::TearDown();
        engine::LocalizationSettings::ResetForTests();
    }
};

TEST_P(StartupLocaleTest, TakesTheSystemLocaleOnlyWhenRemoteValuesSwitchLocalizationOn) {
    const LocaleCase& c = GetParam();
    // The starting locale is "en" although the system language is already "tr", so a later "tr"
    // must come from start-up.
    ASSERT_EQ(engine::LocalizationSettings::SelectedLocale()->code, "en");
    Config::Set("B_LOCALIZATION_V1_ENABLED", c.localization);
    // Six seconds go past the five-second wait, so the row without remote values has already given
    // up waiting when the locale is read.
    Launch(6.0, c.ready ? 0.5 : -1);
    ASSERT_TRUE(engine::LocalizationSettings::SelectedLocale());
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocale()->code, c.selected);
}

// In the last row the switch is set but the values never become ready, so it must not take effect.
INSTANTIATE_TEST_SUITE_P(Remote, StartupLocaleTest,
                         ::testing::Values(LocaleCase{"On", true, true, "tr"}, LocaleCase{"Off", true, false, "en"},
                                           LocaleCase{"NeverReady", false, true, "en"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, ASequencerDestroyedWhilePlayingDoesNotHoldLoadingBack) {
    setup.variants = 1;
    setup.sequencer = true;
    engine::SceneManager::LoadSceneNow("Start");
    Config::MakeReady();
    Frames(3);
    ASSERT_NE(Kontrol::Instance.get(), nullptr);
    // Destroyed a few frames in, while its half-second step is still running. Loading must not
    // wait for an end that will never be reported.
    engine::Destroy(Kontrol::Instance->LoadingScreen->sequencer.get());
    Frames(60 * 6);
    EXPECT_EQ(seen.baseLevelBuilds, 1);
    EXPECT_EQ(Count("FinishedLoading"), 1);
}

TEST_F(StartupTest, NextLevelComponentMovesOnToBuildIndexOneAfterFiveSeconds) {
    {
        // The inner block closes the scope before any frame is stepped.
        engine::BuildScope scope;
        engine::GameObject::Create("Next")->AddComponent<NextLevel>();
    }
    // 297 frames are 4.95 s, just short of the delay. Six more bring the total to 303 frames, or
    // 5.05 s, so the move has to fall in between.
    Frames(60 * 5 - 3);
    EXPECT_EQ(seen.baseLevelBuilds, 0);
    Frames(6);
    EXPECT_EQ(seen.baseLevelBuilds, 1);
}

// A plain function test that needs no engine. An index out of range gives 0 and not the nearest
// valid one: 3 with two variants becomes 0, not 1. With no variants the result is also 0, which is
// not a usable index, so a caller still has to check for an empty list.
TEST(KontrolVariant, ClampsOutOfRangeToZero) {
    EXPECT_EQ(Kontrol::ClampVariant(3, 2), 0);
    EXPECT_EQ(Kontrol::ClampVariant(-2, 2), 0);
    EXPECT_EQ(Kontrol::ClampVariant(1, 2), 1);
    EXPECT_EQ(Kontrol::ClampVariant(0, 0), 0);
}

}  // namespace
