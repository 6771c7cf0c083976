#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "metagame/MetaParams.h"
#include "metagame/UnlockableAsset.h"
#include "tests/metagame/EconomyFixture.h"

namespace {

namespace msn = VorlaGames::Internal::MetaSystems;

class UnlockablesTest : public metatest::EconomyTest {
protected:
    static std::shared_ptr<msn::UnlockableAsset> Asset(const std::string& name, bool always = false) {
        auto a = std::make_shared<msn::UnlockableAsset>();
        a->SetName(name);
        a->isAlwaysUnlocked = always;
        a->progression.SetKey("Unlockable_" + name + "_Progression");
        a->isUnlocked.SetKey("Unlockable_" + name + "_Unlocked");
        return a;
    }
};

TEST_F(UnlockablesTest, UnlockTwiceAnswersTrueThenFalseAndLogsOnce) {
    auto a = Asset("Fountain");
    a->Initialize();
    engine::LogCapture log;
    EXPECT_TRUE(a->Unlock());
    EXPECT_FALSE(a->Unlock());
    EXPECT_EQ(log.Count("Unlock Fountain"), 1u);
    EXPECT_EQ(engine::Prefs::GetInt("Unlockable_Fountain_Unlocked"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Unlockable_Fountain_Progression"), 100);
}

TEST_F(UnlockablesTest, AFullProgressionWithoutTheFlagGoesBackToZero) {
    engine::Prefs::SetInt("Unlockable_Fountain_Progression", 100);
    engine::Prefs::SetInt("Unlockable_Fountain_Unlocked", 0);
    auto a = Asset("Fountain");
    a->Initialize();
    EXPECT_EQ(a->Progression(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Unlockable_Fountain_Progression"), 0);
    EXPECT_FALSE(a->IsUnlocked());
}

TEST_F(UnlockablesTest, AnAlwaysUnlockedAssetUnlocksAtInitialisationAndAgainAfterReset) {
    auto a = Asset("Statue", true);
    a->Initialize();
    EXPECT_TRUE(a->IsUnlocked());
    a->Reset();
    EXPECT_TRUE(a->IsUnlocked());
    a->IgnoreAlwaysUnlocked = true;
    a->Reset();
    EXPECT_FALSE(a->IsUnlocked());
}

TEST_F(UnlockablesTest, EventsComeInOrderAndEndWithTheParametersUnlockedEvent) {
    auto a = Asset("Fountain");
    a->Initialize();
    std::vector<std::string> order;
    auto s1 = msn::UnlockableAsset::ProgressionChanged.Subscribe([&](msn::UnlockableAsset* who, int v) {
        if (who == a.get()) order.push_back("ProgressionChanged " + std::to_string(v));
    });
    auto s2 = a->SelfProgressionChanged.Subscribe([&](int v) { order.push_back("SelfProgressionChanged " + std::to_string(v)); });
    auto s3 = msn::UnlockableAsset::UnlockedStatusChanged.Subscribe([&](msn::UnlockableAsset* who, bool v) {
        if (who == a.get()) order.push_back(std::string("UnlockedStatusChanged ") + (v ? "true" : "false"));
    });
    auto s4 = a->SelfUnlockedStatusChanged.Subscribe(
        [&](bool v) { order.push_back(std::string("SelfUnlockedStatusChanged ") + (v ? "true" : "false")); });
    ASSERT_NE(msn::MetaParams::Instance(), nullptr);
    ASSERT_NE(msn::MetaParams::Instance()->unlockedEvent, nullptr);
    auto s5 = msn::MetaParams::Instance()->unlockedEvent->Subscribe([&](engine::Object* who) {
        if (who == a.get()) order.push_back("MetaParams.Unlocked");
    });
    a->Unlock();
    EXPECT_EQ(order, (std::vector<std::string>{"ProgressionChanged 100", "SelfProgressionChanged 100",
                                               "UnlockedStatusChanged true", "SelfUnlockedStatusChanged true",
                                               "MetaParams.Unlocked"}));
    EXPECT_EQ(msn::MetaParams::Instance()->unlockedEvent->name(), "MetaParams.Unlocked");
    EXPECT_EQ(msn::MetaParams::Instance()->lockedEvent->name(), "MetaParams.Locked");
}

TEST_F(UnlockablesTest, ReadingASetFlagWithAPartialProgressionWritesTheFullProgression) {
    engine::Prefs::SetInt("Unlockable_Fountain_Progression", 40);
    engine::Prefs::SetInt("Unlockable_Fountain_Unlocked", 1);
    auto a = Asset("Fountain");
    a->Initialize();
    EXPECT_EQ(engine::Prefs::GetInt("Unlockable_Fountain_Progression"), 40);
    EXPECT_TRUE(a->IsUnlocked());
    EXPECT_EQ(engine::Prefs::GetInt("Unlockable_Fountain_Progression"), 100);
}

TEST_F(UnlockablesTest, TheAuthoredAssetsCarryTheirKeys) {
    auto fountain = msn::UnlockableAsset::Load("Fountain");
    auto statue = msn::UnlockableAsset::Load("Statue");
    EXPECT_EQ(fountain->ID(), "item.fountain");
    EXPECT_EQ(fountain->progression.Key(), "Unlockable_Fountain_Progression");
    EXPECT_EQ(fountain->isUnlocked.Key(), "Unlockable_Fountain_Unlocked");
    EXPECT_FALSE(fountain->IsAlwaysUnlocked());
    EXPECT_EQ(statue->ID(), "item.statue");
    EXPECT_TRUE(statue->IsAlwaysUnlocked());
    EXPECT_EQ(statue->isUnlocked.Key(), "Unlockable_Statue_Unlocked");
    EXPECT_EQ(fountain, msn::UnlockableAsset::Load("Fountain"));
}

}  // namespace
