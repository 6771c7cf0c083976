#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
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

bool ColliderOn(const engine::Component& c) {
    const auto* col = c.gameObject()->GetComponent<engine::Collider>();
    return !col || col->enabled();
}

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
    if (z <= fromZ || z > fromZ + Autoplay::kLookAhead) return nullptr;
    if (!c->enabled() || !c->gameObject()->activeInHierarchy() || !ColliderOn(*c)) return nullptr;
    return c;
}

// The nearest row of components ahead within the look-ahead; a row is everything within 1 of the
// nearest one's z.
template <class T>
std::vector<T*> NextRow(float fromZ, const std::vector<engine::Ref<T>>& all) {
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

enum class Kind { None, Pipe, TargetSet, Gate, Flags, Barrel, StageDoor };

// What a component is for the candidate list. A cast depends only on the dynamic type, so the
// answer is kept per type: most components are none of these, and a scan meets thousands.
Kind KindOf(engine::Component& comp) {
    static auto* known = new std::unordered_map<const std::type_info*, Kind>;
    const std::type_info* type = &typeid(comp);
    if (auto it = known->find(type); it != known->end()) return it->second;
    Kind k = Kind::None;
    if (dynamic_cast<PipeController*>(&comp)) k = Kind::Pipe;
    else if (dynamic_cast<TargetManager*>(&comp)) k = Kind::TargetSet;
    else if (dynamic_cast<DoorController*>(&comp)) k = Kind::Gate;
    else if (dynamic_cast<FlagManager*>(&comp)) k = Kind::Flags;
    else if (dynamic_cast<VarilController*>(&comp)) k = Kind::Barrel;
    else if (dynamic_cast<MiniGameDoor*>(&comp)) k = Kind::StageDoor;
    known->emplace(type, k);
    return k;
}

}  // namespace

Autoplay::Candidates Autoplay::Candidates::Scan() {
    // One pass over the scene's objects for all kinds.
    Candidates seen;
    for (engine::GameObject* go : engine::AllGameObjects()) {
        if (!go || go->IsDestroyPending()) continue;
        for (const auto& c : go->components()) {
            engine::Component* comp = c.get();
            if (!comp) continue;
            const Kind kind = KindOf(*comp);
            if (kind == Kind::None) continue;
            if (kind == Kind::Pipe) {
                seen.pipes.emplace_back(dynamic_cast<PipeController*>(comp));
                continue;
            }
            if (kind == Kind::TargetSet) {
                seen.targetSets.emplace_back(dynamic_cast<TargetManager*>(comp));
                continue;
            }
            if (!comp->enabled() || !go->activeInHierarchy()) continue;
            switch (kind) {
            case Kind::Gate: seen.gates.emplace_back(dynamic_cast<DoorController*>(comp)); break;
            case Kind::Flags: seen.flags.emplace_back(dynamic_cast<FlagManager*>(comp)); break;
            case Kind::Barrel: seen.barrels.emplace_back(dynamic_cast<VarilController*>(comp)); break;
            case Kind::StageDoor: seen.stageDoors.emplace_back(dynamic_cast<MiniGameDoor*>(comp)); break;
            default: break;
            }
        }
    }
    return seen;
}

bool Autoplay::SetOn(bool on, AutoplayDifficulty difficulty) {
    on_ = on;
    difficulty_ = difficulty;
    const bool lifted = !on && pressed_;
    if (!on) Release();
    return lifted;
}

std::optional<AutoplayDifficulty> Autoplay::DifficultyOf(const std::string& word) {
    if (word == "easy") return AutoplayDifficulty::Easy;
    if (word == "medium") return AutoplayDifficulty::Medium;
    if (word == "hard") return AutoplayDifficulty::Hard;
    return std::nullopt;
}

float Autoplay::GateScore(const DoorController& door, const PlayerController& player) {
    if (door.RewardedDoor && !door.RewardedDoorFirst) return 0;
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
    if (standing) score -= 20;
    return score;
}

namespace {

// What a search of the active, enabled objects would find of a kept candidate.
template <class T>
const T* Live(const engine::Ref<T>& ref) {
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
        if (pipe->closed() || pipe->pipeDoorArray.empty()) continue;
        const float z = pipe->transform()->position().z;
        if (z <= playerZ || z > playerZ + Autoplay::kPipeLookAhead || z >= nearestZ) continue;
        nearest = pipe;
        nearestZ = z;
    }
    return nearest;
}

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

float Autoplay::PickTarget(const PlayerController& player, const Candidates& seen) {
    const engine::Vector3 at = player.transform()->position();
    if (std::optional<float> pipe = PickPipeTarget(player, seen)) return *pipe;
    const std::vector<DoorController*> gates = NextRow(at.z, seen.gates);
    if (!gates.empty()) {
        const DoorController* best = gates.front();
        float bestScore = GateScore(*best, player);
        for (const DoorController* g : gates) {
            const float s = GateScore(*g, player);
            if (s > bestScore) {
                best = g;
                bestScore = s;
            }
        }
        return best->transform()->position().x;
    }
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
    for (const MiniGameDoor* door : NextRow(player.transform()->position().z, seen.stageDoors))
        if (door->miniGameDifficulty == wanted) return door->transform()->position().x;
    return std::nullopt;
}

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
    if (pressed_) {
        Release();
        return;
    }
    const double now = engine::Time::timeAsDouble();
    if (now < nextTap_) return;
    const std::optional<engine::Vector3> point = BonusTapPoint();
    const engine::Camera* cam = engine::Camera::main();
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

void Autoplay::Release() {
    if (pressed_) engine::Input::FeedPointerUp(pointer_);
    pressed_ = false;
}

void Autoplay::Tick() {
    if (!on_) return;
    PlayerController* player = PlayerController::Instance.get();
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
    if (!pressed_) {
        pointer_ = centre;
        engine::Input::FeedPointerDown(pointer_);
        pressed_ = true;
        return;
    }
    const float x = player->transform()->position().x;
    const float perPixel = engine::Time::fixedDeltaTime() * player->_swipeSpeed;
    if (perPixel <= 0) return;
    if (seenFor_.get() != player || ++framesSinceScan_ >= kRescanFrames) {
        seen_ = Candidates::Scan();
        seenFor_ = engine::Ref<PlayerController>(player);
        framesSinceScan_ = 0;
    }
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
