#pragma once
// One weapon model: its four part levels (barrel, magazine, scope, handle), their level models and
// skins, the part-level string "WeaponLevelString{w}" it loads and saves, the drop of a merge box,
// and the run's temporary upgrades and effects.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class Material;
class Mesh;
class ParticleSystem;
}  // namespace engine
class WeaponSkillsSO;
class CharmController;
class WeaponProgressUIPage;

class WeaponController : public engine::Component {
public:
    enum Part { Barrel = 0, Magazine = 1, Scope = 2, Handle = 3 };
    using Models = std::vector<engine::Ref<engine::GameObject>>;
    using SkinMap = std::vector<Models>;

    WeaponSkillsSO* weaponSkillsSo = nullptr;
    engine::Ref<CharmController> charmController;
    engine::Ref<engine::Transform> NamluParent, ScopeParent, SarjorParent, BombsParent, MainParent;
    Models _barrelArray, _scopeArray, _magazineArray, _handleArray, _mainArray;
    // Skin j of level model i is _xSkins[i][j], the model's child j.
    SkinMap _barrelSkins, _scopeSkins, _magazineSkins, _handleSkins;
    int currentBarrelLevel = -1;
    int currentScopeLevel = -1;
    int currentMagazineLevel = -1;
    int currentHandleLevel = -1;
    // The levels in part order as last saved; may lag the fields until the next AdjustLevel.
    std::array<int, 4> levelArray{-1, -1, -1, -1};
    int currentWeapon = 0;
    engine::Ref<engine::GameObject> _defaultSarjor;
    bool _panelOpenned = false;
    std::vector<engine::Ref<engine::Transform>> _bulletExitPos;
    engine::Ref<engine::Transform> _currentExitPos;
    bool scaleable = false;
    engine::Ref<engine::GameObject> FeverObject;
    engine::Ref<engine::ParticleSystem> blendParticle;
    engine::Ref<engine::ParticleSystem> fireParticle;
    bool usePartsSkins = true;
    int MaxLevel = 0;
    std::array<int, 3> LastUpgrade{-1, -1, -1};
    int upgradeCount = 0;
    int namluExtraLevel = 0, sarjorExtraLevel = 0, scopeExtraLevel = 0, bombExtraLevel = 0;

    int CurrentBarrelLevel() const { return currentBarrelLevel; }
    int CurrentScopeLevel() const { return currentScopeLevel; }
    int CurrentMagazineLevel() const { return currentMagazineLevel; }
    int CurrentHandleLevel() const { return currentHandleLevel; }
    // The level field of a part index (-1 for an unknown index).
    int PartLevel(int partIndex) const;

    static std::string LevelStringKey(int weapon) { return "WeaponLevelString" + std::to_string(weapon); }
    static std::string GetDefault() { return "0000"; }
    // The string for four levels: "0" for an absent part, else level + 1.
    static std::string LevelString(const std::array<int, 4>& levels);
    // The part levels of a stored string (-1 for no part), each digit at most maxLevel + 1; bad is
    // set for a string that is too long or holds a non-digit or a digit above the top.
    static std::array<int, 4> ReadLevelString(const std::string& stored, int maxLevel, bool& bad);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void AdjustWeaponWithPref();
    void ReloadWeapon();
    void AdjustLevel();
    void AdjustWeaponString();
    int GetLowestPart() const;
    bool UpgradeWeapon(int partIndex, int itemLevel);

    void UpgradeBarrel() { StepPart(Barrel, +1); }
    void UpgradeMagazine() { StepPart(Magazine, +1); }
    void UpgradeScope() { StepPart(Scope, +1); }
    void UpgradeHandle() { StepPart(Handle, +1); }
    void DowngradeBarrel() { StepPart(Barrel, -1); }
    void DowngradeMagazine() { StepPart(Magazine, -1); }
    void DowngradeScope() { StepPart(Scope, -1); }
    void DowngradeHandle() { StepPart(Handle, -1); }

    void OpenBarrel();
    void OpenMagazine();
    void OpenScope();
    void OpenHandle();
    void OpenPart(int partIndex);
    void OpenOffset(Models& parts, int level);

