/*
 * Keeps the levels of a weapon's four parts, saves them as a short digit string and shows the
 * matching part and skin models. Awake collects the models from the holder transforms, then Start
 * loads the string and opens the parts it names. An upgrade sets the new level first, hands the
 * showing of the part to the reveal screen through a callback, and then saves. The part levels
 * live in separate fields; levelArray is a snapshot of them that AdjustLevel refreshes, so each
 * change of a level has to be followed by AdjustLevel. The scaleable flag decides whether opening
 * a part also plays the particle and scale effects.
 */
#include "weapons/WeaponController.h"

#include <algorithm>
#include <cctype>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "frame/UIManager.h"
#include "platform/publisher/Pelora.h"
#include "weapons/CharmController.h"
#include "weapons/NewItemController.h"
#include "weapons/WeaponDisplays.h"
#include "weapons/WeaponInfoController.h"
#include "weapons/WeaponLinks.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"
#include "weapons/WeaponUpgradePanel.h"

namespace {

// Indexed by part index, so the order has to match the part order of the level string.
const char* kPartEventNames[4] = {"Barrel", "Magazine", "Scope", "Handle"};

void NoShadows(engine::GameObject* go) {
    if (!go) return;
    for (auto* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->castShadows = false;
}

// Level -1 stands for a part the weapon does not have, so an index outside the list gives null
// instead of failing.
engine::GameObject* At(const WeaponController::Models& models, int i) {
    if (i < 0 || i >= static_cast<int>(models.size())) return nullptr;
    return models[static_cast<std::size_t>(i)].get();
}

}  // namespace

// An unknown index reads as -1, the same as a missing part.
int WeaponController::PartLevel(int partIndex) const {
    switch (partIndex) {
        case Barrel: return currentBarrelLevel;
        case Magazine: return currentMagazineLevel;
        case Scope: return currentScopeLevel;
        case Handle: return currentHandleLevel;
        default: return -1;
    }
}

void WeaponController::SetPartLevel(int partIndex, int level) {
    switch (partIndex) {
        case Barrel: currentBarrelLevel = level; break;
        case Magazine: currentMagazineLevel = level; break;
        case Scope: currentScopeLevel = level; break;
        case Handle: currentHandleLevel = level; break;
        default: break;
    }
}

// An index other than magazine, scope or handle falls back to the barrel list, so callers have to
// pass a valid part index.
WeaponController::Models& WeaponController::ModelsOf(int partIndex) {
    switch (partIndex) {
        case Magazine: return _magazineArray;
        case Scope: return _scopeArray;
        case Handle: return _handleArray;
        default: return _barrelArray;
    }
}
const WeaponController::Models& WeaponController::ModelsOf(int partIndex) const {
    // The cast only reuses the switch above; the result goes back to the caller as const.
    return const_cast<WeaponController*>(this)->ModelsOf(partIndex);
}
WeaponController::SkinMap& WeaponController::SkinsMapOf(int partIndex) {
    switch (partIndex) {
        case Magazine: return _magazineSkins;
        case Scope: return _scopeSkins;
        case Handle: return _handleSkins;
        default: return _barrelSkins;
    }
}

// One digit per part in the order barrel, magazine, scope, handle, each one above the level so
// that 0 can mean "no part". Levels {1, -1, 2, 0} give "2031". The reader takes one character per
// part, so a level has to stay at 8 or below.
std::string WeaponController::LevelString(const std::array<int, 4>& levels) {
    std::string s;
    for (int level : levels) s += level < 0 ? std::string("0") : std::to_string(level + 1);
    return s;
}

// Fills the model and skin lists from the scene. A child's position under its holder is its level,
// so reordering the children changes which model a saved level shows.
void WeaponController::Awake() {
    WeaponManager* manager = WeaponManager::Instance.get();
    WeaponController* current = manager ? manager->GetCurrentWeapon() : nullptr;
    if (!current || !current->weaponSkillsSo) {
        engine::Debug::LogWarning(gameObject()->name() + ": no weapon manager or weapon definition; the model is not set up");
        return;
    }
    // Set only past the check above; Start does nothing without it.
    woke_ = true;
    // The manager makes a weapon current before it shows it, so the two agree; the weapon's own
    // definition wins if they ever do not, so a load never clamps its string to another's top.
    MaxLevel = (weaponSkillsSo ? weaponSkillsSo : current->weaponSkillsSo)->maxPieceLevel - 1;

    struct Holder {
        engine::Transform* parent;
        Models* models;
        SkinMap* skins;
    };
    // Ties each holder to its two lists. The order here is free, since every row names its own
    // lists.
    const Holder holders[4] = {{NamluParent.get(), &_barrelArray, &_barrelSkins},
                               {ScopeParent.get(), &_scopeArray, &_scopeSkins},
                               {SarjorParent.get(), &_magazineArray, &_magazineSkins},
                               {BombsParent.get(), &_handleArray, &_handleSkins}};
    for (const Holder& h : holders) {
        // Emptied first, so a repeated run does not list the models twice.
        h.models->clear();
        h.skins->clear();
        if (!h.parent) continue;
        for (engine::Transform* child : h.parent->children()) {
            engine::GameObject* model = child->gameObject();
            h.models->push_back(model);
            if (child->childCount() > 0)
                if (auto* r = child->GetChild(0)->GetComponent<engine::Renderer>()) r->castShadows = false;
            Models skins;
            for (int j = 0; j < child->childCount(); ++j) {
                engine::GameObject* skin = child->GetChild(j)->gameObject();
                skin->SetName("Skin" + std::to_string(j + 1));
                skins.push_back(skin);
                NoShadows(skin);
            }
            // Pushed even when the model has no children, so that index i means the same level in
            // the skin list as in the model list.
            h.skins->push_back(std::move(skins));
        }
    }
    _mainArray.clear();
    if (MainParent)
        for (engine::Transform* child : MainParent->children()) {
            _mainArray.push_back(child->gameObject());
            NoShadows(child->gameObject());
        }
    if (!weapons::RunnerIsRunning()) CalculateCenterPositionOfParts();
}

void WeaponController::Start() {
    // Without its definition the top level is unknown, and a load would write a clamped string.
    if (!woke_) return;
    // Loading shows parts without the particle and scale effects.
    scaleable = false;
    AdjustWeaponWithPref();
    AdjustLevel();
    if (!weapons::RunnerIsRunning()) StartCoroutine(DelayOutline(false));
    engine::Debug::Log("Oynama sayisi = " + std::to_string(engine::Prefs::GetInt("PlayCountAfterLastWeapon", 0)));
}

void WeaponController::OnEnable() {
    // A charm holder that hid itself while no charm was chosen shows again once one is.
    if (CharmController* charm = charmController.get(); charm && engine::Prefs::GetInt("SelectedCharm", 0) != 0)
        charm->gameObject()->SetActive(true);
    // Subscribed on each enable and dropped in OnDisable, so a hidden weapon does not react to the
    // run's start. The handler goes through a Ref and does nothing once that yields no weapon.
    if (GameManager* gm = GameManager::Instance.get()) {
        engine::Ref<WeaponController> self(this);
        goRunSubscription_ = gm->OnGoRun.Subscribe([self] {
            if (WeaponController* w = self.get()) w->GoRun();
        });
    }
    NewItemController* reveal = NewItemController::Instance.get();
    // In the first two seconds after startup the flag is left standing; a later enable can still
    // play the effect.
    if (engine::Time::realtimeSinceStartup() > 2.0f && reveal && reveal->isNewWeaponSelectedEffectPlay) {
        // Cleared before the effect, so one selection plays it once.
        reveal->isNewWeaponSelectedEffectPlay = false;
        if (UIManager* ui = UIManager::Instance.get()) ui->UpdateChestPurchaseCoinText();
        StartScale();
        if (WeaponManager* m = WeaponManager::Instance.get()) m->OnNewWeaponChanged();
    }
}

void WeaponController::OnDisable() { goRunSubscription_.Reset(); }

// Turns the stored text into levels, the reverse of LevelString. With maxLevel 3, "0529" gives -1,
// 3, 1, 3: the 5 and the 9 are cut to 4, the highest digit allowed, and bad is set. A character
// that is no digit counts as 0 and also sets bad. Text past four characters is ignored but sets
// bad, while a shorter text just leaves the remaining parts at -1.
std::array<int, 4> WeaponController::ReadLevelString(const std::string& stored, int maxLevel, bool& bad) {
    std::array<int, 4> levels{-1, -1, -1, -1};
    bad = stored.size() > 4;
    const std::size_t count = std::min<std::size_t>(stored.size(), 4);
    for (std::size_t i = 0; i < count; ++i) {
        const char c = stored[i];
        int d = 0;
        // The cast matters: isdigit is undefined for a negative char value.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            d = c - '0';
            if (d > maxLevel + 1) {
                d = maxLevel + 1;
                bad = true;
            }
        } else {
            bad = true;
        }
        levels[i] = d - 1;
    }
    return levels;
}

