// Transform tweens: thin wrappers over Tweens::To, plus the punch, shake and jump plugins.
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"

namespace engine {

namespace {

bool Present(const Transform* t, const char* what) {
    if (t) return true;
    Debug::LogWarning(std::string(what) + ": no transform given; no tween started");
    return false;
}

// Shared body of the single-axis moves; axis is 0, 1 or 2 for x, y or z. The setter reads the
// whole vector again at each step and replaces one component, so an X tween and a Y tween can run
// on the same transform without undoing each other.
template <class Get, class Set>
Tween Axis(Transform* t, float endValue, float duration, int axis, Get get, Set set) {
    return Tweens::To<float>(
        t, [t, axis, get] { return (t->*get)()[axis]; },
        [t, axis, get, set](float v) {
            Vector3 p = (t->*get)();
            p[axis] = v;
            (t->*set)(p);
        },
        endValue, duration);
}

Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode, bool local) {
    using GetQ = Quaternion (Transform::*)() const;
    using SetQ = void (Transform::*)(const Quaternion&);
    const GetQ get = local ? &Transform::localRotation : &Transform::rotation;
    const SetQ set = local ? &Transform::SetLocalRotation : &Transform::SetRotation;
    switch (mode) {
        // The angles become a quaternion before the tween is made, which drops whole turns: 450
        // about one axis ends in the same orientation as 90.
        case RotateMode::Fast:
            return Tweens::To<Quaternion>(
                t, [t, get] { return (t->*get)(); }, [t, set](Quaternion q) { (t->*set)(q); }, EulerToQuaternion(euler),
                duration);
        case RotateMode::FastBeyond360:
            // The angles themselves are blended, so whole turns survive.
            return Tweens::To<Vector3>(
                t, [t, get] { return QuaternionToEuler((t->*get)()); },
                [t, set](Vector3 e) { (t->*set)(EulerToQuaternion(e)); }, euler, duration);
        // The getter fills the start rotation and the setter uses it. Each lambda holds its own
        // copy of the shared_ptr, so both see one quaternion, and the getter has to run first.
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: {
            // The blended value is the added angle; the start rotation is read with it.
            auto start = std::make_shared<Quaternion>(1, 0, 0, 0);
            // The order of multiplication decides the axes: an added turn on the left of the start
            // acts about the fixed outer axes (the parent's in the local variant), on the right
            // about the transform's own axes.
            const bool world = mode == RotateMode::WorldAxisAdd;
            return Tweens::To<Vector3>(
                t,
                [t, get, start] {
                    *start = (t->*get)();
                    return Vector3(0);
                },
                [t, set, start, world](Vector3 e) {
                    (t->*set)(world ? EulerToQuaternion(e) * *start : *start * EulerToQuaternion(e));
                },
                euler, duration);
        }
    }
    return {};
}

// Which local property an offset plugin moves.
enum class Channel { Position, Rotation, Scale };

// Writes start + offset(progress); ends exactly on the start.
class OffsetPlugin : public TweenPlugin {
public:
    OffsetPlugin(Transform* t, Channel ch) : t_(t), ch_(ch) {}
    // The start is read here and not in the constructor, so the offsets build on the pose the
    // transform has when the tween begins. The relative flag has no effect, since offsets are
    // relative to the start anyway.
    void Begin(bool) override {
        startV_ = ch_ == Channel::Position ? t_->localPosition() : t_->localScale();
        startQ_ = t_->localRotation();
    }
    void Apply(float eased, float, int) override {
        // Both ends write the stored start itself, so no rounding from the sine or the quaternion
        // product is left behind. In between, each call computes from the start and not from the
        // current pose, so errors do not add up.
        const bool atRest = eased == 0.0f || eased == 1.0f;
        const Vector3 o = atRest ? Vector3(0) : Offset(eased);
        switch (ch_) {
            case Channel::Position: t_->SetLocalPosition(atRest ? startV_ : startV_ + o); break;
            case Channel::Scale: t_->SetLocalScale(atRest ? startV_ : startV_ + o); break;
            // Multiplied on the right, the offset turns the transform about its own axes as they
            // were at the start.
            case Channel::Rotation: t_->SetLocalRotation(atRest ? startQ_ : startQ_ * EulerToQuaternion(o)); break;
        }
    }

protected:
    virtual Vector3 Offset(float progress) const = 0;

private:
    Transform* t_;  // valid while the tween runs: the transform is the tween's target
    Channel ch_;
    Vector3 startV_{0};
    Quaternion startQ_{1, 0, 0, 0};
};

class PunchPlugin final : public OffsetPlugin {
public:
    // A vibrato of 0 would make the sine flat and the punch invisible, so at least one half swing
    // is kept.
    PunchPlugin(Transform* t, Channel ch, Vector3 punch, int vibrato, float elasticity)
        : OffsetPlugin(t, ch), punch_(punch), vibrato_(std::max(1, vibrato)), elasticity_(Mathf::Clamp01(elasticity)) {}

protected:
    // With vibrato 4 and elasticity 0.5, p = 0.125 gives a sine of 1 and an offset of 0.875 *
    // punch; p = 0.375 gives -1, halved to -0.5, and an offset of -0.3125 * punch. An elasticity
    // of 0 removes the swings past the start.
    Vector3 Offset(float p) const override {
        // Half swings that shrink to nothing; the ones back past the start scale by elasticity.
        float s = std::sin(p * Mathf::PI * static_cast<float>(vibrato_));
        if (s < 0) s *= elasticity_;
        return punch_ * ((1.0f - p) * s);
    }

private:
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

// The constructor lays out the whole path as points joined by straight segments. Playing only
// interpolates, so the same progress gives the same offset again.
class ShakePlugin final : public OffsetPlugin {
public:
    ShakePlugin(Transform* t, Channel ch, float duration, Vector3 strength, int vibrato, float randomness)
        : OffsetPlugin(t, ch) {
        // Seeded from the game's random source, so a seeded run shakes the same way.
        std::mt19937 rng(static_cast<std::uint32_t>(Random::Range(0, std::numeric_limits<int>::max())));
        // Keeps the top 24 bits, which a float holds exactly, and scales by 2^-24, so the result
        // lies in [0, 1) and never rounds up to 1.
        auto unit = [&rng] { return static_cast<float>(rng() >> 8) * (1.0f / 16777216.0f); };
        // A uniform height z and a uniform angle spread directions evenly over the unit sphere.
        // The max keeps a rounding error from handing sqrt a negative number.
        auto onSphere = [&] {
            const float z = unit() * 2.0f - 1.0f;
            const float a = unit() * 2.0f * Mathf::PI;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            return Vector3(r * std::cos(a), r * std::sin(a), z);
        };
        // Number of segments: 0.5 s at vibrato 10 gives 5. With fewer than two there would be no
        // point between the resting ends, and so no motion.
        const int n = std::max(2, static_cast<int>(duration * static_cast<float>(std::max(1, vibrato))));
        randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
        // The loop below fills points 1 to n - 1; the first and last keep this zero, so the path
        // leaves from the start and returns to it.
        points_.assign(static_cast<std::size_t>(n) + 1, Vector3(0));
        Vector3 dir = onSphere();
        for (int i = 1; i < n; ++i) {
            if (i > 1) {
                // Roughly back the other way, turned by up to `randomness` degrees.
                Vector3 back = -dir;
                // The cross product is perpendicular to back, so turning about it swings the
                // direction away by the full angle. Randomness 0 gives plain back and forth along
                // one line.
                Vector3 axis = glm::cross(back, onSphere());
                // Nearly parallel vectors give a cross product close to zero, which normalize
                // cannot turn into a usable direction, so a fixed vector replaces the random one.
                if (glm::length(axis) < 1e-4f) axis = glm::cross(back, Vector3(0, 1, 0.5f));
                const float angle = (unit() * 2.0f - 1.0f) * randomness * Mathf::Deg2Rad;
                dir = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * back);
            }
            const float fade = static_cast<float>(n - i) / static_cast<float>(n);
            // With n = 5 the fades are 0.8, 0.6, 0.4 and 0.2. Strength multiplies per component,
            // so a zero in it keeps that axis still.
            points_[static_cast<std::size_t>(i)] = dir * strength * fade;
        }
    }

protected:
    Vector3 Offset(float p) const override {
        const float x = Mathf::Clamp01(p) * static_cast<float>(points_.size() - 1);
        // The min keeps i + 1 inside the array: with 6 points, p = 1 gives x = 5, then i = 4 and f
        // = 1, which is the last point. At p = 0.5, x = 2.5 lies halfway between points 2 and 3.
        const auto i = std::min(static_cast<std::size_t>(x), points_.size() - 2);
        const float f = x - static_cast<float>(i);
        return points_[i] + (points_[i + 1] - points_[i]) * f;
    }

private:
    std::vector<Vector3> points_;
};

// Travel follows the eased value while the hops follow linear time, so an ease changes the pace
// along the path but not the rhythm of the hops.
class JumpPlugin final : public TweenPlugin {
public:
    JumpPlugin(Transform* t, Vector3 endPos, float power, int jumps, bool local)
        : t_(t), endValue_(endPos), power_(power), jumps_(std::max(1, jumps)), local_(local) {}
    void Begin(bool relative) override {
        start_ = local_ ? t_->localPosition() : t_->position();
        // endValue_ stays as given, so a repeated Begin adds it to the new start just once.
        end_ = relative ? start_ + endValue_ : endValue_;
    }
    void Apply(float eased, float linear, int increments) override {
        Vector3 a = start_, b = end_;
        if (increments) TweenTraits<Vector3>::Shift(a, b, increments);
        Vector3 p = TweenTraits<Vector3>::Lerp(a, b, eased);
        const float k = linear * static_cast<float>(jumps_);
        // Phase within the current hop. With 2 jumps, linear 0.25 gives k = 0.5 and f = 0.5, the
        // top of the first hop; linear 0.5 gives k = 1 and f = 0, the landing between them.
        const float f = (linear <= 0.0f || linear >= 1.0f) ? 0.0f : k - std::floor(k);
        // 4f(1 - f) is a parabola that peaks at 1 for f = 0.5, so power_ is the height above the
        // straight path, even when start and end differ in y.
        p.y += power_ * 4.0f * f * (1.0f - f);
        if (local_)
            t_->SetLocalPosition(p);
        else
            t_->SetPosition(p);
    }

private:
    Transform* t_;
    Vector3 endValue_;
    float power_;
    int jumps_;
    bool local_;
    Vector3 start_{0}, end_{0};
};

Tween Punch(Transform* t, Channel ch, Vector3 punch, float duration, int vibrato, float elasticity, const char* what) {
    if (!Present(t, what)) return {};
    // Linear ease keeps the half swings equally long; a curved one would bunch them together.
    return Tweens::Custom(t, std::make_unique<PunchPlugin>(t, ch, punch, vibrato, elasticity), duration).SetEase(Ease::Linear);
}

// The plugin's constructor draws its seed from Random during this call, so the order in which
// shakes are created matters to a seeded run.
Tween Shake(Transform* t, Channel ch, float duration, Vector3 strength, int vibrato, float randomness, const char* what) {
    if (!Present(t, what)) return {};
    return Tweens::Custom(t, std::make_unique<ShakePlugin>(t, ch, duration, strength, vibrato, randomness), duration)
        .SetEase(Ease::Linear);
}

}  // namespace

