#pragma once
// The standard easing set. EaseValue maps normalized time t in [0, 1] to progress; every
// ease gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween's end state is exact.
#include <cstddef>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr std::size_t kEaseCount = static_cast<std::size_t>(Ease::InOutBounce) + 1;
// Overshoot of the Back eases.
inline constexpr float kEaseBackOvershoot = 1.70158f;

float EaseValue(Ease ease, float t);
std::string_view EaseName(Ease ease);

}  // namespace engine
