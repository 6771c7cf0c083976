#pragma once
// Tweens: a value driven from its start to an end value over time, with an ease, a delay, loops
// and callbacks. The generic core is Tweens::To<T>(owner, getter, setter, end, duration); every
// property tween (transform, UI, materials) is a thin wrapper over it.
//
// Rules the game relies on:
// - Every tween and sequence has an owner (its target): a Transform, graphic, material, canvas
//   group, or for value and getter/setter tweens the object or component passed first. A null
//   owner, at creation or through SetTarget, refuses the tween: nothing runs, one log line.
// - When the owner is destroyed, its tweens are killed during that destruction, while it is still
//   alive: OnKill runs then, once; a routine awaiting the tween goes on; no setter, OnUpdate or
//   OnComplete call follows. Deactivating the owner neither pauses nor kills its tweens.
// - The start value is read from the getter when the tween starts (after its delay).
// - At its time a tween writes exactly its end value, then fires OnComplete once, then is killed
//   (OnKill runs on every kill, after completion too).
// - Tweens advance once per frame in the engine's Update phase, by scaled time, or by unscaled
//   time after SetUpdate(true). Tweens created during that pass start moving the next frame.
// - A handle is a cheap id; every call on a dead tween is a safe no-op.
// - Tweens inside a sequence are owned and driven by it; they cannot be killed on their own.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo, Incremental };
// Fast: shortest path to the end rotation. FastBeyond360: the euler angles are blended as numbers,
// so 720 spins twice. WorldAxisAdd / LocalAxisAdd: the euler value is an amount added on top of the
// start rotation about world or local axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// How a value type blends. Lerp must return b exactly at t == 1 and a at t == 0; Add is the
// relative mode; Shift moves both ends by n whole changes (incremental loops).
template <class T>
struct TweenTraits;

namespace detail {
template <class V>
struct VectorTweenTraits {
    static V Lerp(const V& a, const V& b, float t) {
        if (t == 1.0f) return b;
        if (t == 0.0f) return a;
        return a + (b - a) * t;
    }
    static V Add(const V& a, const V& b) { return a + b; }
    static void Shift(V& a, V& b, int n) {
        V d = (b - a) * static_cast<float>(n);
        a += d;
        b += d;
    }
};
}  // namespace detail

template <>
struct TweenTraits<float> : detail::VectorTweenTraits<float> {};
template <>
struct TweenTraits<Vector2> : detail::VectorTweenTraits<Vector2> {};
template <>
struct TweenTraits<Vector3> : detail::VectorTweenTraits<Vector3> {};
template <>
struct TweenTraits<Vector4> : detail::VectorTweenTraits<Vector4> {};

template <>
struct TweenTraits<int> {
    static int Lerp(int a, int b, float t) {
        if (t == 1.0f) return b;
        return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static void Shift(int& a, int& b, int n) {
        int d = (b - a) * n;
        a += d;
        b += d;
    }
};

template <>
struct TweenTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        if (t == 1.0f) return b;
        if (t == 0.0f) return a;
        return Color::LerpUnclamped(a, b, t);
    }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static void Shift(Color& a, Color& b, int n) {
        const float k = static_cast<float>(n);
        Color d{(b.r - a.r) * k, (b.g - a.g) * k, (b.b - a.b) * k, (b.a - a.a) * k};
        a = Add(a, d);
        b = Add(b, d);
    }
};

// Rotations take the shortest arc; relative mode applies the end value on top of the start
// (start * end).
template <>
struct TweenTraits<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        if (t == 1.0f) return b;
        if (t == 0.0f) return a;
        return glm::normalize(glm::slerp(a, b, t));
    }
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return glm::normalize(a * b); }
    static void Shift(Quaternion& a, Quaternion& b, int n);
};

template <class T>
concept Tweenable = requires(T a, T b, float t, int n) {
    { TweenTraits<T>::Lerp(a, b, t) } -> std::convertible_to<T>;
    { TweenTraits<T>::Add(a, b) } -> std::convertible_to<T>;
    TweenTraits<T>::Shift(a, b, n);
};

