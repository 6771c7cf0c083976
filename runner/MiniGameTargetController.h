#pragma once
// The target of a bonus stage's non-card kinds: three damage stages, a ten-second clock and the
// centre zone's colours. The one switched on wakes last and is the current one.
#include <array>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "runner/MiniGameTypes.h"

namespace engine {
class Material;
class ParticleSystem;
class WorldText;
}  // namespace engine
class MiniGameController;
class TargetRecoil;

class MiniGameTargetController : public engine::Component {
public:
    static engine::Ref<MiniGameTargetController> Instance;
    static constexpr int kSeconds = 10;

    engine::Ref<MiniGameController> miniGameController;
    std::vector<engine::Ref<engine::GameObject>> doorSprites, extraObjectsToEnable;
    std::shared_ptr<engine::Material> redMat, greenMat;
    // First the three difficulty roots; after entry the three stage models of the chosen one.
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::array<engine::Ref<engine::GameObject>, 4> _walls;
    int Health = 0;
    int MaxHealth = 0;
    engine::Ref<TargetRecoil> targetRecoil;
    engine::Ref<engine::ParticleSystem> changeParticle;
    int current = 0;
    bool started = false;
    bool dead = false;
    // The health and time panel: its fill bar grows along x with the damage done.
    engine::Ref<engine::GameObject> canvasTest;
    engine::Ref<engine::Transform> filledHp;
    float fillAmount = 0;
    engine::Ref<engine::WorldText> timeText;
    int remaingTime = kSeconds;
    int firsted = 0;
    int count = 0;

    void Awake() override;
    void Start() override;

    void Enable(MiniGameType kind, MiniGameDifficulty difficulty);
    void SetDifficulty(MiniGameType kind, MiniGameDifficulty difficulty);
    void Started();
    // A bullet's hit; `center` for the centre zone. Ignored until started and once dead.
    void OnHit(bool center);
    void AdjustFill();
    void DestroyTarget();
    void GoGreenMat();
    void GoRedMat();
    // The damage stage at a health: 0, 1 below two thirds, 2 below one third (integer thirds).
    static int StageOf(int health, int maxHealth);
    // "00:07".
    static std::string ClockText(int seconds);

private:
    engine::Routine Countdown();
    void SetModelsMaterial(const std::shared_ptr<engine::Material>& m);
};