// Loads the saved levels and opens their parts. A part whose digit is 0 is skipped, not reset, so
// a weapon that already has levels needs them cleared first, as ReloadWeapon does.
void WeaponController::AdjustWeaponWithPref() {
    scaleable = false;
    const std::string key = LevelStringKey(currentWeapon);
    // Read into a local before the loop, so the saves made by AdjustLevel inside it do not change
    // what is being parsed.
    const std::string stored = engine::Prefs::GetString(key, GetDefault());
    bool bad = false;
    const std::array<int, 4> levels = ReadLevelString(stored, MaxLevel, bad);
    const std::size_t count = std::min<std::size_t>(stored.size(), 4);
    for (std::size_t i = 0; i < count; ++i) {
        if (levels[i] >= 0) {
            SetPartLevel(static_cast<int>(i), levels[i]);
            OpenPart(static_cast<int>(i));
        }
        AdjustLevel();
    }
    if (bad) engine::Debug::LogWarning("bad part-level string " + key + " \"" + stored + "\"");
    // Also needed when no part was opened, as with "0000": it hides the skins of every part.
    AdjustWeaponPartsSkin();
}

// Puts the weapon back to its saved state: all parts are cleared and hidden, then the string is
// loaded again.
void WeaponController::ReloadWeapon() {
    scaleable = false;
    // The run may have raised or added parts; the saved string alone says what the weapon has.
    currentBarrelLevel = currentMagazineLevel = currentScopeLevel = currentHandleLevel = -1;
    for (Models* models : {&_barrelArray, &_magazineArray, &_scopeArray, &_handleArray})
        for (auto& model : *models)
            if (model) model->SetActive(false);
    // Shown before the load because OpenMagazine hides it again; with no saved magazine it stays
    // visible.
    if (_defaultSarjor) _defaultSarjor->SetActive(true);
    AdjustWeaponWithPref();
    AdjustLevel();
}