// What a tween drives. Begin reads the start (once, when the tween starts); Apply writes the value
// for an eased progress (the linear progress and the incremental loop count come along for
// plugins that need them).
class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    virtual void Begin(bool relative) = 0;
    virtual void Apply(float eased, float linear, int increments) = 0;
};

template <Tweenable T>
class ValuePlugin final : public TweenPlugin {
public:
    ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue) {}
    void Begin(bool relative) override {
        start_ = getter_ ? getter_() : T{};
        end_ = relative ? TweenTraits<T>::Add(start_, endValue_) : endValue_;
    }
    void Apply(float eased, float, int increments) override {
        if (!setter_) return;
        if (increments == 0) {
            setter_(TweenTraits<T>::Lerp(start_, end_, eased));
            return;
        }
        T a = start_, b = end_;
        TweenTraits<T>::Shift(a, b, increments);
        setter_(TweenTraits<T>::Lerp(a, b, eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endValue_;
    T start_{};
    T end_{};
};

class Tween;
class Sequence;

namespace detail {
struct TweenKey {
    std::uint32_t slot = 0;
    std::uint32_t gen = 0;
    bool operator==(const TweenKey&) const = default;
};

// The handle calls; all of them accept dead keys.
struct TweenControl {
    static TweenKey Create(Ref<Object> target, std::unique_ptr<TweenPlugin> plugin, float duration);
    static TweenKey CreateSequence(Ref<Object> owner);

    static void SetEase(TweenKey k, Ease e);
    static void SetEase(TweenKey k, std::function<float(float)> f);
    static void SetDelay(TweenKey k, float seconds);
    static void SetLoops(TweenKey k, int loops, LoopType type);
    static void SetRelative(TweenKey k, bool on);
    static void SetUpdate(TweenKey k, bool unscaled);
    static void SetTarget(TweenKey k, Ref<Object> target);
    static void SetId(TweenKey k, std::string id);
    enum class Callback { Start, Update, StepComplete, Complete, Kill };
    static void SetCallback(TweenKey k, Callback which, std::function<void()> fn);
    static void SetPaused(TweenKey k, bool paused);
    static void Kill(TweenKey k, bool complete);
    static void Complete(TweenKey k);

    static bool IsActive(TweenKey k);
    static bool IsPlaying(TweenKey k);
    static bool IsComplete(TweenKey k);
    // Killed or complete: what a routine awaiting the tween waits for.
    static bool Finished(TweenKey k);
    static float Elapsed(TweenKey k, bool includeLoops);
    static float Duration(TweenKey k, bool includeLoops);
    static int CompletedLoops(TweenKey k);
    static Ref<Object> Target(TweenKey k);
    static std::string Id(TweenKey k);

    static void Insert(TweenKey seq, double at, TweenKey child, bool join);
    static void Append(TweenKey seq, TweenKey child);
    static void Join(TweenKey seq, TweenKey child);
    static void AppendInterval(TweenKey seq, float seconds);
    static void PrependInterval(TweenKey seq, float seconds);
    static void InsertCallback(TweenKey seq, double at, std::function<void()> fn);
    static void AppendCallback(TweenKey seq, std::function<void()> fn);
};

// co_await tween: resumes once the tween is complete or killed (checked by the routine scheduler).
struct TweenAwaiter : WaitUntil {
    explicit TweenAwaiter(TweenKey k) : WaitUntil([k] { return TweenControl::Finished(k); }), key(k) {}
    bool await_ready() const noexcept { return TweenControl::Finished(key); }
    TweenKey key;
};
}  // namespace detail

// The calls shared by tweens and sequences; each setter returns the handle for chaining.
template <class Self>
class TweenOps {
public:
    Self SetEase(Ease e) const { return (detail::TweenControl::SetEase(key_, e), self()); }
    // A custom ease, e.g. an AnimationCurve: [curve](float t) { return curve.Evaluate(t); }
    Self SetEase(std::function<float(float)> f) const { return (detail::TweenControl::SetEase(key_, std::move(f)), self()); }
    // Ignored once the tween has started.
    Self SetDelay(float seconds) const { return (detail::TweenControl::SetDelay(key_, seconds), self()); }
    // loops: total passes; -1 loops forever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return (detail::TweenControl::SetLoops(key_, loops, type), self());
    }
    // The end value is an offset from the start. Ignored once the tween has started.
    Self SetRelative(bool on = true) const { return (detail::TweenControl::SetRelative(key_, on), self()); }
    Self SetUpdate(bool unscaledTime) const { return (detail::TweenControl::SetUpdate(key_, unscaledTime), self()); }
    // A new owner; a null one refuses the tween (dropped without a call, one log line).
    Self SetTarget(Ref<Object> target) const { return (detail::TweenControl::SetTarget(key_, target), self()); }
    Self SetId(std::string id) const { return (detail::TweenControl::SetId(key_, std::move(id)), self()); }

    Self OnStart(std::function<void()> fn) const { return Set(detail::TweenControl::Callback::Start, std::move(fn)); }
    Self OnUpdate(std::function<void()> fn) const { return Set(detail::TweenControl::Callback::Update, std::move(fn)); }
    Self OnStepComplete(std::function<void()> fn) const {
        return Set(detail::TweenControl::Callback::StepComplete, std::move(fn));
    }
    Self OnComplete(std::function<void()> fn) const { return Set(detail::TweenControl::Callback::Complete, std::move(fn)); }
    Self OnKill(std::function<void()> fn) const { return Set(detail::TweenControl::Callback::Kill, std::move(fn)); }

    Self Pause() const { return (detail::TweenControl::SetPaused(key_, true), self()); }
    Self Play() const { return (detail::TweenControl::SetPaused(key_, false), self()); }
    // complete = true jumps to the end state and fires OnComplete first (infinite loops end
    // with the current loop).
    void Kill(bool complete = false) const { detail::TweenControl::Kill(key_, complete); }
    void Complete() const { detail::TweenControl::Complete(key_); }

    bool IsActive() const { return detail::TweenControl::IsActive(key_); }
    bool IsPlaying() const { return detail::TweenControl::IsPlaying(key_); }
    bool IsComplete() const { return detail::TweenControl::IsComplete(key_); }
    // Seconds played, without the delay.
    float Elapsed(bool includeLoops = true) const { return detail::TweenControl::Elapsed(key_, includeLoops); }
    // One loop's length (infinity for infinite loops with includeLoops).
    float Duration(bool includeLoops = false) const { return detail::TweenControl::Duration(key_, includeLoops); }
    int CompletedLoops() const { return detail::TweenControl::CompletedLoops(key_); }
    Ref<Object> Target() const { return detail::TweenControl::Target(key_); }
    std::string Id() const { return detail::TweenControl::Id(key_); }

    detail::TweenAwaiter operator co_await() const { return detail::TweenAwaiter(key_); }

    detail::TweenKey Key() const { return key_; }
    bool operator==(const TweenOps& o) const { return key_ == o.key_; }

protected:
    TweenOps() = default;
    explicit TweenOps(detail::TweenKey k) : key_(k) {}
    detail::TweenKey key_;

private:
    Self self() const { return static_cast<const Self&>(*this); }
    Self Set(detail::TweenControl::Callback which, std::function<void()> fn) const {
        detail::TweenControl::SetCallback(key_, which, std::move(fn));
        return self();
    }
};

class Tween : public TweenOps<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::TweenKey k) : TweenOps(k) {}
};

