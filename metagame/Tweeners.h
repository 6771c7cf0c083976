/*
 * Runs lists of timed steps and turns elapsed time into property values. LateUpdate passes the
 * frame time to ClockTweener, which asks the current TweenData for its curve progress, flips it in
 * reverse and gives it to the virtual Interpolate, where derived classes compute Value and may
 * write it out. Play, Stop and the resets share the index, clock and flags with that loop and call
 * Interpolate too, so a property can change before the next tick. Step events run inside the
 * clock.
 */
#pragma once
// The package's value tweeners: a component holds a list of steps, each taking one value from an
// origin to a target along an authored curve, and writes the current value into a property of its
// object on its own late-frame call (independent of the engine's tweens).
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace engine {
class RectTransform;
class Camera;
class GridLayoutGroup;
class Image;
class Text;
class CanvasGroup;
class SpriteRenderer;
class MeshRenderer;
}  // namespace engine

namespace VorlaGames::Internal::MetaSystems {

enum class TweenLoopTypes { None = 0, Looping = 1, PingPong = 2 };

// An authored event list of a step. A copied step starts with no handlers of its own.
class TweenEvent {
public:
    TweenEvent() : event_(std::make_unique<engine::Event<>>()) {}
    TweenEvent(const TweenEvent&) : TweenEvent() {}
    // Assignment keeps the handlers already registered on the target, while the other fields of a
    // step are overwritten.
    TweenEvent& operator=(const TweenEvent&) { return *this; }
    TweenEvent(TweenEvent&&) noexcept = default;
    TweenEvent& operator=(TweenEvent&&) noexcept = default;

    engine::Event<>& event() { return *event_; }
    void Invoke() const {
        // A moved-from TweenEvent holds no event, hence the test; event() has no such test and
        // must not be called on one.
        if (event_) event_->Invoke();
    }

private:
    std::unique_ptr<engine::Event<>> event_;
};

template <class T>
class TweenData {
public:
    using ValueType = T;

    float _duration = 1;
    engine::AnimationCurve _curve;
    TweenEvent _onTweenStart;
    TweenEvent _onTweenEnd;
    T _origin{};
    T _target{};

    TweenData() = default;
    TweenData(float duration, engine::AnimationCurve curve, T origin, T target)
        : _duration(duration), _curve(std::move(curve)), _origin(origin), _target(target) {}

    const T& Origin() const { return _origin; }
    const T& Target() const { return _target; }
    float Duration() const { return _duration; }
    engine::Event<>& OnTweenStart() { return _onTweenStart.event(); }
    engine::Event<>& OnTweenEnd() { return _onTweenEnd.event(); }

    // Time is capped at the duration; a step of no length is at its end at once.
    float GetProgress(float t) const {
        // The negated test also catches NaN, and it guards the division below.
        if (!(_duration > 0)) return _curve.Evaluate(1);
        // With a duration of 2, t = 0.5 reads the curve at 0.25 and t = 3 reads it at 1. The
        // result is whatever the curve returns, which may lie outside 0 to 1.
        return _curve.Evaluate(std::min(t, _duration) / _duration);
    }
    void SetDuration(float d) { _duration = d; }
    void SetCurve(engine::AnimationCurve curve) { _curve = std::move(curve); }
    void SetValues(T origin, T target) {
        _origin = origin;
        _target = target;
    }
};

using FloatTweenData = TweenData<float>;
using IntTweenData = TweenData<int>;
using Vector3TweenData = TweenData<engine::Vector3>;
using ColorTweenData = TweenData<engine::Color>;

class BaseTweener : public engine::Component {
public:
    bool IsPlaying() const { return isPlaying_; }

    virtual void ClockTweener(float deltaTime) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;

protected:
    bool isPlaying_ = false;
};

template <class TData, class TType>
class Tweener : public BaseTweener {
public:
    using Callback = std::function<void()>;

    std::string _description;
    bool _playOnEnable = false;
    bool _unscaled = false;
    TweenLoopTypes _loopType = TweenLoopTypes::None;
    // Seconds waited before the first step moves. ResetToStart restarts the count, so a looping
    // list waits before every round but not between steps.
    float delay = 0;
    std::vector<TData> _animations;
    bool _reversed = false;
    int _animationIndex = 0;
    float _animationTime = 0;
    bool _isPingPongReversed = false;
    Callback _onTweenEnd;
    int _previousTween = -1;  // index of the step whose start was last announced; -1 none
    float _currentDelay = 0;
    TType Value{};

    // Null for an index outside the list, such as the -1 of a reversed start on an empty list. The
    // pointer goes into the vector, so a change to the list can invalidate it.
    TData* CurrentTween() {
        if (_animationIndex < 0 || _animationIndex >= static_cast<int>(_animations.size())) return nullptr;
        return &_animations[static_cast<std::size_t>(_animationIndex)];
    }

