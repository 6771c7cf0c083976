#pragma once
// A weapon's fixed values (WeaponSkillsSO) and its looks (WeaponData): data assets, one per weapon,
// read from resources/weapons/<index>.json and never written by the game.
#include <memory>
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/DataAsset.h"
#include "engine/Math.h"

namespace engine {
class Material;
}
class PurchasableItemSO;

// One key of a stored curve.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};
engine::AnimationCurve CurveFromKeys(const std::vector<CurveKey>& keys);

class WeaponSkillsSO : public engine::DataAsset {
public:
    PurchasableItemSO* purchasableItemSO = nullptr;
    // String-table key of the name.
    std::string weaponName;
    float difficultyMultiplier = 1;
    int maxPieceLevel = 9;
    int priceToBuy = 99999;
    int firePower = 1;
    int fireRate = 1;
    int fireRange = 1;
    bool useFakeValues = false;
    float fakePower = 1;
    int fakeRate = 1;
    int fakeRange = 1;
    float maxRate = 0;
    float maxRange = 0;
    int startingMergePartLevel = 0;
    bool useBurstFire = false;
    int singleBurstBulletCount = 1;
    float burstRate = 0;
    bool useShellShot = false;
    int shellCount = 1;
    engine::Vector2 shellCone{0, 0};
    std::string weaponSkillText;
    // String-table key of the skill text; empty when none is set.
    std::string weaponSkillString;
    float bulletScale = 0.3f;
    bool canBulletExplode = false;
    float explodeRadius = 0;
    bool canFireDouble = false;
    float doubleFireDelay = 0;
    float doubleFireChance = 0;
    bool canDamageDecreaseByTime = false;
    engine::AnimationCurve damageMultiplierByDistance = engine::AnimationCurve::Constant(0, 1, 1);
    bool canDropMoreGold = false;
    float goldMultiplier = 1;
    int startUpgradeCost = 50;
    int increaseCost = 0;
    engine::Vector3 localPosWhenCharmShow{0, 0.6f, 0};
    bool useExtraEffect = false;

    // The localized skill text when a key is set, else the plain text.
    std::string WeaponSkillText() const;
    // The localized name (the key itself when the table lacks it).
    std::string WeaponNameText() const;
    int MaxLevel() const { return maxPieceLevel - 1; }

    // The stored fields: all but the shop item and the curve, which the loader reads itself.
    template <class V>
    void Fields(V& v) {
        v("weaponName", weaponName);
        v("difficultyMultiplier", difficultyMultiplier);
        v("maxPieceLevel", maxPieceLevel);
        v("priceToBuy", priceToBuy);
        v("firePower", firePower);
        v("fireRate", fireRate);
        v("fireRange", fireRange);
        v("useFakeValues", useFakeValues);
        v("fakePower", fakePower);
        v("fakeRate", fakeRate);
        v("fakeRange", fakeRange);
        v("maxRate", maxRate);
        v("maxRange", maxRange);
        v("startingMergePartLevel", startingMergePartLevel);
        v("useBurstFire", useBurstFire);
        v("singleBurstBulletCount", singleBurstBulletCount);
        v("burstRate", burstRate);
        v("useShellShot", useShellShot);
        v("shellCount", shellCount);
        v("shellCone", shellCone);
        v("weaponSkillText", weaponSkillText);
        v("weaponSkillString", weaponSkillString);
        v("bulletScale", bulletScale);
        v("canBulletExplode", canBulletExplode);
        v("explodeRadius", explodeRadius);
        v("canFireDouble", canFireDouble);
        v("doubleFireDelay", doubleFireDelay);
        v("doubleFireChance", doubleFireChance);
        v("canDamageDecreaseByTime", canDamageDecreaseByTime);
        v("canDropMoreGold", canDropMoreGold);
        v("goldMultiplier", goldMultiplier);
        v("startUpgradeCost", startUpgradeCost);
        v("increaseCost", increaseCost);
        v("localPosWhenCharmShow", localPosWhenCharmShow);
        v("useExtraEffect", useExtraEffect);
    }
};

struct MeshMats {
    std::vector<std::shared_ptr<engine::Material>> matArray;
};

class WeaponSkinData : public engine::DataAsset {
public:
    std::vector<MeshMats> _mainMeshList, _sarjorMeshList, _namluMeshList, _bombMeshList, _scopeMeshList;
};

class WeaponData : public engine::DataAsset {
public:
    std::vector<WeaponSkinData*> SkinsDataList;
    // Entry 0 is the default look, the others the cosmetic shop's skins.
    std::vector<std::shared_ptr<engine::Material>> skinMaterials;
    std::string defaultNormal = "WeaponNormal";
    std::string defaultOutline = "WeaponOutline";
    std::string othersNormal = "WeaponSkinNormal";
    std::string othersOutline = "WeaponSkinOutline";

    // Material 0 takes the default shaders, the others the skin shaders.
    void SetOutline(bool on);
};