// A timeline of tweens and callbacks that is itself a tween. Its ease is Linear unless set.
// Tweens are placed when added; set their own options (ease, delay, loops) before adding them.
// Nothing can be added once the sequence has started.
class Sequence : public TweenOps<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::TweenKey k) : TweenOps(k) {}
    operator Tween() const { return Tween(key_); }  // NOLINT: a sequence is a tween

    // At the end of the timeline.
    Sequence Append(Tween t) const { return (detail::TweenControl::Append(key_, t.Key()), *this); }
    // At the start of the last appended or inserted tween.
    Sequence Join(Tween t) const { return (detail::TweenControl::Join(key_, t.Key()), *this); }
    Sequence Insert(float atTime, Tween t) const { return (detail::TweenControl::Insert(key_, atTime, t.Key(), false), *this); }
    Sequence AppendInterval(float seconds) const { return (detail::TweenControl::AppendInterval(key_, seconds), *this); }
    // Shifts everything already placed later by the interval.
    Sequence PrependInterval(float seconds) const { return (detail::TweenControl::PrependInterval(key_, seconds), *this); }
    Sequence AppendCallback(std::function<void()> fn) const {
        return (detail::TweenControl::AppendCallback(key_, std::move(fn)), *this);
    }
    Sequence InsertCallback(float atTime, std::function<void()> fn) const {
        return (detail::TweenControl::InsertCallback(key_, atTime, std::move(fn)), *this);
    }
};