// Copies the live levels into levelArray and saves them. GetLowestPart reads only that copy, so a
// level set without this call would not count there.
void WeaponController::AdjustLevel() {
    levelArray = {currentBarrelLevel, currentMagazineLevel, currentScopeLevel, currentHandleLevel};
    AdjustWeaponString();
}

void WeaponController::AdjustWeaponString() {
    const std::string s = LevelString(levelArray);
    engine::Prefs::SetString(LevelStringKey(currentWeapon), s);
    engine::Debug::Log(s);
}

// The comparison is strict, so on a tie the earlier part wins: levels {1, 0, 0, 2} give 1, the
// magazine.
int WeaponController::GetLowestPart() const {
    int lowest = 0;
    for (int i = 1; i < 4; ++i)
        if (levelArray[static_cast<std::size_t>(i)] < levelArray[static_cast<std::size_t>(lowest)]) lowest = i;
    return lowest;
}

// Raises the weakest part straight to the box's level, not by one step. With MaxLevel 3, a box of
// level 5 and levels {3, 1, 2, 2}, the magazine goes from 1 to 3.
bool WeaponController::UpgradeWeapon(int, int itemLevel) {
    // A box above the weapon's top raises the part to its top, never past it.
    const int target = std::min(itemLevel, MaxLevel);
    const int a = GetLowestPart();
    // If the weakest part is already at the target, no other part could gain either, so the caller
    // gets false and nothing changes.
    if (levelArray[static_cast<std::size_t>(a)] >= target) return false;
    scaleable = true;
    const int old = PartLevel(a);
    // Has to come before OpenReveal: without a reveal screen the part opens at once, and opening
    // reads the level from the field.
    SetPartLevel(a, target);
    OpenReveal(a, old, target);
    publisher::Pelora::Instance().TrackDesignEvent(
        std::string(" Weapon_") + kPartEventNames[a] + "_Upgraded:" + std::to_string(target), 0);
    // Saved here and not in the callback, so the new level is kept whenever the reveal gets around
    // to showing the part.
    AdjustLevel();
    if (UIManager* ui = UIManager::Instance.get()) ui->CloseTutorial();
    return true;
}

