/*
 * Turns numbers and string-table entries into label text, and holds the wallet, message-ad and
 * logging helpers that the factory screens share. The wallet helper asks FactoryManager::instance
 * whether the float wallet is in use, and the ad and log helpers remember the active scene's
 * handle so that they do not repeat a line. Labels are not refreshed by a wallet change; the
 * callers do that.
 */
#include "rewards/factory/FactoryText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "ads/platform/YuansHTPanel.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Scene.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"
#include "rewards/factory/FactoryManager.h"

namespace factorytext {

// 64 bytes hold any float passed in, which has at most 39 digits before the point. A small
// negative such as -0.04 would print as "-0.0", so its sign is removed.
std::string F1(double value) {
    if (!std::isfinite(value)) return "0.0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    std::string out(buf);
    if (out == "-0.0") out = "0.0";
    return out;
}

std::string Plain(float value) {
    if (!std::isfinite(value)) return "0";
    // The engine's text form switches to exponents at the ends of the range; the factory's labels
    // never do.
    const float a = std::fabs(value);
    if (a != 0 && (a < 1e-5f || a >= 1e15f)) {
        char buf[96];
        // Decimals are added until the text reads back as the same float: 1e-6 fails with "0" and
        // succeeds at six digits with "0.000001". Large values are whole numbers and succeed at
        // once. Sixty decimals are enough for the smallest float, near 1.4e-45.
        for (int digits = 0; digits <= 60; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(value));
            if (std::strtof(buf, nullptr) == value) return buf;
        }
        return buf;
    }
    return engine::ToText(value);
}

}  // namespace factorytext

std::string LocalizedString::GetLocalizedString() const {
    if (arguments.empty()) return LocalizationManager::GetLocalizadText(key);
    return LocalizationManager::GetLocalizadText(key, arguments);
}

void LocalizedString::RefreshString() const {
    if (engine::Text* t = target.get()) t->SetText(GetLocalizedString());
}

namespace factorywallet {

// Both values must move while the factory is open, because ChangeMoney derives "Coin" from
// "CoinF". With 100 and 100.4, a delta of 50 gives 150 and 150.4; had "CoinF" stayed behind, the
// next earning of 1 would write "Coin" back to 101.
void Apply(long long delta) {
    engine::Prefs::SetInt("Coin", UIManager::SaturatedAdd(engine::Prefs::GetInt("Coin", 0), delta));
    if (FactoryManager::instance) {
        double f = static_cast<double>(engine::Prefs::GetFloat("CoinF", 0)) + static_cast<double>(delta);
        if (!std::isfinite(f) || f < 0) f = 0;
        engine::Prefs::SetFloat("CoinF", static_cast<float>(f));
    }
}

}  // namespace factorywallet

namespace factoryads {

void SetMessageAd(bool state) {
    if (YuansHTPanel* panel = YuansHTPanel::Instance.get()) {
        panel->SetYuans(state, YUANSTYPE::DOWN);
        return;
    }
    // Scene handle of the last log line; switching the ad on and off in one scene shares that
    // single line.
    static int loggedScene = -1;
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const int handle = scene ? scene->handle() : 0;
    if (handle == loggedScene) return;
    loggedScene = handle;
    engine::Debug::Log("Factory: no native-ad anchors; the message ad is skipped in this scene");
}

}  // namespace factoryads

namespace factorylog {

// The key decides, not the text: a second text under a known key is dropped. A new scene handle
// empties the set, so the same key may log again there.
void OncePerScene(const std::string& key, const std::string& text) {
    static int scene = -1;
    static std::set<std::string> seen;
    const engine::Scene* s = engine::SceneManager::GetActiveScene();
    const int handle = s ? s->handle() : 0;
    if (handle != scene) {
        scene = handle;
        seen.clear();
    }
    if (seen.insert(key).second) engine::Debug::Log(text);
}

}  // namespace factorylog
