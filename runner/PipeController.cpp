/*
 * Turns targets delivered to a pipe into progress that opens its three doors. A bulge made from
 * the template follows the spline with a target, and its OnEndReached hands the model to
 * DropTargetModel, which stacks it and calls AddTarget. That raises the goal of a short blend
 * tween, and each tween step drives the curtain animation and lets CheckDoor open what has been
 * reached. Start must run first, because it sets the capacity and the share that one target adds.
 */
#include "runner/PipeController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/SplinePath.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshDeformer.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "frame/Kelmo.h"
#include "runner/PipeDoor.h"

int PipeController::ScaledCapacity(int authored, double balancing) {
    // The fraction is dropped: 10 at a balancing of 1.25 gives 12. The limits are tested while the
    // value is still a double, so one too large for an int is never cast.
    const double scaled = std::trunc(balancing * static_cast<double>(authored));
    if (!(scaled >= 3)) return 3;  // also a NaN balancing
    return scaled > 999 ? 999 : static_cast<int>(scaled);
}

void PipeController::Start() {
    TotalHealth = ScaledCapacity(TotalHealth, Kelmo::TargetDoorsBalancing().value());
    // One target's share of the whole; the capacity is at least 3, so this never divides by zero.
    increaseValue = 1.0f / static_cast<float>(TotalHealth);
    deformerPoolCount = TotalHealth + 3;
    if (!TutoPipe) AdjustPipeLevel();
}

void PipeController::AdjustPipeLevel() {
    const int n = engine::Prefs::GetInt("UpgradePipeCount", 0);
    engine::WorldText* texts[] = {door1Text.get(), door2Text.get(), door3Text.get()};
    for (int i = 0; i < 3; ++i) {
        // Texts and door values rise together: a stored count of 4 gives +5, +6 and +7, and look 4
        // % 3 = 1 below.
        if (texts[i]) texts[i]->text = "+" + std::to_string(n + i + 1);
        if (i < static_cast<int>(pipeDoorArray.size()))
            if (PipeDoor* door = pipeDoorArray[static_cast<std::size_t>(i)].get()) door->UpgradeCount = n + i + 1;
    }
    // A negative stored count (never written by the game) still picks a look.
    const int k = ((n % 3) + 3) % 3;
    if (engine::Renderer* r = pipeMesh.get(); r && k < static_cast<int>(matArray.size())) r->SetSharedMaterial(matArray[static_cast<std::size_t>(k)]);
    for (int i = 0; i < static_cast<int>(levelHandArray.size()); ++i) {
        engine::GameObject* hand = levelHandArray[static_cast<std::size_t>(i)].get();
        if (!hand) continue;
        hand->SetActive(i == k);
        if (i == k) {
            // The second child of the chosen variant is the part that AddTarget spins.
            if (hand->transform()->childCount() > 1) _whellHand = hand->transform()->GetChild(1);
            else engine::Debug::LogWarning("PipeController: wheel variant " + std::to_string(k) + " has no wheel child");
        }
    }
    if (engine::Renderer* r = deformableMeshRenderer.get(); r && k < static_cast<int>(levelMaterials.size())) {
        std::vector<std::shared_ptr<engine::Material>> mats = r->sharedMaterials();
        // Slot 1 carries the level's look, so the list is grown to hold it, and the other slots
        // keep their materials.
        if (mats.size() < 2) mats.resize(2);
        mats[1] = levelMaterials[static_cast<std::size_t>(k)];
        r->SetSharedMaterials(std::move(mats));
    }
}

