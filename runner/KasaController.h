#pragma once
// A safe of the final stage: four looks, a spinning handle on hit.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "runner/IShotable.h"

class KasaController : public engine::Component, public IShotable {
public:
    bool FinalTas = false;
    // Looks 0 grey, 1 gold, 2 green, 3 purple; one is shown.
    std::vector<engine::Ref<engine::GameObject>> _kasaArray;
    // The handle of each look.
    std::vector<engine::Ref<engine::Transform>> _kol;
    int currentKasa = 0;
    float hitTime = 0.2f;
    bool hitting = false;

    int Health() const { return health_; }
    void SetHealth(int h) { health_ = h; }

    void OnHit(int damage) override;
    void GetCoinOnHit(int) override {}
    // A point on a circle of this radius about the origin, in the safe's face plane (x, y).
    static engine::Vector3 RandomPointOnCircleEdge(float radius);

private:
    int health_ = 0;
};
