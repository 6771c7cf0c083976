#include <gtest/gtest.h>

#include <vector>

#include "engine/Debug.h"
#include "platform/haptics/Haptics.h"

using platform::HapticPulse;
using platform::Haptics;

namespace {
class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        Haptics::ResetForTests();
    }
    void TearDown() override { Haptics::ResetForTests(); }
};
}  // namespace

TEST_F(HapticsTest, PulsesAreRecordedInOrderAndLogged) {
    engine::LogCapture log;
    Haptics::Medium();
    Haptics::Light();
    Haptics::Pulse(HapticPulse::Medium);
    EXPECT_EQ(Haptics::Pulses(), (std::vector<HapticPulse>{HapticPulse::Medium, HapticPulse::Light, HapticPulse::Medium}));
    EXPECT_EQ(log.Count("haptics: medium pulse"), 2u);
    EXPECT_EQ(log.Count("haptics: light pulse"), 1u);
}

TEST_F(HapticsTest, TheSwitchIsOnByDefaultAndOffGivesNothing) {
    EXPECT_TRUE(Haptics::Enabled());
    Haptics::SetEnabled(false);
    engine::LogCapture log;
    Haptics::Light();
    Haptics::Medium();
    EXPECT_TRUE(Haptics::Pulses().empty());
    EXPECT_EQ(log.Count("haptics"), 0u);
    Haptics::SetEnabled(true);
    Haptics::Light();
    EXPECT_EQ(Haptics::Pulses(), std::vector<HapticPulse>{HapticPulse::Light});
}
