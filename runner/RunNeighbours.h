#pragma once
// The runner's calls into the gates, obstacles, final stage and run pages whose members are still
// being filled in by their own classes. Each call runs the member when the class has it and
// otherwise skips the step with one log line, so a run never stops on a missing neighbour. The
// templates only exist so that a member the class does not have yet is not an error.
#include <string>
#include <type_traits>

#include "engine/Debug.h"

namespace run_neighbours {

inline void Skipped(const char* what) { engine::Debug::Log(std::string(what) + " is not built: step skipped"); }

// ---- Gates ----
template <class D>
float GatePower(const D& d) {
    if constexpr (requires { d.GetPower(); }) return static_cast<float>(d.GetPower());
    else return d.doorPowerFloat;
}
template <class D>
float GateRate(const D& d) {
    if constexpr (requires { d.GetRate(); }) return static_cast<float>(d.GetRate());
    else return static_cast<float>(d.Value());
}
template <class D>
float GateRange(const D& d) {
    if constexpr (requires { d.GetRange(); }) return static_cast<float>(d.GetRange());
    else return static_cast<float>(d.Value());
}
template <class D>
bool GateTimed(const D& d) {
    if constexpr (requires { d.isTimedDoor; }) return d.isTimedDoor;
    else return false;
}
template <class D>
float GateSeconds(const D& d) {
    if constexpr (requires { d.timeInSecond; }) return d.timeInSecond;
    else return 0;
}
// Marks the gate touched; false when it already was.
template <class D>
bool TouchGate(D& d) {
    if constexpr (requires { d.isTouched; }) {
        if (d.isTouched) return false;
        d.isTouched = true;
    }
    return true;
}
template <class D>
void CloseDoor(D& d) {
    if constexpr (requires { d.CloseDoor(); }) d.CloseDoor();
    else Skipped("DoorController.CloseDoor");
}

// ---- Obstacles ----
template <class T>
bool DummyCanPassThrough(const T& d) {
    if constexpr (requires { d.canPassThrough; }) return d.canPassThrough;
    else return false;
}
template <class T>
void SetDummyCanPassThrough(T& d) {
    if constexpr (requires { d.canPassThrough; }) d.canPassThrough = true;
}
template <class T>
void DummyGoRun(T& d) {
    if constexpr (requires { d.GoRun(); }) d.GoRun();
    else Skipped("DummyController.GoRun");
}
template <class T>
void StoneDelayDead(T& t) {
    if constexpr (requires { t.DelayDead(); }) t.DelayDead();
    else t.gameObject()->SetActive(false);
}
template <class T>
void FlagStartWind(T& f) {
    if constexpr (requires { f.StartWind(); }) f.StartWind();
    else Skipped("FlagController.StartWind");
}
template <class T>
void FlagsClose(T& m) {
    if constexpr (requires { m.CloseFlags(); }) m.CloseFlags();
    else Skipped("FlagManager.CloseFlags");
}

// ---- The final stage ----
template <class F>
void FinalChangeMaterials(F& f) {
    if constexpr (requires { f.ChangeMaterials(); }) f.ChangeMaterials();
    else Skipped("FinalManager.ChangeMaterials");
}
template <class F>
void FinalAction(F& f) {
    if constexpr (requires { f.Action(); }) f.Action();
    else Skipped("FinalManager.Action");
}
template <class F>
void FinalAdjustHighScore(F& f) {
    if constexpr (requires { f.AdjustHighScore(); }) f.AdjustHighScore();
    else Skipped("FinalManager.AdjustHighScore");
}
template <class F>
void FinalOpenCameraFog(F& f) {
    if constexpr (requires { f.cameraFogOpen; }) f.cameraFogOpen = true;
    else Skipped("FinalManager.cameraFogOpen");
}
template <class F>
int FinalEndWeapon(const F& f) {
    if constexpr (requires { f.CurrentEndWeapon; }) return f.CurrentEndWeapon;
    else return 1;
}
template <class F>
bool FinalLookBestScore(const F& f) {
    if constexpr (requires { f.LookBestScore(); }) return f.LookBestScore();
    else return false;
}
// Regular blocks laid and the number of the block reached.
template <class F>
int FinalRegularBlocks(const F& f) {
    if constexpr (requires { f.TotalBlocks(decltype(f._segmentsArray[0].type){}); })
        return f.TotalBlocks(decltype(f._segmentsArray[0].type){});
    else return 0;
}
template <class F>
int FinalReachedBlock(const F& f) {
    if constexpr (requires { f.ReachedBlockNumber(); }) return f.ReachedBlockNumber();
    else return 0;
}
template <class F>
void FinalWeaponScale(F& f) {
    if constexpr (requires { f.FinalWeaponScale(); }) f.FinalWeaponScale();
    else Skipped("FinalManager.FinalWeaponScale");
}
template <class F>
void FinalCloseAltTaraf(F& f) {
    if constexpr (requires { f.CloseAltTaraf(); }) f.CloseAltTaraf();
    else Skipped("FinalManager.CloseAltTaraf");
}
// A final block's plate: a block that is not a gift becomes the block reached. False when the
// contact is no final block.
template <class F, class G>
bool FinalReachBlock(F& f, G& contact) {
    if constexpr (requires { f.currentParca.get(); f.ReachBlock(f.currentParca.get()); }) {
        using Block = std::remove_pointer_t<decltype(f.currentParca.get())>;
        auto* block = contact.template GetComponent<Block>();
        if (!block) return false;
        f.ReachBlock(block);
        return true;
    } else {
        return false;
    }
}
// The reached block's cash multiplier for the end-of-level report; -1 when no block was reached.
template <class F>
int FinalSegmentMultiplier(const F& f) {
    if constexpr (requires { f.currentParca.get()->segmentMultiplier; }) {
        auto* parca = f.currentParca.get();
        return parca ? static_cast<int>(parca->segmentMultiplier) : -1;
    } else {
        return -1;
    }
}

// ---- Run pages of the hub ----
template <class U>
void OpenFailUI(U& u) {
    if constexpr (requires { u.OpenFailUI(); }) u.OpenFailUI();
    else Skipped("UIManager.OpenFailUI");
}
template <class U>
void OpenRevievObject(U& u) {
    if constexpr (requires { u.OpenRevievObject(); }) u.OpenRevievObject();
    else Skipped("UIManager.OpenRevievObject");
}

}  // namespace run_neighbours
