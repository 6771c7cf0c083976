#pragma once
// The three singleton policies the game's managers use. Instance is kept as a Ref, so it reads
// null as soon as its object is destroyed.
//
//   static engine::Ref<GameManager> Instance;
//   void Awake() override { engine::ClaimNewest(Instance, this); }                 // scene managers
//   void Awake() override { if (!engine::ClaimFirst(Instance, this)) return; }      // persistent ones
//   static Facade* Get() { return engine::FindOrCreate(Instance, "Facade"); }      // SDK facades
#include <string>

#include "engine/GameObject.h"

namespace engine {

enum class DuplicatePolicy { Destroy, Deactivate };

// The newest copy wins.
template <class T>
void ClaimNewest(Ref<T>& instance, T* self) {
    instance = self;
}

// The first copy wins and survives scene loads; a later copy removes its object and answers false.
template <class T>
bool ClaimFirst(Ref<T>& instance, T* self, DuplicatePolicy policy = DuplicatePolicy::Destroy, bool persistent = true) {
    if (instance && instance.get() != self) {
        if (policy == DuplicatePolicy::Destroy)
            Destroy(self->gameObject());
        else
            self->gameObject()->SetActive(false);
        return false;
    }
    instance = self;
    if (persistent) DontDestroyOnLoad(self->gameObject());
    return true;
}

// The existing copy, one found in the loaded scenes, or a new persistent object holding one.
template <class T>
T* FindOrCreate(Ref<T>& instance, const std::string& objectName) {
    if (T* t = instance.get()) return t;
    if (T* found = FindObjectOfType<T>(true)) {
        instance = found;
        return found;
    }
    GameObject* go = GameObject::Create(objectName);
    DontDestroyOnLoad(go);
    T* t = go->AddComponent<T>();
    instance = t;
    return t;
}

}  // namespace engine
