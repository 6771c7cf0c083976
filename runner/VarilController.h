#pragma once
// The explosive barrel. So far: the health a level record sets.
#include "engine/GameObject.h"
#include "runner/IShotable.h"

class VarilController : public engine::Component, public IShotable {
public:
    int health = 0;
    int totalHealth = 0;

    void OnHit(int damage) override {
        health -= damage;
        if (health <= 0) gameObject()->SetActive(false);
    }
    void GetCoinOnHit(int) override {}
};
