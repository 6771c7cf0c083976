#pragma once
// An enemy dummy (also the piggy bank and the cash machine). So far: what the level loader and the
// final stage set up.
#include "engine/GameObject.h"
#include "runner/IShotable.h"

class DummyController : public engine::Component, public IShotable {
public:
    bool isFinalDummy = false;
    bool isChestDummy = false;
    bool isPiggy = false;
    bool isAtm = false;
    bool canStrafe = false;
    int maxHealth = 10;
    int _currentHealth = 0;
    bool isDead = false;

    // Disabled: the object is switched off and nothing else happens. Enabled: switched on, with
    // `maxHealth` = health and the current health full.
    void Init(bool isEnabled, int health);
    void SetHealth(int health) { maxHealth = health; }

    // A bullet's hit.
    void OnHit(int damage) override;
    // Explosions: a barrel, a bullet's splash, a cannon.
    void VarilHit(int damage);
    // Splash that kills at once.
    void VarilHitNoFly(int damage);
    void GetCoinOnHit(int) override {}
};
