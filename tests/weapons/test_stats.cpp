/*
 * Tests the numbers the reveal derives from weapon, part and level: the gains stored in Prefs,
 * their sums against the bar maxima, the texts shown, and what is added to the player. Each
 * fixture test calls BuildStand before it touches reveal, and those that read Prefs let reveal
 * write the keys first.
 */
#include <clocale>
#include <cstdio>

#include "engine/Localization.h"
#include "engine/ui/Graphic.h"
#include "frame/LocalizationManager.h"
#include "tests/weapons/WeaponFixture.h"

namespace {

// The key starts with the weapon index plus 1, but its Parca number is not the part index: scope
// (2) is Parca1, magazine (1) Parca2, barrel (0) Parca3 and handle (3) Parca4. Levels count from
// 0, so weapon 1 with a barrel of level 2 uses "2Parca3Range".
struct KeyCase {
    int weapon;
    int part;  // part index: 0 barrel, 1 magazine, 2 scope, 3 handle
    int level;
    bool authored;
    std::string rangeKey;
    int range;
    std::string rateKey;
    int rate;
};

class PartKeys : public WeaponTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PartKeys, TheRevealStoresThePartsTruncatedGain) {
    const KeyCase& c = GetParam();
    BuildStand(c.weapon, c.authored);
    reveal->OpenPart(c.part, c.level - 1, c.level, nullptr);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt(c.rangeKey, -1), c.range);
    EXPECT_EQ(engine::Prefs::GetInt(c.rateKey, -1), c.rate);
}

INSTANTIATE_TEST_SUITE_P(Keys, PartKeys,
                         ::testing::Values(KeyCase{0, 2, 0, false, "1Parca1Range", 1, "1Parca1Rate", 1},
                                           KeyCase{1, 0, 2, false, "2Parca3Range", 12, "2Parca3Rate", 9},
                                           KeyCase{4, 2, 1, true, "5Parca1Range", 8, "5Parca1Rate", 8},
                                           KeyCase{6, 1, 3, false, "7Parca2Range", 33, "7Parca2Rate", 56}));

TEST_F(WeaponTest, BarMaximaUseEachWeaponsOwnTopLevel) {
    for (int current : {0, 19}) {
        SCOPED_TRACE(current);
        // The framework has already run SetUp once; this call gives each pass a fresh fixture, so
        // the maxima are shown not to depend on the weapon the stand was built for.
        SetUp();
        BuildStand(current, true);
        EXPECT_EQ(reveal->GetMaxRate(19), 243);
        EXPECT_EQ(reveal->GetMaxRange(19), 232);
        EXPECT_EQ(reveal->GetMaxRate(0), 32);
        EXPECT_EQ(reveal->GetMaxRange(0), 31);
    }
}

TEST_F(WeaponTest, FullPartsSumToJustUnderTheBarMaxima) {
    BuildStand(0, true);
    for (int w = 0; w < WeaponDefinitions::Count; ++w) {
        int rate = 0, range = 0;
        const int top = WeaponDefinitions::Skills(w)->maxPieceLevel - 1;
        for (int p = 0; p < 4; ++p) {
            const auto f = NewItemController::PartFactors(p);
            rate += NewItemController::StoredStat(w + 1, top, f.rate, reveal->C(w));
            range += NewItemController::StoredStat(w + 1, top, f.range, reveal->C(w));
        }
        EXPECT_LE(rate, reveal->GetMaxRate(w)) << w;
        EXPECT_LE(range, reveal->GetMaxRange(w)) << w;
        // Truncation takes less than 1 from each of the four stored values, so the sum may fall at
        // most 3 short: for weapon 19, 240 to 243.
        EXPECT_GT(rate, reveal->GetMaxRate(w) - 4) << w;
    }
}

TEST_F(WeaponTest, RevealTextsUseAPointWhateverTheLocale) {
    // A comma-decimal C locale is what would turn a printf-style "+1.5" into "+1,5".
    const char* numeric = nullptr;
    for (const char* name : {"tr_TR.UTF-8", "tr_TR.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            numeric = name;
            break;
        }
    if (!numeric) GTEST_SKIP() << "no comma-decimal locale installed";
    // The locale belongs to the whole process, so a destructor puts it back even when an assertion
    // below leaves the test early.
    struct RestoreC {
        ~RestoreC() { std::setlocale(LC_NUMERIC, "C"); }
    } restore;
    // Proves the chosen locale really prints a comma; without that the checks below would pass for
    // nothing.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << numeric;
    engine::LocalizationSettings::ResetForTests();
    LocalizationManager::Initialize();
    ASSERT_TRUE(LocalizationManager::SetSelectedLocale("tr"));
    BuildStand(0);
    auto text = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        return go->AddComponent<engine::Text>();
    };
    reveal->_currentLevelText = text("cl");
    reveal->_currentRateText = text("cr");
    reveal->_currentRangeText = text("cg");
    reveal->_nextLevelText = text("nl");
    reveal->_nextRateText = text("nr");
    reveal->_nextRangeText = text("ng");
    // Level -1 means no part yet. Texts show the level plus 1, so -1 to 0 reads "+0" to "+1", and
    // the gain keeps the 1.5 that the stored key cuts to 1.
    reveal->OpenScope(-1, 0, nullptr);
    EXPECT_EQ(reveal->_currentLevelText->text(), "+0");
    EXPECT_EQ(reveal->_currentRateText->text(), "+0.0");
    EXPECT_EQ(reveal->_nextLevelText->text(), "+1");
    EXPECT_EQ(reveal->_nextRateText->text(), "+1.5");
    EXPECT_EQ(reveal->_nextRangeText->text(), "+1.5");
    engine::LocalizationSettings::ResetForTests();
}

TEST(NumberText, OneDecimalRoundsHalvesAwayFromZero) {
    // 1.25 is exact in binary, so this is a true tie; rounding halves to even would give "1.2".
    EXPECT_EQ(NewItemController::FormatOneDecimal(1.25f), "1.3");
    EXPECT_EQ(NewItemController::FormatOneDecimal(0.0f), "0.0");
    EXPECT_EQ(NewItemController::FormatOneDecimal(12.04f), "12.0");
}

TEST_F(WeaponTest, RunGainAddsToThePlayerAndTriplesRateForSmallWeapons) {
    BuildStand(0, false, true);
    player->Range = 0;
    player->Rate = 0;
    reveal->SetExtraPartValues(1, 3);
    EXPECT_EQ(player->Range, 3);
    EXPECT_EQ(player->Rate, 18);
    EXPECT_FLOAT_EQ(player->fireRange, 0.3f + 0.02f + 0.001f * 3);
}

TEST_F(WeaponTest, ReDerivingTheKeysReadsEachKeysOwnPart) {
    // One digit per part in index order, each the level plus 1 and 0 for no part: barrel 2, no
    // magazine, scope 1, handle 0. Reading digits in Parca order instead would give Parca1 the
    // barrel's level, and a rate of 9 instead of 6.
    engine::Prefs::SetString("WeaponLevelString1", "3021");
    BuildStand(1);
    reveal->SetMaxPartLevel();
    EXPECT_EQ(engine::Prefs::GetInt("2Parca3Range"), 12);  // barrel level 2
    EXPECT_EQ(engine::Prefs::GetInt("2Parca2Range"), 0);   // no magazine
    EXPECT_EQ(engine::Prefs::GetInt("2Parca1Rate"), 6);    // scope level 1: 2 * 2 * 1.5
    EXPECT_EQ(engine::Prefs::GetInt("2Parca4Rate"), 3);    // handle level 0
}

}  // namespace
