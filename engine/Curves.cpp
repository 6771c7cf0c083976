/*
 * Evaluates keyed curves and colour ramps. Both types keep their keys sorted by time, which lets
 * Evaluate find the surrounding pair by binary search and hold the end values outside the range.
 * The curve blends its pair with a cubic that follows the keys' slopes, while the gradient blends
 * linearly and treats colour and alpha as separate tracks.
 */
#include "engine/Curves.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort must be stable: unique keeps the first of equal neighbours, which is then the first
    // one given.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Two keys at one time would make a zero-length segment; the first one written wins.
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    keys_ = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, which is both the only possible duplicate
    // and the insertion point. Adding time 2 to keys at 0, 1 and 3 returns index 2.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(std::distance(keys_.begin(), it));
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // For a time strictly between the first and last key, hi is neither begin nor end, so both
    // neighbours exist.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    // Must come before the cubic, where an infinite slope times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    // Tangents are per unit of time, so dt scales them to the 0..1 segment. Keys (0, 0) and (2,
    // 10) with flat tangents give 1.5625 at time 0.5; with both slopes 5, the tangent terms add
    // 0.9375 and the result is the straight line's 2.5.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so a single key holds the start value.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

namespace {
template <class Key, class Value, class GetValue, class Blend>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value empty, GetValue get, Blend blend) {
    if (keys.empty()) return empty;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // Picks the last key at or before t. Gradient keys may share a time, which makes a hard edge:
    // with red then blue at 0.5, t = 0.5 already reads blue.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& k1 = *hi;
    const Key& k0 = *(hi - 1);
    const float span = k1.time - k0.time;
    return blend(get(k0), get(k1), span > 0 ? (t - k0.time) / span : 0.0f);
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Clamped before sorting, so keys pushed onto 0 or 1 keep their given order there.
    for (auto& k : colorKeys) k.time = Mathf::Clamp01(k.time);
    for (auto& k : alphaKeys) k.time = Mathf::Clamp01(k.time);
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    const float t = Mathf::Clamp01(time);
    Color c = EvaluateKeys(
        colorKeys_, t, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float s) { return Color::LerpUnclamped(a, b, s); });
    // Replaces whatever alpha the colour keys carried; only the alpha track counts.
    c.a = EvaluateKeys(
        alphaKeys_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float s) { return a + (b - a) * s; });
    return c;
}

}  // namespace engine
