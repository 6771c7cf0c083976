#pragma once
// A pool asset: one template and the copies made of it, handed out as the first inactive copy.
// The copies belong to the scene that filled the asset; a later fill starts a new list.
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"

class PoolObject : public engine::DataAsset {
public:
    // The copies, in the order they were made. Copies of an unloaded scene read null and are skipped.
    std::vector<engine::Ref<engine::GameObject>> spawnedPool;
    // The template's registered name (engine::Resources).
    std::string poolObject;
    int count = 0;
    engine::Ref<engine::GameObject> pooledObjectsParent;

    // A new parent "<template> Pool" and `count` inactive copies under it, 5 units below the origin.
    void SpawnPool();
    // The same under the given parent (no object made).
    void SpawnPool(engine::Transform* parent);

    // The first copy not active in the hierarchy, still inactive (the caller activates it). When all
    // are in use, one more inactive copy 50 units below the origin. Null only when the template is
    // missing.
    engine::GameObject* GetNonActive();
    // The same, and the copy's dropped piece takes `damage` as its power (a copy without one is
    // returned as it is, logged).
    engine::GameObject* GetNonActive(int damage);
    // Every copy 50 units below the origin and inactive.
    void ResetAll();
    std::vector<engine::Ref<engine::GameObject>>& GetAllSpawned() { return spawnedPool; }

private:
    void Fill(engine::Transform* parent);
    engine::GameObject* MakeCopy(const engine::Vector3& at);
};
