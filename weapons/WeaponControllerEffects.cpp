// The weapon's timed effects and the run's temporary upgrades.
#include <algorithm>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "frame/AudioManager.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "frame/UIManager.h"
#include "weapons/AdjustFullWeapon.h"
#include "weapons/MeshBlendStandIn.h"
#include "weapons/NewItemController.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLinks.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponProgressUIPage.h"
#include "weapons/WeaponSkillsSO.h"

namespace {

// With no UIManager or no battle button the call does nothing, so the effects below also run in a
// scene without that UI.
void BattleButtonInteractable(bool on) {
    UIManager* ui = UIManager::Instance.get();
    if (engine::Button* b = ui ? ui->battleButton.get() : nullptr) b->SetInteractable(on);
}

// Without a GameManager the shrink and grow each take 0.2 s with linear easing. The values are
// read when a tween is built, so a later change in the GameManager reaches the next tween, not a
// running one.
float ShrinkSeconds() { return GameManager::Instance ? GameManager::Instance->kuculmesure : 0.2f; }
float GrowSeconds() { return GameManager::Instance ? GameManager::Instance->buyumesure : 0.2f; }
engine::Ease ShrinkEase() { return GameManager::Instance ? GameManager::Instance->kuculmeEase : engine::Ease::Linear; }
engine::Ease GrowEase() { return GameManager::Instance ? GameManager::Instance->buyumeEase : engine::Ease::Linear; }

}  // namespace

void WeaponController::StartScale() {
    // A pulse that started during another would record the shrunken scale.
    if (scaleRoutine_.Running()) return;
    scaleRoutine_ = StartCoroutine(Scale());
}

// One pulse: the battle button goes off, 0.3 s pass, the weapon shrinks to 70% and grows back, and
// the button comes on again. A weapon at scale 1 goes to 0.7 and returns to 1. StopPulses has to
// finish the job when the routine is stopped midway.
engine::Routine WeaponController::Scale() {
    scaleBefore_.reset();
    BattleButtonInteractable(false);
    co_await engine::WaitForSeconds(0.3f);
    // Taken after the wait, so a scale set during those 0.3 s is the one that returns. Until this
    // point scaleBefore_ is empty, which tells StopPulses that there is no scale to put back.
    const engine::Vector3 before = transform()->localScale();
    scaleBefore_ = before;
    co_await engine::DOScale(transform(), before * 0.7f, ShrinkSeconds()).SetEase(ShrinkEase());
    engine::DOScale(transform(), before, GrowSeconds()).SetEase(GrowEase());
    // The grow tween isn't awaited; this fixed wait decides when the pulse counts as over and the
    // button returns.
    co_await engine::WaitForSeconds(0.45f);
    scaleBefore_.reset();
    BattleButtonInteractable(true);
}

void WeaponController::StartScalePart(engine::Transform* part) {
    if (!part) return;
    const std::uint64_t id = part->InstanceId();
    // Finished entries must go first, because the loop below compares ids only and would otherwise
    // refuse a part that has already grown once.
    std::erase_if(growingParts_, [](const GrowingPart& g) { return !g.routine.Running(); });
    for (const GrowingPart& g : growingParts_)
        if (g.id == id) return;
    // The entry is added before the routine starts, so ScalePart finds it by id when it records
    // the scale. The handle is then filled in by a second search, which holds no reference into a
    // vector that may have moved.
    growingParts_.push_back({id, {}, part, std::nullopt});
    const engine::RoutineHandle routine = StartCoroutine(ScalePart(part));
    for (GrowingPart& g : growingParts_)
        if (g.id == id) g.routine = routine;
}

engine::Routine WeaponController::ScalePart(engine::Ref<engine::Transform> part) {
    co_await engine::NextFrame();
    // The flag is read a frame after the start, so a caller can still set or clear scaleable in
    // the frame that started the routine.
    if (!scaleable || !part) co_return;
    const engine::Vector3 before = part->localScale();
    // Recorded just before the grow to 1.4 times; an entry without this value has had nothing
    // changed by this routine, and StopPulses leaves its scale alone.
    for (GrowingPart& g : growingParts_)
        if (g.id == part->InstanceId()) g.before = before;
    co_await engine::DOScale(part.get(), before * 1.4f, 0.5f);
    // The part can be destroyed during the half second of growing, so the reference is tested
    // again before the second tween.
    if (!part) co_return;
    engine::DOScale(part.get(), before, 0.4f);
}

void WeaponController::StartScaleNewCharm(WeaponProgressUIPage* page) { StartCoroutine(ScaleNewCharm(page)); }

// Shrinks the weapon to 70%, then fires confetti and sound at the smallest point before it grows
// back. A page destroyed meanwhile costs only the confetti; the sound and the grow still happen.
engine::Routine WeaponController::ScaleNewCharm(engine::Ref<WeaponProgressUIPage> page) {
    const engine::Vector3 before = transform()->localScale();
    co_await engine::DOScale(transform(), before * 0.7f, ShrinkSeconds()).SetEase(ShrinkEase());
    if (WeaponProgressUIPage* p = page.get())
        if (engine::ParticleSystem* confetti = p->confetti.get()) confetti->Play();
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound("NewItem_SFX");
    engine::DOScale(transform(), before, GrowSeconds()).SetEase(GrowEase());
}

