/*
 * Gives four tappable machines one abstract base, which holds the level, the timer fields and the
 * popup helpers and asks the concrete class for the rest through virtual methods. A concrete
 * machine supplies its keys, label text and level objects, and implements Action for its
 * production. currentLevel is the shared state: the payout, the closed flag and the choice of
 * level objects hang on it. Three machines have a belt and a developer key; RangeController keeps
 * the base's defaults for both.
 */
#pragma once
// The yard's four tappable machines. Each is bought free once enough run levels are done, levels
// up twice through the shared panel, and on a timer makes a product whose coin popup pays "Coin".
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "rewards/factory/MetaUI.h"
#include "runner/DoorParts.h"


namespace Meta {

struct AlcLevels {
    engine::Ref<engine::GameObject> CreateBulletGo, EnvoirmentGO, BantGO, CubukGO, BulletBagGO;
};
// PcMachine uses this same type under the alias PCLevels, so a field added or removed here changes
// both machines, and a function cannot be overloaded on the two names.
struct BulletMachineLevels {
    engine::Ref<engine::GameObject> CreateBulletGo, EnvoirmentGO, BantGO;
};
using PCLevels = BulletMachineLevels;
struct RangeMachineLevels {
    engine::Ref<engine::GameObject> WeaponGO, TargetGO, EnvoirmentGO;
};

// What the four machines share; each machine adds its looks and its production.
class YardMachine : public engine::Component, public ISelectable {
public:
    std::vector<int> _buyMoneys;
    int Level = 0;
    engine::Ref<engine::GameObject> _dots, _reactToLevelGO, _buyButtonGO;
    // Zero-based: the payout formula counts from 0, and CheckLevel treats 2 as the last level.
    int currentLevel = 0;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Transform> _coinCenter;
    float HitTime = 3;
    float CurrentTime = 0;
    bool closed = false;
    // Multiplies the payout in CoinsPerProduct, so 0 here would make products worth nothing.
    int coinLevel = 1;

    void Start() override;
    void Update() override;
    void Select() override;
    void Deselect() override;
    void LevelUp();
    void OpenLevel();
    void CloseCurrentLevel();
    // Recomputes the flag instead of only setting it, so call this after a change to currentLevel
    // or closed stays stale. The test is for equality: 2 closes the machine, and a 3 would leave
    // it open.
    void CheckLevel() { closed = currentLevel == 2; }
    virtual void Action() = 0;

