#pragma once
// A scripted test player for runs: once a frame it picks where the runner should be and steers it
// there through the same pointer input a finger gives. It never taps a page. Used by the headless
// driver, the level test and the benchmarks; the game never includes it.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

class DoorController;
class FlagManager;
class PlayerController;
class VarilController;

namespace app {

enum class AutoplayDifficulty { Easy, Medium, Hard };

class Autoplay {
public:
    static constexpr float kLookAhead = 40;
    static constexpr float kMaxPixelsPerFrame = 30;
    // The pointer is pressed again at the centre when it comes this close to a screen side.
    static constexpr float kEdgeFraction = 0.1f;

    void SetOn(bool on, AutoplayDifficulty difficulty = AutoplayDifficulty::Medium);
    bool on() const { return on_; }
    AutoplayDifficulty difficulty() const { return difficulty_; }
    static std::optional<AutoplayDifficulty> DifficultyOf(const std::string& word);

    // One frame's input; call it before the frame is stepped.
    void Tick();

    // What the target rules look at: the level's gates, banner pairs and barrels. A search of the
    // whole scene, so Tick keeps one and searches again only every kRescanFrames.
    struct Candidates {
        std::vector<engine::Ref<DoorController>> gates;
        std::vector<engine::Ref<FlagManager>> flags;
        std::vector<engine::Ref<VarilController>> barrels;
        static Candidates Scan();
    };
    // The level's records are laid when it loads; a new search every 2 s catches what appears later.
    static constexpr int kRescanFrames = 120;

    // How much the player gains from passing a gate.
    static float GateScore(const DoorController& door, const PlayerController& player);
    // The x the runner should reach now: the better gate of the next pair, else the weaker
    // killable banner of the next pair, else the centre in the final stage, else where it is.
    static float PickTarget(const PlayerController& player);
    static float PickTarget(const PlayerController& player, const Candidates& seen);
    // A barrel pushes the runner back at every touch until it is shot down, as a player knows:
    // the nearest standing one within the look-ahead whose width (and the runner's) reaches the
    // way from the runner's x to the target is aimed at first. Else the target.
    static float ShootBarrelInTheWay(const PlayerController& player, float targetX);
    static float ShootBarrelInTheWay(const PlayerController& player, float targetX, const Candidates& seen);
    // Half a barrel's width plus the runner's.
    static constexpr float kBarrelReach = 1.4f;

private:
    void Release();
    bool on_ = false;
    AutoplayDifficulty difficulty_ = AutoplayDifficulty::Medium;
    bool pressed_ = false;
    engine::Vector2 pointer_{0, 0};
    Candidates seen_;
    engine::Ref<PlayerController> seenFor_;
    int framesSinceScan_ = 0;
};

}  // namespace app
