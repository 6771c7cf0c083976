/*
 * Runs the merge board: boxes sit in slots, merge in equal pairs, preview weapon parts while
 * dragged and, when gold, wait under a countdown for a rewarded video. A drop goes through the
 * target slot, which places, swaps or merges the box. Box and slot point at each other, so both
 * links have to change together. The manager builds the board from a saved string with one digit
 * per slot and writes that string back. Levels count from 0 in memory but from 1 in the string and
 * on the label.
 */
#include "weapons/Chest.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "ads/platform/AdManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "frame/AudioManager.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/LocalizationManager.h"
#include "frame/ParmakControl.h"
#include "frame/UIManager.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponLayers.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"
#include "weapons/WeaponUpgradePanel.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Gives null for an index outside the list. The reference it points to may itself be empty, so
// callers test both.
template <class V>
const engine::Ref<engine::GameObject>* At(const V& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(i)];
}

}  // namespace

void Chest::Start() {
    if (WeaponManager* wm = WeaponManager::Instance.get()) MaxLevel = wm->GetMaxPieceLevel();
    // Has to come before PopIn, because it measures the model's scale and PopIn sets that scale to
    // zero.
    AdjustChestImage();
    PopIn();
    AdjustLevelText();
    _camera = engine::Camera::main();
}

// The model pops in; the box's collider keeps its size, so the box can be picked at once.
void Chest::PopIn() {
    const auto* b = At(_boxes, CurrentLevel);
    if (!b || !*b) return;
    engine::Transform* t = (*b)->transform();
    engine::Tweens::Kill(t, true);  // an unfinished pop ends at full size first
    // Read after the old pop is finished and before the scale is zeroed. In any other order a
    // partial or zero size would become the new full size.
    const engine::Vector3 to = t->localScale();
    t->SetLocalScale({0, 0, 0});
    engine::DOScale(t, to, 0.3f).SetEase(engine::Ease::OutBack);
}

// Hiding a level hides its outline model too, so no outline stays behind. Showing a level leaves
// the outline as it is.
void Chest::ShowLevel(int level, bool on) {
    if (const auto* b = At(_boxes, level)) SetShown(*b, on);
    if (!on)
        if (const auto* o = At(_outlineBoxes, level)) SetShown(*o, false);
}

void Chest::StartWithLevel(int level, bool isRewarded) {
    // ShowLevel works by index, so the old model must be hidden before CurrentLevel changes.
    // StartGold in turn needs the new level to pick the models it paints.
    ShowLevel(CurrentLevel, false);
    CurrentLevel = level;
    ShowLevel(CurrentLevel, true);
    if (isRewarded) {
        StartGold();
    } else {
        SetShown(goldParticle, false);
        cantDrag = false;
    }
    AdjustChestImage();
    AdjustLevelText();
}

// Gold has no flag of its own and is read from the active particle. A box whose video was watched
// can be dragged but still counts as gold until LevelUp or StartWithLevel hides the particle.
bool Chest::IsGold() const { return goldParticle && goldParticle->activeSelf(); }

