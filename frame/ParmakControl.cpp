/*
 * Animates a tutorial finger that drags between two screen markers. Other code may place the
 * markers from world objects through the main camera; Start then detaches them, puts the finger on
 * the first one and starts the loop. The loop checks the stop flag after each timed wait and ends
 * by deactivating the finger.
 */
#include "frame/ParmakControl.h"

#include "engine/Debug.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"

namespace {

// The marker keeps its own depth: only the screen x and y are taken.
bool PlaceAtScreenPoint(engine::Transform* marker, engine::Transform* world) {
    engine::Camera* cam = engine::Camera::main();
    if (!marker || !world || !cam) return false;
    const engine::Vector3 p = cam->WorldToScreenPoint(world->position());
    marker->SetPosition({p.x, p.y, marker->position().z});
    return true;
}

}  // namespace

void ParmakControl::SetPos(engine::Transform* first, engine::Transform* second) {
    // The second marker is tried only if the first could be placed. If the second fails, the first
    // keeps its new place.
    if (!PlaceAtScreenPoint(startPos.get(), first) || !PlaceAtScreenPoint(endPos.get(), second))
        engine::Debug::LogWarning("ParmakControl: a marker, a target or the main camera is missing; SetPos incomplete");
}

void ParmakControl::SetStartdPos(engine::Transform* first) {
    if (!PlaceAtScreenPoint(startPos.get(), first))
        engine::Debug::LogWarning("ParmakControl: a marker, the target or the main camera is missing; SetStartdPos skipped");
}

void ParmakControl::OnEnable() { Instance = this; }

void ParmakControl::OnDisable() {
    // A newer finger may have taken Instance since, and disabling the older one must not clear it.
    if (Instance.get() == this) Instance.reset();
}

void ParmakControl::Start() {
    // The markers stay where they are while the finger moves.
    engine::Transform* parent = transform()->parent();
    // As children of the finger the markers would move with it and the drag would chase its own
    // target.
    for (engine::Transform* marker : {startPos.get(), endPos.get()})
        if (marker) marker->SetParent(parent, true);
    // Markers placed after the scene was built take the finger along.
    if (engine::Transform* from = startPos.get()) transform()->SetPosition(from->position());
    StartCoroutine(Loop());
}

// A true result means the finger is already inactive, and the caller must leave the loop at once.
bool ParmakControl::StopsHere() {
    if (!stopped) return false;
    gameObject()->SetActive(false);
    return true;
}

// One pass takes about 1.5 s: 0.2 to press, 0.5 to drag, 0.2 to release and 0.6 to return, plus a
// frame.
engine::Routine ParmakControl::Loop() {
    co_await engine::NextFrame();
    for (;;) {
        if (StopsHere()) co_return;
        // Relative, so any scene-set scale works: 1 becomes 0.8 here and returns to 1 with the
        // matching +0.2 below. The two amounts must stay opposite, or the finger would grow or
        // shrink with each pass.
        engine::DOScale(transform(), -0.2f, 0.2f).SetRelative().SetEase(engine::Ease::Linear);
        co_await engine::WaitForSeconds(0.2f);
        if (StopsHere()) co_return;
        if (engine::Transform* to = endPos.get()) engine::DOMove(transform(), to->position(), 0.5f);
        co_await engine::WaitForSeconds(0.5f);
        if (StopsHere()) co_return;
        engine::DOScale(transform(), 0.2f, 0.2f).SetRelative().SetEase(engine::Ease::Linear);
        co_await engine::WaitForSeconds(0.2f);
        if (StopsHere()) co_return;
        if (engine::Transform* to = startPos.get()) engine::DOMove(transform(), to->position(), 0.5f);
        // Longer than the 0.5 s move, so the finger rests 0.1 s at the start marker.
        co_await engine::WaitForSeconds(0.6f);
        if (StopsHere()) co_return;
        co_await engine::NextFrame();
    }
}
