#include "runner/KasaController.h"

#include "runner/TasController.h"

void KasaController::OnHit(int damage) {
    health_ -= damage;
    if (health_ <= 0) gameObject()->SetActive(false);
}

engine::Vector3 KasaController::RandomPointOnCircleEdge(float radius) {
    return TasController::RandomPointOnCircleEdge(radius);
}
