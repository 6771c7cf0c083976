/*
 * Checks locale selection and text lookup through the static LocalizationManager, then reads the
 * string tables straight from their JSON files. The selected locale and the system language are
 * static state, so the fixture resets both around a test. Lookup and selection tests call
 * Initialize first; the system-language lookup is tested without it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Localization.h"
#include "frame/LocalizationManager.h"

namespace {

using engine::LocalizationSettings;

// The game's own tables under resources/strings.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        LocalizationSettings::ResetForTests();
        engine::Application::SetSystemLanguage("en");
    }
    void TearDown() override {
        LocalizationManager::OnChangedLocalization.Clear();
        LocalizationSettings::ResetForTests();
        engine::Application::SetSystemLanguage("en");
    }
    // Parsing runs with exceptions off, so a missing or malformed file gives a discarded value
    // instead of a throw. Callers assert is_object() before using the result.
    static nlohmann::json Table(const std::string& code) {
        std::ifstream in(LocalizationSettings::ResourcesRoot() / "strings" / code / "GameStringTable.json");
        std::stringstream b;
        b << in.rdbuf();
        return nlohmann::json::parse(b.str(), nullptr, false);
    }
};

// The system language is Turkish before Initialize runs, so English cannot come from following the
// system. IsDone is checked with no frame in between, so the operation has to finish within the
// call.
TEST_F(LocalizationTest, StartsInEnglishWhateverTheSystemLanguage) {
    engine::Application::SetSystemLanguage("tr");
    auto op = LocalizationManager::Initialize();
    EXPECT_TRUE(op.IsDone());
    ASSERT_TRUE(LocalizationSettings::SelectedLocale());
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "en");
}

struct LevelCase {
    const char* locale;
    const char* expected;
};

class LevelLabel : public LocalizationTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelLabel, PutsTheShownLevelIntoTheLabel) {
    LocalizationManager::Initialize();
    ASSERT_TRUE(LocalizationManager::SetSelectedLocale(GetParam().locale));
    EXPECT_EQ(LocalizationManager::GetLocalizadText("Lv.", 7), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Locales, LevelLabel,
                         ::testing::Values(LevelCase{"en", "Lv. 7"}, LevelCase{"tr", "Sv. 7"},
                                           LevelCase{"zh-CN", "\xE7\xAD\x89\xE7\xBA\xA7 7"}));

TEST_F(LocalizationTest, MissingKeyGivesTheKeyAndMissingArgumentsKeepTheirHoles) {
    LocalizationManager::Initialize();
    engine::LogCapture log;
    EXPECT_EQ(LocalizationManager::GetLocalizadText("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(LocalizationManager::GetLocalizadText("NoSuchKey", 3), "NoSuchKey");
    EXPECT_TRUE(log.Contains("NoSuchKey"));
    EXPECT_EQ(LocalizationManager::GetLocalizadText("ChestLevelSelect", 3), "Lv.3/{1}");
    EXPECT_EQ(LocalizationManager::GetLocalizadText("ChestLevelSelect", 3, 9), "Lv.3/9");
    // Without arguments the entry comes as written.
    EXPECT_EQ(LocalizationManager::GetLocalizadText("Lv."), "Lv. {0}");
}

struct SelectorCase {
    const char* system;
    const char* expected;  // empty: none
};

class SystemSelector : public LocalizationTest, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(SystemSelector, PicksAnAvailableTableOrNone) {
    auto found = LocalizationManager::SystemLocaleFor(GetParam().system);
    if (std::string(GetParam().expected).empty()) {
        // The message is evaluated only when the expectation fails, that is when a locale was
        // found, so reading found->code is valid there.
        EXPECT_FALSE(found) << found->code;
    } else {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->code, GetParam().expected);
    }
}

// The suffix of tr_TR.UTF-8 is ignored, but zh-Hans gives zh-CN while zh-TW gives none, so
// matching on the language part alone is not enough.
INSTANTIATE_TEST_SUITE_P(Codes, SystemSelector,
                         ::testing::Values(SelectorCase{"tr", "tr"}, SelectorCase{"tr_TR.UTF-8", "tr"},
                                           SelectorCase{"zh-CN", "zh-CN"}, SelectorCase{"zh-Hans", "zh-CN"},
                                           SelectorCase{"de", ""}, SelectorCase{"zh-TW", ""}, SelectorCase{"", ""}));

TEST_F(LocalizationTest, SelectingALocaleRaisesTheChangeAndAnUnknownOneChangesNothing) {
    LocalizationManager::Initialize();
    int raised = 0;
    auto sub = LocalizationManager::OnChangedLocalization.Subscribe([&] { ++raised; });
    EXPECT_TRUE(LocalizationManager::SetSelectedLocale("tr"));
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(LocalizationManager::SetSelectedLocale("xx"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "tr");
}

TEST_F(LocalizationTest, EveryLocaleCarriesEveryKeyWithTheSameHoles) {
    const auto en = Table("en");
    ASSERT_TRUE(en.is_object());
    // Collects the distinct placeholders in a set, so a translation may reorder or repeat them. In
    // "Lv. {0}" the braces are at 4 and 6, giving substr(4, 3).
    auto holes = [](const std::string& text) {
        std::set<std::string> out;
        for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
            out.insert(text.substr(at, text.find('}', at) - at + 1));
        return out;
    };
    // Shows that the helper finds holes at all; if it returned empty sets, the comparisons below
    // would pass without testing anything.
    EXPECT_EQ(holes(en["Lv."].get<std::string>()), std::set<std::string>{"{0}"});
    for (const char* code : {"tr", "zh-CN"}) {
        const auto other = Table(code);
        ASSERT_TRUE(other.is_object()) << code;
        // Equal sizes, together with the check that each English key is present, rule out extra
        // keys in the other table.
        EXPECT_EQ(other.size(), en.size()) << code;
        for (auto it = en.begin(); it != en.end(); ++it) {
            // This has to stop the test: operator[] on a const json object requires the key to
            // exist.
            ASSERT_TRUE(other.contains(it.key())) << code << " lacks " << it.key();
            EXPECT_EQ(holes(other[it.key()].get<std::string>()), holes(it.value().get<std::string>()))
                << code << " " << it.key();
        }
    }
}

}  // namespace
