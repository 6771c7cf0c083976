/*
 * Decides which weapon is shown, upgraded and handed to the runner. The MaxWeapon and
 * CurrentWeapon prefs are the lasting state, and currentWeapon is the working index for the
 * look-ups. Awake repairs the prefs before Start reads them. The level-up routes share Advance,
 * which moves the prefs, and Equip, which shows the model and may reset its parts; some put a
 * reveal between the two. A dropped box goes through Drop, while the preview methods work out and
 * draw the level it would reach.
 */
#include "weapons/WeaponManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/UIManager.h"
#include "weapons/Chest.h"
#include "weapons/NewItemController.h"
#include "weapons/PurchasableItemSO.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponDisplays.h"
#include "weapons/WeaponInfoController.h"
#include "weapons/WeaponLinks.h"
#include "weapons/WeaponSkillsSO.h"
#include "weapons/WeaponUpgradePanel.h"

engine::Ref<WeaponManager> WeaponManager::Instance;

namespace {

// A MaxWeapon past the end sends both prefs to the top weapon, whatever CurrentWeapon held.
// Otherwise each is repaired on its own: a negative value becomes 0, and a CurrentWeapon past the
// end becomes TopWeapon.
void ClampStoredWeapons() {
    int maxWeapon = engine::Prefs::GetInt("MaxWeapon", 0);
    int current = engine::Prefs::GetInt("CurrentWeapon", 0);
    if (maxWeapon >= WeaponManager::WeaponCount) {
        engine::Prefs::SetInt("CurrentWeapon", WeaponManager::TopWeapon);
        engine::Prefs::SetInt("MaxWeapon", WeaponManager::TopWeapon);
        return;
    }
    // Outside the twenty models no look-up may index; a negative store is read as the first.
    if (maxWeapon < 0) {
        engine::Debug::LogWarning("MaxWeapon " + std::to_string(maxWeapon) + " read as 0");
        engine::Prefs::SetInt("MaxWeapon", 0);
    }
    if (current < 0 || current >= WeaponManager::WeaponCount) {
        const int fixed = std::clamp(current, 0, WeaponManager::TopWeapon);
        engine::Debug::LogWarning("CurrentWeapon " + std::to_string(current) + " read as " + std::to_string(fixed));
        engine::Prefs::SetInt("CurrentWeapon", fixed);
    }
}

// Stopping first makes an effect that is still playing begin again.
void Replay(engine::ParticleSystem* p) {
    if (!p) return;
    p->Stop();
    p->Play();
}

}  // namespace

void WeaponManager::Awake() {
    engine::ClaimNewest(Instance, this);
    ClampStoredWeapons();
}

void WeaponManager::Start() {
    // The order is the part index: GetClosestPartIndex returns a position in this list, and
    // UpdatePartPositions counts its markers the same way.
    listofPartsTemp = {namluPart, sarjorPart, scopePart, bombaPart};
    if (GameManager* gm = GameManager::Instance.get()) {
        engine::Ref<WeaponManager> self(this);
        goIdleSubscription_ = gm->OnGoIdle.Subscribe([self] {
            if (WeaponManager* m = self.get()) m->GoIdle();
        });
    }
    currentWeapon = std::clamp(engine::Prefs::GetInt("CurrentWeapon", 0), 0, TopWeapon);
    Show(currentWeapon, true);
    const int skin = SelectedSkin(currentWeapon);
    // Skin 0 is the plain look, made by recolouring the shared materials; from 1 on the model gets
    // a skin material of its own.
    if (skin < 1) {
        ChangeMaterial();
    } else if (WeaponController* model = GetCurrentWeapon()) {
        model->AdjustSkin(GetWeaponData(currentWeapon, skin));
    }
    UpdatePartPositions();
    engine::QualitySettings::SetQualityLevel(2);
}

// Null means an index outside the array or a model that is gone, so callers can pass unchecked
// indices and test only the result.
WeaponController* WeaponManager::GetWeaponByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_weaponArray.size())) return nullptr;
    return _weaponArray[static_cast<std::size_t>(index)].get();
}

WeaponSkillsSO* WeaponManager::GetWeaponStatusSO(int offset) const {
    WeaponController* w = GetWeaponByIndex(offset);
    return w ? w->weaponSkillsSo : nullptr;
}

