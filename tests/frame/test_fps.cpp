/*
 * Feeds the frame-rate analyzer hand-made frame lengths and checks the average it reports. It has
 * to be started and then turned on, and a new average appears only after three complete samples.
 */
#include <gtest/gtest.h>

#include "frame/FpsAnalyzer.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Frame lengths are binary fractions, so the unscaled clock adds them up exactly.
constexpr float kTiny = 1.0f / 8192.0f;

class FpsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        {
            engine::BuildScope scope;
            fps = engine::GameObject::Create("Fps")->AddComponent<FpsAnalyzer>();
        }
        engine::Engine::Step(0.25f);  // starts it; not running yet
    }
    // One sample of `frames` frames over exactly `seconds`.
    static void Sample(int frames, float seconds) {
        // The last frame takes up the time the tiny ones leave: 61 frames in 1 s are 60 steps of
        // 1/8192 s, about 0.007 s together, and one of about 0.993 s.
        for (int i = 0; i < frames - 1; ++i) engine::Engine::Step(kTiny);
        engine::Engine::Step(seconds - static_cast<float>(frames - 1) * kTiny);
    }
    FpsAnalyzer* fps = nullptr;
};

// The fractions are dropped per sample, before averaging: (59 + 60 + 61) / 3 = 60, while the exact
// rates would average about 60.4.
TEST_F(FpsTest, AveragesThreeSamplesInWholeNumbers) {
    fps->SetIsRunning(true);
    Sample(599, 10.0f);  // 59.9 -> 59
    Sample(301, 5.0f);   // 60.2 -> 60
    EXPECT_EQ(fps->AverageFrameRate(), 0.0f);  // two samples: not yet
    Sample(61, 1.0f);    // 61.0 -> 61
    EXPECT_EQ(fps->AverageFrameRate(), 60.0f);
}

TEST_F(FpsTest, KeepsTheLastAverageUntilThreeNewSamplesAndRestartsWhenTurnedOn) {
    fps->SetIsRunning(true);
    for (int i = 0; i < 3; ++i) Sample(61, 1.0f);
    EXPECT_EQ(fps->AverageFrameRate(), 61.0f);
    Sample(31, 1.0f);
    Sample(31, 1.0f);
    fps->SetIsRunning(true);  // drops the two samples taken so far
    Sample(31, 1.0f);
    // Had the two dropped samples counted, this third 31 would have completed a group and the
    // average would be 31.
    EXPECT_EQ(fps->AverageFrameRate(), 61.0f);
    Sample(31, 1.0f);
    Sample(31, 1.0f);
    EXPECT_EQ(fps->AverageFrameRate(), 31.0f);
}

TEST_F(FpsTest, StoppedItSamplesNothing) {
    fps->SetIsRunning(true);
    fps->SetIsRunning(false);
    for (int i = 0; i < 3; ++i) Sample(61, 1.0f);
    EXPECT_EQ(fps->AverageFrameRate(), 0.0f);
    EXPECT_FALSE(fps->IsRunning());
}

TEST_F(FpsTest, OnlyTheFirstInstanceLivesAndItsDestructionClearsInstance) {
    engine::Ref<FpsAnalyzer> second;
    {
        engine::BuildScope scope;
        second = engine::GameObject::Create("Fps2")->AddComponent<FpsAnalyzer>();
    }
    // Lets the frame finish so that the destruction has taken effect; the Ref then tests false,
    // which a raw pointer would not.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(FpsAnalyzer::Instance.get(), fps);
    engine::Destroy(fps->gameObject());
    Frames(1);
    EXPECT_FALSE(FpsAnalyzer::Instance);
}

}  // namespace