void Chest::StartGold() {
    // While this is set, AdjustSpawnString writes the box's slot as empty.
    cantDrag = true;
    for (const auto* models : {&_boxes, &_outlineBoxes})
        if (const auto* m = At(*models, CurrentLevel); m && *m && goldMaterial)
            for (auto* r : (*m)->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                // Fills every material slot with the gold one: a mesh with three materials gets
                // three, and one with none still gets one. The search includes inactive renderers,
                // since the outline model is normally hidden.
                std::vector<std::shared_ptr<engine::Material>> mats(std::max<std::size_t>(1, r->sharedMaterials().size()), goldMaterial);
                r->SetSharedMaterials(std::move(mats));
            }
    for (const auto* fx : {&rewardedPopParticle, &goldParticle}) {
        if (!*fx) continue;
        (*fx)->SetActive(true);
        if (auto* ps = (*fx)->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    engine::GameObject* canvas = rewardedCanvas.get();
    if (!canvas) {
        engine::Debug::LogWarning("Chest: no rewarded canvas; the gold box has no countdown");
        return;
    }
    UIManager* ui = UIManager::Instance.get();
    engine::GameObject* parent = ui ? ui->rewardedParent.get() : nullptr;
    if (!parent) {
        // Off the hub's canvas it cannot be drawn or pressed.
        engine::Debug::LogWarning("Chest: no UIManager.rewardedParent; the gold box's canvas stays hidden");
        canvas->SetActive(false);
    } else {
        canvas->transform()->SetParent(parent->transform(), false);
        // The parent was changed without keeping the world pose, so rotation and scale are set
        // afresh for the hub's canvas.
        canvas->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        canvas->transform()->SetLocalScale({220, 220, 220});
        // The button shows if an ad is ready at this moment. The countdown below starts either
        // way.
        canvas->SetActive(ZQTOOL::AdManager::Instance().IsAdReady(ZQTOOL::ADNAME::box_mfzs));
        PlaceRewardedCanvas();
    }
    engine::Image* fill = rewardedFill.get();
    if (!fill) {
        engine::Debug::LogWarning("Chest: no rewarded fill; the gold box has no countdown");
        return;
    }
    fill->SetFillAmount(1);
    // The tween may complete after the box is gone, so the callback holds a Ref and checks it
    // instead of using this.
    engine::Ref<Chest> self(this);
    // The bar empties evenly, so at half of rewardedDuration the fill is 0.5. Reaching 0 removes
    // the unclaimed box.
    countdown_ = engine::DOFillAmount(fill, 0.0f, rewardedDuration).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (Chest* c = self.get()) c->DisableObject();
    });
}

void Chest::PlaceRewardedCanvas() {
    engine::GameObject* canvas = rewardedCanvas.get();
    auto* rt = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    // Projects a point 0.8 above the box onto the canvas, so the button floats over the lid.
    rt->SetAnchoredPosition(UIManager::GetObjectCanvasPos(transform()->position() + engine::Vector3(0, 0.8f, 0)));
}

void Chest::Update() {
    // While the canvas is still a child of the box it moves with it. Once it hangs on the hub it
    // has to be placed again each frame.
    if (rewardedCanvas && rewardedCanvas->activeSelf() && !rewardedCanvas->transform()->IsChildOf(transform()))
        PlaceRewardedCanvas();
}

void Chest::OnDestroy() {
    // The canvas lives on the hub once the box is gold; it goes with the box.
    engine::GameObject* canvas = rewardedCanvas.get();
    // A canvas still under the box is destroyed along with it, so this handles just the one moved
    // elsewhere.
    if (canvas && !canvas->transform()->IsChildOf(transform()))
        engine::Destroy(canvas);
}

// A finished or killed tween does not play either, so the test for an active one keeps it from
// being taken for paused.
bool Chest::CountdownPaused() const { return countdown_.IsActive() && !countdown_.IsPlaying(); }

void Chest::RewardButtonClicked() {
    // Stops the clock before the video starts, so the box cannot run out and vanish while it
    // plays.
    countdown_.Pause();
    ::AdManager* ads = ::AdManager::Instance.get();
    if (!ads) {
        engine::Debug::LogWarning("Chest: no AdManager; the gold box stays locked");
        return;
    }
    engine::Ref<Chest> self(this);
    ads->CallRewarded("RewardedChest", [self] {
        if (Chest* c = self.get()) c->RewardTaken();
    });
}

void Chest::RewardTaken() {
    countdown_.Kill();
    SetShown(rewardedCanvas, false);
    // Must be cleared before the board is saved below, otherwise the box would still be written as
    // an empty slot.
    cantDrag = false;
    // Paid for with a video: kept at once.
    if (SpawnManager* m = SpawnManager::Instance.get()) m->AdjustSpawnString();
}

void Chest::DisableObject() {
    // The box takes 0.2 seconds to shrink, and a second call in that time would start the removal
    // again.
    if (disabling) return;
    disabling = true;
    countdown_.Kill();
    SetShown(rewardedCanvas, false);
    // Frees the slot at once instead of after the shrink, so a new box can be put there and the
    // save below no longer sees this one.
    ClearSpawn();
    engine::Transform* t = transform();
    engine::Tweens::Kill(t, false);
    // The box is switched off at the end of the shrink, not destroyed. The callback holds a Ref to
    // the object in case it goes first.
    engine::DOScale(t, 0.0f, 0.2f).OnComplete([go = engine::Ref<engine::GameObject>(gameObject())] {
        if (go) go->SetActive(false);
    });
    if (SpawnManager* m = SpawnManager::Instance.get()) m->AdjustSpawnString();
}

