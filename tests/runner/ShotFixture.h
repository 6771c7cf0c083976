#pragma once
// A shot world without a level: the real pools (bullet ring and hit effects), the real sound table,
// and helpers to fire a bullet and read what a contact left behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/DataAsset.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "frame/AudioManager.h"
#include "frame/ObjectPooler.h"
#include "platform/haptics/Haptics.h"
#include "platform/publisher/Config.h"
#include "runner/BulletController.h"
#include "scenes/RunnerContent.h"
#include "scenes/ServiceObjects.h"
#include "tests/engine/EngineFixture.h"
#include "weapons/WeaponSkillsSO.h"

class ShotTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::Config::Reset();
        platform::Haptics::ResetForTests();
        {
            engine::BuildScope scope;
            scenes::RegisterRunnerTemplates();
            pooler = scenes::AddPools(nullptr);
            audio = scenes::AddAudio();
        }
        Frames(1);  // the pooler fills its rings when it starts
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Resources::ClearTemplates();
        engine::Assets::UnloadAll();
        publisher::Config::Reset();
        engine::Prefs::UseStore(nullptr);
    }

    // The bullet a CreateBullet just took: the ring's tail.
    BulletController* LastBullet() {
        auto& ring = pooler->poolDictionary["Bullet"];
        return ring.empty() || !ring.back() ? nullptr : ring.back()->GetComponent<BulletController>();
    }
    BulletController* Shoot(int damage, const WeaponSkillsSO* skills, engine::Vector3 at = {0, 0, 0}, float lifetime = 1,
                            int look = 0, engine::Vector3 angles = {0, 0, 0}) {
        BulletController::CreateBullet(damage, at, angles, lifetime, look, skills, 0, false);
        return LastBullet();
    }
    int ActiveBullets() {
        int n = 0;
        for (auto& ref : pooler->poolDictionary["Bullet"]) n += ref && ref->activeSelf() ? 1 : 0;
        return n;
    }
    // Copies of a ring switched on by hits.
    int Shown(const std::string& ring) {
        int n = 0;
        for (auto& ref : pooler->poolDictionary[ring]) n += ref && ref->activeSelf() ? 1 : 0;
        return n;
    }
    // Pooled sources playing a sound of this name.
    int Played(const std::string& sound) {
        int n = 0;
        PoolObject* pool = audio->audioSourcePool.get();
        if (!pool) return 0;
        for (auto& ref : pool->spawnedPool) {
            if (!ref || !ref->activeSelf()) continue;
            auto* s = ref->GetComponent<engine::AudioSource>();
            n += s && s->clip && s->clip->name() == sound ? 1 : 0;
        }
        return n;
    }
    // A target object with a trigger box, at a place.
    template <class T>
    T* Target(const std::string& name, engine::Vector3 at = {0, 0, 10}) {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return go->AddComponent<T>();
    }
    static engine::Collider* ColliderOf(engine::Component* c) { return c->gameObject()->GetComponent<engine::Collider>(); }

    ObjectPooler* pooler = nullptr;
    AudioManager* audio = nullptr;
    WeaponSkillsSO plain;
};
