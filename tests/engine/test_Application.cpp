/*
 * Checks the static Application state: data folder, quit, pause and focus handlers, language codes
 * and settable device facts. Since that state is shared by the whole process, the fixture resets
 * it around each test and gives file checks a temporary root that it deletes. Tests that depend on
 * environment variables change them through ScopedEnv, whose scope decides how long the change
 * lasts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // getenv returns a pointer that a later setenv may invalidate, so the old value is copied
        // before anything is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means the variable must be absent during the test. setenv copies its
        // strings, so the value may come from a temporary path.
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept and the destructor reads it, so the name must outlive this object;
    // string literals do.
    const char* name_;
    // Empty means the variable was not set, which is different from set to an empty string; the
    // destructor unsets it in that case.
    std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        // The process id keeps test processes running at the same time out of each other's folder.
        // Leftovers under the same id are removed before the test starts.
        root_ = fs::temp_directory_path() / ("ironvale_app_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override {
        Application::ResetForTests();
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_F(ApplicationTest, DataPathComesFromTheEnvironmentOrTheOverrideAndIsCreated) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
        // The plain getter names the same folder and leaves it to the caller to make.
        EXPECT_EQ(fs::path(Application::configuredDataPath()), root_ / "xdg" / "ironvale");
        EXPECT_FALSE(fs::exists(root_ / "xdg"));
        EXPECT_EQ(fs::path(Application::persistentDataPath()), root_ / "xdg" / "ironvale");
        EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "ironvale"));
    }
    {
        // A relative XDG_DATA_HOME is ignored, and the path falls back to .local/share under HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", (root_ / "home").c_str());
        EXPECT_EQ(fs::path(Application::persistentDataPath()), root_ / "home" / ".local" / "share" / "ironvale");
    }
    // The override is used exactly as given, with no application folder appended. Setting it
    // creates nothing; persistentDataPath makes the folder, including missing parents.
    Application::SetDataPath((root_ / "chosen" / "deep").string());
    EXPECT_EQ(fs::path(Application::configuredDataPath()), root_ / "chosen" / "deep");
    EXPECT_FALSE(fs::exists(root_ / "chosen"));
    EXPECT_EQ(fs::path(Application::persistentDataPath()), root_ / "chosen" / "deep");
    EXPECT_TRUE(fs::is_directory(root_ / "chosen" / "deep"));
}

TEST_F(ApplicationTest, QuitRunsHandlersOnce) {
    int calls = 0;
    Application::AddQuitHandler([&] { ++calls; });
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, PauseAndFocusHandlersSeeEachChange) {
    std::vector<std::string> seen;
    const int pause = Application::AddPauseHandler([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    Application::AddFocusHandler([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());

    // The initial state is focused and not paused, so this is a real change and records "blur".
    Application::SetFocused(false);
    Application::SetPaused(true);
    Application::SetPaused(true);  // no change, no call
    Application::SetPaused(false);
    Application::RemoveHandler(pause);
    // The state still changes after the pause handler is removed, but nothing is recorded; that is
    // why "resume" is followed directly by "focus".
    Application::SetPaused(true);
    Application::SetFocused(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(Application::isPaused());
}

TEST_F(ApplicationTest, HandlerRemovedDuringARaiseIsNotCalled) {
    int second = 0, third = 0, late = 0;
    int secondId = 0;
    // Captures secondId by reference because the id is assigned only after this handler is
    // registered; it is filled in by the time SetPaused raises the event.
    Application::AddPauseHandler([&](bool) {
        Application::RemoveHandler(secondId);
        Application::AddPauseHandler([&](bool) { ++late; });
    });
    secondId = Application::AddPauseHandler([&](bool) { ++second; });
    Application::AddPauseHandler([&](bool) { ++third; });
    Application::SetPaused(true);
    // The first handler removes the second before its turn, so it must be skipped without the
    // third being lost.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 1);
    // A handler added during a raise does not take part in that raise.
    EXPECT_EQ(late, 0);
}

TEST_F(ApplicationTest, LanguageCodes) {
    struct Case {
        const char* code;
        SystemLanguage language;
        const char* canonical;
    };
    // Case, separator, encoding and modifier suffixes do not matter. For Chinese a script tag
    // outranks the region: zh-HK alone is traditional, but zh-Hans-HK is simplified.
    const Case cases[] = {
        {"en", SystemLanguage::English, "en"},
        {"en_US.UTF-8", SystemLanguage::English, "en"},
        {"tr", SystemLanguage::Turkish, "tr"},
        {"tr_TR.UTF-8", SystemLanguage::Turkish, "tr"},
        {"TR-tr", SystemLanguage::Turkish, "tr"},
        {"zh", SystemLanguage::Chinese, "zh"},
        {"zh-CN", SystemLanguage::ChineseSimplified, "zh-CN"},
        {"zh_Hans", SystemLanguage::ChineseSimplified, "zh-CN"},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified, "zh-CN"},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh-TW"},
        {"zh-Hant", SystemLanguage::ChineseTraditional, "zh-TW"},
        {"zh-HK", SystemLanguage::ChineseTraditional, "zh-TW"},
        {"pt-BR", SystemLanguage::Portuguese, "pt"},
        {"de_DE@euro", SystemLanguage::German, "de"},
        {"nb_NO", SystemLanguage::Norwegian, "no"},
        {"C", SystemLanguage::Unknown, ""},
        {"", SystemLanguage::Unknown, ""},
        {"xx-YY", SystemLanguage::Unknown, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemLanguageFromCode(c.code), c.language) << c.code;
        // Going from code to language and back gives one canonical form, so zh_Hans becomes zh-CN
        // and nb_NO becomes no; unknown codes give an empty string.
        EXPECT_EQ(SystemLanguageCode(SystemLanguageFromCode(c.code)), c.canonical) << c.code;
    }
}

TEST_F(ApplicationTest, SystemLanguageFromOptionOrLang) {
    {
        ScopedEnv lang("LANG", "ja_JP.UTF-8");
        EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
        EXPECT_EQ(Application::systemLanguageCode(), "ja");
        // An explicitly set language wins over LANG, which still says Japanese here.
        Application::SetSystemLanguage("tr");
        EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Turkish);
    }
    // Clears the language set above; otherwise it would hide the effect of the missing LANG.
    Application::ResetForTests();
    ScopedEnv lang("LANG", nullptr);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Unknown);
    EXPECT_EQ(Application::systemLanguageCode(), "");
}

TEST_F(ApplicationTest, SettableDeviceFacts) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);

    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);

    EXPECT_FALSE(Application::operatingSystem().empty());
    Application::SetOperatingSystem("Android OS 14 / API-34");
    EXPECT_EQ(Application::operatingSystem(), "Android OS 14 / API-34");

    // The operating system text already mentions Android, yet this is still false: the answer
    // follows the platform value, not the text.
    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());

    Application::SetVersion("1.4.2");
    EXPECT_EQ(Application::version(), "1.4.2");
    Application::ResetForTests();
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
}

}  // namespace
}  // namespace engine
