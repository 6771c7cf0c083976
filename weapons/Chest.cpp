#include "weapons/Chest.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/render/WorldText.h"
#include "frame/GameManager.h"
#include "frame/LocalizationManager.h"
#include "frame/ParmakControl.h"
#include "frame/UIManager.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponLayers.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

template <class V>
const engine::Ref<engine::GameObject>* At(const V& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(i)];
}

}  // namespace

void Chest::Start() {
    if (WeaponManager* wm = WeaponManager::Instance.get()) MaxLevel = wm->GetMaxPieceLevel();
    PopIn();
    AdjustLevelText();
}

// The model pops in; the box's collider keeps its size, so the box can be picked at once.
void Chest::PopIn() {
    const auto* b = At(_boxes, CurrentLevel);
    if (!b || !*b) return;
    engine::Transform* t = (*b)->transform();
    engine::Tweens::Kill(t, true);  // an unfinished pop ends at full size first
    const engine::Vector3 to = t->localScale();
    t->SetLocalScale({0, 0, 0});
    engine::DOScale(t, to, 0.3f).SetEase(engine::Ease::OutBack);
}

void Chest::ShowLevel(int level, bool on) {
    if (const auto* b = At(_boxes, level)) SetShown(*b, on);
    if (!on)
        if (const auto* o = At(_outlineBoxes, level)) SetShown(*o, false);
}

void Chest::StartWithLevel(int level, bool isRewarded) {
    ShowLevel(CurrentLevel, false);
    CurrentLevel = level;
    ShowLevel(CurrentLevel, true);
    // The locked gold box comes with the gold offer; every box made here is a plain one.
    cantDrag = false;
    if (isRewarded) engine::Debug::Log("Chest: gold box shown as a plain box");
    AdjustLevelText();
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
    _startPos = transform()->position();
    gameObject()->SetLayer(0);
    ScaleLabel(localScaleText * 1.2f);
    AdjustLevelText();
}

void Chest::Drag(engine::Vector3 point) {
    transform()->SetPosition(point + engine::Vector3(0, 0.7f, 0));
    if (WeaponManager* wm = WeaponManager::Instance.get()) wm->PreviewForBox(CurrentLevel);
}

void Chest::Drop() {
    transform()->SetPosition(_startPos);
    gameObject()->SetLayer(weapons::SelectableLayer());
    AdjustLevelText();
    ScaleLabel(localScaleText);
}

void Chest::Drop(engine::Transform* dropTransform) {
    if (!dropTransform) return Drop();
    if (auto* slot = dropTransform->GetComponent<SpawnController>()) CurrentSpawn = slot;
    engine::DOMove(transform(), dropTransform->position(), 0.1f).SetEase(engine::Ease::Linear);
    AdjustLevelText();
    ScaleLabel(localScaleText);
}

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
    cantDrag = false;
    UIManager* ui = UIManager::Instance.get();
    if (ui && ui->tutorial2Started) {
        // The finger stops at its next step; hidden now so it does not linger until then.
        if (ParmakControl* finger = ParmakControl::Instance.get()) {
            finger->stopped = true;
            finger->gameObject()->SetActive(false);
        } else {
            engine::Debug::LogWarning("Chest: no drag finger to stop");
        }
        ui->OpenMoveParmak2();
    }
    ShowLevel(CurrentLevel, false);
    ++CurrentLevel;
    if (const engine::Template* vfx = engine::Resources::Load("Upgrade_VFX")) {
        engine::GameObject* fx = engine::Instantiate(*vfx, transform());
        fx->transform()->SetLocalPosition({0, 0, -0.461f});
        engine::DOScale(fx->transform(), 0.0f, 0.5f).SetDelay(1.0f).SetEase(engine::Ease::Linear).OnComplete([f = engine::Ref<engine::GameObject>(fx)] {
            if (f) f->SetActive(false);
        });
    }
    ShowLevel(CurrentLevel, true);
    isMax = CurrentLevel + 1 == MaxLevel;
    AdjustLevelText();
    PopIn();
    if (engine::Prefs::GetInt("ThirdLevelTutState", 0) == 1 && ui) {
        ui->lastCreated = gameObject();
        ui->MoveThirdLevelPartToWeapon();
    }
}

void SpawnController::AddChest(Chest* chest) {
    currentChest = chest;
    if (chest) chest->CurrentSpawn = this;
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
    chest->StartWithLevel(level, isRewardedGold);
    AddChest(chest);
    return chest;
}

void SpawnController::Drop(Chest* box, int) {
    if (!box) return;
    SpawnController* source = box->CurrentSpawn.get();
    if (Chest* c = currentChest.get()) {
        GameManager* gm = GameManager::Instance.get();
        const bool swap = c->CurrentLevel != box->CurrentLevel || c->CurrentLevel >= c->MaxLevel - 1 ||
                          (gm && gm->maxPieceLevel == c->CurrentLevel + 1);
        if (swap) {
            if (c != box) {
                if (source) c->ChangeSpawn(source);
                else c->ClearSpawn();
            }
        } else if (c != box) {
            if (source) source->ClearChest();
            c->CurrentSpawn.reset();
            c->gameObject()->SetActive(false);
            box->LevelUp();
            if (SpawnManager* m = SpawnManager::Instance.get()) m->OnPieceAddedRemoved();
        }
    } else if (source) {
        source->ClearChest();
    }
    box->Drop(transform());
    AddChest(box);
}

// SpawnManager

engine::Ref<SpawnManager> SpawnManager::Instance;

void SpawnManager::Awake() { engine::ClaimNewest(Instance, this); }

void SpawnManager::OnPieceAddedRemoved() {
    if (!OnPieceWasAddedRemoved.Empty()) OnPieceWasAddedRemoved.Invoke();
}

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
        const int d = levels[static_cast<std::size_t>(i)];
        if (d > 0)
            if (SpawnController* s = _spawnArray[static_cast<std::size_t>(i)].get()) s->CreateChest(d - 1, false);
    }
}

SpawnController* SpawnManager::FirstEmpty() const {
    for (const auto& s : _spawnArray)
        if (s && s->IsEmpty()) return s.get();
    return nullptr;
}

bool SpawnManager::isAllFilled() const { return FirstEmpty() == nullptr; }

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
    AddByLevel(std::min((so ? so->startingMergePartLevel : 0) + 1, GetItemMaxLevel()));
}

void SpawnManager::AddByLevel(int level) {
    SpawnController* slot = FirstEmpty();
    if (!slot) return;
    if (!slot->CreateChest(level, false)) return;
    AdjustSpawnString();
}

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
        engine::Prefs::SetInt("ThirdLevelTutState", 1);
        engine::Debug::Log("Third Started");
        if (UIManager* ui = UIManager::Instance.get()) ui->ThirdLevelTutorial(first, s.get());
        return;
    }
}