void Chest::AdjustChestImage() {
    engine::SpriteRenderer* image = _image.get();
    // A level without a sprite keeps the previous picture and its position.
    if (!image || CurrentLevel < 0 || CurrentLevel >= static_cast<int>(_spriteArray.size())) return;
    image->sprite = _spriteArray[static_cast<std::size_t>(CurrentLevel)];
    // On the lid of the level's model, whose size grows with the level.
    if (const auto* b = At(_boxes, CurrentLevel); b && *b) {
        engine::Transform* model = (*b)->transform();
        engine::Vector3 at = image->transform()->localPosition();
        // Centre height plus half the model's height, plus 0.02 so the picture does not sink into
        // the lid. A model at y 0.5 with scale 1 puts it at 1.02.
        at.y = model->localPosition().y + model->localScale().y * 0.5f + 0.02f;
        image->transform()->SetLocalPosition(at);
    }
}

void Chest::AdjustLevelText() {
    if (!_levelText) return;
    _levelText->SetText(LocalizationManager::GetLocalizadText("Lv.", CurrentLevel + 1));
}

void Chest::ScaleLabel(float scale) {
    if (!_levelText) return;
    engine::Transform* parent = _levelText->transform()->parent();
    if (!parent) return;
    engine::DOScale(parent, scale, 0.1f);
}

void Chest::Select() {
    // This is where Drop() without a target sends the box back to.
    _startPos = transform()->position();
    gameObject()->SetLayer(0);
    ScaleLabel(localScaleText * 1.2f);
    AdjustLevelText();
}

void Chest::Drag(engine::Vector3 point) {
    // Carries the box 0.7 above the pointed place, so it clears the board and the other boxes.
    transform()->SetPosition(point + engine::Vector3(0, 0.7f, 0));
    WeaponManager* wm = WeaponManager::Instance.get();
    if (!wm) return;
    wm->GetClosestPartIndex(transform()->position());
    WeaponController* model = wm->GetCurrentWeapon();
    if (!model) return;
    const int part = model->GetLowestPart();
    if (part < 0) {
        engine::Debug::Log("no item -1");
        return;
    }
    // Dragging calls this repeatedly. Clearing the flag opens the holograms once instead of on
    // every call.
    if (canCreateHologramOutlines) {
        OpenHologram(part);
        canCreateHologramOutlines = false;
    }
    const int target = wm->PreviewForBox(CurrentLevel);
    // A negative target means this box has nothing to preview on the part, so the visual stays as
    // it is.
    if (target < 0) return;
    engine::Debug::Log("wtffffffffff");
    wm->ChangeVisualOfNextLevel(wm->PartLevelModel(part, target), part, wm->FittedPartModel(part));
}

void Chest::OpenHologram(int offset) {
    WeaponManager* wm = WeaponManager::Instance.get();
    WeaponController* model = wm ? wm->GetCurrentWeapon() : nullptr;
    if (!model) return;
    const int target = WeaponManager::PreviewTarget(model->PartLevel(offset), CurrentLevel, Kelmo::NewWeaponUpgrade(), model->MaxLevel);
    engine::Debug::Log("Part = " + std::to_string(offset));
    if (target < 0) return;
    if (WeaponUpgradePanel* panel = WeaponUpgradePanel::Instance.get()) {
        // Each of the parts 0 to 3 has its own panel method. The holograms below open even when
        // there is no panel.
        switch (offset) {
            case 0: panel->AdjustNamluNextLevel(target); break;
            case 1: panel->AdjustSarjorNextLevel(target); break;
            case 2: panel->AdjustScopeNextLevel(target); break;
            case 3: panel->AdjustBombNextLevel(target); break;
            default: break;
        }
    }
    wm->OpenHolograms(offset, wm->PartLevelModel(offset, target));
}

// Ends a drag without a valid target: the box jumps back to where Select found it and returns to
// the selectable layer.
void Chest::Drop() {
    transform()->SetPosition(_startPos);
    gameObject()->SetLayer(weapons::SelectableLayer());
    AdjustLevelText();
    ScaleLabel(localScaleText);
}

