#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "rewards/factory/FactoryManager.h"
#include "tests/ads/PolicyFixture.h"

namespace {

struct ExitCase {
    const char* name;
    bool remoteSwitch;
    bool noAds;
    bool interstitial;
};

class FactoryExit : public PolicyTest, public ::testing::WithParamInterface<ExitCase> {};

// The exit shows the "FactoryExit" interstitial only with the remote switch on and the policy
// willing; it always goes on to the run scene.
TEST_P(FactoryExit, ShowsTheInterstitialOnlyWhenBothAgree) {
    const ExitCase& c = GetParam();
    engine::SceneManager::AddToBuildList("BaseLevel", [](engine::Scene&) {});
    Remote("B_IS_TRIGGER_ON_FACTORY_EXIT_ENABLED", c.remoteSwitch);
    if (c.noAds) engine::Prefs::SetInt("NoAd", 1);
    Build(30);
    FactoryManager* f;
    {
        engine::BuildScope scope;
        f = engine::GameObject::Create("Hall")->AddComponent<FactoryManager>();
    }
    // The run's pacing is past every wait, so only the switch and the no-ads purchase decide.
    engine::WallClock::Advance(engine::TimeSpan::FromHours(2));
    f->GoRunner();
    Frames(3);
    const std::vector<std::string> shown = ShownInterstitials();
    const bool factoryExit = std::find(shown.begin(), shown.end(), "FactoryExit") != shown.end();
    EXPECT_EQ(factoryExit, c.interstitial);
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "BaseLevel");
}

INSTANTIATE_TEST_SUITE_P(Cases, FactoryExit,
                         ::testing::Values(ExitCase{"SwitchOn", true, false, true}, ExitCase{"SwitchOff", false, false, false},
                                           ExitCase{"PolicyRefuses", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
