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
