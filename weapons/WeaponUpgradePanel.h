#pragma once
// Four part badges (Barrel, Magazine, Scope, Handle): "Lv. N" of the current weapon's part, "–" for
// an absent part, and "Lv. N → M" in green while a box is held over the weapon.
#include <array>
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Text;
}

class WeaponUpgradePanel : public engine::Component {
public:
    static engine::Ref<WeaponUpgradePanel> Instance;

    // Badge texts in part order: barrel, magazine, scope, handle.
    std::array<engine::Ref<engine::Text>, 4> badges;
    std::array<engine::Ref<engine::Text>, 4> nextLevels;

    void Awake() override;
    void Start() override { GoIdle(); }

    void AdjustNamlu() { AdjustPart(0); }
    void AdjustSarjor() { AdjustPart(1); }
    void AdjustScope() { AdjustPart(2); }
    void AdjustBomb() { AdjustPart(3); }
    void AdjustPart(int partIndex);
    void AdjustNamluNextLevel(int level) { ShowNextLevel(0, level); }
    void AdjustSarjorNextLevel(int level) { ShowNextLevel(1, level); }
    void AdjustScopeNextLevel(int level) { ShowNextLevel(2, level); }
    void AdjustBombNextLevel(int level) { ShowNextLevel(3, level); }
    void ShowNextLevel(int partIndex, int level);
    void CloseAllNextLevel();
    void ChangeLevel() { RedrawFromString(); }
    void GoIdle() { RedrawFromString(); }

    // "Lv. N" for a level (N = level + 1), "–" for an absent part.
    static std::string BadgeText(int level);
    static std::string NextLevelText(int level, int next);

private:
    void RedrawFromString();
};
