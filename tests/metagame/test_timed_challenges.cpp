/*
 * Takes a challenge manager through levels, taps, pauses and ads, and checks its timer, its saved
 * progress and the events it sends. The usual order is to build the manager, attach handlers,
 * announce a level, start it, raise taps and complete it. Prompts arrive through static events
 * that hand over actions, and a test plays the user by calling or keeping those actions. Progress
 * between levels lives in saved preferences, which tests also write beforehand to begin in the
 * middle of a sequence.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "metagame/TimedChallenges.h"
#include "tests/metagame/MetaFixture.h"

namespace {

namespace ms = VorlaGames::Internal::MetaSystems;
using metatest::MetaTest;

// One counted challenge per pool: short 5 taps in 20 s (+10), long 15 taps in 60 s (+20).
class OneChallenge : public ms::MissionFactory {
public:
    // Only the last part of the mission id: the pool's domain goes in front, so Sprint becomes
    // TimedChallenge_Sprint.
    std::string id;
    int objective = 5;
    float time = 20, extra = 10;
    // Builds a new mission on each call, so a later challenge from the same pool does not inherit
    // the earlier count. The tier is ignored.
    std::vector<ms::MissionPtr> GetAllPossibleMissions(const std::string& domain, const ms::MissionTier*) const override {
        ms::MissionTerms t;
        t.id = domain + "_" + id;
        auto data = std::make_shared<ms::ChallengeCustomData>();
        data->time = time;
        // A flat curve, so the extra time is the same whatever progress it is evaluated at.
        data->extraTime = engine::AnimationCurve::Constant(0, 1, extra);
        t.customData = data;
        return {std::make_shared<ms::EventCounterCountedObjectiveMission>(t, objective, "Challenge.Tap", nullptr)};
    }
};

class TimedChallengesTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The sink holds a pointer to this fixture, so it has to be removed in TearDown before the
        // fixture goes away.
        sink_ = engine::Debug::AddSink([this](const engine::LogLine& l) { log.push_back(l.text); });
    }
    void TearDown() override {
        engine::Debug::RemoveSink(sink_);
        MetaTest::TearDown();
    }
    ms::TimedChallengesManager* Make() {
        engine::GameObject* go = engine::GameObject::Create("Challenges");
        // The object stays inactive until the pools and the challenge holder are set. Activation
        // can resume a saved challenge at once, and for that it needs the pools.
        go->SetActive(false);
        auto* m = go->AddComponent<ms::TimedChallengesManager>();
        auto shortPool = std::make_shared<OneChallenge>();
        shortPool->id = "Sprint";
        auto longPool = std::make_shared<OneChallenge>();
        longPool->id = "Marathon";
        longPool->objective = 15;
        longPool->time = 60;
        longPool->extra = 20;
        auto s = std::make_shared<ms::MissionFactoryListCreator>();
        s->factories = {shortPool};
        auto l = std::make_shared<ms::MissionFactoryListCreator>();
        l->factories = {longPool};
        m->shortChallengesCreator = s;
        m->longChallengesCreator = l;
        m->currentChallenge = std::make_shared<ms::TimedChallenge_SO>();
        go->SetActive(true);
        return m;
    }
    static void Tap(int n = 1) {
        for (int i = 0; i < n; ++i) publisher::DataEvent::Named("Challenge.Tap").Raise();
    }
    // Accepts whatever prompt the level raises.
    void AcceptPrompts(ms::TimedChallengesManager* m) {
        // Accepts inside the event itself, so the challenge is already running when
        // OnLevelInitialized returns.
        ms::TimedChallengesManager::ChallengeStarted.Add(m, [](ms::TimedChallengesManager::Action accept) { accept(); });
    }
    void StartAt(ms::TimedChallengesManager* m, int level) {
        // Announcing the level is what offers a challenge or a reward; starting it marks that play
        // is inside a level, which changes how an expiry is handled.
        m->OnLevelInitialized(level);
        m->OnLevelStarted();
    }
    std::vector<std::string> log;
    int sink_ = 0;
};

TEST_F(TimedChallengesTest, APausedChallengeLosesTheTimeAwayAndNoneForAClockSetBack) {
    InitServices();
    ms::TimedChallengesManager* m = Make();
    AcceptPrompts(m);
    StartAt(m, 5);
    ASSERT_EQ(engine::Prefs::GetInt("saved_ChallengeActive"), 1);
    m->ChallengeTimer = 10;
    engine::Application::SetPaused(true);
    Frames(3);
    engine::WallClock::Advance(engine::TimeSpan::FromHours(-1));
    engine::Application::SetPaused(false);
    Frames(3);
    // The three frames after resuming cost 0.05 s, inside the tolerance of 0.06. If the paused
    // frames counted too, the loss would be 0.1 s and this would fail.
    EXPECT_NEAR(m->ChallengeTimer, 10, 0.06);

    // Away for 30 s with 10 s left: 0.1 s remains, and it runs out a tenth of a second later.
    m->ChallengeTimer = 10;
    engine::Application::SetPaused(true);
    Frames(3);
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(30));
    engine::Application::SetPaused(false);
    Frames(2);
    EXPECT_NEAR(m->ChallengeTimer, 0.1f, 0.02);
    EXPECT_TRUE(m->challengeTimerEnabled);
    // Eight frames are 0.133 s, enough to use up the 0.1 s that was left.
    Frames(8);
    EXPECT_FALSE(m->challengeTimerEnabled);
    EXPECT_EQ(engine::Prefs::GetInt("saved_ChallengeFailed"), 1);
}

TEST_F(TimedChallengesTest, AnActiveLongChallengeAtStartUpCountsItsMission) {
    // The saved values must be written before Make, because the manager reads them when it is
    // activated. A count of 3 selects the long pool, so the goal is Marathon with 15 taps.
    engine::Prefs::SetInt("saved_ChallengeActive", 1);
    engine::Prefs::SetInt("saved_ConsecutiveShortChallenges", 3);
    engine::Prefs::SetFloat("saved_ChallengeTimerOnAppClose", 40);
    ms::TimedChallengesManager* m = Make();
    ASSERT_NE(m->CurrentChallenge()->Goal(), nullptr);
    EXPECT_EQ(m->CurrentChallenge()->Goal()->Id(), "TimedChallenge_Marathon");
    EXPECT_TRUE(m->challengeTimerEnabled);
    Tap(2);
    EXPECT_NEAR(m->Progress(), 2.0f / 15, 1e-5);
}

TEST_F(TimedChallengesTest, ExtraTimeAfterAnExpiryOutsideALevelCountsAgain) {
    ms::TimedChallengesManager* m = Make();
    AcceptPrompts(m);
    bool offered = false;
    ms::TimedChallengesManager::Action addTime;
    ms::TimedChallengesManager::ChallengeExpired.Add(m, [&](auto, ms::TimedChallengesManager::Action add, bool extra) {
        offered = extra;
        addTime = add;
    });
    m->OnLevelInitialized(5);  // not started: the expiry is outside a level
    // Four of five taps give 0.8, enough progress for extra time to be offered.
    Tap(4);                     // 0.8 >= 0.66
    m->ChallengeTimer = 0.05f;
    Frames(5);
    ASSERT_TRUE(addTime);
    EXPECT_TRUE(offered);
    Tap();
    EXPECT_NEAR(m->Progress(), 0.8f, 1e-5);  // released: not counted
    // Calling the kept action sets the timer to the pool's 10 s and connects the mission to taps
    // again. The tap ignored meanwhile stays lost, so the next one takes it from 0.8 to 1.
    addTime();
    EXPECT_FLOAT_EQ(m->ChallengeTimer, 10);
    Tap();
    EXPECT_FLOAT_EQ(m->Progress(), 1.0f);
    EXPECT_FALSE(m->ExtraTimeAvailable());  // once only
}

TEST_F(TimedChallengesTest, ResultsGoToTheBridgeAsDesignEvents) {
    InitServices();
    ms::TimedChallengesManager* m = Make();
    AcceptPrompts(m);
    // Clears start-up events so that the two expected ones can be checked by position.
    TakeSent();
    StartAt(m, 5);
    Tap(5);
    // No frame runs before the level completes, so exactly 12.5 s is sent as the time left. The
    // False at the end of the name says that no extra time was used.
    m->ChallengeTimer = 12.5f;
    m->OnLevelCompleted();
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "TimeChallenges:VorlaGames.Internal.MetaSystems.TimedChallengeType:Started");
    EXPECT_EQ(sent[1].name, "TimeChallenges:VorlaGames.Internal.MetaSystems.TimedChallengeType:Completed:False");
    EXPECT_NEAR(*sent[1].value, 12.5, 1e-6);
    EXPECT_EQ(engine::Prefs::GetInt("saved_RewardAvailable"), 1);

    // The reward is taken at the next level; the next challenge waits the cooldown.
    ms::TimedChallengesManager::Action claim;
    ms::TimedChallengesManager::ChallengeRewardAvailable.Add(m, [&](ms::TimedChallengesManager::Action c, auto) { claim = c; });
    m->OnLevelInitialized(6);
    ASSERT_TRUE(claim);
    claim();
    // The cooldown counts from level 6, where the reward was claimed, not from level 5, where it
    // was won: 6 + 7 = 13.
    EXPECT_EQ(engine::Prefs::GetInt("saved_NextLevelWithChallenge"), 13);
    EXPECT_EQ(engine::Prefs::GetInt("saved_ConsecutiveShortChallenges"), 2);

    // Given up at 0.4 after extra time.
    ms::TimedChallengesManager::Action end, add;
    // The flag that says whether extra time is on offer is ignored, so add can be called at 0.4
    // even though that is low progress.
    ms::TimedChallengesManager::ChallengeExpired.Add(m, [&](ms::TimedChallengesManager::Action e, ms::TimedChallengesManager::Action a, bool) {
        end = e;
        add = a;
    });
    StartAt(m, 13);
    Tap(2);
    // Less than one frame of time, so the challenge expires on the next step.
    m->ChallengeTimer = 0.01f;
    Frames(2);
    ms::TimedChallengesManager::Action first = end;
    m->OnLevelInitialized(14);  // the failed challenge asks at the next level
    ASSERT_TRUE(add);
    add();
    m->ChallengeTimer = 0.01f;
    // Inside a level an expiry is only recorded; the prompt, with new actions, comes when the next
    // level is announced.
    m->OnLevelStarted();
    Frames(2);
    m->OnLevelInitialized(15);
    TakeSent();
    end();
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "TimeChallenges:VorlaGames.Internal.MetaSystems.TimedChallengeType:Failed:True");
    // The value sent is the share still missing: 2 of 5 taps is 0.4, leaving 0.6. True in the name
    // marks the extra time taken above.
    EXPECT_NEAR(*sent[0].value, 0.6, 1e-6);
    (void)first;
}

TEST_F(TimedChallengesTest, WithTheDefaultBridgeNothingIsSent) {
    // InitServices is not called, so no events leave, but the reward must still be saved.
    ms::TimedChallengesManager* m = Make();
    AcceptPrompts(m);
    StartAt(m, 5);
    Tap(5);
    m->OnLevelCompleted();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(engine::Prefs::GetInt("saved_RewardAvailable"), 1);
}

TEST_F(TimedChallengesTest, EveryThirdChallengeIsLongAndCooldownsCountFromTheSettledLevel) {
    ms::TimedChallengesManager* m = Make();
    AcceptPrompts(m);
    ms::TimedChallengesManager::Action claim;
    ms::TimedChallengesManager::ChallengeRewardAvailable.Add(m, [&](ms::TimedChallengesManager::Action c, auto) { claim = c; });
    std::vector<std::string> goals;
    int level = 1;
    for (int challenge = 0; challenge < 3; ++challenge) {
        // Levels pass without a challenge until the next one is due.
        while (engine::Prefs::GetInt("saved_ChallengeActive") == 0) {
            StartAt(m, level);
            if (engine::Prefs::GetInt("saved_ChallengeActive") == 0) {
                m->OnLevelCompleted();
                ++level;
            }
        }
        goals.push_back(std::to_string(level) + ":" + m->CurrentChallenge()->Goal()->Id());
        // Fifteen taps finish either kind: a short challenge needs 5, the long one 15.
        Tap(15);
        m->OnLevelCompleted();
        ++level;
        // Cleared so that the check below proves a new reward prompt and not one left from the
        // previous round.
        claim = nullptr;
        StartAt(m, level);
        ASSERT_TRUE(claim);
        claim();
        m->OnLevelCompleted();
        ++level;
    }
    // Wins at 5 and 13 are claimed at 6 and 14, and seven levels later the next one is due: 13,
    // then 21. The third comes from the long pool.
    EXPECT_EQ(goals, (std::vector<std::string>{"5:TimedChallenge_Sprint", "13:TimedChallenge_Sprint", "21:TimedChallenge_Marathon"}));
}

TEST_F(TimedChallengesTest, AManagerWithoutPoolsStartsNothing) {
    auto* m = ms::TimedChallengesManager::GetOrCreate();
    ASSERT_NE(m, nullptr);
    m->OnLevelInitialized(5);
    EXPECT_EQ(engine::Prefs::GetInt("saved_ChallengeActive"), 0);
    int logged = 0;
    for (const auto& l : log) logged += l.find("no challenges in the pools") != std::string::npos ? 1 : 0;
    // The missing pools are reported once and nothing is saved as active.
    EXPECT_EQ(logged, 1);
}

}  // namespace

namespace {

TEST_F(TimedChallengesTest, TheClockStopsWhileAnAdIsOnScreen) {
    InitServices();
    ms::TimedChallengesManager* m = Make();
    AcceptPrompts(m);
    StartAt(m, 5);
    Frames(60);
    const float before = m->ChallengeTimer;
    EXPECT_NEAR(before, 19, 0.05);
    // The same check for both ad kinds: the timer must not move for two seconds while the ad is
    // open, then lose one second in the 60 frames after it closes.
    for (auto [open, close] : {std::pair{&publisher::Events::onInterstitialAdOpenedEvent, &publisher::Events::onInterstitialAdClosedEvent},
                               std::pair{&publisher::Events::onRewardedVideoAdStartedEvent, &publisher::Events::onRewardedVideoAdClosedEvent}}) {
        const float at = m->ChallengeTimer;
        open->Invoke(publisher::AdInfo());
        Frames(120);
        EXPECT_FLOAT_EQ(m->ChallengeTimer, at);
        close->Invoke(publisher::AdInfo());
        Frames(60);
        EXPECT_NEAR(m->ChallengeTimer, at - 1, 0.05);
    }
}

}  // namespace

namespace {

TEST_F(TimedChallengesTest, AMissionWithoutChallengeDataGetsTheDefaultTimes) {
    auto plain = std::make_shared<ms::CountedObjectiveMission>(ms::MissionTerms{}, 3);
    ms::TimedChallengeType s(ms::ChallengeTypes::Short, plain), l(ms::ChallengeTypes::Long, plain);
    EXPECT_FLOAT_EQ(s.Time, 30);
    EXPECT_FLOAT_EQ(l.Time, 300);
    // Evaluated at two different progress values to show that the default extra time does not
    // depend on progress.
    EXPECT_FLOAT_EQ(s.ExtraTime.Evaluate(0.2f), 30);
    EXPECT_FLOAT_EQ(l.ExtraTime.Evaluate(1.0f), 30);
}

}  // namespace