Tween DOMove(Transform* t, Vector3 endValue, float duration) {
    if (!Present(t, "DOMove")) return {};
    return Tweens::To<Vector3>(t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, endValue, duration);
}
Tween DOMoveX(Transform* t, float v, float d) {
    return Present(t, "DOMoveX") ? Axis(t, v, d, 0, &Transform::position, &Transform::SetPosition) : Tween();
}
Tween DOMoveY(Transform* t, float v, float d) {
    return Present(t, "DOMoveY") ? Axis(t, v, d, 1, &Transform::position, &Transform::SetPosition) : Tween();
}
Tween DOMoveZ(Transform* t, float v, float d) {
    return Present(t, "DOMoveZ") ? Axis(t, v, d, 2, &Transform::position, &Transform::SetPosition) : Tween();
}
Tween DOLocalMove(Transform* t, Vector3 endValue, float duration) {
    if (!Present(t, "DOLocalMove")) return {};
    return Tweens::To<Vector3>(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, endValue, duration);
}
Tween DOLocalMoveX(Transform* t, float v, float d) {
    return Present(t, "DOLocalMoveX") ? Axis(t, v, d, 0, &Transform::localPosition, &Transform::SetLocalPosition) : Tween();
}
Tween DOLocalMoveY(Transform* t, float v, float d) {
    return Present(t, "DOLocalMoveY") ? Axis(t, v, d, 1, &Transform::localPosition, &Transform::SetLocalPosition) : Tween();
}
Tween DOLocalMoveZ(Transform* t, float v, float d) {
    return Present(t, "DOLocalMoveZ") ? Axis(t, v, d, 2, &Transform::localPosition, &Transform::SetLocalPosition) : Tween();
}

