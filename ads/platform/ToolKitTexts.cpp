#include "ads/platform/ToolKitTexts.h"

#include "ads/platform/SdkRecords.h"
#include "ads/platform/VideoButtons.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"

bool LocalizationLanguage::isChinese() {
    if (!_isChinese) {
        const std::string name = engine::SystemLanguageName(engine::Application::systemLanguage());
        _isChinese = name.find("Chinese") != std::string::npos;
    }
    return *_isChinese;
}

void LocalizationLanguage::Init() {
    loaded_ = true;
    localizationLanguage.language.clear();
    const std::string path = std::string(kFolder) + (isChinese() ? "zh" : "en");
    const auto text = engine::Resources::LoadText(path);
    auto json = text ? engine::ParseJson(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        engine::Debug::LogError("LocalizationLanguage: " + path + (text ? " does not parse" : " is missing") +
                                "; the tool kit's texts show their keys");
        return;
    }
    for (auto it = json->begin(); it != json->end(); ++it)
        if (it->is_string()) localizationLanguage.language[it.key()] = it->get<std::string>();
}

std::string LocalizationLanguage::GetText(const std::string& key, const std::vector<std::string>& args) {
    auto it = localizationLanguage.language.find(key);
    if (it == localizationLanguage.language.end()) {
        engine::Debug::LogError("检查res本地文件是否包含:" + key);
        return key;
    }
    return engine::FormatArgs(it->second, args);
}

void MonoLanguage::Start() {
    if (!text) text = GetComponent<engine::Text>();
    if (Zq::IsBlank(key)) return;
    engine::Text* label = text.get();
    if (!label) {
        engine::Debug::LogWarning("MonoLanguage: no label on " + gameObject()->name());
        return;
    }
    std::string value = LocalizationLanguage::Instance()->GetText(key);
    if (isAdCoin) value = IsAdVidieoManager::Instance()->AdCoinText() + value;
    label->SetText(std::move(value));
}
