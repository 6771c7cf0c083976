#pragma once
// The owner of the twenty weapon models of the home scene: which weapon is current, its looks,
// the new-weapon operations (coins, final stage, offer, run pick-up) and the drop of a merge box
// on the weapon.
#include <memory>
#include <set>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "weapons/IDropable.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine
class WeaponController;
class WeaponSkillsSO;
class WeaponData;
class WeaponPart;
class HologramDisplay;
class CharmController;
class WeaponProgressUIPage;

class WeaponManager : public engine::Component, public IDropable {
public:
    static engine::Ref<WeaponManager> Instance;
    static constexpr int WeaponCount = 20;
    static constexpr int TopWeapon = WeaponCount - 1;

    std::vector<engine::Ref<WeaponController>> _weaponArray;
    int currentWeapon = 0;
    engine::Ref<WeaponPart> namluPart, sarjorPart, scopePart, bombaPart;
    std::vector<engine::Ref<WeaponPart>> listofPartsTemp;
    std::shared_ptr<engine::Material> _renderer, _renderer2;
    std::vector<std::shared_ptr<engine::Material>> _materialArray;
    std::vector<WeaponData*> weaponDatas;
    engine::Ref<engine::ParticleSystem> _levelUpParticle, _weaponUpParticle, _weaponPartUpgradeParticle;
    engine::Ref<engine::Transform> IdleCameraPos, IdleLightTransform;
    engine::Ref<engine::MeshRenderer> nextLevelVisualMeshRenderer;
    engine::Ref<engine::MeshFilter> nextLevelVisualMeshFilter;
    std::shared_ptr<engine::Material> nextLevelVisualMaterial;
    std::vector<engine::Ref<HologramDisplay>> otherHolograms;
    std::shared_ptr<engine::Material> saydamMat;
    engine::Ref<engine::GameObject> lastHologramObject;
    int lastSelectedIndex = -1;
    int lastPartIndex = 0;
    engine::Ref<CharmController> currentCharm;
    engine::Ref<engine::GameObject> RotateTutorial;

    void Awake() override;
    void Start() override;

    WeaponController* GetCurrentWeapon() const { return GetWeaponByIndex(currentWeapon); }
    WeaponController* GetWeaponByIndex(int index) const;
    WeaponSkillsSO* GetWeaponStatusSO(int offset) const;
    int GetMaxPieceLevel() const;
    std::shared_ptr<engine::Material> GetWeaponData(int weaponOffset, int skinOffset) const;

    void AdjustSkin();
    void GoIdle();
    void Drop(Chest* selectedChest, int partIndex) override;
    void ClickLevelUp();
    void ClickLevelUpFinal();
    void MultiLevelUp();
    void LevelUpNew();
    void LevelUp();
    void RunnerChangeWeapon(int weaponIndex);
    void UpdatePartPositions();
    void ChangeMaterial();
    void ChangeMaterial(int i);
    void StartParticle();
    void OpenLevelUpParticle();
    void OnNewWeaponChanged();
    void MoveAll();
    void ShakeAllWeapons(WeaponProgressUIPage* page);

    // The part level a held box would fit, or -1 for no preview: fitted is the part's shown level
    // (-1 when none), mode I_NEW_WEAPON_UPGRADE, maxLevel the weapon's top level. It fits what the
    // drop fits, capped at maxLevel; a target not above the fitted level gives no preview.
    static int PreviewTarget(int fitted, int boxLevel, int mode, int maxLevel);
    // The preview of a held box: sets lastPartIndex to the lowest part when there is a target.
    int PreviewForBox(int boxLevel);

    // The drag preview. The nearest of the four part markers within 99 units, or -1.
    int GetClosestPartIndex(engine::Vector3 clickPosition) const;
    // The target level model's look on the next-level preview (first frame for a part), or the
    // fitted model hidden behind it (later frames).
    void ChangeVisualOfNextLevel(engine::Transform* targetTransform, int selectedIndex, engine::Transform* activePart);
    void OpenHolograms(int index, engine::Transform* meshTransform);
    void CloseVisualObject();
    // Level model `level` of a part of the current weapon (a child of the part's holder), or null.
    engine::Transform* PartLevelModel(int part, int level) const;
    // The shown level model of a part, or the last one scanned when none shows.
    engine::Transform* FittedPartModel(int part) const;

    // The stored "{w}SelectedSkin" of the current weapon, 0 when it lies outside its skins.
    int SelectedSkin(int weapon);

private:
    void ShrinkAndHide(WeaponController* model);
    // Advances "MaxWeapon" by steps (clamped to 19) and equips it; false when it was already 19.
    bool Advance(int steps);
    void NewWeapon(bool shrink);
    void Equip(bool resetParts);
    engine::Routine LevelUpParticleRoutine(bool testScaleable);
    void Show(int weapon, bool on);

    engine::Subscription goIdleSubscription_;
    std::set<int> loggedBadSkins_;
    bool loggedUpgradeMode_ = false;
};
