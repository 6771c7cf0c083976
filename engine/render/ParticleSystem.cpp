/*
 * Simulates particle systems on the CPU. Starting, stopping or emitting puts a system on a shared
 * live list sorted by creation; AdvanceAll steps that list once and then drops the idle systems.
 * Within a step, Advance ages and moves the existing particles, emits new ones for the time that
 * passed, and finally runs the stop action if the system has run dry. Both lists hold raw
 * pointers, which the constructor, MarkLive and the destructor keep up to date.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> all;
    return all;
}
std::vector<ParticleSystem*>& LiveList() {
    static std::vector<ParticleSystem*> live;
    return live;
}
std::uint64_t& CreatedCount() {
    static std::uint64_t n = 0;
    return n;
}
constexpr float kGravity = -9.81f;

std::uint32_t NextSeed() {
    static std::uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    // Zero is replaced because the xorshift in Rand would stay at zero forever.
    return counter ? counter : 1u;
}
}  // namespace

ParticleSystem::ParticleSystem() {
    detail::EnsureRenderHooks();
    Registry().push_back(this);
    // Numbers start at 1, so the 0 that AdvanceAll begins with lies before every system.
    order_ = ++CreatedCount();
    rng_ = NextSeed();
}

ParticleSystem::~ParticleSystem() {
    std::erase(Registry(), this);
    if (listed_) std::erase(LiveList(), this);
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }
const std::vector<ParticleSystem*>& ParticleSystem::Live() { return LiveList(); }

void ParticleSystem::MarkLive() {
    if (listed_) return;
    listed_ = true;
    auto& live = LiveList();
    // Inserting by order_ keeps the list sorted, which the binary searches here and in AdvanceAll
    // rely on.
    live.insert(std::upper_bound(live.begin(), live.end(), order_,
                                 [](std::uint64_t o, const ParticleSystem* ps) { return o < ps->order_; }),
                this);
}

void ParticleSystem::AdvanceAll() {
    auto& live = LiveList();
    if (live.empty()) return;
    // Systems made during the pass wait for the next frame; one that comes alive during it (from
    // another's stop action) still steps when its turn in creation order has not passed yet.
    const std::uint64_t last = CreatedCount();
    std::uint64_t done = 0;
    for (;;) {
        // The place is searched afresh by number on each turn, because Advance can change the list
        // and invalidate an iterator. With 2, 5 and 9 listed, if 5's step wakes 3 and 7, then 7
        // still runs in this pass and 3 waits for the next.
        auto it = std::upper_bound(live.begin(), live.end(), done,
                                   [](std::uint64_t o, const ParticleSystem* ps) { return o < ps->order_; });
        if (it == live.end() || (*it)->order_ > last) break;
        ParticleSystem* ps = *it;
        done = ps->order_;
        if (!ps->gameObject() || ps->gameObject()->IsDestroyPending() || !ps->isActiveAndEnabled()) continue;
        const float dt = ps->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        ps->Advance(dt * std::max(ps->main.simulationSpeed, 0.0f));
    }
    // Idle systems leave only after the pass. A paused one that is playing isn't idle and stays
    // listed, though its steps do nothing.
    std::erase_if(live, [](ParticleSystem* ps) {
        if (!ps->Idle()) return false;
        ps->listed_ = false;
        return true;
    });
}

void ParticleSystem::Awake() {
    // A fixed seed makes runs with the same settings and steps repeat. It has to be in place
    // before StartPlaying draws the start delay.
    if (randomSeed != 0) rng_ = randomSeed;
}

void ParticleSystem::OnEnable() {
    // Plays this system alone; children with playOnAwake start from their own OnEnable. As
    // OnDisable clears the state, enabling again starts from the beginning.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    playing_ = paused_ = false;
    // Dropping the pending finish means that disabling doesn't trigger the stop action.
    finishing_ = false;
    particles_.clear();
}

float ParticleSystem::Rand() {
    // xorshift32: cheap, and it leaves the game's own random sequence alone.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and can't round up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    std::vector<ParticleSystem*> out{this};
    if (withChildren && gameObject())
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps != this) out.push_back(ps);
    return out;
}

// Resets the clock, carry and bursts but not the particles: those left from an earlier run live
// out their time.
void ParticleSystem::StartPlaying() {
    playing_ = true;
    paused_ = false;
    stopEmitting_ = false;
    finishing_ = false;
    MarkLive();
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = std::max(0.0f, RandRange(main.startDelay));
    burstFired_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // A paused system only resumes, keeping its clock. One that is playing and still emitting
        // is left alone, while one past its last cycle starts over even if old particles remain.
        if (ps->paused_)
            ps->paused_ = false;
        else if (!ps->playing_ || ps->stopEmitting_)
            ps->StartPlaying();
    }
}

// Remaining particles keep ageing, since Advance moves them whether or not the system plays.
// MarkLive is needed even for an idle system, because the finish and its stop action happen in a
// later Advance.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->playing_ = false;
        ps->paused_ = false;
        ps->stopEmitting_ = true;
        ps->finishing_ = true;
        ps->MarkLive();
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    // An idle system is not paused; otherwise the next Play would merely lift the pause and never
    // start it.
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

bool ParticleSystem::isEmitting() const { return playing_ && !paused_ && !stopEmitting_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (withChildren && gameObject())
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps != this && ps->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    // Particles over the limit are dropped, not queued: with 995 present and a limit of 1000,
    // Emit(10) adds 5.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(main.maxParticles, 0); ++i) EmitOne();
}

// Position and direction are built in the shape's own space, then turned and moved by the shape,
// then taken to world space if the simulation runs there. RandRange draws a number even for
// constants, so adding, removing or reordering draws changes what a fixed seed produces.
void ParticleSystem::EmitOne() {
    Vector3 pos(0), dir(0, 0, 1);
    if (shape.enabled) {
        auto onSphere = [this] {
            // Uniform z with a uniform angle spreads points evenly over the sphere; the max guards
            // the root against rounding below zero.
            float z = Rand() * 2 - 1, phi = Rand() * 2 * Mathf::PI, r = std::sqrt(std::max(0.0f, 1 - z * z));
            return Vector3(r * std::cos(phi), r * std::sin(phi), z);
        };
        switch (shape.shapeType) {
            case ParticleShapeType::None: break;
            case ParticleShapeType::Sphere:
            case ParticleShapeType::Hemisphere: {
                dir = onSphere();
                if (shape.shapeType == ParticleShapeType::Hemisphere) dir.z = std::fabs(dir.z);
                // Volume grows with the cube of the radius, so the cube root fills the ball
                // evenly: a draw of 0.125 lands at half the radius.
                pos = dir * shape.radius * std::cbrt(Rand());
                break;
            }
            case ParticleShapeType::Cone: {
                float theta = Rand() * 2 * Mathf::PI;
                float f = std::sqrt(Rand());  // uniform over the base disc
                pos = Vector3(std::cos(theta), std::sin(theta), 0) * (shape.radius * f);
                // The tilt grows with the distance from the axis: at angle 25, a particle halfway
                // out leans 12.5 degrees and one in the centre flies straight.
                float tilt = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * f;
                dir = Vector3(std::sin(tilt) * std::cos(theta), std::sin(tilt) * std::sin(theta), std::cos(tilt));
                break;
            }
            case ParticleShapeType::Box:
                pos = Vector3(Rand() - 0.5f, Rand() - 0.5f, Rand() - 0.5f) * shape.boxSize;
                break;
            case ParticleShapeType::Circle: {
                float theta = Rand() * 2 * Mathf::PI;
                dir = Vector3(std::cos(theta), std::sin(theta), 0);
                pos = dir * (shape.radius * std::sqrt(Rand()));
                break;
            }
        }
        if (shape.randomDirection) dir = onSphere();
        Quaternion q = EulerToQuaternion(shape.rotation);
        pos = shape.position + q * pos;
        dir = q * dir;
    }
    if (main.simulationSpace == ParticleSimulationSpace::World && gameObject()) {
        pos = transform()->TransformPoint(pos);
        // Only the rotation is applied to the direction, so the object's scale doesn't alter the
        // start speed.
        dir = transform()->rotation() * dir;
    }
    Particle p;
    p.position = pos;
    p.velocity = dir * RandRange(main.startSpeed);
    float t = Rand();
    // One draw serves all four channels, so the colour lies on the line between the two ends.
    p.startColor = Color::LerpUnclamped(main.startColor.min, main.startColor.max, t);
    p.startSize = RandRange(main.startSize);
    p.rotation = RandRange(main.startRotation);
    // The lower limit keeps age01 dividing by a positive lifetime.
    p.startLifetime = p.remainingLifetime = std::max(RandRange(main.startLifetime), 1e-4f);
    p.color = p.startColor;
    // Colour and size are set for age 0 here, because a particle born in Advance isn't updated
    // until the next step but may be drawn before it.
    if (colorOverLifetime.enabled) {
        Color g = colorOverLifetime.color.Evaluate(0);
        p.color = {p.startColor.r * g.r, p.startColor.g * g.g, p.startColor.b * g.b, p.startColor.a * g.a};
    }
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(0) : 1.0f);
    particles_.push_back(p);
    // Emit also works on a stopped system, which must then be listed for its particles to age.
    MarkLive();
}

void ParticleSystem::Advance(float dt) {
    if (paused_ || dt <= 0) return;
    // Age and move what is there; particles born this step keep their full life.
    Vector3 g(0, kGravity * main.gravityModifier, 0);
    // Gravity points down in the world, so for local particles it is turned into the object's
    // frame.
    if (main.simulationSpace == ParticleSimulationSpace::Local && gameObject()) g = glm::inverse(transform()->rotation()) * g;
    std::erase_if(particles_, [dt](Particle& p) {
        p.remainingLifetime -= dt;
        return p.remainingLifetime <= 0;
    });
    for (Particle& p : particles_) {
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        float a = p.age01();
        p.color = p.startColor;
        if (colorOverLifetime.enabled) {
            Color c = colorOverLifetime.color.Evaluate(a);
            p.color = {p.startColor.r * c.r, p.startColor.g * c.g, p.startColor.b * c.b, p.startColor.a * c.a};
        }
        p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(a) : 1.0f);
    }

    if (playing_ && !stopEmitting_) {
        float remaining = dt;
        // The delay uses up part of the step: with 0.04 s left and dt = 0.1, the remaining 0.06 s
        // emits.
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, remaining);
            delayLeft_ -= used;
            remaining -= used;
        }
        const float duration = std::max(main.duration, 1e-3f);
        // Walk the step cycle by cycle so a long frame fires every burst it passes.
        while (remaining > 0) {
            float step = std::min(remaining, duration - time_);
            float t1 = time_ + step;
            if (emission.enabled) {
                // The fraction is carried over so that low rates still emit. Rate 10 with steps of
                // 0.04 s adds 0.4 each time; the third step reaches 1.2, emits one and keeps 0.2.
                emitCarry_ += std::max(0.0f, RandRange(emission.rateOverTime)) * step;
                int n = static_cast<int>(std::floor(emitCarry_));
                emitCarry_ -= static_cast<float>(n);
                Emit(n);
                for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
                    const ParticleBurst& b = emission.bursts[i];
                    // Bursts may be added while playing. A new one starts with no repeats done, so
                    // those already due fire in this step.
                    if (burstFired_.size() < emission.bursts.size()) burstFired_.resize(emission.bursts.size(), 0);
                    // A burst at 0.5 s with 3 cycles and interval 0.2 is due at 0.5, 0.7 and 0.9,
                    // so a step from 0 to 0.75 fires two. The minimum interval makes the loop end
                    // even when cycles is 0 and the interval is 0.
                    while ((b.cycles <= 0 || burstFired_[i] < b.cycles) &&
                           b.time + static_cast<float>(burstFired_[i]) * std::max(b.repeatInterval, 1e-3f) <= t1 + 1e-6f) {
                        Emit(b.count);
                        ++burstFired_[i];
                    }
                }
            }
            time_ = t1;
            remaining -= step;
            // The tolerance ends a cycle that rounding left just short of its duration, rather
            // than leaving a sliver for another turn.
            if (time_ >= duration - 1e-6f) {
                if (main.loop) {
                    time_ = 0;
                    std::fill(burstFired_.begin(), burstFired_.end(), 0);
                } else {
                    time_ = duration;
                    // playing_ stays true, so isPlaying holds until the last particle is gone,
                    // while isEmitting turns false at once.
                    stopEmitting_ = true;
                    finishing_ = true;
                    break;
                }
            }
        }
    }

    // A system that stopped emitting ends once its last particle is gone.
    if (finishing_ && particles_.empty()) {
        // The flags are cleared before the action, so it runs once for each finish.
        playing_ = false;
        finishing_ = false;
        if (main.stopAction == ParticleStopAction::Disable && gameObject())
            gameObject()->SetActive(false);
        else if (main.stopAction == ParticleStopAction::Destroy && gameObject())
            Destroy(gameObject());
    }
}

// The seconds go straight to Advance, so simulationSpeed has no effect here. A call for 0.05 s
// makes steps of about 0.033 and 0.017. The system is not paused afterwards, and without restart a
// paused one doesn't move.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            ps->particles_.clear();
            ps->StartPlaying();
        }
        float left = seconds;
        while (left > 1e-6f) {
            float step = std::min(left, 1.0f / 30.0f);
            ps->Advance(step);
            left -= step;
        }
    }
}

std::vector<Vector3> ParticleSystem::WorldPositions() const {
    std::vector<Vector3> out;
    out.reserve(particles_.size());
    bool local = main.simulationSpace == ParticleSimulationSpace::Local && gameObject();
    Matrix4x4 m = local ? transform()->localToWorldMatrix() : Matrix4x4(1.0f);
    // The 1 in the fourth component makes the matrix apply its translation too; world-space
    // particles are returned unchanged.
    for (const Particle& p : particles_) out.push_back(local ? Vector3(m * Vector4(p.position, 1)) : p.position);
    return out;
}

}  // namespace engine
