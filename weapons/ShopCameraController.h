#pragma once
// The cosmetic shop's preview: its own camera over holders of weapon, charm, full-weapon and pet
// models far from the scene, showing one model at a time. AdjustSkiner paints a preview weapon.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Material;
}

// One preview weapon: its part levels come from the weapon's saved string, its body takes a skin.
class AdjustSkiner : public engine::Component {
public:
    using Models = std::vector<engine::Ref<engine::GameObject>>;
    int weaponIndex = 0;
    // The top part level (maxPieceLevel - 1).
    int MaxLevel = 0;
    // Level models per part, in part order: barrel, magazine, scope, handle.
    std::array<Models, 4> partModels;
    engine::Ref<engine::GameObject> _defaultSarjor;
    std::vector<engine::Ref<engine::GameObject>> _mainArray;
    std::array<int, 4> levels{-1, -1, -1, -1};

    // Reads "WeaponLevelString{w}" and shows each part's level model.
    void LoadLevels();
    // Paints the body with skin s of the weapon; s outside its skins reads 0, logged.
    void AdjustSkinFake(int s);
    // Writes the loaded levels back as a clean string (the weapon's own load repairs a bad one).
    void AdjustWeaponString();

private:
    bool loggedBadSkin_ = false;
};

class ShopCameraController : public engine::Component {
public:
    static engine::Ref<ShopCameraController> Instance;

    engine::Ref<engine::GameObject> _camera;
    engine::Ref<engine::GameObject> _weaponParent, _charmParent, _weaponFullParent, _petParent;
    std::vector<engine::Ref<engine::GameObject>> _weaponArray, _charmArray, _weaponFullArray, _petArray;
    engine::Ref<engine::GameObject> blueParticle;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The current weapon with its equipped skin.
    void AdjustSkin();
    void AdjustSkin(int offset);
    void AdjustSkinFake(int offset);
    // Charm number n (1-20): model n - 1.
    void OpenCharm(int n);
    void CloseCharm();
    void OpenPet(int index);
    void OpenWeaponFulled(int weapon);
    void CloseWeaponFulled();
    void CloseCamera();

    // The stored "CurrentWeapon", within 0-19.
    static int CurrentWeapon();

private:
    void ShowWeaponWithSkin(int skin);
    void ShowOnly(std::vector<engine::Ref<engine::GameObject>>& models, int index);
    static void SetActive(const engine::Ref<engine::GameObject>& go, bool on);
};