void Chest::Drop(engine::Transform* dropTransform) {
    if (!dropTransform) return Drop();
    // The target need not be a slot. If it is one, just the box's half of the link is set here,
    // and SpawnController::Drop adds the other half through AddChest.
    if (auto* slot = dropTransform->GetComponent<SpawnController>()) CurrentSpawn = slot;
    engine::DOMove(transform(), dropTransform->position(), 0.1f).SetEase(engine::Ease::Linear);
    AdjustLevelText();
    ScaleLabel(localScaleText);
}

// Links the box and the new slot both ways but does not clear the slot it leaves. The callers fill
// that one with another box, as both swaps here do.
void Chest::ChangeSpawn(SpawnController* spawn) {
    if (!spawn) return;
    engine::DOMove(transform(), spawn->transform()->position(), 0.2f).SetEase(engine::Ease::Linear);
    CurrentSpawn = spawn;
    spawn->AddChest(this);
}

void Chest::ClearSpawn() {
    if (SpawnController* spawn = CurrentSpawn.get())
        if (spawn->currentChest.get() == this) spawn->ClearChest();
    CurrentSpawn.reset();
}

// Ignores other levels, so the manager can pass one level to every box. The outline model takes
// the place of the normal one and is not laid over it.
void Chest::OpenOutLineWithLevel(int level) {
    if (level != CurrentLevel) return;
    if (const auto* b = At(_boxes, level)) SetShown(*b, false);
    if (const auto* o = At(_outlineBoxes, level)) SetShown(*o, true);
}

void Chest::CloseOutLineWithLevel(int level) {
    if (level != CurrentLevel) return;
    if (const auto* o = At(_outlineBoxes, level)) SetShown(*o, false);
    if (const auto* b = At(_boxes, level)) SetShown(*b, true);
}

void Chest::LevelUp() {
    // A box raised by a merge becomes an ordinary one: it can be dragged and no longer counts as
    // gold.
    cantDrag = false;
    SetShown(goldParticle, false);
    ApplyLevel(CurrentLevel + 1, false);
}

// Takes a level counted from 1, so 3 sets CurrentLevel to 2. Silent skips the pop and shrinks the
// effect at once, but the sound still plays.
void Chest::LevelUpSilent(int partLevel) { ApplyLevel(partLevel - 1, true); }

void Chest::OpenHologram() {
    for (int part = 0; part < 4; ++part) OpenHologram(part);
}

void Chest::ApplyLevel(int level, bool silent) {
    UIManager* ui = UIManager::Instance.get();
    if (ui && ui->tutorial2Started) {
        // The drag finger of the move step stops its loop and hides.
        if (ParmakControl* finger = ParmakControl::Instance.get()) {
            finger->stopped = true;
            finger->gameObject()->SetActive(false);
        } else {
            engine::Debug::LogWarning("Chest: no drag finger to stop");
            SetShown(ui->_moveParmak1, false);
        }
        ui->OpenMoveParmak2();
    }
    ShowLevel(CurrentLevel, false);
    CurrentLevel = level;
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound("Merge_SFX");
    if (const engine::Template* vfx = engine::Resources::Load("Upgrade_VFX")) {
        engine::GameObject* fx = engine::Instantiate(*vfx, transform());
        fx->transform()->SetLocalPosition({0, 0, -0.461f});
        // The effect stays for 1 second and shrinks over the next 0.5. When silent, both times are
        // 0.
        engine::DOScale(fx->transform(), 0.0f, silent ? 0.0f : 0.5f).SetDelay(silent ? 0.0f : 1.0f).SetEase(engine::Ease::Linear).OnComplete([f = engine::Ref<engine::GameObject>(fx)] {
            if (f) f->SetActive(false);
        });
    }
    ShowLevel(CurrentLevel, true);
    // Levels count from 0, so with a MaxLevel of 7 the box is at its top at level 6.
    isMax = CurrentLevel + 1 == MaxLevel;
    AdjustChestImage();
    AdjustLevelText();
    // Comes after AdjustChestImage, which needs the model's full scale.
    if (!silent) PopIn();
    // State 1 is stored by CheckThirdLevelTutorial when it finds its pair, so the next box to
    // change level is the one handed to the tutorial.
    if (engine::Prefs::GetInt("ThirdLevelTutState", 0) == 1 && ui) {
        ui->lastCreated = gameObject();
        ui->MoveThirdLevelPartToWeapon();
    }
}