int WeaponManager::GetMaxPieceLevel() const {
    WeaponSkillsSO* s = GetWeaponStatusSO(currentWeapon);
    return s ? s->maxPieceLevel : 0;
}

// Null covers a weapon without data as well as a skin outside its list.
std::shared_ptr<engine::Material> WeaponManager::GetWeaponData(int weaponOffset, int skinOffset) const {
    if (weaponOffset < 0 || weaponOffset >= static_cast<int>(weaponDatas.size())) return nullptr;
    WeaponData* data = weaponDatas[static_cast<std::size_t>(weaponOffset)];
    if (!data || skinOffset < 0 || skinOffset >= static_cast<int>(data->skinMaterials.size())) return nullptr;
    return data->skinMaterials[static_cast<std::size_t>(skinOffset)];
}

// For weapon 3 the key is "3SelectedSkin". A stored 4 with only three skins reads as 0, while the
// pref itself stays as it is.
int WeaponManager::SelectedSkin(int weapon) {
    const std::string key = std::to_string(weapon) + "SelectedSkin";
    const int stored = engine::Prefs::GetInt(key, 0);
    int count = 0;
    if (weapon >= 0 && weapon < static_cast<int>(weaponDatas.size()) && weaponDatas[static_cast<std::size_t>(weapon)])
        count = static_cast<int>(weaponDatas[static_cast<std::size_t>(weapon)]->skinMaterials.size());
    if (stored >= 0 && stored < count) return stored;
    // The insert succeeds only the first time for a weapon, so each bad store is logged once. A
    // stored 0 is the default and passes silently even when the weapon has no skins.
    if (stored != 0 && loggedBadSkins_.insert(weapon).second)
        engine::Debug::LogWarning(key + " " + std::to_string(stored) + " lies outside the weapon's " +
                                  std::to_string(count) + " skins; read as 0");
    return 0;
}

void WeaponManager::Show(int weapon, bool on) {
    if (WeaponController* w = GetWeaponByIndex(weapon)) w->gameObject()->SetActive(on);
}

void WeaponManager::AdjustSkin() {
    currentWeapon = std::clamp(engine::Prefs::GetInt("CurrentWeapon", 0), 0, TopWeapon);
    WeaponController* model = GetCurrentWeapon();
    if (!model) {
        engine::Debug::LogWarning("AdjustSkin: no model for weapon " + std::to_string(currentWeapon));
        return;
    }
    model->gameObject()->SetActive(true);
    model->AdjustSkin(GetWeaponData(currentWeapon, SelectedSkin(currentWeapon)));
    UpdatePartPositions();
}

void WeaponManager::GoIdle() {
    // The old model is hidden before the pref is read again, because a weapon swapped in during a
    // run is known only through currentWeapon.
    Show(currentWeapon, false);
    currentWeapon = std::clamp(engine::Prefs::GetInt("CurrentWeapon", 0), 0, TopWeapon);
    Show(currentWeapon, true);
    if (WeaponController* model = GetCurrentWeapon()) model->ReloadWeapon();
    ChangeMaterial();
    if (WeaponInfoController* info = WeaponInfoController::Instance.get()) info->AdjustInfoOnInventory();
    UpdatePartPositions();
}

void WeaponManager::UpdatePartPositions() {
    WeaponController* model = GetCurrentWeapon();
    if (!model) return;
    const engine::Ref<WeaponPart>* markers[4] = {&namluPart, &sarjorPart, &scopePart, &bombaPart};
    // A null position clears the marker's target, and the marker then stays where it last stood.
    for (int p = 0; p < 4; ++p)
        if (WeaponPart* marker = markers[p]->get()) marker->SetTarget(model->GetPartPosition(p, true));
}

void WeaponManager::ChangeMaterial() { ChangeMaterial(currentWeapon); }

// Copies colours into the two target materials instead of swapping materials, so whatever draws
// with them changes without being assigned anew. An index without a source material leaves the
// colours alone.
void WeaponManager::ChangeMaterial(int i) {
    if (i < 0 || i >= static_cast<int>(_materialArray.size()) || !_materialArray[static_cast<std::size_t>(i)]) return;
    const engine::Material& source = *_materialArray[static_cast<std::size_t>(i)];
    for (engine::Material* target : {_renderer.get(), _renderer2.get()}) {
        if (!target) continue;
        target->SetColor(source.color());
        target->SetColor("_HColor", source.GetColor("_HColor"));
        target->SetColor("_SColor", source.GetColor("_SColor"));
    }
}

