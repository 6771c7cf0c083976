/*
 * Wraps the engine's localization settings for the game. Text lookups read one string table in the
 * selected locale, and locale changes go through the engine first and are then announced to the
 * game's listeners.
 */
#include "frame/LocalizationManager.h"

#include "engine/Application.h"

// The start-up locale is set directly on the engine once its initialization completes, so
// OnChangedLocalization is not raised for it.
engine::LocalizationInitOperation LocalizationManager::Initialize() {
    auto op = engine::LocalizationSettings::InitializationOperation();
    // The engine's initialisation prefers the system language; the game starts in its own.
    op.OnCompleted([] { engine::LocalizationSettings::SetSelectedLocale(StartupLocaleCode); });
    return op;
}

std::string LocalizationManager::GetLocalizadText(std::string_view itemName) {
    auto text = engine::LocalizationSettings::GetLocalizedString(TableName, itemName);
    return text ? *text : std::string(itemName);
}

std::string LocalizationManager::GetLocalizadText(std::string_view itemName, const std::vector<std::string>& arguments) {
    auto text = engine::LocalizationSettings::GetLocalizedString(TableName, itemName);
    // Without an entry there is no format to fill, so the bare key comes back and the arguments
    // are dropped.
    if (!text) return std::string(itemName);
    return engine::FormatArgs(*text, arguments);
}

bool LocalizationManager::SetSelectedLocale(std::string_view code) {
    if (!engine::LocalizationSettings::SetSelectedLocale(code)) return false;
    // Raised after the switch, so a listener that fetches its texts again reads the new locale.
    if (!OnChangedLocalization.Empty()) OnChangedLocalization.Invoke();
    return true;
}

std::optional<engine::Locale> LocalizationManager::SystemLocaleFor(std::string_view code) {
    return engine::LocalizationSettings::SystemLocaleSelector(code);
}

std::optional<engine::Locale> LocalizationManager::SystemLocale() {
    return SystemLocaleFor(engine::Application::systemLanguageCode());
}