    // The level adds one coin step for each two levels: levels 0 and 1 give a factor of 1, level 2
    // gives 2. With coinLevel 3 that pays 3, 3 and 6.
    int CoinsPerProduct() const { return coinLevel * (static_cast<int>(std::floor(currentLevel * 0.5)) + 1); }
    // The panel's price for the current level, 0 when the list has none.
    int Price() const;

protected:
    // The four machines return four different strings, so values stored under them stay apart.
    // Changing one would leave a value saved under the old string unread.
    virtual const char* PrefKey() const = 0;
    // The endings start with a line break, which puts them on a line of their own below the text
    // they follow.
    virtual const char* LabelEnding() const = 0;
    virtual int TitleIndex() const = 0;
    virtual engine::Transform* Anchor() const = 0;
    // The default of 0 goes with Belt returning null; a machine with a belt overrides both.
    virtual float BeltSpeed() const { return 0; }
    virtual engine::KeyCode DeveloperKey() const { return engine::KeyCode::None; }
    // The objects of a level, and those of them that grow in when it opens.
    virtual std::vector<engine::GameObject*> LevelObjects(int level) const = 0;
    virtual std::vector<engine::GameObject*> GrowingObjects(int level) const = 0;
    // An empty default rather than a pure virtual, so a new machine without per-level parts needs
    // no override.
    virtual void TakeLevelParts() {}
    // Can be null, both by this default and when a machine's renderer field is unset, so test the
    // result before using it.
    virtual engine::MeshRenderer* Belt() const { return nullptr; }
    void ShowPopup(float minRadius, float maxRadius);
    // A product thrown off the belt, shrunk away after `seconds`.
    void Throw(engine::GameObject* product, float zMin, float zMax, float torque, float seconds);
    void RefreshLabel();
    void SetLabelFrame(bool on);
    // Guards indexing by level: with three entries, 0 to 2 pass while -1 and 3 fail, and an empty
    // list admits no level.
    static bool InRange(int level, std::size_t count) { return level >= 0 && static_cast<std::size_t>(level) < count; }
};

class PcMachine : public YardMachine {
public:
    std::vector<PCLevels> _levels;
    engine::Template _createObject;
    engine::Ref<engine::MeshRenderer> _bandRenderer;
    engine::Ref<engine::Transform> _createPos;
    void Action() override;

protected:
    const char* PrefKey() const override { return "PcMachineLevel"; }
    const char* LabelEnding() const override { return "\n Material"; }
    int TitleIndex() const override { return 0; }
    engine::Transform* Anchor() const override;
    float BeltSpeed() const override { return 0.1f; }
    engine::KeyCode DeveloperKey() const override { return engine::KeyCode::B; }
    std::vector<engine::GameObject*> LevelObjects(int level) const override;
    std::vector<engine::GameObject*> GrowingObjects(int level) const override;
    void TakeLevelParts() override;
    engine::MeshRenderer* Belt() const override { return _bandRenderer.get(); }
};

// Its belt speed of 0.3 is three times that of the other two belt machines.
class BulletMachine : public YardMachine {
public:
    std::vector<BulletMachineLevels> _bulletLevels;
    engine::Template _createObject;
    engine::Ref<engine::MeshRenderer> _bandRenderer;
    engine::Ref<engine::Transform> _createPos;
    void Action() override;

protected:
    const char* PrefKey() const override { return "BulletMachineLevel"; }
    const char* LabelEnding() const override { return "\n Bullet"; }
    int TitleIndex() const override { return 1; }
    engine::Transform* Anchor() const override;
    float BeltSpeed() const override { return 0.3f; }
    engine::KeyCode DeveloperKey() const override { return engine::KeyCode::V; }
    std::vector<engine::GameObject*> LevelObjects(int level) const override;
    std::vector<engine::GameObject*> GrowingObjects(int level) const override;
    void TakeLevelParts() override;
    engine::MeshRenderer* Belt() const override { return _bandRenderer.get(); }
};

class AlcMachine : public YardMachine {
public:
    std::vector<AlcLevels> _levels;
    engine::Template _createObject;
    engine::Ref<engine::MeshRenderer> _bandRenderer;
    engine::Ref<engine::Transform> _createPos;
    engine::Ref<engine::GameObject> _cubuk, _bagCubuk, _bulletBag;
    // The filled bag's look, for the copies that fall off.
    engine::Template _bagTemplate;
    engine::Ref<engine::Transform> _target1, _target2, _target3;
    void Action() override;
    void Kaldir(engine::GameObject* product);
    void MachineAction(engine::GameObject* product);

protected:
    const char* PrefKey() const override { return "AlcMachineLevel"; }
    const char* LabelEnding() const override { return "\n Packing"; }
    int TitleIndex() const override { return 2; }
    engine::Transform* Anchor() const override;
    float BeltSpeed() const override { return 0.1f; }
    engine::KeyCode DeveloperKey() const override { return engine::KeyCode::N; }
    std::vector<engine::GameObject*> LevelObjects(int level) const override;
    std::vector<engine::GameObject*> GrowingObjects(int level) const override;
    void TakeLevelParts() override;
    // Reads the field at each call, so a renderer assigned later is picked up without further
    // wiring.
    engine::MeshRenderer* Belt() const override { return _bandRenderer.get(); }
};

// Overrides neither Belt, BeltSpeed nor DeveloperKey, so it runs with a null belt, speed 0 and no
// key.
class RangeController : public YardMachine {
public:
    engine::Ref<engine::GameObject> _puffParticle;
    std::vector<RangeMachineLevels> _rangeLevels;
    engine::Ref<engine::Transform> _gunTransform;
    engine::Ref<TargetRecoil> _gunRecoil, _targetRecoil;
    engine::Ref<engine::Transform> _targetTransform, _hitExitPos, _targetPos;
    engine::Template _bulletObject;
    void Action() override;

protected:
    const char* PrefKey() const override { return "RangeMachineLevel"; }
    const char* LabelEnding() const override { return "\n Polygon"; }
    int TitleIndex() const override { return 3; }
    engine::Transform* Anchor() const override;
    std::vector<engine::GameObject*> LevelObjects(int level) const override;
    std::vector<engine::GameObject*> GrowingObjects(int level) const override;
    void TakeLevelParts() override;
};

}  // namespace Meta