void WeaponManager::ShrinkAndHide(WeaponController* model) {
    if (!model) return;
    engine::Transform* t = model->transform();
    // A second shrink would record the shrunken scale and put that back.
    const std::string id = "ShrinkAndHide" + std::to_string(t->InstanceId());
    if (!engine::Tweens::TweensById(id).empty()) return;
    const engine::Vector3 scale = t->localScale();
    engine::Ref<WeaponController> shrunk(model);
    engine::Ref<WeaponManager> self(this);
    engine::DOScale(t, 0.0f, 0.1f).SetEase(engine::Ease::Linear).SetId(id).OnComplete([shrunk, self, scale] {
        WeaponController* w = shrunk.get();
        if (!w) return;
        // The scale goes back before the test below, so the model has its full size again whether
        // it stays shown or is hidden until later.
        w->transform()->SetLocalScale(scale);
        // The same model may be the current one again (the top weapon); it stays shown then.
        WeaponManager* m = self.get();
        if (m && m->GetCurrentWeapon() == w) return;
        w->gameObject()->SetActive(false);
    });
}

// Moves MaxWeapon on and makes the result the current weapon: from 3, one step stores 4 in both
// prefs and returns true. At the top the cut brings the index back to where it began, so the
// result is false and Equip then keeps the fitted parts.
bool WeaponManager::Advance(int steps) {
    const int before = engine::Prefs::GetInt("MaxWeapon", 0);
    int maxWeapon = before + steps;
    engine::Prefs::SetInt("MaxWeapon", maxWeapon);
    if (maxWeapon >= WeaponCount) {
        engine::Prefs::SetInt("CurrentWeapon", TopWeapon);
        engine::Prefs::SetInt("MaxWeapon", TopWeapon);
        maxWeapon = TopWeapon;
    }
    currentWeapon = maxWeapon;
    engine::Prefs::SetInt("CurrentWeapon", currentWeapon);
    return maxWeapon > before;
}

void WeaponManager::NewWeapon(bool shrink) {
    // The shrink comes before Advance, because from then on GetCurrentWeapon answers with the new
    // model.
    if (shrink) ShrinkAndHide(GetCurrentWeapon());
    const bool reached = Advance(1);
    // Analytics count weapons from 1, so index 4 is reported as 5.
    if (reached) weapons::OpenNewWeaponAnalytics(currentWeapon + 1);
    weapons::AdjustPlayerPower();
    ChangeMaterial();
    if (WeaponUpgradePanel* panel = WeaponUpgradePanel::Instance.get()) panel->ChangeLevel();
    engine::Ref<WeaponManager> self(this);
    // The reveal receives this step as a callback; without a reveal it runs at once. The flag is
    // captured by value because the prefs have already moved, and comparing them later could not
    // tell whether a new weapon was reached.
    auto equip = [self, reached] {
        if (WeaponManager* m = self.get()) m->Equip(reached);
    };
    if (NewItemController* reveal = NewItemController::Instance.get())
        reveal->OpenNewWeapon(currentWeapon, equip);
    else
        equip();
    UpdatePartPositions();
}

void WeaponManager::ClickLevelUp() { NewWeapon(true); }
void WeaponManager::ClickLevelUpFinal() { NewWeapon(false); }

// Takes the same path as NewWeapon but through the reveal's other entry, and leaves the analytics,
// the colours and the upgrade panel alone.
void WeaponManager::LevelUpNew() {
    ShrinkAndHide(GetCurrentWeapon());
    const bool reached = Advance(1);
    weapons::AdjustPlayerPower();
    engine::Ref<WeaponManager> self(this);
    auto equip = [self, reached] {
        if (WeaponManager* m = self.get()) m->Equip(reached);
    };
    if (NewItemController* reveal = NewItemController::Instance.get())
        reveal->OpenNewWeaponNew(currentWeapon, equip);
    else
        equip();
}