void SpawnController::AddChest(Chest* chest) {
    currentChest = chest;
    if (chest) chest->CurrentSpawn = this;
    // The added box may complete the pair that the tutorial waits for, so every placement checks
    // again.
    if (SpawnManager* m = SpawnManager::Instance.get()) m->CheckThirdLevelTutorial();
}

Chest* SpawnController::CreateChest(int level, bool isRewardedGold) {
    const engine::Template* tpl = engine::Resources::Load("Chest");
    if (!tpl) {
        engine::Debug::LogWarning("no Chest template: box not made");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*tpl, transform()->position(), engine::Quaternion(1, 0, 0, 0));
    auto* chest = go->GetComponent<Chest>();
    if (!chest) chest = go->AddComponent<Chest>();
    go->SetLayer(weapons::SelectableLayer());
    // The level must be set before AddChest, whose tutorial check compares the levels of the boxes
    // on the board.
    chest->StartWithLevel(level, isRewardedGold);
    AddChest(chest);
    // Needs the box linked to this slot first, because the swap sends another box here in
    // exchange.
    if (isRewardedGold) MoveGoldToFirstRow(chest);
    return chest;
}

// Trades places with the first ordinary box in the first three slots. If gold appears in slot 5
// while slot 0 holds gold and slot 1 does not, the box from slot 1 goes to slot 5 and the new one
// to slot 1.
void SpawnController::MoveGoldToFirstRow(Chest* gold) {
    SpawnManager* m = SpawnManager::Instance.get();
    if (!m || m->_spawnArray.empty() || m->_spawnArray[0].get() == this) return;
    for (int i = 0; i < 3 && i < static_cast<int>(m->_spawnArray.size()); ++i) {
        SpawnController* slot = m->_spawnArray[static_cast<std::size_t>(i)].get();
        if (!slot) continue;
        Chest* other = slot->currentChest.get();
        // An empty slot in the first row ends the search, and the gold box stays where it was
        // made.
        if (!other) return;
        if (other == gold || other->IsGold()) continue;
        other->ChangeSpawn(this);
        gold->ChangeSpawn(slot);
        return;
    }
}

void SpawnController::Drop(Chest* box, int) {
    if (!box) return;
    SpawnController* source = box->CurrentSpawn.get();
    if (Chest* c = currentChest.get()) {
        GameManager* gm = GameManager::Instance.get();
        // Boxes trade places if their levels differ or the occupant is already at a limit. With
        // maxPieceLevel 5, two boxes of level 4 swap instead of merging.
        const bool swap = c->CurrentLevel != box->CurrentLevel || c->CurrentLevel >= c->MaxLevel - 1 ||
                          (gm && gm->maxPieceLevel == c->CurrentLevel + 1);
        if (swap) {
            // A box dropped on its own slot finds itself as the occupant, and then nothing needs
            // to move.
            if (c != box) {
                if (source) c->ChangeSpawn(source);
                else c->ClearSpawn();
            }
        } else if (c != box) {
            // In a merge the dragged box survives one level higher and the occupant is hidden.
            // This slot's own pointer is not cleared here, since AddChest overwrites it below.
            if (source) source->ClearChest();
            c->CurrentSpawn.reset();
            c->gameObject()->SetActive(false);
            box->LevelUp();
            if (SpawnManager* m = SpawnManager::Instance.get()) m->OnPieceAddedRemoved();
        }
    } else if (source) {
        source->ClearChest();
    }
    // Drop sets the box's link and starts its move, then AddChest sets the slot's link. This comes
    // last, after the occupant has been dealt with.
    box->Drop(transform());
    AddChest(box);
}

// SpawnManager

engine::Ref<SpawnManager> SpawnManager::Instance;

void SpawnManager::Awake() { engine::ClaimNewest(Instance, this); }

void SpawnManager::OnPieceAddedRemoved() {
    // Cancels a hint that is still waiting, so its delay starts over from the latest change.
    StopCoroutine(lastRoutine);
    lastRoutine = {};
    CheckCanMerge();
    if (!OnPieceWasAddedRemoved.Empty()) OnPieceWasAddedRemoved.Invoke();
}

// Stops at the second box of any one level. Levels outside 0 to 9 are skipped to stay inside the
// array, and locked gold boxes count like the others.
bool SpawnManager::HasPair() const {
    int count[10] = {};
    for (const auto& s : _spawnArray) {
        Chest* c = s ? s->currentChest.get() : nullptr;
        if (!c || c->CurrentLevel < 0 || c->CurrentLevel > 9) continue;
        if (++count[c->CurrentLevel] >= 2) return true;
    }
    return false;
}

