#pragma once
// Named rings of copies built once at start. SpawnFromPool hands out the oldest copy of a ring,
// in use or not, and puts it back at the tail, so a ring's size bounds how many of a kind are live.
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "frame/PoolObject.h"

class ObjectPooler : public engine::Component {
public:
    struct Pool {
        std::string objectName;
        std::string objectPrefab;  // template name
        int startSpawnAmount = 0;
        bool inCanvas = false;
    };

    static engine::Ref<ObjectPooler> Instance;

    bool metaLevel = false;
    std::vector<Pool> pools;
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>, std::less<>> poolDictionary;
    engine::Ref<PoolObject> dummyBulletPool;
    // Where the screen-space rings live: the UI hub's object (or the factory UI's in the factory
    // scene). Unset, they stay under the pooler.
    engine::Ref<engine::Transform> canvasParent;

    void Awake() override;
    void Start() override;

    // Null (logged once per name) for a name no ring carries or an empty ring.
    engine::GameObject* SpawnFromPool(std::string_view name, const engine::Vector3& position,
                                      const engine::Quaternion& rotation);
    engine::GameObject* SpawnFromPoolCanvas(std::string_view name, const engine::Vector2& anchoredPosition);
    // Deactivates every "TargetDecal" copy; the ring order stays.
    void CloseBullets();

private:
    engine::GameObject* TakeHead(std::string_view name);
    std::set<std::string, std::less<>> warned_;
};
