#pragma once
// The tool kit's own text lookup, apart from the game's string tables: Chinese or English by the
// system language, read from "platform/Localization/zh" or ".../en" (a JSON object of key to
// format text). A missing or unreadable file leaves the table empty, logged once.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/platform/ZqSingleton.h"

namespace engine {
class Text;
}

struct Localization {
    std::map<std::string, std::string> language;
};

class LocalizationLanguage : public ZQTOOL::MonoSingleton<LocalizationLanguage> {
public:
    static constexpr const char* kFolder = "platform/Localization/";

    Localization localizationLanguage;

    // True when the system language's English name contains "Chinese"; decided once.
    bool isChinese();
    // Fills the table; runs when the lookup wakes, so on the first use of Instance.
    void Init();
    void Awake() override { Init(); }
    bool Loaded() const { return loaded_; }
    // The key's format text with the arguments in its numbered placeholders; a missing key logs
    // and gives the key itself.
    std::string GetText(const std::string& key, const std::vector<std::string>& args = {});

private:
    std::optional<bool> _isChinese;
    bool loaded_ = false;
};

// Puts the text of its key into the label on its object when it starts; with isAdCoin the video
// icon goes in front while the switch is on.
class MonoLanguage : public engine::Component {
public:
    std::string key;
    bool isAdCoin = false;
    engine::Ref<engine::Text> text;
    void Start() override;
};