void SpawnManager::CheckCanMerge() {
    // The stored level counts from 0, so the check runs for stored values 2 to 5, which are levels
    // 3 to 6 here.
    const int level = engine::Prefs::GetInt("Level", 0) + 1;
    if (level <= 2 || level > 6) return;
    if (HasPair()) return;
    engine::Debug::Log("cant merge");
    StopCoroutine(lastRoutine);
    lastRoutine = StartCoroutine(MergeHintRoutine());
}

engine::Routine SpawnManager::MergeHintRoutine() {
    co_await engine::WaitForSeconds(3.0f);
    // Three seconds have passed, so the game may be running by now or the board may have gained a
    // pair. Both are tested again.
    if (GameManager::Instance && GameManager::Instance->Running) co_return;
    if (HasPair()) co_return;
    // Only the levels up to 2 show it, and the check runs from 3 on: kept as designed.
    if (isOfferActive || engine::Prefs::GetInt("Level", 0) + 1 > 2) co_return;
    if (UIManager* ui = UIManager::Instance.get())
        if (ui->battleTut) ui->battleTut->SetActive(true);
}

void SpawnManager::SpawnGoldPiece() { StartCoroutine(GoldPieceRoutine()); }

engine::Routine SpawnManager::GoldPieceRoutine() {
    co_await engine::NextFrame();
    const int level = engine::Prefs::GetInt("Level", 0);
    if (level <= 9) co_return;
    const int counter = engine::Prefs::GetInt("LevelCountGoldNotShowed", 0);
    engine::Debug::Log(std::to_string(counter));
    // While an offer is open no gold box appears, but the level still counts towards the next one.
    // This is tested before the rule for level 10.
    if (engine::Prefs::GetInt("OpenedOffer", 0) != 0) {
        engine::Debug::Log(" offer level");
        engine::Prefs::SetInt("LevelCountGoldNotShowed", counter + 1);
        co_return;
    }
    // Starting from 0, four calls raise the counter to 4 and the fifth shows the box. A stored
    // level of 10 does not wait for that.
    if (counter > 3 || level == 10) {
        engine::Debug::Log("gold showed");
        engine::Prefs::SetInt("LevelCountGoldNotShowed", 0);
        AddGoldPiece();
        co_return;
    }
    engine::Debug::Log("no offer but need 4 level");
    engine::Prefs::SetInt("LevelCountGoldNotShowed", counter + 1);
}

void SpawnManager::AddGoldPiece() {
    if (SpawnController* slot = FirstEmpty()) slot->CreateChest(GetItemMaxLevel(), true);
}

void SpawnManager::AddFullLvl(int level) {
    while (SpawnController* slot = FirstEmpty()) {
        // Each box made fills its slot, so the loop ends when no slot is empty. Leaving on a
        // failed creation matters because the slot would stay empty and the loop would not end.
        if (!slot->CreateChest(level, false)) return;
        AdjustSpawnString();
    }
}

// Reads one digit per slot, with 0 for empty. "1a2" gives 1, 0, 2 and zeros after that, and is
// reported as not clean, as is any text of the wrong length. Characters past the last slot are
// ignored.
std::vector<int> SpawnManager::ParseBoard(const std::string& text, bool* clean) {
    std::vector<int> levels(SlotCount, 0);
    bool ok = text.size() == SlotCount;
    for (int i = 0; i < SlotCount; ++i) {
        if (i >= static_cast<int>(text.size())) break;
        const char c = text[static_cast<std::size_t>(i)];
        if (c >= '0' && c <= '9') levels[static_cast<std::size_t>(i)] = c - '0';
        else ok = false;
    }
    if (clean) *clean = ok;
    return levels;
}

void SpawnManager::Init() {
    const std::string text = engine::Prefs::GetString("ChestLevelString", "100000000");
    bool clean = true;
    const std::vector<int> levels = ParseBoard(text, &clean);
    if (!clean) engine::Debug::LogWarning("bad board string \"" + text + "\": read as empty slots");
    for (int i = 0; i < SlotCount && i < static_cast<int>(_spawnArray.size()); ++i) {
        // The digit is the level plus 1, so the default string puts one box of level 0 in the
        // first slot.
        const int d = levels[static_cast<std::size_t>(i)];
        if (d > 0)
            if (SpawnController* s = _spawnArray[static_cast<std::size_t>(i)].get()) s->CreateChest(d - 1, false);
    }
    // Runs once all boxes exist, since the search for a pair needs the whole board.
    CheckCanMerge();
}