    void ClockTweener(float deltaTime) override {
        if (!isPlaying_) return;
        TData* current = CurrentTween();
        if (!current) {  // an empty list has nothing to play
            isPlaying_ = false;
            return;
        }
        if (_previousTween != _animationIndex) {
            // Stored before the event fires: a handler that restarts playback sets this to -1, and
            // storing it afterwards would overwrite that and lose the new start event.
            _previousTween = _animationIndex;
            current->_onTweenStart.Invoke();
            // The handler may have stopped playback or changed the list, so pointer and flag are
            // read anew.
            current = CurrentTween();
            if (!current || !isPlaying_) return;
        }
        // The start event has already fired by now. The frame that fills the delay also returns:
        // with delay 0.1 and frames of 0.04, three calls only wait (0.04, 0.08, 0.12) and the
        // fourth moves.
        if (_currentDelay < delay) {
            _currentDelay += deltaTime;
            return;
        }
        _animationTime += deltaTime;
        float p = current->GetProgress(_animationTime);
        // Reverse reads the curve forward and flips its result, so 0.25 becomes 0.75. The cap
        // keeps an overshoot above 1 from turning negative.
        if (_reversed) p = 1 - std::min(p, 1.0f);
        Interpolate(*current, p);
        if (_animationTime < current->Duration()) return;

        current->_onTweenEnd.Invoke();
        _animationIndex += _reversed ? -1 : 1;
        // Time past the step's end is not carried over: a 1 second step that reaches 1.05 still
        // starts the next one at 0.
        _animationTime = 0;
        if (_animationIndex >= 0 && _animationIndex < static_cast<int>(_animations.size())) return;

        switch (_loopType) {
            case TweenLoopTypes::None:
                isPlaying_ = false;
                break;
            case TweenLoopTypes::Looping:
                ResetToStart();
                break;
            case TweenLoopTypes::PingPong:
                // The flag picks the next pass: false leads to a reversed one, true to a forward
                // one. Play moves to the matching end and sets isPlaying_ again.
                if (!_isPingPongReversed) {
                    _isPingPongReversed = true;
                    Play(nullptr, true, _loopType);
                } else {
                    _isPingPongReversed = false;
                    Play(nullptr, false, _loopType);
                }
                break;
        }
        if (_onTweenEnd) {
            // Moved out and cleared before the call, so a callback that starts a new play can
            // store its own callback without it being wiped here.
            Callback done = std::move(_onTweenEnd);
            _onTweenEnd = nullptr;
            done();
        }
    }

    void Play() override { Play(nullptr, _loopType); }
    // The configured loop type is kept: the argument is not applied.
    void Play(Callback onTweenEnd, TweenLoopTypes /*loopType*/) { Play(std::move(onTweenEnd), false, _loopType); }
    void PlayReversed() { PlayReversed(nullptr, _loopType); }
    void PlayReversed(Callback onTweenEnd, TweenLoopTypes /*loopType*/) {
        Play(std::move(onTweenEnd), true, _loopType);
    }
    // The reset writes the first origin or the last target at once, not on the first tick. An
    // empty list is accepted; the next clock call then clears isPlaying_.
    void Play(Callback onTweenEnd, bool reversed, TweenLoopTypes loopType) {
        if (reversed) {
            ResetToEnd();
            _reversed = true;
            _loopType = loopType;
            _animationIndex = static_cast<int>(_animations.size()) - 1;
        } else {
            ResetToStart();
            _reversed = false;
            _loopType = loopType;
        }
        // Follows the resets because ResetToStart clears the callback; isPlaying_ is set after
        // them too, because ResetToEnd clears it.
        _onTweenEnd = std::move(onTweenEnd);
        isPlaying_ = true;
    }

    // While playing, only the direction changes; step index and elapsed time stay. When idle, it
    // starts a reversed play.
    void Reverse() {
        if (isPlaying_)
            _reversed = !_reversed;
        else
            PlayReversed();
    }
    void Pause() { isPlaying_ = false; }
    // Puts the value back to the first step's origin and drops the end callback without calling
    // it.
    void Stop() override {
        ResetToStart();
        _onTweenEnd = nullptr;
        isPlaying_ = false;
        _reversed = false;
    }

    void ResetToStart() {
        _animationIndex = 0;
        _animationTime = 0;
        _onTweenEnd = nullptr;
        _previousTween = -1;
        _currentDelay = 0;
        // Progress is given directly, bypassing the curve, so this is the origin even if the curve
        // does not start at 0.
        if (!_animations.empty()) Interpolate(_animations.front(), 0);
    }
    void ResetToEnd() {
        _previousTween = -1;
        if (!_animations.empty()) Interpolate(_animations.back(), 1);
        isPlaying_ = false;
    }

