/*
 * Supplies the physics tests with ready-made objects, a contact recorder and journal queries. A
 * test builds boxes and balls, adds a body or a ContactLog where needed, steps the engine and then
 * counts or filters the journal lines. The journal is shared with the lifecycle recorder, so lines
 * from both can appear in it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "../EngineFixture.h"

namespace physics_test {

using namespace engine;

// Writes every contact call into the shared journal as "<object>.<call>:<other object>".
class ContactLog : public Component {
public:
    void OnTriggerEnter(Collider* o) override { Add("TriggerEnter", o->gameObject()); }
    void OnTriggerStay(Collider* o) override { Add("TriggerStay", o->gameObject()); }
    void OnTriggerExit(Collider* o) override { Add("TriggerExit", o->gameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", c.gameObject);
        // Kept from the latest enter call only; stay and exit leave it as it was.
        lastNormal = c.normal;
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.gameObject); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.gameObject); }
    Vector3 lastNormal{0, 0, 0};

private:
    void Add(const char* call, GameObject* other) {
        Journal::Add(gameObject()->name() + "." + call + ":" + other->name());
    }
};

// Position and layer are set before the collider is added, so it joins an object that is already
// in its place.
inline GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false, int layer = 0) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(layer);
    auto* c = go->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return go;
}

inline GameObject* Ball(const std::string& name, Vector3 pos, float radius, bool trigger = false, int layer = 0) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(layer);
    auto* c = go->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return go;
}

inline Rigidbody* Body(GameObject* go, bool kinematic) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    return rb;
}

// One frame of exactly one fixed step.
inline void Step(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Step(Time::fixedDeltaTime());
}

// Counts lines equal to the whole text, not lines that contain it.
inline int Count(const std::string& line) {
    int n = 0;
    for (auto& l : Journal::Lines()) n += l == line;
    return n;
}

// Returns a copy in journal order. Leaving out "Stay", for example, drops both TriggerStay and
// CollisionStay lines and keeps the enters and exits.
inline std::vector<std::string> Without(const std::string& needle) {
    std::vector<std::string> out;
    for (auto& l : Journal::Lines())
        if (l.find(needle) == std::string::npos) out.push_back(l);
    return out;
}

}  // namespace physics_test
