#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AnalyticsConstants.h"
#include "engine/Engine.h"
#include "engine/PrefStore.h"
#include "runner/PlayerController.h"
#include "tests/ads/PolicyFixture.h"

using engine::Prefs;
using publisher::Analytics;
using Dims = std::vector<std::string>;

namespace {

class EventsTest : public PolicyTest {
protected:
    void BuildEvents(int level) {
        {
            engine::BuildScope scope;
            game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            events = engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>();
        }
        game->GameLevel = level;
    }
    static std::vector<publisher::AnalyticsEvent> Taken(const std::string& type) {
        std::vector<publisher::AnalyticsEvent> out;
        for (auto& e : Analytics::TakeEvents())
            if (e.type == type) out.push_back(std::move(e));
        return out;
    }
    EventsManager* events = nullptr;
};

class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("ironvale-events-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

TEST_F(EventsTest, CheckpointIsSentOncePerInstallAcrossARestartOfTheStore) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    Prefs::UseStore(std::make_unique<engine::SqlitePrefStore>(file));
    EventsManager::LogCheckpoint("ConsentAccepted");
    EventsManager::LogCheckpoint("ConsentAccepted");
    EventsManager::LogCheckpoint("LoadingScreenStarted");
    auto sent = Taken("checkpoint");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "ConsentAccepted");
    EXPECT_EQ(sent[1].name, "LoadingScreenStarted");

    Prefs::UseStore(std::make_unique<engine::SqlitePrefStore>(file));  // the next launch
    EventsManager::LogCheckpoint("ConsentAccepted");
    EventsManager::LogCheckpoint("LoadingScreenStarted");
    EXPECT_TRUE(Taken("checkpoint").empty());

    Prefs::DeleteKey("ConsentAccepted");
    EventsManager::LogCheckpoint("ConsentAccepted");
    EXPECT_EQ(Taken("checkpoint").size(), 1u);
}

TEST_F(EventsTest, CharmPassedIdsAreNeverSentNorMarked) {
    for (const std::string id : {"Level3CharmPassed", "CharmPassed", "XCharmPassedY"}) {
        EventsManager::LogCheckpoint(id);
        EXPECT_FALSE(Prefs::HasKey(id)) << id;
    }
    EXPECT_TRUE(Taken("checkpoint").empty());
    EventsManager::LogCheckpoint("Level3CharmPasse");
    EXPECT_EQ(Taken("checkpoint").size(), 1u);
}

TEST_F(EventsTest, LevelCheckpointIdsAreLevelNumberAndSuffix) {
    EXPECT_EQ(AnalyticsConstants::ComposeLevelCheckpointId(1, AnalyticsConstants::Loaded_Composite), "Level1Loaded");
    EXPECT_EQ(AnalyticsConstants::ComposeLevelCheckpointId(3, "Started"), "Level3Started");
    EXPECT_EQ(AnalyticsConstants::ComposeLevelCheckpointId(12, AnalyticsConstants::BestScoreAnimComplete_Composite),
              "Level12BestScoreAnimationComplete");
}

struct EndCase {
    int multiplier;
    bool unlocked;
    const char* shown;
};

class EndOfLevel : public EventsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfLevel, SendsLevelBlockAndMultiplier) {
    BuildEvents(4);
    events->LogEndOfLevel(GetParam().multiplier, GetParam().unlocked);
    auto sent = Taken("design");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "EndOfLevel");
    EXPECT_EQ(sent[0].dims, (Dims{"Level5", "BlockReached", GetParam().shown}));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndOfLevel,
                         ::testing::Values(EndCase{3, false, "3"}, EndCase{3, true, "4"}, EndCase{-1, false, "-1"},
                                           EndCase{0, true, "1"}));

struct WeaponCase {
    float counter;
    const char* seconds;
    bool doubleWeapon, tripleWeapon;
    const char* extra;  // null: no third event
};

class NewWeapon : public EventsTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(NewWeapon, SendsClaimLevelTimeAndTheRunsWeaponCopies) {
    const WeaponCase c = GetParam();
    BuildEvents(6);
    PlayerController* player = nullptr;
    {
        engine::BuildScope scope;
        player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    }
    player->doubleWeapon = c.doubleWeapon;
    player->tripleWeapon = c.tripleWeapon;
    events->NewWeaponCounter = c.counter;
    events->OnOpenNewWeapon(3);
    auto sent = Taken("design");
    std::vector<Dims> expected{{"Weapon3", "ClaimLevel", "7"}, {"Weapon3", "TimeCounter", c.seconds}};
    if (c.extra) expected.push_back({"Weapon3", c.extra});
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].name, "Weapons");
        EXPECT_EQ(sent[i].dims, expected[i]);
    }
    EXPECT_EQ(events->NewWeaponCounter, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewWeapon,
                         ::testing::Values(WeaponCase{12.5f, "12", false, false, nullptr},
                                           WeaponCase{13.5f, "14", true, false, "Double"},
                                           WeaponCase{13.4f, "13", true, true, "Triple"},
                                           WeaponCase{0.6f, "1", false, true, "Triple"}));

TEST_F(EventsTest, WithoutARunnerThereIsNoWeaponCopyEvent) {
    BuildEvents(0);
    ASSERT_EQ(PlayerController::Instance.get(), nullptr);
    events->OnOpenNewWeapon(1);
    EXPECT_EQ(Taken("design").size(), 2u);
}

TEST_F(EventsTest, NewWeaponCounterCountsScaledTimeAndSurvivesARestart) {
    Prefs::SetFloat("NewWeaponCounter", 10.0f);
    BuildEvents(0);
    EXPECT_EQ(events->NewWeaponCounter, 10.0f);
    engine::Engine::Advance(1.0);
    engine::Time::SetTimeScale(0);
    engine::Engine::Advance(1.0);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(events->NewWeaponCounter, 11.0f, 0.05f);
    engine::Engine::SendApplicationQuit();
    EXPECT_NEAR(Prefs::GetFloat("NewWeaponCounter"), 11.0f, 0.05f);
}

TEST_F(EventsTest, OnlyTheFirstEventsManagerLives) {
    BuildEvents(0);
    {
        engine::BuildScope scope;
        engine::GameObject::Create("EventsManager2")->AddComponent<EventsManager>();
    }
    Frames(1);
    EXPECT_EQ(EventsManager::Instance.get(), events);
    EXPECT_EQ(engine::FindObjectsOfType<EventsManager>().size(), 1u);
}

}  // namespace
