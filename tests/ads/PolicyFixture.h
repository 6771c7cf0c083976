#pragma once
// The ad policy and the analytics on the desktop stand-ins of both SDKs, a manual wall clock and a
// memory preference store, with a main-scene game manager at a chosen level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdManager.h"
#include "ads/EventsManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "frame/GameManager.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "platform/publisher/Pelora.h"
#include "tests/ads/AdLayerFixture.h"

class PolicyTest : public AdLayerTest {
protected:
    void SetUp() override {
        AdLayerTest::SetUp();
        ResetPublisher();
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
        engine::WallClock::SetUtcOffset(engine::TimeSpan(0, 0, 0));
        engine::WallClock::Set("2026-03-10T12:00:00+00:00");
    }
    void TearDown() override {
        AdLayerTest::TearDown();
        ResetPublisher();
        engine::WallClock::ResetForTests();
    }
    static void ResetPublisher() {
        publisher::Events::ClearForTests();
        publisher::Config::Reset();
        publisher::Pelora::Reset();
        publisher::Analytics::ResetForTests();
    }
    static void Remote(const std::string& key, nlohmann::json value) {
        publisher::Config::Set(key, std::move(value));
        publisher::Config::MakeReady();
    }
    // A main scene at `level`, with the policy.
    void Build(int level) {
        {
            engine::BuildScope scope;
            game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            ads = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        }
        game->GameLevel = level;
    }
    // Finishes any open card and returns the placements of the publisher interstitials shown.
    static std::vector<std::string> ShownInterstitials() {
        publisher::AdCard::Tick(0);
        std::vector<std::string> out;
        for (const auto& s : publisher::AdCard::TakeShown())
            if (s.sdk == "publisher" && s.kind == "interstitial" && s.outcome == "completed")
                out.push_back(s.placement);
        return out;
    }
    // The publisher SDK's rewarded event, as after a watched video.
    static void RaiseRewarded(const std::string& placement = "p") {
        publisher::Events::onRewardedVideoAdRewardedEvent(
            publisher::VideoAdReward(placement, "reward", 1),
            publisher::AdInfo(placement, publisher::AdType::RewardedVideo, publisher::AdPlacementType::Default));
    }

    // The log lines of calls on neighbours that are not built yet, in order.
    static std::vector<std::string> Skipped(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& l : log.Lines())
            if (l.text.find(" not built yet: ") != std::string::npos) out.push_back(l.text);
        return out;
    }

    GameManager* game = nullptr;
    AdManager* ads = nullptr;
};
