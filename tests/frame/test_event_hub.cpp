/*
 * Checks the functions that build indexed pref keys and the static events that systems use to tell
 * each other news. The key tests compare exact spellings, because a saved value is found again
 * only by the same string. The event tests subscribe lambdas, raise an event by calling it and
 * look at what was heard. The events outlive a test, so the fixture empties them afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/EventManager.h"
#include "frame/PrefKeys.h"

namespace {

// Holds a pointer to the key function, so one test body covers both builders. The index comes
// first in one key and last in the other.
struct KeyCase {
    std::string (*build)(int);
    int index;
    const char* key;
};

class PrefKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PrefKeysTest, SpellsTheKey) { EXPECT_EQ(GetParam().build(GetParam().index), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(Keys, PrefKeysTest,
                         ::testing::Values(KeyCase{PrefKeys::CharmUnlocked, 3, "3CharmUnlocked"},
                                           KeyCase{PrefKeys::CharmUnlocked, -1, "-1CharmUnlocked"},
                                           KeyCase{PrefKeys::CharmUnlocked, 0, "0CharmUnlocked"},
                                           KeyCase{PrefKeys::OfferByLevelShown, 12, "OfferByLevel12"},
                                           KeyCase{PrefKeys::OfferByLevelShown, -4, "OfferByLevel-4"}));

class EventHubTest : public ::testing::Test {
protected:
    // Drops leftover listeners, whose lambdas refer to local variables of a finished test.
    void TearDown() override {
        EventManager::NewMachinePurchased.Clear();
        EventManager::SpawnPlate.Clear();
        EventManager::AdSkipped.Clear();
        EventManager::NewWeaponEquipped.Clear();
        EventManager::SpeedChanged.Clear();
    }
};

TEST_F(EventHubTest, ListenersRunAtOnceInTheOrderAdded) {
    std::vector<std::string> heard;
    auto a = EventManager::AdSkipped.Subscribe([&] { heard.push_back("a"); });
    auto b = EventManager::AdSkipped.Subscribe([&] { heard.push_back("b"); });
    // The listeners have run by the time the call returns, so the list can be read on the next
    // line.
    EventManager::AdSkipped();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    a.Reset();
    EventManager::AdSkipped();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(EventHubTest, SpawnPlatePassesTheGroupIndex) {
    std::vector<int> groups;
    auto s = EventManager::SpawnPlate.Subscribe([&](int g) { groups.push_back(g); });
    EventManager::SpawnPlate(2);
    EventManager::SpawnPlate(0);
    EXPECT_EQ(groups, (std::vector<int>{2, 0}));
}

TEST_F(EventHubTest, EventsAreSeparateAndRaiseWithoutListeners) {
    int equipped = 0, other = 0;
    auto e = EventManager::NewWeaponEquipped.Subscribe([&] { ++equipped; });
    auto o1 = EventManager::SpeedChanged.Subscribe([&] { ++other; });
    auto o2 = EventManager::NewMachinePurchased.Subscribe([&] { ++other; });
    EventManager::NewWeaponEquipped();
    EXPECT_EQ(equipped, 1);
    EXPECT_EQ(other, 0);
    // Nothing subscribes to these two events in this test, so they take the path with no
    // listeners.
    EXPECT_NO_THROW(EventManager::AdSkipped());
    EXPECT_NO_THROW(EventManager::SpawnPlate(1));
}

}  // namespace
