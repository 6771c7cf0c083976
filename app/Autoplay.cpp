/*
 * Plays the game by feeding pointer input: each Tick either taps in a bonus stage or drags a held
 * pointer so that the player moves toward a target x. A bonus door of the wanted difficulty comes
 * first; otherwise PickTarget chooses among pipe, gates, flags and final stage, and a barrel on
 * the way there takes precedence over that choice. The choices read a Candidates snapshot that is
 * renewed only every few frames, so each use checks again that a candidate is still live.
 * ComponentWatch makes the renewal cheap by reading only objects it has not met. pressed_ pairs
 * every pointer down with one up.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "runner/DoorController.h"
#include "runner/FinalManager.h"
#include "runner/FlagController.h"
#include "runner/MiniGameController.h"
#include "runner/MiniGameSignTrigger.h"
#include "runner/PipeController.h"
#include "runner/PipeDoor.h"
#include "runner/TargetController.h"
#include "runner/TargetManager.h"
#include "runner/PlayerController.h"
#include "runner/RunNeighbours.h"
#include "runner/VarilController.h"

namespace app {

namespace {

// An object without a collider counts as on; only a collider that exists and is disabled rules a
// candidate out.
bool ColliderOn(const engine::Component& c) {
    const auto* col = c.gameObject()->GetComponent<engine::Collider>();
    return !col || col->enabled();
}

// Being a template lets the requires test choose at compile time: a type with a started member is
// asked directly, any other is judged by whether the player has reached its z. In a plain function
// both branches would have to compile for the one type.
template <class F>
bool InFinalStage(const F& f, float playerZ) {
    if constexpr (requires { f.started; }) return f.started;
    else return playerZ >= f.transform()->position().z;
}

// Still there, on and within the look-ahead: what a fresh search would have found.
template <class T>
T* Ahead(const engine::Ref<T>& ref, float fromZ) {
    T* c = ref.get();
    if (!c || c->gameObject()->IsDestroyPending()) return nullptr;
    const float z = c->transform()->position().z;
    // The player's own z is excluded and the far limit included, so an object drops out as soon as
    // the player is level with it.
    if (z <= fromZ || z > fromZ + Autoplay::kLookAhead) return nullptr;
    if (!c->enabled() || !c->gameObject()->activeInHierarchy() || !ColliderOn(*c)) return nullptr;
    return c;
}

// The nearest row of components ahead within the look-ahead; a row is everything within 1 of the
// nearest one's z.
template <class T>
std::vector<T*> NextRow(float fromZ, const std::vector<engine::Ref<T>>& all) {
    // Two passes, because the nearest z is known only after every candidate has been seen. With z
    // values 12.8, 12 and 14 the nearest is 12, and the row holds 12.8 and 12 but not 14. With
    // nothing ahead the row is empty.
    std::vector<T*> ahead;
    float nearest = 1e30f;
    for (const engine::Ref<T>& ref : all) {
        T* c = Ahead(ref, fromZ);
        if (!c) continue;
        ahead.push_back(c);
        nearest = std::min(nearest, c->transform()->position().z);
    }
    std::vector<T*> row;
    for (T* c : ahead)
        if (c->transform()->position().z <= nearest + 1) row.push_back(c);
    return row;
}

}  // namespace

namespace {

// These values travel through ComponentWatch as plain ints, and its Read keeps whatever is 0 or
// more, so kNone has to stay negative.
enum Kind : int { kNone = -1, kPipe, kTargetSet, kGate, kFlags, kBarrel, kStageDoor };

}  // namespace

// The answer must depend on the object's class alone, because ComponentWatch remembers it per
// class. A dynamic_cast also accepts derived classes, so the first match in this order wins.
int Autoplay::Candidates::KindOf(engine::Component& comp) {
    if (dynamic_cast<PipeController*>(&comp)) return kPipe;
    if (dynamic_cast<TargetManager*>(&comp)) return kTargetSet;
    if (dynamic_cast<DoorController*>(&comp)) return kGate;
    if (dynamic_cast<FlagManager*>(&comp)) return kFlags;
    if (dynamic_cast<VarilController*>(&comp)) return kBarrel;
    if (dynamic_cast<MiniGameDoor*>(&comp)) return kStageDoor;
    return kNone;
}

// Most components are none of the kinds, and a full read meets thousands.
int ComponentWatch::KindOf(engine::Component& c) {
    // Remembers the kind per dynamic class in a hash table keyed by the address of its type_info,
    // so the chain of casts in kindOf_ runs once for a class and not for every component. kNone is
    // remembered too, which is what saves the most common case.
    const std::type_info* type = &typeid(c);
    auto slotOf = [](const std::vector<KindSlot>& table, const std::type_info* t) {
        // The mask works only for a power of two, which the table keeps by starting at 64 and
        // doubling. Address 0x1230 shifted by 4 is 291, and 291 & 63 gives slot 35; if another
        // type sits there, the probe moves on to 36.
        const std::size_t mask = table.size() - 1;
        std::size_t i = (reinterpret_cast<std::uintptr_t>(t) >> 4) & mask;
        while (table[i].type && table[i].type != t) i = (i + 1) & mask;
        return i;
    };
    if (!kinds_.empty()) {
        const KindSlot& s = kinds_[slotOf(kinds_, type)];
        if (s.type == type) return s.kind;
    }
    const int kind = kindOf_(c);
    // Kept at most half full, so a probe ends soon.
    if (2 * (kindCount_ + 1) > kinds_.size()) {
        // An empty table gets its 64 slots here, and the 33rd class doubles them to 128, since 2 *
        // 33 exceeds 64. Entries are placed anew because the larger mask changes their slots.
        std::vector<KindSlot> bigger(std::max<std::size_t>(64, kinds_.size() * 2));
        for (const KindSlot& s : kinds_)
            if (s.type) bigger[slotOf(bigger, s.type)] = s;
        kinds_ = std::move(bigger);
    }
    // The slot is looked up again, since the table may have just been replaced.
    kinds_[slotOf(kinds_, type)] = {type, kind};
    ++kindCount_;
    return kind;
}

// Appends in component order; the debug check in Update compares against that order.
void ComponentWatch::Read(engine::GameObject& go, std::vector<Found>& into) {
    for (const auto& c : go.components())
        if (engine::Component* comp = c.get())
            if (const int kind = KindOf(*comp); kind >= 0) into.push_back({comp, kind});
}

// Slots are reused, so the generation tells a new object from an earlier one that was read in the
// same slot. Unread slots hold 0, which therefore must not be the generation of a live object.
bool ComponentWatch::WasRead(const engine::GameObject& go) const {
    const std::uint32_t slot = go.InstanceSlot();
    return slot < readAt_.size() && readAt_[slot] == go.Generation();
}

// Returns pointers to the watched components in the order a full read would give. An object is
// read once, so a watched kind has to be on it by the update that first meets it. The list is a
// member rewritten when the version moves, so callers should not keep it or its pointers across
// updates.
const std::vector<ComponentWatch::Found>& ComponentWatch::Update() {
    // Every object made or destroyed and every component added or removed moves the version.
    const std::uint64_t version = engine::GameObject::activationVersion();
    // updated_ is needed for the first call, when activationAt_ holds no version that was really
    // read.
    if (updated_ && version == activationAt_) return found_;
    const std::vector<engine::GameObject*>& all = engine::AllGameObjects();
    // The objects made since the last update follow the newest object read before that is still
    // there (all of them when none is).
    std::size_t fresh = all.size();
    while (fresh > 0 && !(all[fresh - 1] && WasRead(*all[fresh - 1]))) --fresh;
    // What was found keeps its order; the components destroyed since read null.
    std::erase_if(kept_, [](const Kept& k) { return !k.component.get(); });
    std::vector<Found> added;
    for (std::size_t i = fresh; i < all.size(); ++i) {
        engine::GameObject* go = all[i];
        if (!go) continue;
        const std::uint32_t slot = go->InstanceSlot();
        // Growing to at least double keeps resizes rare as slot numbers climb, and the new entries
        // start as unread.
        if (slot >= readAt_.size()) readAt_.resize(std::max<std::size_t>(slot + 1, readAt_.size() * 2), 0);
        readAt_[slot] = go->Generation();
        Read(*go, added);
    }
    for (const Found& f : added) kept_.push_back({engine::Ref<engine::Component>(f.component), f.kind});
    found_.clear();
    for (const Kept& k : kept_) found_.push_back({k.component.get(), k.kind});
#ifndef NDEBUG
    // The full read this stands for.
    std::vector<Found> full;
    // Debug builds pay for a full read at each version change; builds with NDEBUG skip it.
    for (engine::GameObject* go : all)
        if (go) Read(*go, full);
    assert(full.size() == found_.size() &&
           std::equal(full.begin(), full.end(), found_.begin(),
                      [](const Found& a, const Found& b) { return a.component == b.component && a.kind == b.kind; }) &&
           "the kept list differs from a full read: a watched kind added to an object read before?");
#endif
    updated_ = true;
    activationAt_ = version;
    return found_;
}

// A new watch has read nothing, so this overload goes through every object. Tick passes its own
// watch_ instead.
Autoplay::Candidates Autoplay::Candidates::Scan() {
    ComponentWatch fresh(&KindOf);
    return Scan(fresh);
}

Autoplay::Candidates Autoplay::Candidates::Scan(ComponentWatch& watch) {
    Candidates seen;
    for (const ComponentWatch::Found& f : watch.Update()) {
        engine::Component* comp = f.component;
        const engine::GameObject* go = comp->gameObject();
        if (go->IsDestroyPending()) continue;
        // KindOf has cast this type already.
        if (f.kind == kPipe) {
            seen.pipes.emplace_back(static_cast<PipeController*>(comp));
            continue;
        }
        if (f.kind == kTargetSet) {
            seen.targetSets.emplace_back(static_cast<TargetManager*>(comp));
            continue;
        }
        // Pipes and target sets were taken above without this test: Live makes it at each use, so
        // one that is switched on between scans counts at once. The remaining kinds are dropped
        // while off and have to wait for the next scan.
        if (!comp->enabled() || !go->activeInHierarchy()) continue;
        switch (f.kind) {
        case kGate: seen.gates.emplace_back(static_cast<DoorController*>(comp)); break;
        case kFlags: seen.flags.emplace_back(static_cast<FlagManager*>(comp)); break;
        case kBarrel: seen.barrels.emplace_back(static_cast<VarilController*>(comp)); break;
        case kStageDoor: seen.stageDoors.emplace_back(static_cast<MiniGameDoor*>(comp)); break;
        default: break;
        }
    }
    return seen;
}

bool Autoplay::SetOn(bool on, AutoplayDifficulty difficulty) {
    on_ = on;
    difficulty_ = difficulty;
    // Read before Release clears pressed_. The result tells the caller whether this call lifted a
    // pointer that was being held down.
    const bool lifted = !on && pressed_;
    if (!on) Release();
    return lifted;
}

// Matches exact lower-case words; "Easy" or an empty word gives nullopt.
std::optional<AutoplayDifficulty> Autoplay::DifficultyOf(const std::string& word) {
    if (word == "easy") return AutoplayDifficulty::Easy;
    if (word == "medium") return AutoplayDifficulty::Medium;
    if (word == "hard") return AutoplayDifficulty::Hard;
    return std::nullopt;
}

float Autoplay::GateScore(const DoorController& door, const PlayerController& player) {
    // Zero is neutral, so such a door still beats a gate with a negative score.
    if (door.RewardedDoor && !door.RewardedDoorFirst) return 0;
    // The weights bring the door types onto one scale: a power of 3 scores 30, a range of 30
    // scores 24 and a money value of 100 scores 20. A multiplier is worth a flat 60, or nothing to
    // a player who already has one.
    float score = 0;
    switch (door.GetDoorType()) {
    case DoorType::Power: score = run_neighbours::GatePower(door) * 10; break;
    case DoorType::Rate: score = run_neighbours::GateRate(door); break;
    case DoorType::Range: score = run_neighbours::GateRange(door) * 0.8f; break;
    case DoorType::Multiplier: score = player.multiplier ? 0 : 60; break;
    case DoorType::BulletSize: score = door._scaleValue * 100; break;
    case DoorType::Money: score = static_cast<float>(door.Value()) * 0.2f; break;
    }
    const bool standing = (door.blockType != DoorController::BlockTypes::None || door.towerType != DoorController::TowerTypes::None) &&
                          door.blockHealth >= 0;
    // A block or tower still in front costs 20, so a power gate of 3 falls from 30 to 10 and loses
    // to a clear gate of 2. Health of exactly 0 still counts as standing.
    if (standing) score -= 20;
    return score;
}

namespace {

// What a search of the active, enabled objects would find of a kept candidate.
template <class T>
const T* Live(const engine::Ref<T>& ref) {
    // Checks neither distance nor collider, unlike Ahead; pipes and target sets come through here
    // and have their distance tested by the caller.
    const T* c = ref.get();
    if (!c || !c->enabled()) return nullptr;
    const engine::GameObject* go = c->gameObject();
    if (!go || go->IsDestroyPending() || !go->activeInHierarchy()) return nullptr;
    return c;
}

// The nearest pipe whose doors are still ahead and open to passing.
const PipeController* PipeAhead(float playerZ, const Autoplay::Candidates& seen) {
    const PipeController* nearest = nullptr;
    float nearestZ = 1e30f;
    for (const engine::Ref<PipeController>& ref : seen.pipes) {
        const PipeController* pipe = Live(ref);
        if (!pipe) continue;
        // Refusing a pipe without doors here is what lets PickPipeTarget call front() on the
        // array.
        if (pipe->closed() || pipe->pipeDoorArray.empty()) continue;
        const float z = pipe->transform()->position().z;
        if (z <= playerZ || z > playerZ + Autoplay::kPipeLookAhead || z >= nearestZ) continue;
        nearest = pipe;
        nearestZ = z;
    }
    return nearest;
}

// Picks the open, untaken door with the highest UpgradeCount; on a tie the earlier one stays. The
// result is optional because an x of 0 is a valid place to steer to.
std::optional<float> BestOpenDoor(const PipeController& pipe) {
    const PipeDoor* best = nullptr;
    for (const auto& ref : pipe.pipeDoorArray) {
        const PipeDoor* d = ref.get();
        if (!d || !d->IsOpen || d->Taken) continue;
        if (!best || d->UpgradeCount > best->UpgradeCount) best = d;
    }
    if (!best) return std::nullopt;
    return best->transform()->position().x;
}

std::optional<float> NearestStandingTarget(const PipeController& pipe, float playerZ, const Autoplay::Candidates& seen) {
    const TargetController* nearest = nullptr;
    for (const engine::Ref<TargetManager>& ref : seen.targetSets) {
        const TargetManager* m = Live(ref);
        if (!m) continue;
        // Sets of every pipe share one list, so only those under this pipe may steer the player.
        if (m->GetComponentInParent<PipeController>(true) != &pipe) continue;
        for (const auto& ref : m->currentTargets) {
            const TargetController* t = ref.get();
            if (!t || t->dead || !t->gameObject()->activeInHierarchy()) continue;
            const float z = t->transform()->position().z;
            if (z <= playerZ) continue;
            if (!nearest || z < nearest->transform()->position().z) nearest = t;
        }
    }
    if (!nearest) return std::nullopt;
    return nearest->transform()->position().x;
}

}  // namespace

std::optional<float> Autoplay::PickPipeTarget(const PlayerController& player) { return PickPipeTarget(player, Candidates::Scan()); }

// Close to the doors an open one wins over targets; farther away than kPipeDoorReach only targets
// count. Nullopt hands the decision back to PickTarget, so a distant pipe with nothing to shoot
// does not hold the player from the gates.
std::optional<float> Autoplay::PickPipeTarget(const PlayerController& player, const Candidates& seen) {
    const engine::Vector3 at = player.transform()->position();
    const PipeController* pipe = PipeAhead(at.z, seen);
    if (!pipe) return std::nullopt;
    const float toDoors = pipe->transform()->position().z - at.z;
    if (toDoors <= kPipeDoorReach) {
        if (std::optional<float> door = BestOpenDoor(*pipe)) return door;
    }
    if (std::optional<float> lane = NearestStandingTarget(*pipe, at.z, seen)) return lane;
    // Nothing left to shoot and no door open yet: wait in front of the first door, which opens first.
    if (toDoors <= kPipeDoorReach)
        if (const PipeDoor* first = pipe->pipeDoorArray.front().get()) return first->transform()->position().x;
    return std::nullopt;
}

float Autoplay::PickTarget(const PlayerController& player) { return PickTarget(player, Candidates::Scan()); }

// Returns a world x by falling through the kinds in order. The last resort is the player's own x,
// which makes the drag in Tick zero and holds the lane.
float Autoplay::PickTarget(const PlayerController& player, const Candidates& seen) {
    const engine::Vector3 at = player.transform()->position();
    if (std::optional<float> pipe = PickPipeTarget(player, seen)) return *pipe;
    const std::vector<DoorController*> gates = NextRow(at.z, seen.gates);
    if (!gates.empty()) {
        const DoorController* best = gates.front();
        float bestScore = GateScore(*best, player);
        for (const DoorController* g : gates) {
            const float s = GateScore(*g, player);
            // Strictly greater, so equal gates keep the first and the aim does not flip between
            // them. The best gate is taken even when all scores are negative.
            if (s > bestScore) {
                best = g;
                bestScore = s;
            }
        }
        return best->transform()->position().x;
    }
    // A pair whose flags are all unkillable or inactive gives no target, and the search moves on
    // to the next pair in the row.
    for (FlagManager* pair : NextRow(at.z, seen.flags)) {
        const FlagController* weakest = nullptr;
        for (const auto& ref : pair->_flags) {
            const FlagController* f = ref.get();
            if (!f || !f->killable || !f->gameObject()->activeInHierarchy()) continue;
            if (!weakest || f->Health < weakest->Health) weakest = f;
        }
        if (weakest) return weakest->transform()->position().x;
    }
    if (const FinalManager* final = FinalManager::Instance.get(); final && InFinalStage(*final, at.z)) return 0;
    return at.x;
}

std::optional<float> Autoplay::BonusDoorX(const PlayerController& player, AutoplayDifficulty difficulty) {
    return BonusDoorX(player, difficulty, Candidates::Scan());
}

std::optional<float> Autoplay::BonusDoorX(const PlayerController& player, AutoplayDifficulty difficulty, const Candidates& seen) {
    if (player.inState) return std::nullopt;
    const MiniGameDifficulty wanted = difficulty == AutoplayDifficulty::Easy   ? MiniGameDifficulty::Easy
                                      : difficulty == AutoplayDifficulty::Hard ? MiniGameDifficulty::Hard
                                                                               : MiniGameDifficulty::Medium;
    // Only the nearest row is looked at: a door of the wanted difficulty farther on has no pull
    // until the rows before it are passed.
    for (const MiniGameDoor* door : NextRow(player.transform()->position().z, seen.stageDoors))
        if (door->miniGameDifficulty == wanted) return door->transform()->position().x;
    return std::nullopt;
}

// Gives a world position, which BonusStageTick turns into screen pixels. For cards it is the first
// active one not yet hit, and nullopt once none is left; other stages use their aim point.
std::optional<engine::Vector3> Autoplay::BonusTapPoint() {
    const MiniGameController* stage = MiniGameController::Instance.get();
    if (!stage) return std::nullopt;
    if (stage->miniGameType == MiniGameType::BonusCards) {
        for (const auto& ref : stage->signTriggers) {
            const MiniGameSignTrigger* card = ref.get();
            if (card && !card->_isHit && card->gameObject()->activeInHierarchy()) return card->transform()->position();
        }
        return std::nullopt;
    }
    if (const engine::Transform* aim = stage->HitPointTransform.get()) return aim->position();
    return std::nullopt;
}

void Autoplay::BonusStageTick() {
    // A tap is spread over two ticks, down in one and up in the next, because both in one frame
    // would not register as a press.
    if (pressed_) {
        Release();
        return;
    }
    const double now = engine::Time::timeAsDouble();
    if (now < nextTap_) return;
    const std::optional<engine::Vector3> point = BonusTapPoint();
    const engine::Camera* cam = engine::Camera::main();
    // Leaves nextTap_ alone, so the tap is tried again on the next tick, as soon as there is a
    // point and a camera.
    if (!point || !cam) return;
    const MiniGameController* stage = MiniGameController::Instance.get();
    const bool cards = stage && stage->miniGameType == MiniGameType::BonusCards;
    const engine::Vector3 screen = cam->WorldToScreenPoint(*point);
    pointer_ = {screen.x, screen.y};
    engine::Input::FeedPointerDown(pointer_);
    pressed_ = true;
    nextTap_ = now + (cards ? kCardTapSeconds : kTargetTapSeconds);
}

float Autoplay::ShootBarrelInTheWay(const PlayerController& player, float targetX) {
    return ShootBarrelInTheWay(player, targetX, Candidates::Scan());
}

// Looks at the strip between the player and the target, widened by kBarrelReach on both sides;
// from x -1 to 2 with a reach of 0.5 it would run from -1.5 to 2.5. The nearest barrel's x
// replaces the target so that the player lines up with it, and once it is gone targetX applies
// again.
float Autoplay::ShootBarrelInTheWay(const PlayerController& player, float targetX, const Candidates& seen) {
    const engine::Vector3 at = player.transform()->position();
    const float lo = std::min(at.x, targetX) - kBarrelReach, hi = std::max(at.x, targetX) + kBarrelReach;
    const VarilController* nearest = nullptr;
    for (const engine::Ref<VarilController>& ref : seen.barrels) {
        const VarilController* barrel = Ahead(ref, at.z);
        if (!barrel) continue;
        const engine::Vector3 p = barrel->transform()->position();
        if (p.x < lo || p.x > hi) continue;
        if (!nearest || p.z < nearest->transform()->position().z) nearest = barrel;
    }
    return nearest ? nearest->transform()->position().x : targetX;
}

// May be called at any time: without a held pointer it sends nothing, so no stray up reaches the
// input.
void Autoplay::Release() {
    if (pressed_) engine::Input::FeedPointerUp(pointer_);
    pressed_ = false;
}

void Autoplay::Tick() {
    if (!on_) return;
    PlayerController* player = PlayerController::Instance.get();
    // Tested before control, so a bonus stage is played even while the player's steering is off.
    if (player && player->gameOn && player->shotting) {
        BonusStageTick();
        return;
    }
    if (!player || !player->gameOn || !player->control) {
        Release();
        return;
    }
    const float width = static_cast<float>(engine::Screen::width());
    const engine::Vector2 centre(width * 0.5f, static_cast<float>(engine::Screen::height()) * 0.3f);
    // The first tick only presses; dragging starts on the next one, from this point.
    if (!pressed_) {
        pointer_ = centre;
        engine::Input::FeedPointerDown(pointer_);
        pressed_ = true;
        return;
    }
    const float x = player->transform()->position().x;
    // World distance covered per pixel of drag. At a step of 0.02 and a swipe speed of 0.5 it is
    // 0.01, so a target 0.3 away asks for 30 pixels, which the clamp below may spread over several
    // frames. Zero or less would break the division.
    const float perPixel = engine::Time::fixedDeltaTime() * player->_swipeSpeed;
    if (perPixel <= 0) return;
    // A change of player forces a scan at once, so candidates gathered for the previous one are
    // not used; otherwise the snapshot serves for kRescanFrames ticks.
    if (seenFor_.get() != player || ++framesSinceScan_ >= kRescanFrames) {
        seen_ = Candidates::Scan(watch_);
        seenFor_ = engine::Ref<PlayerController>(player);
        framesSinceScan_ = 0;
    }
    // The argument of value_or is evaluated even when a bonus door was found, so the picks behind
    // it must stay free of side effects. A barrel is considered only for the ordinary target, not
    // on the way to a bonus door.
    const float target =
        BonusDoorX(*player, difficulty_, seen_).value_or(ShootBarrelInTheWay(*player, PickTarget(*player, seen_), seen_));
    const float dx = std::clamp((target - x) / perPixel, -kMaxPixelsPerFrame, kMaxPixelsPerFrame);
    const float next = pointer_.x + dx;
    if (next < width * kEdgeFraction || next > width * (1 - kEdgeFraction)) {
        // Lift the finger; the next frame puts it down again in the middle (a lift and a press in
        // one frame would read as no press).
        Release();
        return;
    }
    pointer_.x = next;
    engine::Input::FeedPointerMove(pointer_);
}

}  // namespace app