SpawnController* SpawnManager::FirstEmpty() const {
    for (const auto& s : _spawnArray)
        if (s && s->IsEmpty()) return s.get();
    return nullptr;
}

// Empty references in the array are not free slots, so a board without any usable slot also counts
// as filled.
bool SpawnManager::isAllFilled() const { return FirstEmpty() == nullptr; }

// Levels count from 0, so the caps of 4, 5 and 6 read as 5, 6 and 7 on the label.
int SpawnManager::GetItemMaxLevel() const {
    const int w = WeaponManager::Instance ? WeaponManager::Instance->currentWeapon : 0;
    return w == 0 ? 4 : w == 1 ? 5 : 6;
}

void SpawnManager::CreateItem() {
    WeaponManager* wm = WeaponManager::Instance.get();
    WeaponSkillsSO* so = wm ? wm->GetWeaponStatusSO(wm->currentWeapon) : nullptr;
    AddByLevel(so ? so->startingMergePartLevel : 0);
}

void SpawnManager::CreateItemLevelPlus() {
    WeaponManager* wm = WeaponManager::Instance.get();
    WeaponSkillsSO* so = wm ? wm->GetWeaponStatusSO(wm->currentWeapon) : nullptr;
    // The cap applies after the extra level: a starting level of 6 with the third weapon gives
    // min(7, 6), which is 6.
    AddByLevel(std::min((so ? so->startingMergePartLevel : 0) + 1, GetItemMaxLevel()));
}

void SpawnManager::AddByLevel(int level) {
    SpawnController* slot = FirstEmpty();
    if (!slot) return;
    // Saves the board just when a box was really made. A full board or a missing template leaves
    // the string as it was.
    if (!slot->CreateChest(level, false)) return;
    AdjustSpawnString();
}

// Writes one character per slot, also for slots the array lacks, so positions line up with
// ParseBoard. A box of level 0, an empty slot and a box of level 2 begin the text with "103". The
// clamp to 9 keeps a high level from taking two characters.
void SpawnManager::AdjustSpawnString() {
    std::string text;
    for (int i = 0; i < SlotCount; ++i) {
        SpawnController* s = i < static_cast<int>(_spawnArray.size()) ? _spawnArray[static_cast<std::size_t>(i)].get() : nullptr;
        Chest* c = s ? s->currentChest.get() : nullptr;
        // A locked gold box is an unpaid offer: it is not kept.
        text += (c && !c->cantDrag) ? std::to_string(std::clamp(c->CurrentLevel + 1, 1, 9)) : "0";
    }
    engine::Prefs::SetString("ChestLevelString", text);
    engine::Debug::Log(text);
}

void SpawnManager::OpenOutLineWithLevel(int level) {
    for (const auto& s : _spawnArray)
        if (s && s->currentChest) s->currentChest->OpenOutLineWithLevel(level);
}

void SpawnManager::CloseOutLineWithLevel(int level) {
    for (const auto& s : _spawnArray)
        if (s && s->currentChest) s->currentChest->CloseOutLineWithLevel(level);
}

// Looks for two boxes of level 1, which show as 2 on the label, and passes their slots on in board
// order.
void SpawnManager::CheckThirdLevelTutorial() {
    if (engine::Prefs::GetInt("ThirdLevelTutState", 0) != 0) return;
    engine::Debug::Log("third checking");
    SpawnController* first = nullptr;
    for (const auto& s : _spawnArray) {
        if (!s || !s->currentChest || s->currentChest->CurrentLevel != 1) continue;
        if (!first) {
            first = s.get();
            continue;
        }
        // Stored before the UI call, so any box placed from then on returns at the top and the
        // tutorial starts once.
        engine::Prefs::SetInt("ThirdLevelTutState", 1);
        engine::Debug::Log("Third Started");
        if (UIManager* ui = UIManager::Instance.get()) ui->ThirdLevelTutorial(first, s.get());
        return;
    }
}