void WeaponManager::MultiLevelUp() {
    ShrinkAndHide(GetCurrentWeapon());
    // Read before Advance overwrites the pref; the loop below needs the old value to know which
    // weapons were passed.
    const int before = engine::Prefs::GetInt("MaxWeapon", 0);
    const bool reached = Advance(2);
    weapons::AdjustPlayerPower();
    ChangeMaterial();
    if (WeaponUpgradePanel* panel = WeaponUpgradePanel::Instance.get()) panel->ChangeLevel();
    // No reveal marks these weapons as owned, so the offer does it for each weapon it passes.
    for (int w = std::max(before + 1, 0); w <= currentWeapon; ++w) {
        WeaponSkillsSO* skills = GetWeaponStatusSO(w);
        if (PurchasableItemSO* item = skills ? skills->purchasableItemSO : nullptr) item->SetAdCounter(item->MaxAD);
    }
    Equip(reached);
    UpdatePartPositions();
}

void WeaponManager::LevelUp() { Equip(true); }

// Works on currentWeapon, so it must follow Advance: the parts string it resets belongs to the
// weapon just reached.
void WeaponManager::Equip(bool resetParts) {
    WeaponController* model = GetCurrentWeapon();
    if (model) model->gameObject()->SetActive(true);
    // The top weapon reached again keeps the parts it has.
    if (resetParts) engine::Prefs::SetString(WeaponController::LevelStringKey(currentWeapon), WeaponController::GetDefault());
    if (WeaponInfoController* info = WeaponInfoController::Instance.get()) info->ResetInfo();
    if (model && model->scaleable) Replay(_weaponUpParticle.get());
}

void WeaponManager::RunnerChangeWeapon(int weaponIndex) {
    // Testing before the shrink keeps the present weapon in hand when the index is bad, and it is
    // why the model below is used without a null test.
    if (!GetWeaponByIndex(weaponIndex)) {
        engine::Debug::LogWarning("RunnerChangeWeapon: no weapon " + std::to_string(weaponIndex));
        return;
    }
    ShrinkAndHide(GetCurrentWeapon());
    // The prefs are left alone, so the next idle event brings the stored weapon back.
    currentWeapon = weaponIndex;
    ChangeMaterial();
    WeaponController* model = GetCurrentWeapon();
    model->gameObject()->SetActive(true);
    model->GoRunWhileRunner();
}

// The box is used up only when the model accepts it; on every refusal it is told to drop and the
// tutorial state stays as it was.
void WeaponManager::Drop(Chest* box, int partIndex) {
    if (!box) return;
    WeaponController* model = GetCurrentWeapon();
    const int mode = Kelmo::NewWeaponUpgrade();
    bool ok = false;
    if (mode != 0 && mode != 1) {
        if (!loggedUpgradeMode_) {
            loggedUpgradeMode_ = true;
            engine::Debug::LogWarning("I_NEW_WEAPON_UPGRADE " + std::to_string(mode) + ": the weapon takes no box");
        }
    } else if (model) {
        ok = model->UpgradeWeapon(partIndex, box->CurrentLevel);
        // Mode 1 tries the box's own level first and one higher only after a refusal: a level 2
        // box that is not accepted as 2 is offered as 3. Mode 0 makes the first attempt only.
        if (!ok && mode == 1) ok = model->UpgradeWeapon(partIndex, box->CurrentLevel + 1);
    } else {
        engine::Debug::LogWarning("Drop: no model for weapon " + std::to_string(currentWeapon) + "; the box goes back");
    }
    if (!ok) {
        box->Drop();
        return;
    }
    // Only an accepted box moves the tutorial from 1 to 2, so this step runs once; the hints are
    // switched off with it.
    if (engine::Prefs::GetInt("ThirdLevelTutState", 0) == 1) {
        engine::Prefs::SetInt("ThirdLevelTutState", 2);
        if (UIManager* ui = UIManager::Instance.get()) {
            if (ui->thirdLevelTutDrop) ui->thirdLevelTutDrop->SetActive(false);
            if (ui->thirdLevelTutHand) ui->thirdLevelTutHand->SetActive(false);
        }
    }
    box->ClearSpawn();
    box->gameObject()->SetActive(false);
    // The spawn manager is told last, when the box has already given up its spawn and is inactive.
    if (SpawnManager* spawn = SpawnManager::Instance.get()) spawn->OnPieceAddedRemoved();
}

// Returns the level a box would bring, or -1 for no gain. With 2 fitted, a level 2 box gives 3 in
// mode 1 and -1 in mode 0. If the maximum is 2, the 3 is cut back to 2, which is no gain either,
// so the cut has to come before the comparison.
int WeaponManager::PreviewTarget(int fitted, int boxLevel, int mode, int maxLevel) {
    if (mode != 0 && mode != 1) return -1;
    int target = boxLevel;
    if (mode == 1 && fitted == boxLevel) target = boxLevel + 1;
    target = std::min(target, maxLevel);
    if (target < 0 || target <= fitted) return -1;
    return target;
}