    void SetValues(TType origin, TType end) {
        if (!_animations.empty()) _animations.front().SetValues(origin, end);
    }
    // Splits a total evenly: 3 seconds over 4 steps gives 0.75 each, whatever lengths they had
    // before.
    void SetDuration(float duration) {
        if (_animations.empty()) return;
        const float each = duration / static_cast<float>(_animations.size());
        for (auto& step : _animations) step.SetDuration(each);
    }

    void OnEnable() override {
        if (!_playOnEnable) return;
        Stop();
        Play(nullptr, _reversed, _loopType);
    }
    // A tweener caught mid-play goes back to its first origin; one that has ended or is paused
    // keeps its value.
    void OnDisable() override {
        if (isPlaying_) Stop();
    }
    void LateUpdate() override {
        ClockTweener(_unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
    }

    // Computes Value for a step at a progress and writes it to the target property.
    virtual void Interpolate(TData& tween, float progress) = 0;
};

namespace tweening {
// origin + (target - origin) * p, unclamped.
template <class V>
V Mix(const V& origin, const V& target, float p) {
    return origin + (target - origin) * p;
}
inline engine::Color Mix(const engine::Color& o, const engine::Color& t, float p) {
    return {o.r + (t.r - o.r) * p, o.g + (t.g - o.g) * p, o.b + (t.b - o.b) * p, o.a + (t.a - o.a) * p};
}
// Truncated toward zero, held inside the int range (an overshoot curve can leave it).
inline int MixInt(int origin, int target, float p) {
    // Doubles keep target minus origin from overflowing int. From 0 to 10 at 0.99 the result is 9,
    // and from 0 to -10 at 0.55 it is -5.
    const double v = static_cast<double>(origin) + (static_cast<double>(target) - origin) * static_cast<double>(p);
    // NaN would pass both range tests below and has no int value to cast to.
    if (std::isnan(v)) return origin;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(v));
}
}  // namespace tweening

class FloatTweener : public Tweener<FloatTweenData, float> {
public:
    void Interpolate(FloatTweenData& tween, float progress) override {
        Value = tweening::Mix(tween.Origin(), tween.Target(), progress);
    }
};

class IntTweener : public Tweener<IntTweenData, int> {
public:
    void Interpolate(IntTweenData& tween, float progress) override {
        Value = tweening::MixInt(tween.Origin(), tween.Target(), progress);
    }
};

class Vector3Tweener : public Tweener<Vector3TweenData, engine::Vector3> {
public:
    void Interpolate(Vector3TweenData& tween, float progress) override {
        Value = tweening::Mix(tween.Origin(), tween.Target(), progress);
    }
};

// In ColorTweener, None asks for a search. That search reports Text for either text reference, so
// TextMesh can only come from an authored type.
enum class VisualComponentTypes { None = 0, Image = 1, Text = 2, TextMesh = 3, Sprite = 4, Mesh = 5, CanvasGroup = 6 };

class ColorTweener : public Tweener<ColorTweenData, engine::Color> {
public:
    static constexpr const char* kUncoloredError = "Trying to tween color of an uncolored object.";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> textMesh;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::MeshRenderer> mesh;
    VisualComponentTypes _visualType = VisualComponentTypes::None;

    VisualComponentTypes VisualType();
    void Interpolate(ColorTweenData& tween, float progress) override;

private:
    VisualComponentTypes found_ = VisualComponentTypes::None;
};

// Finds its object's UI rectangle and transform once, on first use.
class TransformTweener : public Vector3Tweener {
public:
    engine::RectTransform* RectTransform();
    engine::Transform* TargetTransform();

private:
    bool searched_ = false;
    engine::Ref<engine::RectTransform> rect_;
};

class ScaleTweener : public TransformTweener {
public:
    void Interpolate(Vector3TweenData& tween, float progress) override;
};

class RotationTweener : public TransformTweener {
public:
    void Interpolate(Vector3TweenData& tween, float progress) override;
};

class PositionTweener : public TransformTweener {
public:
    enum class Space { Local = 0, Global = 1 };
    Space _space = Space::Local;
    void Interpolate(Vector3TweenData& tween, float progress) override;
};

class CameraFOVTweener : public FloatTweener {
public:
    void Interpolate(FloatTweenData& tween, float progress) override;

private:
    engine::Ref<engine::Camera> camera_;
};

class CameraSizeTweener : public FloatTweener {
public:
    void Interpolate(FloatTweenData& tween, float progress) override;

private:
    engine::Ref<engine::Camera> camera_;
};

class GridSpacingTweener : public Vector3Tweener {
public:
    void Interpolate(Vector3TweenData& tween, float progress) override;

private:
    engine::Ref<engine::GridLayoutGroup> grid_;
};

class ImageFillTweener : public FloatTweener {
public:
    void Interpolate(FloatTweenData& tween, float progress) override;

private:
    // Looked up on the tweener's own object, unlike the references of ColorTweener, whose search
    // also covers children.
    engine::Ref<engine::Image> image_;
};

}  // namespace VorlaGames::Internal::MetaSystems
