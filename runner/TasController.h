#pragma once
// A stone block on the track, perhaps holding coins or a chest. So far: what the level loader and
// the final stage set.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "runner/IShotable.h"

class TasController : public engine::Component, public IShotable {
public:
    int totalHealth = 0;
    bool first = false;
    bool FinalTas = false;
    bool _kasaliTas = false;
    // Coins shown on the stone, at most 4.
    int moneyCount = 0;
    engine::Ref<engine::GameObject> _sandik;
    std::vector<engine::Ref<engine::GameObject>> _moneyArray;
    bool Triggered = false;
    bool Passed = false;

    int Health() const { return health_; }
    void SetHealth(int h) { health_ = h; }

    // Disabled: the object is switched off. Enabled: switched on with this health, the chest or the
    // first `moneyCount` coins shown.
    void Init(bool isEnabled, int health);
    bool IsDestroyed() const { return health_ <= 0; }

    void OnHit(int damage) override;
    // The same hit with a burst of break effects around the stone.
    void OneHit(int damage);
    // True when this hit breaks the stone at once; the bullet picks its bigger effect by it.
    bool TekMermiKontrol(int damage) const { return !first && health_ - damage <= 0; }
    void GetCoinOnHit(int) override {}
    void DropPowderPiece(int) {}
    // A point on a circle of this radius about the origin, in the stone's face plane (x, y).
    static engine::Vector3 RandomPointOnCircleEdge(float radius);

private:
    int health_ = 0;
};