// Moves one part up or down a level. The checks look only at the old level, so delta should be 1
// or -1, and partIndex has to be 0 to 3 because it indexes the event names. A missing part at -1
// can step up to 0, but a part at 0 cannot step down, so this never removes one.
void WeaponController::StepPart(int partIndex, int delta) {
    const int old = PartLevel(partIndex);
    if (delta > 0 && old >= MaxLevel) return;
    if (delta < 0 && old <= 0) return;
    scaleable = true;
    const int level = old + delta;
    SetPartLevel(partIndex, level);
    OpenReveal(partIndex, old, level);
    publisher::Pelora::Instance().TrackDesignEvent(std::string(" Weapon_") + kPartEventNames[partIndex] +
                                                       (delta > 0 ? "_Upgraded:" : "_Downgraded:") + std::to_string(level),
                                                   0);
    AdjustLevel();
    if (UIManager* ui = UIManager::Instance.get()) ui->CloseTutorial();
}

// Shows the change on the reveal screen and passes along the callback that puts the part on the
// weapon. The callback captures the part, not the level, so it shows whatever level the part has
// when it runs.
void WeaponController::OpenReveal(int partIndex, int oldLevel, int newLevel) {
    engine::Ref<WeaponController> self(this);
    auto equip = [self, partIndex] {
        if (WeaponController* w = self.get()) w->OpenPart(partIndex);
    };
    NewItemController* reveal = NewItemController::Instance.get();
    if (!reveal) {
        // Without a reveal screen the new part shows at once.
        equip();
        return;
    }
    switch (partIndex) {
        case Barrel: reveal->OpenBarrel(oldLevel, newLevel, equip); break;
        case Magazine: reveal->OpenMagazine(oldLevel, newLevel, equip); break;
        case Scope: reveal->OpenScope(oldLevel, newLevel, equip); break;
        default: reveal->OpenHandle(oldLevel, newLevel, equip); break;
    }
}

void WeaponController::OpenPart(int partIndex) {
    switch (partIndex) {
        case Barrel: OpenBarrel(); break;
        case Magazine: OpenMagazine(); break;
        case Scope: OpenScope(); break;
        case Handle: OpenHandle(); break;
        default: break;
    }
}

namespace {
void RefreshPanels(int partIndex) {
    if (WeaponUpgradePanel* panel = WeaponUpgradePanel::Instance.get()) panel->AdjustPart(partIndex);
    if (WeaponInfoController* info = WeaponInfoController::Instance.get()) {
        info->AdjustRate(0);
        info->AdjustRange(0);
    }
}
}  // namespace

void WeaponController::OpenBarrel() {
    OpenOffset(_barrelArray, currentBarrelLevel);
    RefreshPanels(Barrel);
}
void WeaponController::OpenMagazine() {
    // The default magazine stands in only while no magazine part is fitted.
    if (_defaultSarjor) _defaultSarjor->SetActive(false);
    OpenOffset(_magazineArray, currentMagazineLevel);
    RefreshPanels(Magazine);
}
void WeaponController::OpenScope() {
    OpenOffset(_scopeArray, currentScopeLevel);
    RefreshPanels(Scope);
}
void WeaponController::OpenHandle() {
    OpenOffset(_handleArray, currentHandleLevel);
    RefreshPanels(Handle);
}