DeformerDisplay* PipeController::MakeDeformer() {
    if (!pipeDeformer) {
        engine::Debug::LogWarning("PipeController: no bulge template; the target is not carried");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(pipeDeformer, transform());
    auto* display = go ? go->GetComponent<DeformerDisplay>() : nullptr;
    if (!display) {
        engine::Debug::LogWarning("PipeController: the bulge template has no DeformerDisplay");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    // The link back to the pipe is what lets the bulge deliver its target at the end of the path.
    display->pipeController = this;
    if (engine::SplineFollower* f = display->splineFollower.get()) f->spline = splinePath;
    // Recorded here so that GetDeformer can find and reuse the bulge once it is inactive.
    deformSplineFollowers.emplace_back(display);
    return display;
}

void PipeController::ActivateSplineFollower() {
    DeformerDisplay* display = MakeDeformer();
    if (!display) {
        // The target still counts, so the doors open as the player shot them.
        DropTargetModel(nullptr);
        return;
    }
    // This path makes a new bulge on each call; it is joined to the host mesh and activated before
    // its follower restarts along the path.
    if (engine::MeshDeformer* host = deformable.get()) host->AddDeformer(display->spherifyDeformer.get());
    display->gameObject()->SetActive(true);
    if (engine::SplineFollower* f = display->splineFollower.get()) {
        f->gameObject()->SetActive(true);
        f->Restart();
    }
}

DeformerDisplay* PipeController::CreateNewDeformer() {
    DeformerDisplay* display = MakeDeformer();
    if (display) display->gameObject()->SetActive(false);
    return display;
}

// An inactive bulge counts as free. The result is handed over inactive, so the caller has to
// activate it, and it is null when none can be made from the template.
DeformerDisplay* PipeController::GetDeformer() {
    for (auto& ref : deformSplineFollowers)
        if (DeformerDisplay* d = ref.get(); d && !d->gameObject()->activeSelf()) return d;
    return CreateNewDeformer();
}

void PipeController::DropTargetModel(engine::GameObject* model) {
    // Only the stacking height is limited, not the count. With a step of 0.1, the model dropped at
    // addCount 25 lands 2.1 above the last point, the same height as at 21.
    const int c = std::clamp(addCount, -10, 21);
    ++addCount;
    if (model && !targetPositions.empty() && targetPositions.back()) {
        model->transform()->SetParent(transform(), true);
        const engine::Vector3 base = targetPositions.back()->position();
        const engine::Vector3 to = base + engine::Vector3(0, 1, 0) * (static_cast<float>(c) * _yIncreaseValue);
        engine::DOMove(model->transform(), to, 0.2f).SetEase(engine::Ease::Linear);
    }
    // Runs without a model or a drop point too, since the doors depend on the count and not on
    // what is seen.
    AddTarget(1);
}

void PipeController::AddTarget(int power) {
    targetAnimBlend += increaseValue * static_cast<float>(power);
    if (engine::Transform* wheel = _whellHand.get())
        engine::DOLocalRotate(wheel, {0, 0, 300}, 0.3f, engine::RotateMode::LocalAxisAdd).SetEase(engine::Ease::Linear);
    // The goal keeps the full total while the shown value lags behind, so stopping the old tween
    // loses no progress: the new one continues from the current value to the raised goal.
    blendTween_.Kill();
    blendTween_ = engine::Tweens::To<float>(
                      this, [this] { return currentAnimBlend; },
                      [this](float v) {
                          currentAnimBlend = v;
                          if (engine::Animator* a = _anim.get()) a->SetFloat("CurtainBlend", v);
                          // Checked on every step, so a door opens when the visible blend reaches
                          // its mark and not when the target is counted.
                          CheckDoor();
                      },
                      targetAnimBlend, 0.2f)
                      .SetEase(engine::Ease::Linear);
}

void PipeController::CheckDoor() {
    auto open = [this](std::size_t i) {
        if (i < pipeDoorArray.size())
            if (PipeDoor* d = pipeDoorArray[i].get()) d->GoOpenDoor();
    };
    // The marks lie just under the thirds and the whole, which leaves room for float rounding.
    // With a capacity of 10 the doors open during the 4th, 7th and 10th targets. Each flag is set
    // once, and the separate tests let one large step open several doors.
    if (!first1 && currentAnimBlend >= 0.33f) {
        first1 = true;
        open(0);
    }
    if (!first2 && currentAnimBlend >= 0.66f) {
        first2 = true;
        open(1);
    }
    if (!first3 && currentAnimBlend >= 0.99f) {
        first3 = true;
        open(2);
    }
}

void PipeController::CloseAllCollider() {
    for (auto& ref : pipeDoorArray)
        if (PipeDoor* d = ref.get()) d->CloseCollider();
}

void PipeController::GoDown() {
    // The move is relative, so without this guard a second call would sink the pipe another 10
    // units.
    if (closed_) return;
    closed_ = true;
    engine::DOMove(transform(), {0, -10, 0}, 0.5f).SetRelative().SetEase(engine::Ease::Linear);
}

void PipeController::StartGoTarget() { StartCoroutine(GoTarget()); }

engine::Routine PipeController::GoTarget() {
    for (std::size_t i = 0; i < targetPositions.size(); ++i) {
        // Fetched again for each point, because the walker may be destroyed while the previous
        // move is awaited; a missing point is simply skipped.
        engine::Transform* walker = _testTransform.get();
        engine::Transform* point = targetPositions[i].get();
        if (!walker) co_return;
        if (!point) continue;
        co_await engine::DOMove(walker, point->position(), 0.2f).SetEase(engine::Ease::Linear);
    }
}

void DeformerDisplay::OnEndReached() {
    // A repeated end report must not count the same target twice.
    if (isFinished) return;
    isFinished = true;
    if (PipeController* pipe = pipeController.get()) pipe->DropTargetModel(targetModel.get());
    else engine::Debug::LogWarning("DeformerDisplay: no pipe; the carried target is dropped");
}