// Stops the weapon pulse and the part grows, and puts back the scales they had recorded. The
// running state is read first because the handle is cleared right after and the later steps depend
// on it.
void WeaponController::StopPulses() {
    const bool pulsing = scaleRoutine_.Running();
    StopCoroutine(scaleRoutine_);
    scaleRoutine_ = {};
    // A stopped routine no longer grows back what its tweens shrank or grew.
    if (pulsing && scaleBefore_) {
        // The tween outlives the stopped routine and would overwrite the restored scale on its
        // next step, so it is killed before the scale is set. The same order holds for the parts
        // below.
        engine::Tweens::Kill(transform());
        transform()->SetLocalScale(*scaleBefore_);
    }
    scaleBefore_.reset();
    for (GrowingPart& g : growingParts_) {
        if (!g.routine.Running()) continue;
        StopCoroutine(g.routine);
        engine::Transform* part = g.part.get();
        if (!part || !g.before) continue;
        engine::Tweens::Kill(part);
        part->SetLocalScale(*g.before);
    }
    growingParts_.clear();
    // The stopped Scale never reaches its own last line, so the button is turned on here. With no
    // pulse running, the button is left as it is.
    if (pulsing) BattleButtonInteractable(true);
}

engine::Routine WeaponController::DelayOutline(bool on) {
    co_await engine::WaitForSeconds(0.2f);
    WeaponManager* m = WeaponManager::Instance.get();
    if (!m) co_return;
    // The index is read after the delay, so the outline goes to the weapon that is current then,
    // which need not be the one current at the call.
    const int w = m->currentWeapon;
    if (w >= 0 && w < static_cast<int>(m->weaponDatas.size()))
        if (WeaponData* data = m->weaponDatas[static_cast<std::size_t>(w)]) data->SetOutline(on);
}

void WeaponController::SetOutlineState(bool on) { StartCoroutine(DelayOutline(on)); }

void WeaponController::RefreshOutline() {
    if (auto* outline = GetComponent<engine::Outline>()) {
        // The outline ends up enabled even if it was off before the call.
        outline->SetEnabled(false);
        outline->SetEnabled(true);
    }
}

void WeaponController::StartBlendParticle() {
    if (engine::ParticleSystem* p = blendParticle.get()) {
        p->Stop();
        p->Play();
    }
}

void WeaponController::OpenFever() {
    if (FeverObject) FeverObject->SetActive(true);
}

void WeaponController::StartParticle() {
    if (WeaponManager* m = WeaponManager::Instance.get()) m->OpenLevelUpParticle();
}

void WeaponController::SetMaxWeapon() {
    AdjustFullWeapon* full = AdjustFullWeapon::Instance.get();
    // Without an AdjustFullWeapon the whole method is skipped, the particles and the pulse
    // included.
    if (!full) {
        engine::Debug::LogWarning("SetMaxWeapon: no AdjustFullWeapon; the parts stay as they are");
        return;
    }
    full->SetMaxPartString();
    AdjustWeaponWithPref();
    AdjustLevel();
    if (WeaponManager* m = WeaponManager::Instance.get()) m->StartParticle();
    // The delayed call holds a Ref instead of a bare this, so a controller destroyed within the
    // 0.8 s is skipped.
    engine::Ref<WeaponController> self(this);
    Invoke("StartParticle", [self] {
        if (WeaponController* w = self.get()) w->StartParticle();
    }, 0.8f);
    StartScale();
}

// The pulse starts once for the whole batch, however many upgrades follow, and also when count is
// 0.
void WeaponController::UpgradeWeaponTemporary(int count) {
    StartScale();
    for (int i = 0; i < count; ++i) UpgradeRandomBlend();
    scaleable = false;
}

// Draws parts 0 to 3 until one passes. A part in LastUpgrade is refused unless AnyMaxLevelCheck
// holds, and a part at MaxLevel is refused unless MaxLevelCheck holds. LastUpgrade has three slots
// for four parts, so at least one part is never recent.
int WeaponController::PickRandomPart() {
    for (;;) {
        const int a = engine::Random::Range(0, 4);
        const bool recent = std::find(LastUpgrade.begin(), LastUpgrade.end(), a) != LastUpgrade.end();
        if (recent && !AnyMaxLevelCheck()) continue;
        if (PartLevel(a) >= MaxLevel && !MaxLevelCheck()) continue;
        return a;
    }
}

