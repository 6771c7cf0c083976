#pragma once
// The game's texts: entries of the string table "GameStringTable" in the selected locale.
// A missing entry gives the key itself; a format with too few arguments keeps its holes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Format.h"
#include "engine/Localization.h"

class LocalizationManager {
public:
    static inline const std::string TableName = "GameStringTable";
    // The locale the game starts in, whatever the system language; the start-up controller may
    // switch to the system's afterwards.
    static inline const std::string StartupLocaleCode = "en";

    static inline engine::Event<> OnChangedLocalization;

    // Reads the locales and selects the start-up locale.
    static engine::LocalizationInitOperation Initialize();

    static std::string GetLocalizadText(std::string_view itemName);
    static std::string GetLocalizadText(std::string_view itemName, const std::vector<std::string>& arguments);
    template <class... A>
        requires(sizeof...(A) > 0)
    static std::string GetLocalizadText(std::string_view itemName, const A&... arguments) {
        return GetLocalizadText(itemName, std::vector<std::string>{engine::ToText(arguments)...});
    }

    // False (nothing raised) for a locale without tables.
    static bool SetSelectedLocale(std::string_view code);
    // The available locale for a system language code, or none when no table serves it.
    static std::optional<engine::Locale> SystemLocaleFor(std::string_view code);
    static std::optional<engine::Locale> SystemLocale();
};
