#include "runner/DummyController.h"

void DummyController::Init(bool isEnabled, int health) {
    if (!isEnabled) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    SetHealth(health);
    _currentHealth = maxHealth;
    isDead = false;
}

void DummyController::OnHit(int damage) {
    if (isDead) return;
    _currentHealth -= damage;
    if (_currentHealth <= 0) isDead = true;
}

void DummyController::VarilHit(int damage) { OnHit(damage); }

void DummyController::VarilHitNoFly(int) {
    if (isDead) return;
    _currentHealth = 0;
    isDead = true;
}