void WeaponController::UpgradeRandomBlend() {
    const int a = PickRandomPart();
    engine::Debug::Log("bURDA");
    LastUpgrade[static_cast<std::size_t>(upgradeCount)] = a;
    // The write position runs 0, 1, 2, 0, so each pick replaces the oldest of the last three.
    upgradeCount = upgradeCount + 1 > 2 ? 0 : upgradeCount + 1;
    // An upgrade adds two levels, capped at MaxLevel. With MaxLevel 5, an absent part at -1 goes
    // to 1 and a part at 4 goes to 5.
    const int level = std::max(std::min(PartLevel(a) + 2, MaxLevel), 0);
    SetPartLevel(a, level);
    SetExtra(a, level);
    if (a == Barrel) engine::Debug::Log(std::to_string(level));
    OpenOffsetWithBlend(ModelsOf(a), level);
}

void WeaponController::SetMax() {
    for (int p = 0; p < 4; ++p) {
        SetPartLevel(p, MaxLevel);
        SetExtra(p, MaxLevel);
        OpenOffsetWithBlend(ModelsOf(p), MaxLevel);
    }
}

bool WeaponController::LevelUpWithBlend(int partIndex, int itemLevel) {
    if (partIndex < 0 || partIndex > 3) return true;
    // The measure is the last saved level in levelArray, not the part's current field. With 3
    // saved, an item of level 2 is refused and one of level 3 is taken. An unknown part index has
    // already returned true with nothing changed.
    if (itemLevel < levelArray[static_cast<std::size_t>(partIndex)]) return false;
    scaleable = true;
    SetExtra(partIndex, itemLevel);
    SetPartLevel(partIndex, itemLevel);
    OpenOffsetWithBlend(ModelsOf(partIndex), itemLevel);
    return true;
}

void WeaponController::SetExtra(int partIndex, int level) {
    if (NewItemController* stats = NewItemController::Instance.get()) stats->SetExtraPartValues(partIndex, level);
}

// Levels that use part skins are opened through OpenOffset with the particle at once. Otherwise
// all level models are hidden and the chosen one is blended in, with the particle after the blend.
void WeaponController::OpenOffsetWithBlend(Models& parts, int level) {
    if (KelmoValuesManager::UseWeaponPartSkins(level) && usePartsSkins) {
        OpenOffset(parts, level);
        weapons::BlendParticleStart();
        return;
    }
    for (auto& p : parts)
        if (p) p->SetActive(false);
    // The models are already hidden here, so a level without a model leaves none of them showing.
    if (level < 0 || level >= static_cast<int>(parts.size()) || !parts[static_cast<std::size_t>(level)]) {
        engine::Debug::LogWarning(gameObject()->name() + ": no level model " + std::to_string(level) + " to blend");
        return;
    }
    engine::GameObject* model = parts[static_cast<std::size_t>(level)].get();
    auto* filter = model->GetComponent<engine::MeshFilter>();
    if (filter) {
        // Mesh and materials are taken out before the components are destroyed, because MeshBlend
        // hands them to the blend component that draws the model from then on. The model stays
        // inactive until MeshBlend turns it on.
        std::shared_ptr<engine::Mesh> mesh = filter->sharedMesh();
        std::vector<std::shared_ptr<engine::Material>> materials;
        if (auto* r = model->GetComponent<engine::MeshRenderer>()) {
            materials = r->sharedMaterials();
            engine::Destroy(r);
        }
        engine::Destroy(filter);
        StartCoroutine(MeshBlend(model, std::move(mesh), std::move(materials)));
        return;
    }
    // A model without its own mesh filter is shown at once, and its first child is blended. The
    // null mesh tells MeshBlend to leave the child's mesh unset.
    model->SetActive(true);
    if (model->transform()->childCount() > 0)
        StartCoroutine(MeshBlend(model->transform()->GetChild(0)->gameObject(), nullptr, {}));
}

engine::Routine WeaponController::MeshBlend(engine::Ref<engine::GameObject> target, std::shared_ptr<engine::Mesh> mesh,
                                            std::vector<std::shared_ptr<engine::Material>> materials) {
    co_await engine::NextFrame();
    if (!target) co_return;
    auto* blend = target->GetComponent<MeshBlendStandIn>();
    if (!blend) blend = target->AddComponent<MeshBlendStandIn>();
    engine::Ref<MeshBlendStandIn> blendRef(blend);
    co_await engine::NextFrame();
    // Object and component can both be destroyed between frames, so each wait is followed by a new
    // test.
    if (!target || !blendRef) co_return;
    if (mesh) blendRef->SetMesh(std::move(mesh), std::move(materials));
    target->SetActive(true);
    engine::Debug::Log(target->name());
    // The weight starts at 100 and falls evenly to 0 in half a second, so it is near 50 after 0.25
    // s. It must be set before the tween, which reads its start value through the getter.
    blendRef->SetBlendShapeWeight(0, 100);
    co_await engine::Tweens::To<float>(
                 blendRef, [blendRef] { return blendRef ? blendRef->GetBlendShapeWeight(0) : 0.0f; },
                 [blendRef](float w) {
                     if (MeshBlendStandIn* b = blendRef.get()) b->SetBlendShapeWeight(0, w);
                 },
                 0.0f, 0.5f)
        .SetEase(engine::Ease::Linear);
    weapons::BlendParticleStart();
}
