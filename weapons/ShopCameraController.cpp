/*
 * Drives the shop's preview camera and the models in front of it. Each open call switches the
 * holders, shows one model by index through ShowOnly and turns the camera on; the close calls hide
 * models and turn it off. For a weapon, ShowWeaponWithSkin also has the model's AdjustSkiner load
 * the saved part levels and paint the requested skin. The skin passed in is only shown: nothing in
 * that path stores a selection.
 */
#include "weapons/ShopCameraController.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/render/Renderer.h"
#include "engine/render/Outline.h"
#include "weapons/ShopManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponDefinitions.h"
#include "weapons/WeaponManager.h"

// ---- AdjustSkiner ----

void AdjustSkiner::LoadLevels() {
    const std::string key = WeaponController::LevelStringKey(weaponIndex);
    const std::string stored = engine::Prefs::GetString(key, WeaponController::GetDefault());
    bool bad = false;
    // Levels are model indices from 0. A part at level 2 shows its third model and hides the
    // others; a part at -1 matches no index, so all of its models are hidden.
    levels = WeaponController::ReadLevelString(stored, MaxLevel, bad);
    for (std::size_t p = 0; p < partModels.size(); ++p)
        for (std::size_t l = 0; l < partModels[p].size(); ++l)
            if (engine::GameObject* m = partModels[p][l].get()) m->SetActive(static_cast<int>(l) == levels[p]);
    // The default magazine stands in while no magazine is fitted.
    if (engine::GameObject* s = _defaultSarjor.get()) s->SetActive(levels[WeaponController::Magazine] < 0);
    // A bad string is the weapon's own to log and repair; the preview only reads it.
    (void)bad;
}

void AdjustSkiner::AdjustSkinFake(int s) {
    WeaponData* data = WeaponDefinitions::Data(weaponIndex);
    const int count = data ? static_cast<int>(data->skinMaterials.size()) : 0;
    // With 4 skins, 3 is used as given, while 4 or -1 falls back to 0. The warning is written once
    // per component, since a repaint on each click would otherwise repeat it.
    if (s < 0 || s >= count) {
        if (!loggedBadSkin_) {
            loggedBadSkin_ = true;
            engine::Debug::LogWarning("shop preview: skin " + std::to_string(s) + " of weapon " +
                                      std::to_string(weaponIndex) + " lies outside its " + std::to_string(count) +
                                      " skins; read as 0");
        }
        s = 0;
    }
    // The fallback to 0 does not help a weapon without skins or data, so the body keeps its
    // present material.
    if (count == 0) return;
    const std::shared_ptr<engine::Material>& skin = data->skinMaterials[static_cast<std::size_t>(s)];
    if (!skin) return;
    for (auto& body : _mainArray)
        if (engine::GameObject* b = body.get())
            for (auto* r : b->GetComponentsInChildren<engine::Renderer>(true)) r->SetSharedMaterial(skin);
}

// Call LoadLevels first: levels starts as -1 for each part, and saving it unloaded would overwrite
// the weapon's stored levels with that.
void AdjustSkiner::AdjustWeaponString() {
    engine::Prefs::SetString(WeaponController::LevelStringKey(weaponIndex), WeaponController::LevelString(levels));
}

// ---- ShopCameraController ----

engine::Ref<ShopCameraController> ShopCameraController::Instance;

void ShopCameraController::Awake() { engine::ClaimNewest(Instance, this); }

void ShopCameraController::OnDestroy() {
    // Cleared only while it still points here, so destroying an older copy does not drop a newer
    // one's claim.
    if (Instance.get() == this) Instance = {};
}

void ShopCameraController::Start() {
    SetActive(_camera, false);
    // AdjustSkin prepares the weapon but also turns the camera on, so CloseCamera has to come
    // after it.
    AdjustSkin();
    CloseCamera();
}

int ShopCameraController::CurrentWeapon() {
    // A stored value outside the range is pulled to the nearest end, so -3 reads as weapon 0. The
    // stored value itself stays unchanged.
    return std::clamp(engine::Prefs::GetInt("CurrentWeapon", 0), 0, WeaponManager::TopWeapon);
}

void ShopCameraController::SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// An index that matches no model hides them all; the close calls pass -1 for this.
void ShopCameraController::ShowOnly(std::vector<engine::Ref<engine::GameObject>>& models, int index) {
    for (std::size_t i = 0; i < models.size(); ++i) SetActive(models[i], static_cast<int>(i) == index);
}

void ShopCameraController::ShowWeaponWithSkin(int skin) {
    SetActive(_charmParent, false);
    SetActive(_petParent, false);
    SetActive(_weaponParent, true);
    const int w = CurrentWeapon();
    ShowOnly(_weaponArray, w);
    // The weapon number is clamped to the game's range, not to this array, which may hold fewer
    // models.
    if (w < static_cast<int>(_weaponArray.size()))
        if (engine::GameObject* model = _weaponArray[static_cast<std::size_t>(w)].get())
            if (auto* skiner = model->GetComponent<AdjustSkiner>()) {
                skiner->LoadLevels();
                skiner->AdjustSkinFake(skin);
            }
    SetActive(_camera, true);
}

void ShopCameraController::AdjustSkin() {
    const int w = CurrentWeapon();
    ShowWeaponWithSkin(engine::Prefs::GetInt(ShopSkinButton::SelectedKey(w), 0));
}

void ShopCameraController::AdjustSkin(int offset) { ShowWeaponWithSkin(offset); }

void ShopCameraController::AdjustSkinFake(int offset) { ShowWeaponWithSkin(offset); }

void ShopCameraController::OpenCharm(int n) {
    SetActive(_camera, true);
    SetActive(_weaponParent, false);
    SetActive(_petParent, false);
    SetActive(_charmParent, true);
    // Charm numbers start at 1 and models at 0: charm 5 shows model 4, and number 0 gives -1,
    // which shows none.
    ShowOnly(_charmArray, n - 1);
}

void ShopCameraController::CloseCharm() {
    SetActive(_charmParent, false);
    ShowOnly(_charmArray, -1);
    SetActive(_camera, false);
}

void ShopCameraController::OpenPet(int index) {
    SetActive(_camera, true);
    SetActive(_weaponParent, false);
    SetActive(_charmParent, false);
    SetActive(_petParent, true);
    ShowOnly(_petArray, index);
}

void ShopCameraController::OpenWeaponFulled(int weapon) {
    SetActive(_camera, true);
    SetActive(_weaponParent, false);
    SetActive(_charmParent, false);
    SetActive(_petParent, false);
    SetActive(_weaponFullParent, true);
    ShowOnly(_weaponFullArray, weapon);
}

void ShopCameraController::CloseWeaponFulled() {
    SetActive(_weaponFullParent, false);
    ShowOnly(_charmArray, -1);
    SetActive(_camera, false);
}

void ShopCameraController::CloseCamera() {
    SetActive(_camera, false);
    ShowOnly(_weaponArray, -1);
    ShowOnly(_charmArray, -1);
    ShowOnly(_weaponFullArray, -1);
    if (WeaponManager* wm = WeaponManager::Instance.get())
        if (WeaponController* w = wm->GetCurrentWeapon())
            if (auto* outline = w->GetComponent<engine::Outline>()) {
                // Switching off and on again leaves the outline enabled whatever its state was
                // before.
                outline->SetEnabled(false);
                outline->SetEnabled(true);
            }
}
