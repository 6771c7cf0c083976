/*
 * Keeps a growing list of copies of one template and lends out those not in use. Both SpawnPool
 * forms choose a parent and fill the list; GetNonActive then searches it and adds a copy when none
 * is free. A copy is returned to the pool simply by being deactivated.
 */
#include "frame/PoolObject.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "runner/DroppedPiece.h"

namespace {
const engine::Vector3 kSpawnPlace(0, -5, 0);
const engine::Vector3 kGrowPlace(0, -50, 0);
}  // namespace

void PoolObject::SpawnPool() {
    engine::GameObject* parent = engine::GameObject::Create(poolObject + " Pool");
    pooledObjectsParent = parent;
    Fill(parent->transform());
}

void PoolObject::SpawnPool(engine::Transform* parent) {
    // A null parent is allowed: the copies then stay without one.
    pooledObjectsParent = parent ? parent->gameObject() : nullptr;
    Fill(parent);
}

void PoolObject::Fill(engine::Transform* parent) {
    // Only the references are dropped; earlier copies that still exist are not destroyed here.
    spawnedPool.clear();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = MakeCopy(kSpawnPlace);
        if (!copy) return;  // missing template: logged once by Resources
        // Keeping the world placement leaves the copy at the spawn place wherever the parent
        // stands.
        if (parent) copy->transform()->SetParent(parent, true);
    }
}

engine::GameObject* PoolObject::MakeCopy(const engine::Vector3& at) {
    const engine::Template* tpl = engine::Resources::Load(poolObject);
    if (!tpl) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*tpl);
    copy->transform()->SetPosition(at);
    copy->SetActive(false);
    spawnedPool.emplace_back(copy);
    return copy;
}

// A copy counts as free until it is activated, so two calls in a row without activating the first
// result return the same object.
engine::GameObject* PoolObject::GetNonActive() {
    for (const auto& ref : spawnedPool) {
        engine::GameObject* go = ref.get();
        if (go && !go->IsDestroyPending() && !go->activeInHierarchy()) return go;
    }
    // The parent may have gone with its scene; the new copy then gets none.
    engine::GameObject* parentObject = pooledObjectsParent.get();
    engine::Transform* parent = parentObject ? parentObject->transform() : nullptr;
    const engine::Template* tpl = engine::Resources::Load(poolObject);
    if (!tpl) {
        engine::Debug::LogWarning("PoolObject: " + name() + " has no template '" + poolObject + "'");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*tpl, parent, false);
    copy->transform()->SetPosition(kGrowPlace);
    copy->SetActive(false);
    // Added to the list so that it is reused later. The pool has no upper limit: count sets only
    // the first fill.
    spawnedPool.emplace_back(copy);
    return copy;
}

engine::GameObject* PoolObject::GetNonActive(int damage) {
    engine::GameObject* go = GetNonActive();
    if (!go) return nullptr;
    // Set while the copy is still inactive, so the power is in place before the caller activates
    // it.
    if (auto* piece = go->GetComponent<DroppedPiece>()) piece->power = damage;
    else engine::Debug::LogWarning("PoolObject: " + name() + " copy has no DroppedPiece; power not set");
    return go;
}

// Takes back copies in use as well, so the next GetNonActive starts again from the first one that
// still exists.
void PoolObject::ResetAll() {
    for (const auto& ref : spawnedPool) {
        if (engine::GameObject* go = ref.get()) {
            go->transform()->SetPosition(kGrowPlace);
            go->SetActive(false);
        }
    }
}
