#pragma once
// A stone block on the track or in the final stage, perhaps holding coins or a chest that adds a
// box to the merge board.
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "runner/IShotable.h"

namespace engine {
class ParticleSystem;
class Renderer;
class WorldText;
}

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
    // The coins' holder; it stays behind when the stone breaks.
    engine::Ref<engine::Transform> _moneyTransform;
    // The model that pulses on a hit.
    engine::Ref<engine::Transform> _tasTransform;
    engine::Ref<engine::WorldText> _healthText;
    engine::Vector3 dafaultHal{1, 1, 1};
    engine::Vector3 tasScaleUp{1.15f, 1.15f, 1.15f};
    engine::Ref<engine::GameObject> _kirikTas;
    engine::Ref<engine::Renderer> _meshRenderer;
    engine::Ref<engine::ParticleSystem> _confeti;
    bool Triggered = false;
    bool Passed = false;
    bool canMoveDown = false;
    engine::Gradient colorChange;
    // The pooled burst OneHit spreads around the stone.
    std::string hitVfxPoolName = "KutuHitVfx";

    int Health() const { return health_; }
    void SetHealth(int h) { health_ = h; }

    // Disabled: the object is switched off. Enabled: switched on with this health (times the final
    // stage's stone multiplier unless a final-stage stone), the chest or the first `moneyCount`
    // coins shown.
    void Init(bool isEnabled, int health);
    bool IsDestroyed() const { return health_ <= 0; }

    void OnHit(int damage) override;
    // The same hit with a burst of break effects around the stone.
    void OneHit(int damage);
    // True when this hit breaks the stone at once; the bullet picks its bigger effect by it.
    bool TekMermiKontrol(int damage) const { return !first && health_ - damage <= 0; }
    void GetCoinOnHit(int) override {}
    void DropPowderPiece(int) {}
    void DeadVaril() { OnHit(health_); }
    // After 0.15 s, OneHit with the whole health.
    void DelayDead();
    void StopTasRB();
    // Level-editor tools.
    void HealthChangeWithEditor(int value);
    void MoneyChangeWithEditor(int value, bool chest);
    // A point on a circle of this radius about the origin, in the stone's face plane (x, y).
    static engine::Vector3 RandomPointOnCircleEdge(float radius);

private:
    void Hit(int damage, bool burst);
    void Break(bool burst);
    void RefreshText();
    int health_ = 0;
};
