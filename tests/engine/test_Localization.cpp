/*
 * Runs LocalizationSettings against small JSON string tables written to a temporary folder, laid
 * out as strings/locale/table.json. The folder names define the available locales; one of them is
 * selected from the system language, a fallback code or an explicit call, and lookups then read
 * that locale's tables. Settings and system language are process-wide, so the fixture resets both
 * before and after a test. Failed lookups return nothing and log a warning, which the tests count.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Localization.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        LocalizationSettings::ResetForTests();
        // The process id keeps test runs going on at the same time out of each other's folder, and
        // the removal below clears anything left under that name.
        root_ = fs::temp_directory_path() / ("ironvale_loc_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        Write("en", "UI", R"({"play": "PLAY", "coins": "{0} coins"})");
        Write("tr", "UI", R"({"play": "OYNA", "coins": "{0} altın"})");
        Write("zh-Hans", "UI", R"({"play": "开始"})");
        // The number under "count" is there to be skipped, as entries must be text.
        Write("pt-BR", "UI", R"({"play": "JOGAR", "count": 3})");
        // Broken is cut off in the middle of its JSON, while List is valid JSON but an array. Both
        // have to be refused as tables.
        Write("en", "Broken", R"({"play": )");
        Write("en", "List", R"(["play"])");
        // The root is set after the files are written, so the locale folders already exist
        // whenever the settings look for them.
        LocalizationSettings::SetResourcesRoot(root_);
    }
    void TearDown() override {
        LocalizationSettings::ResetForTests();
        Application::ResetForTests();
        fs::remove_all(root_);
    }
    void Write(const std::string& locale, const std::string& table, const std::string& json) {
        fs::create_directories(root_ / "strings" / locale);
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before the next step reads it.
        std::ofstream(root_ / "strings" / locale / (table + ".json")) << json;
    }
    fs::path root_;
};

TEST_F(LocalizationTest, LocalesAreTheFoldersFound) {
    std::vector<std::string> codes;
    for (const auto& l : LocalizationSettings::AvailableLocales()) codes.push_back(l.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "pt-BR", "tr", "zh-Hans"}));
    EXPECT_EQ(LocalizationSettings::AvailableLocales()[2].name, "Turkish (tr)");

    // With no folder to scan, initialisation still completes; lookups come back empty and callers
    // waiting on the operation are not held up.
    LocalizationSettings::SetResourcesRoot(root_ / "nowhere");
    LogCapture log;
    EXPECT_TRUE(LocalizationSettings::AvailableLocales().empty());
    EXPECT_FALSE(LocalizationSettings::SelectedLocale().has_value());
    EXPECT_TRUE(LocalizationSettings::InitializationOperation().IsDone());
    EXPECT_FALSE(LocalizationSettings::GetLocalizedString("UI", "play").has_value());
    EXPECT_TRUE(log.Contains("no locales"));
}

TEST_F(LocalizationTest, SystemLocaleSelectorMatchesLanguageAndScript) {
    struct Case {
        const char* code;
        const char* expected;  // nullptr: no locale
    };
    // Case, underscores and encoding suffixes do not matter. China and Singapore imply simplified
    // script, so they reach zh-Hans, while zh-TW implies traditional and finds nothing. Where only
    // the region differs, as with pt-PT, the other region of that language is taken.
    const Case cases[] = {
        {"tr", "tr"},       {"tr-TR", "tr"},     {"tr_TR.UTF-8", "tr"}, {"EN", "en"},     {"en-GB", "en"},
        {"zh-CN", "zh-Hans"}, {"zh_SG", "zh-Hans"}, {"zh", "zh-Hans"},   {"zh-TW", nullptr}, {"pt", "pt-BR"},
        {"pt-PT", "pt-BR"}, {"de", nullptr},     {"", nullptr},
    };
    for (const auto& c : cases) {
        auto l = LocalizationSettings::SystemLocaleSelector(std::string_view(c.code));
        if (c.expected) {
            // This must be an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(l.has_value()) << c.code;
            EXPECT_EQ(l->code, c.expected) << c.code;
        } else {
            EXPECT_FALSE(l.has_value()) << c.code << " -> " << (l ? l->code : std::string());
        }
    }
    EXPECT_EQ(LocalizationSettings::SystemLocaleSelector(SystemLanguage::ChineseSimplified)->code, "zh-Hans");
    EXPECT_EQ(LocalizationSettings::SystemLocaleSelector(SystemLanguage::Turkish)->code, "tr");
    EXPECT_FALSE(LocalizationSettings::SystemLocaleSelector(SystemLanguage::ChineseTraditional).has_value());
    EXPECT_FALSE(LocalizationSettings::SystemLocaleSelector(SystemLanguage::Unknown).has_value());

    // A traditional table, once there, is preferred over a plain one for Traditional Chinese.
    Write("zh", "UI", R"({})");
    Write("zh-TW", "UI", R"({})");
    // Setting the same root again makes the two folders just written count as locales.
    LocalizationSettings::SetResourcesRoot(root_);
    EXPECT_EQ(LocalizationSettings::SystemLocaleSelector("zh-HK")->code, "zh-TW");
    EXPECT_EQ(LocalizationSettings::SystemLocaleSelector("zh")->code, "zh");
}

TEST_F(LocalizationTest, InitialisationSelectsTheSystemLocaleOrTheFallback) {
    Application::SetSystemLanguage("tr");
    auto op = LocalizationSettings::InitializationOperation();
    EXPECT_TRUE(op.IsDone());
    int completed = 0;
    // The operation is already done, so the handler runs at once, inside OnCompleted.
    op.OnCompleted([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "tr");
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UI", "play"), "OYNA");

    LocalizationSettings::SetResourcesRoot(root_);
    // No folder matches German, so the selection falls to the fallback locale, English.
    Application::SetSystemLanguage("de");
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "en");

    LocalizationSettings::SetResourcesRoot(root_);
    // Neither the system language, still "de", nor the fallback "xx" exists now, which leaves the
    // first locale in code order.
    LocalizationSettings::SetFallbackLocaleCode("xx");
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "en");  // the first locale
}

TEST_F(LocalizationTest, ChangingTheLocaleSwitchesTablesAndTellsSubscribers) {
    Application::SetSystemLanguage("en");
    std::vector<std::string> changes;
    const int id = LocalizationSettings::AddSelectedLocaleChangedHandler([&](const Locale& l) {
        // The handler looks up a string itself, which proves that the new locale's table is
        // already in use when subscribers are called.
        changes.push_back(l.code + ":" + LocalizationSettings::GetLocalizedString("UI", "play").value_or("?"));
    });
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UI", "coins"), "{0} coins");
    EXPECT_TRUE(LocalizationSettings::SetSelectedLocale("zh-Hans"));
    EXPECT_TRUE(LocalizationSettings::SetSelectedLocale("zh-Hans"));  // no change, no call
    EXPECT_EQ(LocalizationSettings::GetTable("UI")->localeCode(), "zh-Hans");

    LogCapture log;
    // A locale that is not available is refused with a warning, and the current one stays
    // selected.
    EXPECT_FALSE(LocalizationSettings::SetSelectedLocale("fr"));
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "zh-Hans");
    // Once removed, the handler misses the switch to Turkish, so the list compared below holds one
    // entry.
    LocalizationSettings::RemoveSelectedLocaleChangedHandler(id);
    EXPECT_TRUE(LocalizationSettings::SetSelectedLocale("tr"));
    EXPECT_EQ(changes, (std::vector<std::string>{"zh-Hans:开始"}));
    EXPECT_TRUE(log.Contains("\"fr\" is not available"));
}

TEST_F(LocalizationTest, MissingOrBadTablesAndKeysWarnOnce) {
    Application::SetSystemLanguage("en");
    LogCapture log;
    // Repeating the same failures three times shows that a warning is given once per missing table
    // or key, not once per lookup.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(LocalizationSettings::GetLocalizedString("Shop", "buy").has_value());
        EXPECT_FALSE(LocalizationSettings::GetLocalizedString("UI", "missing").has_value());
        EXPECT_FALSE(LocalizationSettings::GetLocalizedString("Broken", "play").has_value());
        EXPECT_EQ(LocalizationSettings::GetTable("List"), nullptr);
    }
    EXPECT_EQ(log.Count("no string table en/Shop"), 1u);
    EXPECT_EQ(log.Count("no entry \"missing\" in string table en/UI"), 1u);
    EXPECT_EQ(log.Count("en/Broken is not a JSON object"), 1u);
    EXPECT_EQ(log.Count("en/List is not a JSON object"), 1u);

    // A key missing in another locale warns again, for that locale.
    ASSERT_TRUE(LocalizationSettings::SetSelectedLocale("zh-Hans"));
    // English has "coins" but zh-Hans does not, and the lookup does not borrow the English text.
    EXPECT_FALSE(LocalizationSettings::GetLocalizedString("UI", "coins").has_value());
    EXPECT_EQ(log.Count("no entry \"coins\" in string table zh-Hans/UI"), 1u);

    // Entries that are not text are left out; the rest of the table still reads.
    ASSERT_TRUE(LocalizationSettings::SetSelectedLocale("pt-BR"));
    auto table = LocalizationSettings::GetTable("UI");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->size(), 1u);
    EXPECT_EQ(table->GetEntry("play"), "JOGAR");
    EXPECT_TRUE(log.Contains("not text"));
}

}  // namespace
}  // namespace engine
