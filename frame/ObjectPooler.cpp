/*
 * Builds one ring of inactive copies for each pool definition at start and then recycles them by
 * name. Both spawn calls take their copy through TakeHead, which moves it from the front of the
 * ring to the back; they differ only in how they place it. Nothing is handed back by callers: a
 * copy is simply used again when its turn comes.
 */
#include "frame/ObjectPooler.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "engine/ui/RectTransform.h"

engine::Ref<ObjectPooler> ObjectPooler::Instance;

void ObjectPooler::Awake() { engine::ClaimNewest(Instance, this); }

void ObjectPooler::Start() {
    if (PoolObject* bullets = dummyBulletPool.get()) bullets->SpawnPool();
    poolDictionary.clear();
    for (const Pool& def : pools) {
        // A second ring of one name would hide the first; keep the first and go on with the rest.
        if (poolDictionary.contains(def.objectName)) {
            engine::Debug::LogWarning("ObjectPooler: pool '" + def.objectName + "' is defined twice; the second is skipped");
            continue;
        }
        // The entry is made before the template is loaded, so a zero amount or a missing template
        // still leaves an empty ring under the name. Spawning from it then returns null.
        auto& ring = poolDictionary[def.objectName];
        const engine::Template* tpl = def.startSpawnAmount > 0 ? engine::Resources::Load(def.objectPrefab) : nullptr;
        engine::Transform* canvas = nullptr;
        if (def.inCanvas && tpl) {
            canvas = canvasParent.get();
            if (!canvas) {
                // The meta level only silences the warning; the fallback to the pooler is the
                // same.
                if (!metaLevel)
                    engine::Debug::LogWarning("ObjectPooler: no canvas parent for '" + def.objectName + "'; kept under the pooler");
                canvas = transform();
            }
        }
        for (int i = 0; tpl && i < def.startSpawnAmount; ++i) {
            engine::GameObject* copy = engine::Instantiate(*tpl);
            copy->SetActive(false);
            ring.emplace_back(copy);
            // Canvas copies keep their local layout under the new parent, while the others keep
            // their world placement.
            if (def.inCanvas) copy->transform()->SetParent(canvas, false);
            else copy->transform()->SetParent(transform(), true);
        }
    }
}

// With a ring A, B, C the first call returns A and leaves B, C, A. The fourth call returns A
// again, even if it is still active, so callers must not count on keeping a copy.
engine::GameObject* ObjectPooler::TakeHead(std::string_view name) {
    auto it = poolDictionary.find(name);
    if (it != poolDictionary.end()) {
        auto& ring = it->second;
        // Copies destroyed elsewhere leave the ring rather than come back as nulls.
        while (!ring.empty()) {
            engine::GameObject* go = ring.front().get();
            ring.pop_front();
            // A destroyed copy is dropped and not replaced, so the ring gets shorter for good.
            if (!go || go->IsDestroyPending()) continue;
            ring.emplace_back(go);
            return go;
        }
    }
    // The insertion succeeds only the first time a name fails, which keeps repeated spawns from
    // flooding the log.
    if (warned_.emplace(name).second)
        engine::Debug::LogWarning("ObjectPooler: no pool named '" + std::string(name) + "' (or it is empty)");
    return nullptr;
}

engine::GameObject* ObjectPooler::SpawnFromPool(std::string_view name, const engine::Vector3& position,
                                                const engine::Quaternion& rotation) {
    engine::GameObject* go = TakeHead(name);
    if (!go) return nullptr;
    // Detached from the pooler, and no later spawn puts it back.
    go->transform()->SetParent(nullptr, true);
    // Activated before it is placed: its enable handling sees where it was.
    go->SetActive(true);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    return go;
}

// The copy stays under its canvas parent, because the anchored position is relative to that
// parent. A copy without a RectTransform is still activated and returned, only not placed.
engine::GameObject* ObjectPooler::SpawnFromPoolCanvas(std::string_view name, const engine::Vector2& anchoredPosition) {
    engine::GameObject* go = TakeHead(name);
    if (!go) return nullptr;
    go->SetActive(true);
    if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(anchoredPosition);
    else engine::Debug::LogWarning("ObjectPooler: '" + go->name() + "' of pool '" + std::string(name) + "' is not a UI element");
    return go;
}

void ObjectPooler::CloseBullets() {
    // Looked up directly, since TakeHead would rotate the ring. The warning set is shared with it,
    // so a missing ring is logged once between them.
    auto it = poolDictionary.find("TargetDecal");
    if (it == poolDictionary.end()) {
        if (warned_.emplace("TargetDecal").second)
            engine::Debug::LogWarning("ObjectPooler: no pool named 'TargetDecal' (or it is empty)");
        return;
    }
    for (const auto& ref : it->second)
        if (engine::GameObject* go = ref.get()) go->SetActive(false);
}