Tween DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return Present(t, "DORotate") ? Rotate(t, euler, duration, mode, false) : Tween();
}
Tween DOLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return Present(t, "DOLocalRotate") ? Rotate(t, euler, duration, mode, true) : Tween();
}
Tween DORotateQuaternion(Transform* t, Quaternion endValue, float duration) {
    if (!Present(t, "DORotateQuaternion")) return {};
    return Tweens::To<Quaternion>(
        t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, endValue, duration);
}
Tween DOLocalRotateQuaternion(Transform* t, Quaternion endValue, float duration) {
    if (!Present(t, "DOLocalRotateQuaternion")) return {};
    return Tweens::To<Quaternion>(
        t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, endValue, duration);
}

Tween DOScale(Transform* t, Vector3 endValue, float duration) {
    if (!Present(t, "DOScale")) return {};
    return Tweens::To<Vector3>(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, endValue, duration);
}
Tween DOScale(Transform* t, float endValue, float duration) { return DOScale(t, Vector3(endValue), duration); }

Tween DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, Channel::Position, punch, d, vibrato, elasticity, "DOPunchPosition");
}
Tween DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, Channel::Rotation, punch, d, vibrato, elasticity, "DOPunchRotation");
}
Tween DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, Channel::Scale, punch, d, vibrato, elasticity, "DOPunchScale");
}

