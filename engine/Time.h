/*
 * Holds the clock values in one static state that is read through static getters. Writing is left
 * to the friend class Engine, apart from the time scale and the fixed step, which have public
 * setters that check their input.
 */
#pragma once
// Game time. The main loop (window, headless driver or a test's manual clock) advances it once
// per frame; nothing reads the machine's clock here.
namespace engine {

namespace detail {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    // The totals are double, so small frame times still add up after a long run; the float getters
    // round only the returned copy.
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};
}  // namespace detail

class Time {
public:
    static float deltaTime() { return s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float time() { return static_cast<float>(s.time); }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double timeAsDouble() { return s.time; }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    // Returns the same total as unscaledTime, so it has no clock of its own.
    static float realtimeSinceStartup() { return static_cast<float>(s.unscaledTime); }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(s.fixedTime); }
    static float timeScale() { return s.timeScale; }
    static int frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixedStep; }
    static float maximumDeltaTime() { return s.maximumDeltaTime; }

    // A negative scale becomes 0.
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static void SetFixedDeltaTime(float dt) {
        // Zero or a negative step is ignored and the old one stays.
        if (dt > 0) s.fixedDeltaTime = dt;
    }

private:
    friend class Engine;
    static inline detail::TimeState s{};
};

}  // namespace engine
