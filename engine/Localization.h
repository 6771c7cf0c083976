#pragma once
// String tables per locale, read from <resources>/strings/<localeCode>/<TableName>.json, each a flat
// JSON object of key to text. The locales are the folders found there. Main thread only.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"

namespace engine {

struct Locale {
    std::string code;  // the folder name: "en", "tr", "zh-Hans", ...
    std::string name;  // "Turkish (tr)"
    bool operator==(const Locale&) const = default;
};

class StringTable {
public:
    StringTable(std::string name, std::string localeCode, std::map<std::string, std::string, std::less<>> entries)
        : name_(std::move(name)), localeCode_(std::move(localeCode)), entries_(std::move(entries)) {}

    const std::string& name() const { return name_; }
    const std::string& localeCode() const { return localeCode_; }
    std::size_t size() const { return entries_.size(); }
    // No warning here; LocalizationSettings::GetLocalizedString warns about missing keys.
    std::optional<std::string> GetEntry(std::string_view key) const;

private:
    std::string name_;
    std::string localeCode_;
    std::map<std::string, std::string, std::less<>> entries_;
};

// Initialisation finishes at once, inside the call that asks for it; a completion handler added
// afterwards runs immediately, so callers can treat it like a pending operation.
class LocalizationInitOperation {
public:
    struct State {
        bool done = false;
        std::vector<std::function<void()>> completed;
    };
    explicit LocalizationInitOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool IsDone() const { return state_->done; }
    void OnCompleted(std::function<void()> handler);

private:
    std::shared_ptr<State> state_;
};

class LocalizationSettings {
public:
    // Default: $IRONVALE_RESOURCES, else the source tree's resources folder. Changing it forgets the
    // locales, tables and selection read so far.
    static void SetResourcesRoot(const std::filesystem::path& root);
    static std::filesystem::path ResourcesRoot();

    static std::vector<Locale> AvailableLocales();  // sorted by code
    // The available locale for a language: the exact code, then (for Chinese) zh-CN/zh-SG/zh-Hans
    // for Simplified and zh-TW/zh-HK/zh-Hant for Traditional, then plain "zh"; for other languages
    // the bare language ("tr-TR" -> "tr"), then the first locale of that language ("pt" -> "pt-BR").
    static std::optional<Locale> SystemLocaleSelector(std::string_view code);
    static std::optional<Locale> SystemLocaleSelector(SystemLanguage language);
    // Used when no locale matches the system language; the first available one after that.
    static void SetFallbackLocaleCode(std::string code);

    // Reads the locales and selects one: the system language's, else the fallback.
    static LocalizationInitOperation InitializationOperation();

    static std::optional<Locale> SelectedLocale();
    // False (with a warning) for a locale that is not available. Change handlers run only on a
    // change made here, not for the selection made by initialisation.
    static bool SetSelectedLocale(std::string_view code);
    static int AddSelectedLocaleChangedHandler(std::function<void(const Locale&)> handler);
    static void RemoveSelectedLocaleChangedHandler(int id);

    // The table in the selected locale; null, with one warning, when it is missing or unreadable.
    static std::shared_ptr<const StringTable> GetTable(std::string_view name);
    // nullopt, with one warning per table and key, when the table or the key is missing.
    static std::optional<std::string> GetLocalizedString(std::string_view table, std::string_view key);

    static void ResetForTests();
};

}  // namespace engine
