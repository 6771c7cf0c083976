#pragma once
// The idle factory's hall. `instance` is set while the factory scene runs; other folders read it
// to tell whether the player is in the factory.
#include "engine/GameObject.h"

class FactoryManager : public engine::Component {
public:
    static inline FactoryManager* instance = nullptr;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
