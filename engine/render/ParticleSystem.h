#pragma once
// Particle effects with a small CPU simulation, advanced once per frame in the Update phase.
// Particles are plain data; the front-end draws them as camera-facing quads.
#include <cstdint>
#include <vector>

#include "engine/Curves.h"
#include "engine/render/Renderer.h"

namespace engine {

// A constant, or a random value between two constants for each particle.
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a plain number reads as a constant
    MinMax(float a, float b) : min(a), max(b) {}
    float constant() const { return max; }
};

struct MinMaxColor {
    Color min = Color::White(), max = Color::White();
    MinMaxColor() = default;
    MinMaxColor(const Color& c) : min(c), max(c) {}  // NOLINT
    MinMaxColor(const Color& a, const Color& b) : min(a), max(b) {}
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType { None, Sphere, Hemisphere, Cone, Box, Circle };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 1;
    int cycles = 1;  // repeats of the burst within a cycle; 0 repeats for as long as it plays
    float repeatInterval = 0.01f;
};

struct Particle {
    Vector3 position{0, 0, 0};  // in the simulation space
    Vector3 velocity{0, 0, 0};
    Color startColor = Color::White();
    Color color = Color::White();
    float startSize = 1;
    float size = 1;
    float rotation = 0;  // degrees about the view axis
    float startLifetime = 1;
    float remainingLifetime = 1;
    float age01() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMax startDelay = 0;
        MinMax startLifetime = 5;
        MinMax startSpeed = 5;
        MinMax startSize = 1;
        MinMax startRotation = 0;
        MinMaxColor startColor = Color::White();
        float gravityModifier = 0;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleStopAction stopAction = ParticleStopAction::None;
    } main;

    struct EmissionModule {
        bool enabled = true;
        MinMax rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
        void SetBursts(std::vector<ParticleBurst> b) { bursts = std::move(b); }
    } emission;

    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float radius = 1;
        float angle = 25;  // cone half angle, degrees
        Vector3 boxSize{1, 1, 1};
        Vector3 position{0, 0, 0};
        Vector3 rotation{0, 0, 0};  // Euler degrees
        bool randomDirection = false;
    } shape;

    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    } colorOverLifetime;

    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size;  // multiplier over normalized age
    } sizeOverLifetime;

    // Starts from the beginning when stopped (or resumes when paused); with children, every
    // particle system below this object plays too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Makes particles now, playing or not.
    void Emit(int count);
    // Runs the simulation forward by that many seconds (as frames of at most 1/30 s).
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    // Playing or still holding particles.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Positions of the particles in world space.
    std::vector<Vector3> WorldPositions() const;

    // How the particles look; null draws them with a plain white material.
    std::shared_ptr<Material> material;
    std::uint32_t randomSeed = 0;  // 0 picks a fresh seed for each instance

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One simulation step; the engine calls it each frame.
    void Advance(float dt);
    static const std::vector<ParticleSystem*>& All();
    // The systems that may have something to step (playing, holding particles or finishing), in
    // creation order; a few of the many. The others' steps do nothing, so the frame skips them.
    static const std::vector<ParticleSystem*>& Live();
    // Steps every live system that is active and enabled (the engine's per-frame call).
    static void AdvanceAll();

private:
    void EmitOne();
    void StartPlaying();
    // Lists the system among the live ones (it just started, emitted or began finishing).
    void MarkLive();
    bool Idle() const { return !playing_ && particles_.empty() && !finishing_; }
    float Rand();
    float RandRange(const MinMax& m) { return m.min + (m.max - m.min) * Rand(); }
    std::vector<ParticleSystem*> Family(bool withChildren);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool stopEmitting_ = false;
    bool finishing_ = false;  // the stop action runs once the last particle is gone
    float time_ = 0;      // seconds into the current cycle, after the start delay
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    std::vector<int> burstFired_;  // repeats done per burst in this cycle
    std::uint32_t rng_ = 0;
    std::uint64_t order_ = 0;  // creation order, which the live list keeps
    bool listed_ = false;
};

}  // namespace engine