Tween DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness) {
    return Shake(t, Channel::Position, d, strength, vibrato, randomness, "DOShakePosition");
}
Tween DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness) {
    return DOShakePosition(t, d, Vector3(strength), vibrato, randomness);
}
Tween DOShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness) {
    return Shake(t, Channel::Rotation, d, strength, vibrato, randomness, "DOShakeRotation");
}
Tween DOShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness) {
    return DOShakeRotation(t, d, Vector3(strength), vibrato, randomness);
}
Tween DOShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness) {
    return Shake(t, Channel::Scale, d, strength, vibrato, randomness, "DOShakeScale");
}
Tween DOShakeScale(Transform* t, float d, float strength, int vibrato, float randomness) {
    return DOShakeScale(t, d, Vector3(strength), vibrato, randomness);
}

// No ease is set here, unlike in Punch and Shake, so the tween's default ease shapes the travel.
Tween DOJump(Transform* t, Vector3 endPos, float jumpPower, int numJumps, float duration) {
    if (!Present(t, "DOJump")) return {};
    return Tweens::Custom(t, std::make_unique<JumpPlugin>(t, endPos, jumpPower, numJumps, false), duration);
}
// endPos is in the parent's space, and the hops rise along the parent's y axis.
Tween DOLocalJump(Transform* t, Vector3 endPos, float jumpPower, int numJumps, float duration) {
    if (!Present(t, "DOLocalJump")) return {};
    return Tweens::Custom(t, std::make_unique<JumpPlugin>(t, endPos, jumpPower, numJumps, true), duration);
}

}  // namespace engine
