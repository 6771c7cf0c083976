#include <gtest/gtest.h>

#include "ads/LoadingAnalytics.h"
#include "frame/Kontrol.h"
#include "tests/ads/PolicyFixture.h"

namespace {

class LoadingTimeTest : public PolicyTest {
protected:
    void TearDown() override {
        Kontrol::BeginLoading.Clear();
        Kontrol::FinishedLoading.Clear();
        PolicyTest::TearDown();
    }
    static std::vector<publisher::AnalyticsEvent> LoadingTimes() {
        std::vector<publisher::AnalyticsEvent> out;
        for (auto& e : publisher::Analytics::TakeEvents())
            if (e.name == "LoadingTime") out.push_back(e);
        return out;
    }
};

TEST_F(LoadingTimeTest, SendsEachLoadingTimeOnceInWholeSeconds) {
    LoadingAnalytics::Init();
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(1.5));
    Kontrol::BeginLoading();
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(2.9));
    Kontrol::FinishedLoading();
    Kontrol::BeginLoading();
    Kontrol::FinishedLoading();
    publisher::Config::MakeReady();  // the SDK's initialised event, 4.4 s after start
    auto sent = LoadingTimes();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].dims, std::vector<std::string>{"LoadingScreen"});
    EXPECT_EQ(sent[0].value, 2.0);
    EXPECT_EQ(sent[1].dims, std::vector<std::string>{"Pelora"});
    EXPECT_EQ(sent[1].value, 4.0);
}

}  // namespace