class Tweens {
public:
    // The generic core. The owner is what Kill(target) matches; getter and setter are only ever
    // called while it is alive, so they may capture it directly.
    template <Tweenable T>
    static Tween To(Ref<Object> owner, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
        return Custom(owner, std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), endValue), duration);
    }
    // Any plugin: for values that do not blend from a start to an end (punch, shake, jump).
    static Tween Custom(Ref<Object> owner, std::unique_ptr<TweenPlugin> plugin, float duration) {
        return Tween(detail::TweenControl::Create(owner, std::move(plugin), duration));
    }

    // A plain value from `from` to `to`, reported on every step while the owner lives.
    static Tween Value(Ref<Object> owner, float from, float to, float duration, std::function<void(float)> onStep);
    static Tween Value(Ref<Object> owner, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onStep);
    static Tween Value(Ref<Object> owner, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onStep);
    static Tween Value(Ref<Object> owner, Color from, Color to, float duration, std::function<void(Color)> onStep);

    // Its tweens and callbacks stop with it.
    static Sequence NewSequence(Ref<Object> owner);

    // These act on tweens that are not inside a sequence. They return how many were killed.
    static int Kill(Object* target, bool complete = false);
    static int Kill(Ref<Object> target, bool complete = false) { return Kill(target.get(), complete); }
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static std::vector<Tween> TweensById(const std::string& id);
    static std::vector<Tween> TweensByTarget(Object* target);
    static bool IsTweening(Object* target);
    static bool IsTweening(Ref<Object> target) { return IsTweening(target.get()); }
    static int PlayingCount();
    static int ActiveCount();

    // The ease of new tweens (OutQuad unless set; back to OutQuad on Engine::Reset).
    static void SetDefaultEase(Ease e);
    static Ease DefaultEase();

    // The frame's pass; the engine calls it from its Update phase.
    static void Update();
};

// ---- Transform tweens (the target is the Transform) ------------------------------------------
Tween DOMove(Transform* t, Vector3 endValue, float duration);
Tween DOMoveX(Transform* t, float endValue, float duration);
Tween DOMoveY(Transform* t, float endValue, float duration);
Tween DOMoveZ(Transform* t, float endValue, float duration);
Tween DOLocalMove(Transform* t, Vector3 endValue, float duration);
Tween DOLocalMoveX(Transform* t, float endValue, float duration);
Tween DOLocalMoveY(Transform* t, float endValue, float duration);
Tween DOLocalMoveZ(Transform* t, float endValue, float duration);
Tween DORotate(Transform* t, Vector3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* t, Quaternion endValue, float duration);
Tween DOLocalRotateQuaternion(Transform* t, Quaternion endValue, float duration);
Tween DOScale(Transform* t, Vector3 endValue, float duration);
Tween DOScale(Transform* t, float endValue, float duration);
// Punch: out towards `punch` and back, settling on the start. vibrato = oscillations; elasticity
// in [0, 1] is how far each swing goes past the start (0: never).
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Shake: random offsets that fade out, ending on the start. vibrato = shakes per second;
// randomness in degrees (0: straight back and forth, 180: anywhere).
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90);
Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10, float randomness = 90);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90);
Tween DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90);
// Moves to endPos (world) in arcs of jumpPower height; the ease shapes the travel, not the arcs.
Tween DOJump(Transform* t, Vector3 endPos, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* t, Vector3 endPos, float jumpPower, int numJumps, float duration);

}  // namespace engine