// Shows one level's model and hides the others of that part. Level -1 hides them all without a
// warning; a level beyond the list does too, but is logged.
void WeaponController::OpenOffset(Models& parts, int level) {
    engine::GameObject* model = At(parts, level);
    if (scaleable) {
        if (WeaponManager* m = WeaponManager::Instance.get()) m->StartParticle();
        StartScale();
        if (model) StartScalePart(model->transform());
    }
    // AdjustWeaponPartsSkin turns models on but never off, so the old level's model has to be
    // hidden here.
    for (auto& p : parts)
        if (p) p->SetActive(false);
    if (model)
        model->SetActive(true);
    else if (level >= 0)
        engine::Debug::LogWarning(gameObject()->name() + ": no level model " + std::to_string(level));
    AdjustWeaponPartsSkin();
}

// Empty entries are dropped, so a skin index counts only the skins that are still there.
std::vector<engine::GameObject*> WeaponController::SkinsOf(const SkinMap& map, int level) {
    std::vector<engine::GameObject*> out;
    if (level < 0 || level >= static_cast<int>(map.size())) return out;
    for (const auto& s : map[static_cast<std::size_t>(level)])
        if (s) out.push_back(s.get());
    return out;
}

// The weapon number in the key starts at 1 but the level at 0: weapon 0, magazine, level 2 gives
// "1SelectedMagazineSkinIndex_2". Changing the format would lose the saved choices.
std::string WeaponController::SkinChoiceKey(int partIndex, int level) const {
    static const char* names[4] = {"Barrel", "Magazine", "Scope", "Handle"};
    const char* name = partIndex >= 0 && partIndex < 4 ? names[partIndex] : names[0];
    return std::to_string(currentWeapon + 1) + "Selected" + name + "SkinIndex_" + std::to_string(level);
}

int WeaponController::SelectedSkin(int partIndex, int level) const {
    return engine::Prefs::GetInt(SkinChoiceKey(partIndex, level), 0);
}

void WeaponController::SetSelectedSkin(int partIndex, int level, int index) {
    const auto skins = SkinsOf(SkinsMapOf(partIndex), level);
    // An index outside the list is ignored and the saved choice stays; a level without skins
    // refuses every index.
    if (index < 0 || index >= static_cast<int>(skins.size())) return;
    // Saved before the refresh, which reads the choice back from the prefs.
    engine::Prefs::SetInt(SkinChoiceKey(partIndex, level), index);
    AdjustWeaponPartsSkin();
}

void WeaponController::AdjustWeaponPartsSkin() {
    AdjustWeaponPartsSkin(currentBarrelLevel, currentScopeLevel, currentMagazineLevel, currentHandleLevel);
}

// Shows the given levels without storing or saving them. Note the argument order: scope comes
// before magazine, unlike in the level string.
void WeaponController::AdjustWeaponPartsSkin(int barrel, int scope, int magazine, int handle) {
    // Skins of all levels are switched off first, so that just one per fitted part is on
    // afterwards.
    for (SkinMap* map : {&_barrelSkins, &_scopeSkins, &_magazineSkins, &_handleSkins})
        for (auto& skins : *map)
            for (auto& s : skins)
                if (s) s->SetActive(false);
    const bool chosen = usePartsSkins && KelmoValuesManager::WeaponPartSkinsEnabled();
    const std::pair<int, int> parts[4] = {{Barrel, barrel}, {Scope, scope}, {Magazine, magazine}, {Handle, handle}};
    for (auto [part, level] : parts) {
        if (level < 0) continue;
        if (engine::GameObject* model = At(ModelsOf(part), level)) model->SetActive(true);
        const auto skins = SkinsOf(SkinsMapOf(part), level);
        if (skins.empty()) continue;
        int index = chosen ? SelectedSkin(part, level) : 0;
        // A saved choice can lie beyond the skins this level has; the first skin is shown then.
        if (index < 0 || index >= static_cast<int>(skins.size())) index = 0;
        skins[static_cast<std::size_t>(index)]->SetActive(true);
    }
}