    std::vector<engine::GameObject*> GetBarrelSkins(int level) const { return SkinsOf(_barrelSkins, level); }
    std::vector<engine::GameObject*> GetScopeSkins(int level) const { return SkinsOf(_scopeSkins, level); }
    std::vector<engine::GameObject*> GetMagazineSkins(int level) const { return SkinsOf(_magazineSkins, level); }
    std::vector<engine::GameObject*> GetHandleSkins(int level) const { return SkinsOf(_handleSkins, level); }
    int GetSelectedBarrelSkinIndex(int level) const { return SelectedSkin(Barrel, level); }
    int GetSelectedScopeSkinIndex(int level) const { return SelectedSkin(Scope, level); }
    int GetSelectedMagazineSkinIndex(int level) const { return SelectedSkin(Magazine, level); }
    int GetSelectedHandleSkinIndex(int level) const { return SelectedSkin(Handle, level); }
    void SetSelectedBarrelSkinIndex(int level, int index) { SetSelectedSkin(Barrel, level, index); }
    void SetSelectedScopeSkinIndex(int level, int index) { SetSelectedSkin(Scope, level, index); }
    void SetSelectedMagazineSkinIndex(int level, int index) { SetSelectedSkin(Magazine, level, index); }
    void SetSelectedHandleSkinIndex(int level, int index) { SetSelectedSkin(Handle, level, index); }
    // "{w+1}Selected<Part>SkinIndex_{level}".
    std::string SkinChoiceKey(int partIndex, int level) const;

    void AdjustWeaponPartsSkin();
    void AdjustWeaponPartsSkin(int barrel, int scope, int magazine, int handle);
    void AdjustSkin(const std::shared_ptr<engine::Material>& skin);
    engine::Transform* GetPartPosition(int partIndex, bool returnPositionOnly) const;
    void ClearPos();
    void CalculateCenterPositionOfParts();
    void GoToCharmPos();

    // The level models and skins of a part index (barrel for an unknown index).
    Models& ModelsOf(int partIndex);
    const Models& ModelsOf(int partIndex) const;
    SkinMap& SkinsMapOf(int partIndex);

    // The run.
    void GoRun();
    void GoRunWhileRunner();
    void UpgradeWeaponTemporary(int count);
    void UpgradeRandomBlend();
    void SetMax();
    bool LevelUpWithBlend(int partIndex, int itemLevel);
    void OpenNamluWithBlend() { OpenOffsetWithBlend(_barrelArray, currentBarrelLevel); }
    void OpenSarjorWithBlend() { OpenOffsetWithBlend(_magazineArray, currentMagazineLevel); }
    void OpenScopeWithBlend() { OpenOffsetWithBlend(_scopeArray, currentScopeLevel); }
    void OpenBombsWithBlend() { OpenOffsetWithBlend(_handleArray, currentHandleLevel); }
    void OpenOffsetWithBlend(Models& parts, int level);
    bool AnyMaxLevelCheck() const;
    bool MaxLevelCheck() const;
    void SetMaxWeapon();
    void StartParticle();
    void SetOutlineState(bool on);
    void RefreshOutline();
    void StartBlendParticle();
    void OpenFever();

    // Timed effects. A second Scale or ScalePart on the same object while one runs is skipped.
    void StartScale();
    void StartScalePart(engine::Transform* part);
    void StartScaleNewCharm(WeaponProgressUIPage* page);
    engine::Routine Scale();
    engine::Routine ScalePart(engine::Ref<engine::Transform> part);
    engine::Routine ScaleNewCharm(engine::Ref<WeaponProgressUIPage> page);
    engine::Routine DelayOutline(bool on);
    bool IsScaling() const { return scaleRoutine_.Running(); }

    // The part a random run upgrade picks; exposed so tests can drive the choice with a seed.
    int PickRandomPart();

private:
    void SetPartLevel(int partIndex, int level);
    void StepPart(int partIndex, int delta);
    void OpenReveal(int partIndex, int oldLevel, int newLevel);
    static std::vector<engine::GameObject*> SkinsOf(const SkinMap& map, int level);
    int SelectedSkin(int partIndex, int level) const;
    void SetSelectedSkin(int partIndex, int level, int index);
    void GoRunWith(float moveSeconds, float rotateSeconds, float scaleSeconds, bool log);
    void StopPulses();
    void SetExtra(int partIndex, int level);
    engine::Routine MeshBlend(engine::Ref<engine::GameObject> target, std::shared_ptr<engine::Mesh> mesh,
                              std::vector<std::shared_ptr<engine::Material>> materials);

    engine::Subscription goRunSubscription_;
    engine::RoutineHandle scaleRoutine_;
    // The weapon's scale from before the running pulse's shrink, once it has begun.
    std::optional<engine::Vector3> scaleBefore_;
    // A part whose grow is running: what a stopped grow puts back.
    struct GrowingPart {
        std::uint64_t id = 0;
        engine::RoutineHandle routine;
        engine::Ref<engine::Transform> part;
        std::optional<engine::Vector3> before;
    };
    std::vector<GrowingPart> growingParts_;
    bool woke_ = false;
};
