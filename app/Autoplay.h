#pragma once
// A scripted test player for runs: once a frame it picks where the runner should be and steers it
// there through the same pointer input a finger gives. It never taps a page. Used by the headless
// driver, the level test and the benchmarks; the game never includes it.
#include <optional>
#include <string>

#include "engine/Math.h"

class DoorController;
class PlayerController;

namespace app {

enum class AutoplayDifficulty { Easy, Medium, Hard };

class Autoplay {
public:
    static constexpr float kLookAhead = 40;
    static constexpr float kMaxPixelsPerFrame = 30;
    // The pointer is pressed again at the centre when it comes this close to a screen side.
    static constexpr float kEdgeFraction = 0.1f;

    // True when turning it off lifted a pressed finger: that release is queued and lands in the
    // next frame, so the caller steps one before it presses anew.
    bool SetOn(bool on, AutoplayDifficulty difficulty = AutoplayDifficulty::Medium);
    bool on() const { return on_; }
    AutoplayDifficulty difficulty() const { return difficulty_; }
    static std::optional<AutoplayDifficulty> DifficultyOf(const std::string& word);

    // One frame's input; call it before the frame is stepped.
    void Tick();

    // How much the player gains from passing a gate.
    static float GateScore(const DoorController& door, const PlayerController& player);
    // The x the runner should reach now: the better gate of the next pair, else the weaker
    // killable banner of the next pair, else the centre in the final stage, else where it is.
    static float PickTarget(const PlayerController& player);
    // At an upgrade pipe ahead: the lane of the nearest standing target before the doors, and
    // within kPipeDoorReach of them the open, untaken door with the largest count. None without
    // a pipe ahead.
    static constexpr float kPipeDoorReach = 15;
    static constexpr float kPipeLookAhead = 60;
    static std::optional<float> PickPipeTarget(const PlayerController& player);

    // The bonus stage. Taps come this often (game seconds) at a target and in the card game.
    static constexpr float kTargetTapSeconds = 0.2f;
    static constexpr float kCardTapSeconds = 0.3f;
    // The x of the stage door of that difficulty in the next row of stage doors, if there is one.
    static std::optional<float> BonusDoorX(const PlayerController& player, AutoplayDifficulty difficulty);
    // Where a tap goes now: the aim point, or in the card game the next card not turned yet.
    static std::optional<engine::Vector3> BonusTapPoint();

private:
    void Release();
    // One frame at the bonus stage while the runner aims: a one-frame tap at the cadence.
    void BonusStageTick();
    double nextTap_ = 0;
    bool on_ = false;
    AutoplayDifficulty difficulty_ = AutoplayDifficulty::Medium;
    bool pressed_ = false;
    engine::Vector2 pointer_{0, 0};
};

}  // namespace app