// Puts a skin material on the weapon. The body always takes it; the parts take it only when they
// do not use skins of their own.
void WeaponController::AdjustSkin(const std::shared_ptr<engine::Material>& skin) {
    if (!skin) {
        engine::Debug::LogWarning(gameObject()->name() + ": no skin material; the skin stays as it is");
        return;
    }
    for (auto& body : _mainArray)
        if (body)
            for (auto* r : body->GetComponentsInChildren<engine::Renderer>(true)) r->SetSharedMaterial(skin);
    if (KelmoValuesManager::WeaponPartSkinsEnabled() && usePartsSkins) {
        AdjustWeaponPartsSkin();
        return;
    }
    for (Models* models : {&_barrelArray, &_magazineArray, &_handleArray, &_scopeArray})
        for (auto& model : *models) {
            if (!model || model->transform()->childCount() == 0) continue;
            // Only the first child of each model is recoloured, and only if it has a mesh renderer
            // itself.
            if (auto* r = model->transform()->GetChild(0)->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(skin);
        }
}

// Finds the transform of a part. With returnPositionOnly it is the holder's first model, visible
// or not; otherwise it is the first active one, which is null when no model is shown. An index
// outside 0 to 3 gives the weapon's own transform.
engine::Transform* WeaponController::GetPartPosition(int partIndex, bool returnPositionOnly) const {
    engine::Transform* holder = nullptr;
    switch (partIndex) {
        case 0: holder = NamluParent.get(); break;
        case 1: holder = SarjorParent.get(); break;
        case 2: holder = ScopeParent.get(); break;
        case 3: holder = BombsParent.get(); break;
        default: return transform();
    }
    if (!holder || holder->childCount() == 0) return nullptr;
    if (returnPositionOnly) return holder->GetChild(0);
    for (engine::Transform* child : holder->children())
        if (child->gameObject()->activeSelf()) return child;
    return nullptr;
}

// Turns the renderers of the parts' first children and of the default magazine back on. It does
// not touch which models are active, so hidden levels stay hidden.
void WeaponController::ClearPos() {
    for (engine::Transform* holder : {NamluParent.get(), SarjorParent.get(), ScopeParent.get(), BombsParent.get()}) {
        if (!holder) continue;
        for (engine::Transform* model : holder->children()) {
            if (model->childCount() == 0) continue;
            if (auto* r = model->GetChild(0)->GetComponent<engine::MeshRenderer>()) r->SetEnabled(true);
        }
    }
    if (_defaultSarjor)
        if (auto* r = _defaultSarjor->GetComponent<engine::MeshRenderer>()) r->SetEnabled(true);
}

void WeaponController::CalculateCenterPositionOfParts() {
    for (Models* models : {&_barrelArray, &_magazineArray, &_scopeArray, &_handleArray})
        for (auto& model : *models) {
            if (!model) continue;
            auto* c = model->GetComponent<CenterCalculator>();
            // Added only when missing, so repeated calls reuse the one component.
            if (!c) c = model->AddComponent<CenterCalculator>();
            c->Calculate();
        }
}

void WeaponController::GoToCharmPos() {
    if (!gameObject()->activeInHierarchy() || !weaponSkillsSo) return;
    transform()->SetLocalPosition(weaponSkillsSo->localPosWhenCharmShow);
}

// Reads the live level fields, not levelArray, so it is right even before AdjustLevel has run.
bool WeaponController::AnyMaxLevelCheck() const {
    for (int p = 0; p < 4; ++p)
        if (PartLevel(p) >= MaxLevel) return true;
    return false;
}

// True only when all four parts stand at the top; a missing part at -1 counts against it.
bool WeaponController::MaxLevelCheck() const {
    for (int p = 0; p < 4; ++p)
        if (PartLevel(p) != MaxLevel) return false;
    return true;
}
