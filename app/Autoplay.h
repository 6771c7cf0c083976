#pragma once
// A scripted test player for runs: once a frame it picks where the runner should be and steers it
// there through the same pointer input a finger gives. It never taps a page. Used by the headless
// driver, the level test and the benchmarks; the game never includes it.
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

class DoorController;
class FlagManager;
class MiniGameDoor;
class PipeController;
class PlayerController;
class TargetManager;
class VarilController;

namespace app {

enum class AutoplayDifficulty { Easy, Medium, Hard };

// The components of some kinds among all the scene's objects, in the order a whole-scene search
// meets them (objects in creation order, each object's components in order). A whole-scene search
// of a level reads tens of thousands of components; this one keeps what it found and reads only
// the objects made since, which all come after the ones read before. Components are added to an
// object as it is made (scene builders, templates), before the watch can read it, so an object
// once read gains none of the kinds later; a Debug build checks that at every update.
class ComponentWatch {
public:
    // A component's kind (0 or more), or -1 for none of the wanted ones. It must depend only on
    // the component's type: the answer is kept per type.
    using KindFn = int (*)(engine::Component&);
    explicit ComponentWatch(KindFn kindOf) : kindOf_(kindOf) {}

    struct Found {
        engine::Component* component;
        int kind;
    };
    // Up to date with the scene's objects now; also the inactive, disabled and doomed ones. Call
    // it between frames; the pointers hold until an object or component is next destroyed.
    const std::vector<Found>& Update();

private:
    void Read(engine::GameObject& go, std::vector<Found>& into);
    bool WasRead(const engine::GameObject& go) const;
    int KindOf(engine::Component& c);
    KindFn kindOf_;
    // Kind per type, open addressing on the type's address: a full read asks it thousands of
    // times for a few dozen types, and a node-based map cost more than the read itself.
    struct KindSlot {
        const std::type_info* type = nullptr;
        int kind = -1;
    };
    std::vector<KindSlot> kinds_;
    std::size_t kindCount_ = 0;
    struct Kept {
        engine::Ref<engine::Component> component;
        int kind;
    };
    std::vector<Kept> kept_;
    std::vector<Found> found_;
    // Per registry slot, the generation of the game object read there: a slot and generation
    // name one object for good.
    std::vector<std::uint32_t> readAt_;
    bool updated_ = false;
    std::uint64_t activationAt_ = 0;
};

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

    // What the target rules look at: the level's gates, banner pairs and barrels. What a search of
    // the whole scene finds; Tick keeps one and searches again only every kRescanFrames.
    struct Candidates {
        std::vector<engine::Ref<DoorController>> gates;
        std::vector<engine::Ref<FlagManager>> flags;
        std::vector<engine::Ref<VarilController>> barrels;
        std::vector<engine::Ref<MiniGameDoor>> stageDoors;
        // Also the inactive and disabled ones: each use checks what a fresh search would.
        std::vector<engine::Ref<PipeController>> pipes;
        std::vector<engine::Ref<TargetManager>> targetSets;
        static Candidates Scan();
        // The same from a watch kept up to date with the scene (made with KindOf).
        static Candidates Scan(ComponentWatch& watch);
        static int KindOf(engine::Component& c);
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

    // At an upgrade pipe ahead: the lane of the nearest standing target before the doors, and
    // within kPipeDoorReach of them the open, untaken door with the largest count. None without
    // a pipe ahead.
    static constexpr float kPipeDoorReach = 15;
    static constexpr float kPipeLookAhead = 60;
    static std::optional<float> PickPipeTarget(const PlayerController& player);
    static std::optional<float> PickPipeTarget(const PlayerController& player, const Candidates& seen);

    // The bonus stage. Taps come this often (game seconds) at a target and in the card game.
    static constexpr float kTargetTapSeconds = 0.2f;
    static constexpr float kCardTapSeconds = 0.3f;
    // The x of the stage door of that difficulty in the next row of stage doors, if there is one.
    static std::optional<float> BonusDoorX(const PlayerController& player, AutoplayDifficulty difficulty);
    static std::optional<float> BonusDoorX(const PlayerController& player, AutoplayDifficulty difficulty, const Candidates& seen);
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
    Candidates seen_;
    ComponentWatch watch_{&Candidates::KindOf};
    engine::Ref<PlayerController> seenFor_;
    int framesSinceScan_ = 0;
};

}  // namespace app
