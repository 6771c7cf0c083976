#pragma once
// Number and label helpers of the factory screens.
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"


namespace factorytext {

// One decimal, "." as the separator; a non-finite value reads 0.0.
std::string F1(double value);
// The shortest text that reads back as the same value, in plain digits.
std::string Plain(float value);

}  // namespace factorytext

// A label whose text comes from the string table with a list of arguments.
struct LocalizedString {
    std::string key;
    std::vector<std::string> arguments;
    engine::Ref<engine::Text> target;

    std::string GetLocalizedString() const;
    // Writes the text into `target` (nothing when it is gone).
    void RefreshString() const;
};

// The wallet rules the two factory layouts share.
namespace factorywallet {

// "Coin" moved by `delta`, saturated to the int range; while the conveyor factory is open the same
// change is made to "CoinF" (floored at 0), so one wallet shows under both layouts.
void Apply(long long delta);

}  // namespace factorywallet

namespace factoryads {

// The native message ad at the lower anchor; without the anchors' panel the step is skipped, with
// one log line per scene.
void SetMessageAd(bool state);

}  // namespace factoryads

namespace factorylog {

// Logs `text` the first time `key` is seen in the active scene.
void OncePerScene(const std::string& key, const std::string& text);

}  // namespace factorylog
