#include "runner/TasController.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

void TasController::Init(bool isEnabled, int health) {
    if (!isEnabled) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    health_ = health;
    moneyCount = std::min(moneyCount, 4);
    totalHealth = health_;
    if (engine::GameObject* chest = _sandik.get()) chest->SetActive(_kasaliTas);
    for (std::size_t i = 0; i < _moneyArray.size(); ++i) {
        if (engine::GameObject* coin = _moneyArray[i].get())
            coin->SetActive(!_kasaliTas && static_cast<int>(i) < moneyCount);
    }
}

void TasController::OnHit(int damage) {
    health_ -= damage;
    if (health_ <= 0) gameObject()->SetActive(false);
}

void TasController::OneHit(int damage) { OnHit(damage); }

engine::Vector3 TasController::RandomPointOnCircleEdge(float radius) {
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    return {std::cos(angle) * radius, std::sin(angle) * radius, 0.0f};
}
