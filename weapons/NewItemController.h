#pragma once
// The reveal screen of a new part or a new weapon, and the part stat formula: each revealed part
// stores its fire-rate and range gain under "{n}Parca{k}Rate" / "{n}Parca{k}Range" (n = weapon
// number 1-20; k: 1 scope, 2 magazine, 3 barrel, 4 handle), which the run adds up.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Curves.h"
#include "engine/GameObject.h"

namespace engine {
class Text;
}
class PurchasableItemSO;
class WeaponSkillsSO;
class UIWeaponPartSkin;

class NewItemController : public engine::Component {
public:
    static engine::Ref<NewItemController> Instance;

    using Models = std::vector<engine::Ref<engine::GameObject>>;
    engine::Ref<engine::GameObject> _camera;
    engine::Ref<engine::GameObject> _scopeParent, _sarjorParent, _namluParent, _bombsParent;
    Models _scopeArray, _sarjorArray, _namluArray, _bombsArray;
    std::function<void()> EquipItemAction;
    std::vector<std::string> _weaponNameArray;
    std::vector<PurchasableItemSO*> _purchasableItemSoArray;
    engine::Ref<engine::GameObject> _weaponsParent;
    Models _weaponArray;
    engine::Ref<engine::Text> _weaponText, _weaponCurrentRateText, _weaponCurrentRangeText, _weaponCurrentPowerText,
        _weaponNextRateText, _weaponNextRangeText, _weaponNextPowerText, _weaponSkillText;
    engine::Ref<engine::GameObject> _particle;
    engine::AnimationCurve multiplierCurve = engine::AnimationCurve::Constant(1, 20, 1);
    engine::AnimationCurve multiplierFakeCurve = engine::AnimationCurve::Constant(1, 20, 1);
    bool IsActive = false;
    bool isNewWeaponSelectedEffectPlay = false;
    engine::Ref<engine::Text> _currentRateText, _currentRangeText, _currentLevelText, _nextRateText, _nextRangeText,
        _nextLevelText;
    engine::Ref<engine::GameObject> noWeaponPartSkins, weaponPartSkins;
    std::vector<engine::Ref<UIWeaponPartSkin>> weaponPartSkinsUi;

    // Parts revealed so far, "NewItemOpenedCount".
    static int NewItemOpenedCount();
    static void SetNewItemOpenedCount(int value);

    // The stat factors of a part (part index 0 barrel, 1 magazine, 2 scope, 3 handle).
    struct Factors {
        float range = 0;
        float rate = 0;
    };
    static Factors PartFactors(int partIndex);
    // The key number k of "Parca{k}" for a part index (1 scope, 2 magazine, 3 barrel, 4 handle).
    static int KeyNumber(int partIndex);
    static std::string RateKey(int weapon, int partIndex);
    static std::string RangeKey(int weapon, int partIndex);
    // int(n * (level + 1) * f * C), truncated toward zero.
    static int StoredStat(int weaponNumber, int level, float factor, float c);
    // "0.0" with a "." whatever the locale, halves away from zero.
    static std::string FormatOneDecimal(float value);

    void Awake() override;

    void OpenBarrel(int oldLevel, int level, std::function<void()> equip) { OpenPart(0, oldLevel, level, std::move(equip)); }
    void OpenMagazine(int oldLevel, int level, std::function<void()> equip) { OpenPart(1, oldLevel, level, std::move(equip)); }
    void OpenScope(int oldLevel, int level, std::function<void()> equip) { OpenPart(2, oldLevel, level, std::move(equip)); }
    void OpenHandle(int oldLevel, int level, std::function<void()> equip) { OpenPart(3, oldLevel, level, std::move(equip)); }
    void OpenPart(int partIndex, int oldLevel, int level, std::function<void()> equip);
    void OpenNewWeapon(int weapon, std::function<void()> equip);
    void OpenNewWeaponNew(int weapon, std::function<void()> equip);
    void Exit();
    void CloseAll();

    void SetExtraPartValues(int partIndex, int partLevel);
    // The run gains (range, rate) of a part at a raw level, before the small-weapon rate factor.
    std::pair<int, int> RunGain(int weapon, int partIndex, int partLevel) const;

    int GetTotalRate() const;
    int GetTotalRate(int weapon) const;
    int GetTotalRange() const;
    int GetTotalRange(int weapon) const;
    int GetMaxRate(int weapon) const;
    int GetMaxRange(int weapon) const;
    float GetMaxRateFloat(int weapon) const;
    float GetMaxRangeFloat(int weapon) const;
    int GetPartLevel(int i) const;
    void SetMaxLevel();
    void SetMaxPartLevel();

    // C and F at a weapon index (the curves are over the weapon numbers 1-20).
    float C(int weapon) const { return multiplierCurve.Evaluate(static_cast<float>(weapon + 1)); }
    float F(int weapon) const { return multiplierFakeCurve.Evaluate(static_cast<float>(weapon + 1)); }

private:
    void StorePart(int weapon, int partIndex, int level);
    void ShowWeapon(int weapon, std::function<void()> equip, bool closeAll);
    static int CurrentWeaponIndex();
    static int MaxPieceLevelOf(int weapon);
    double MaxStat(int weapon, double factor) const;
};
