#include "runner/TasController.h"

#include <algorithm>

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