int WeaponManager::PreviewForBox(int boxLevel) {
    WeaponController* model = GetCurrentWeapon();
    if (!model) return -1;
    const int part = model->GetLowestPart();
    const int target = PreviewTarget(model->PartLevel(part), boxLevel, Kelmo::NewWeaponUpgrade(), model->MaxLevel);
    // The part is remembered only for a real preview; a box without gain leaves the earlier choice
    // standing.
    if (target >= 0) lastPartIndex = part;
    return target;
}

int WeaponManager::GetClosestPartIndex(engine::Vector3 clickPosition) const {
    int best = -1;
    // The start value is also the reach: a marker 99 units away or farther is not picked, and -1
    // comes back when none is nearer. The strict comparison gives a tie to the lower index.
    float bestDistance = 99.0f;
    for (std::size_t i = 0; i < listofPartsTemp.size(); ++i) {
        WeaponPart* marker = listofPartsTemp[i].get();
        if (!marker) continue;
        const float d = glm::length(marker->transform()->position() - clickPosition);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// A part's level models are siblings under one holder, with the child index as the level, so the
// holder is found through the parent of the model that GetPartPosition returns.
engine::Transform* WeaponManager::PartLevelModel(int part, int level) const {
    WeaponController* model = GetCurrentWeapon();
    engine::Transform* first = model ? model->GetPartPosition(part, true) : nullptr;
    engine::Transform* holder = first ? first->parent() : nullptr;
    if (!holder || level < 0 || level >= holder->childCount()) return nullptr;
    return holder->GetChild(level);
}

engine::Transform* WeaponManager::FittedPartModel(int part) const {
    WeaponController* model = GetCurrentWeapon();
    engine::Transform* first = model ? model->GetPartPosition(part, true) : nullptr;
    engine::Transform* holder = first ? first->parent() : nullptr;
    if (!holder || holder->childCount() == 0) return nullptr;
    // Only children that are real levels are searched: six children with a maximum piece level of
    // 4 give indices 0 to 3.
    const int last = std::min(holder->childCount(), GetMaxPieceLevel()) - 1;
    if (last < 0) return nullptr;
    for (int k = 0; k <= last; ++k)
        if (holder->GetChild(k)->gameObject()->activeSelf()) return holder->GetChild(k);
    // With no level active, the highest one searched stands in, so a part that has levels still
    // gives a model.
    return holder->GetChild(last);
}

namespace {
engine::MeshRenderer* FirstChildRenderer(engine::Transform* t) {
    if (!t || t->childCount() == 0) return nullptr;
    return t->GetChild(0)->GetComponent<engine::MeshRenderer>();
}
}  // namespace

// Works in two stages over repeated calls. The first call with a new index builds the preview and
// returns; further calls with the same index hide the fitted part.
void WeaponManager::ChangeVisualOfNextLevel(engine::Transform* targetTransform, int selectedIndex, engine::Transform* activePart) {
    if (selectedIndex != lastSelectedIndex) {
        // Stored before the tests, so a missing preview object is logged once per selection and
        // not on each repeated call.
        lastSelectedIndex = selectedIndex;
        engine::MeshRenderer* preview = nextLevelVisualMeshRenderer.get();
        engine::MeshFilter* filter = nextLevelVisualMeshFilter.get();
        engine::Transform* source = targetTransform && targetTransform->childCount() > 0 ? targetTransform->GetChild(0) : nullptr;
        auto* sourceFilter = source ? source->GetComponent<engine::MeshFilter>() : nullptr;
        if (!preview || !filter || !sourceFilter) {
            engine::Debug::LogWarning("ChangeVisualOfNextLevel: no preview object or target mesh; no preview");
            return;
        }
        filter->SetSharedMesh(sourceFilter->sharedMesh());
        // The target level model is hidden until fitted; its holder is shown, so the preview
        // stands under the holder in the target mesh's own world pose.
        engine::Transform* t = preview->transform();
        // The parent is set first because the world pose and the scale below are worked out
        // against it.
        t->SetParent(targetTransform->parent(), false);
        t->SetPosition(source->position());
        t->SetRotation(source->rotation());
        const engine::Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : engine::Vector3(1, 1, 1);
        const engine::Vector3 want = source->lossyScale();
        // Under a holder of scale 0.5, a wanted world scale of 1 needs a local scale of 2. A zero
        // axis takes the wanted scale undivided.
        t->SetLocalScale({parentScale.x != 0 ? want.x / parentScale.x : want.x, parentScale.y != 0 ? want.y / parentScale.y : want.y,
                          parentScale.z != 0 ? want.z / parentScale.z : want.z});
        const auto* sourceRenderer = source->GetComponent<engine::MeshRenderer>();
        // The preview material is repeated once per slot of the source, with at least one, so
        // meshes with several submeshes are drawn whole.
        const std::size_t subMeshes = sourceRenderer ? std::max<std::size_t>(1, sourceRenderer->sharedMaterials().size()) : 1;
        preview->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(subMeshes, nextLevelVisualMaterial));
        preview->gameObject()->SetActive(true);
        preview->SetEnabled(true);
        return;
    }
    WeaponController* model = GetCurrentWeapon();
    if (model) model->ClearPos();
    // Only the renderer is switched off, so the fitted part's object stays active and
    // FittedPartModel still finds it.
    if (engine::MeshRenderer* fitted = FirstChildRenderer(activePart)) fitted->SetEnabled(false);
    if (model && model->_defaultSarjor)
        if (auto* r = model->_defaultSarjor->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
}

void WeaponManager::OpenHolograms(int index, engine::Transform* meshTransform) {
    if (index < 0 || index >= static_cast<int>(otherHolograms.size())) return;
    // A level model carries its mesh on the first child, so that child is copied; a transform
    // without children is taken itself, and null clears the hologram.
    if (HologramDisplay* h = otherHolograms[static_cast<std::size_t>(index)].get())
        h->SetMesh(meshTransform && meshTransform->childCount() > 0 ? meshTransform->GetChild(0) : meshTransform);
    WeaponController* model = GetCurrentWeapon();
    if (model && model->_defaultSarjor)
        if (auto* r = model->_defaultSarjor->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
}

// Ends a preview and can be called when none is open, since each step tests what it touches.
void WeaponManager::CloseVisualObject() {
    if (engine::GameObject* hidden = lastHologramObject.get()) {
        // The child is set active again before its parent is hidden, so it shows as soon as the
        // parent is next switched on.
        if (hidden->transform()->childCount() > 0) hidden->transform()->GetChild(0)->gameObject()->SetActive(true);
        hidden->SetActive(false);
        lastHologramObject.reset();
    }
    if (engine::MeshRenderer* preview = nextLevelVisualMeshRenderer.get()) preview->SetEnabled(false);
    for (auto& h : otherHolograms)
        if (h) h->Clear();
    if (WeaponController* model = GetCurrentWeapon()) model->ClearPos();
}

void WeaponManager::OpenLevelUpParticle() { Replay(_levelUpParticle.get()); }

void WeaponManager::StartParticle() {
    WeaponController* model = GetCurrentWeapon();
    // Tested here and again after the routine's wait, since the current weapon can change in
    // between.
    if (!model || !model->scaleable) return;
    StartCoroutine(LevelUpParticleRoutine(true));
}

void WeaponManager::OnNewWeaponChanged() { StartCoroutine(LevelUpParticleRoutine(false)); }

engine::Routine WeaponManager::LevelUpParticleRoutine(bool testScaleable) {
    GameManager* gm = GameManager::Instance.get();
    // A kuculmesure of 0.5 gives a wait of 0.8 seconds; without a game manager it is 0.3. The
    // model is fetched only afterwards, so the test applies to the weapon current at that moment.
    co_await engine::WaitForSeconds((gm ? gm->kuculmesure : 0.0f) + 0.3f);
    WeaponController* model = GetCurrentWeapon();
    if (testScaleable && (!model || !model->scaleable)) co_return;
    Replay(_levelUpParticle.get());
}

// Reaches hidden models too, unlike ShakeAllWeapons, which takes only those active in the
// hierarchy.
void WeaponManager::MoveAll() {
    for (auto& w : _weaponArray)
        if (w) w->GoToCharmPos();
}

void WeaponManager::ShakeAllWeapons(WeaponProgressUIPage* page) {
    for (auto& w : _weaponArray)
        if (w && w->gameObject()->activeInHierarchy()) w->StartScaleNewCharm(page);
}
