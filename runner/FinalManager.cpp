/*
 * Lays out the final stage and records how far the player gets in it. LayStage turns the stored
 * weapon into an end weapon, has ChooseSegments fill the segment list from the remote value or the
 * authored tables, and clones the block templates along a line. During the run ReachBlock keeps
 * the current block, which AdjustHighScore compares with the stored best before saving and moving
 * the best-score sign. Other methods animate the displayed weapons, control the camera's far clip
 * and supply multipliers, with fallback values when no stage exists.
 */
#include "runner/FinalManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdManager.h"
#include "ads/AnalyticsConstants.h"
#include "ads/EventsManager.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Layers.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "frame/CameraController.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "frame/UIManager.h"
#include "runner/FinalWeapon.h"
#include "runner/PlayerController.h"

engine::Ref<FinalManager> FinalManager::Instance;

namespace {
void SetLayerBelow(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (engine::Transform* child : t->children()) SetLayerBelow(child, layer);
}

// GameLevel counts from 0 and the result from 1; without a game manager it is 1.
int GameLevelNumber() { return (GameManager::Instance ? GameManager::Instance->GameLevel : 0) + 1; }

std::string OneDecimal(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}
}  // namespace

// The tables must be filled before Start lays the stage. Defaults go in only where a table is
// empty, so values set beforehand are kept.
void FinalManager::Awake() {
    engine::ClaimNewest(Instance, this);
    if (finalHealthsSo.empty()) finalHealthsSo = FinalHealthsSO::AuthoredTables();
    if (finalWeaponTasData.DifficultyByLevelForEachGun.empty()) finalWeaponTasData = FinalWeaponTasData::LoadDefault();
}

// Drawn at each enable; final dummies read it for their skin once the stored weapon is above 16.
void FinalManager::OnEnable() { randomEnemy = engine::Random::Range(0, 17); }

void FinalManager::Start() { LayStage(); }

// Lays the stage again. The old blocks are switched off before the list is cleared, because
// LayStage clears the list without hiding what it held.
void FinalManager::SetupFinal() {
    engine::Debug::Log("finalmanagerStart");
    for (const engine::Ref<FinalParca>& p : _finalSegmentsList)
        if (p) p->gameObject()->SetActive(false);
    _finalSegmentsList.clear();
    LayStage();
}

// Returns the entry for this weapon; when several match, the first wins. Text that does not parse
// logs a warning, while a missing entry is silent, and both give an empty result that sends
// ChooseSegments to the authored tables.
std::optional<FinalSegmentsConfig> FinalManager::RemoteSegmentsFor(const std::string& json, int endWeapon) {
    FinalSegmentsRemoteConfig config;
    if (engine::JsonResult r = engine::FromJson(json, config); !r) {
        engine::Debug::LogWarning("Remote value S_EOL_BLOCKS_CONFIG does not parse (" + r.error +
                                  "); the authored block tables are used");
        return std::nullopt;
    }
    for (const FinalSegmentsConfig& entry : config.blocksHpByWeapon)
        if (entry.weaponIndex == endWeapon) return entry;
    return std::nullopt;
}

// A matching remote entry wins outright, even with an empty segment list, and brings its own cash
// multiplier. Otherwise the multiplier goes back to 1, so a value from an earlier layout does not
// linger, and the blocks are all regular ones.
void FinalManager::ChooseSegments() {
    _segmentsArray.clear();
    if (std::optional<FinalSegmentsConfig> entry = RemoteSegmentsFor(KelmoValuesManager::EndOfLevelBlocksJson(), CurrentEndWeapon)) {
        _segmentsArray = entry->segments;
        GiftBoxCashMultiplier = entry->giftBoxCashMultiplier;
        if (static_cast<int>(_segmentsArray.size()) > kMaxSegments) {
            engine::Debug::LogWarning("FinalManager: the remote block list has " + std::to_string(_segmentsArray.size()) +
                                      " blocks; only the first " + std::to_string(kMaxSegments) + " are laid");
            // Cuts from the end, so the first blocks keep their order and health.
            _segmentsArray.resize(kMaxSegments);
        }
        return;
    }
    GiftBoxCashMultiplier = 1;
    // Weapons count from 1 and tables from 0: end weapon 3 reads table 2.
    const int index = CurrentEndWeapon - 1;
    if (index < 0 || index >= static_cast<int>(finalHealthsSo.size())) {
        engine::Debug::LogWarning("FinalManager: no block table for end weapon " + std::to_string(CurrentEndWeapon) +
                                  "; no blocks are laid");
        return;
    }
    const FinalHealthsSO& so = finalHealthsSo[static_cast<std::size_t>(index)];
    for (int i = 0; i < so.maxIndex; ++i) {
        // A health list shorter than maxIndex gives 0 to the remaining blocks.
        const int health = i < static_cast<int>(so._tasHealthArray.size()) ? so._tasHealthArray[static_cast<std::size_t>(i)] : 0;
        _segmentsArray.push_back({FinalPieceType::Regular, health});
    }
}

// Rebuilds the stage from stored values: choose the segments, clone a block for each, place the
// end object, mark the old best and show the end weapon. References into the previous layout are
// cleared first, so nothing points at an old block.
void FinalManager::LayStage() {
    CurrentEndWeapon = engine::Prefs::GetInt("MaxWeapon", 0) + 1;
    _finalSegmentsList.clear();
    currentParca = nullptr;
    OldParca = nullptr;
    CurrentTebela = nullptr;
    // These two lists are filled in step, so one index gives both the placed block whose pose is
    // copied and the template it is cloned from. A pair missing either half is left out.
    std::vector<FinalParca*> templates;
    std::vector<const engine::Template*> builders;
    for (std::size_t k = 0; k < _finalParcaPrefabs.size(); ++k) {
        FinalParca* t = _finalParcaPrefabs[k].get();
        if (!t) continue;
        // Placed originals are hidden even when they have no template, since only their clones are
        // played.
        t->gameObject()->SetActive(false);
        if (k >= _finalParcaTemplates.size() || !_finalParcaTemplates[k]) continue;
        templates.push_back(t);
        builders.push_back(&_finalParcaTemplates[k]);
    }
    // Runs before the template check, so TotalBlocks has a list to count even when no block can be
    // laid.
    ChooseSegments();
    if (templates.empty()) {
        if (!_segmentsArray.empty()) engine::Debug::LogWarning("FinalManager: no block templates; the stage is not laid");
        return;
    }
    engine::Transform* first = templates[0]->transform();
    const engine::Vector3 origin = first->position();
    // The gap between the first two templates sets the step for the whole row; a lone template
    // uses 7 along z. With templates at z 100 and 107, the fourth block stands at 121.
    const engine::Vector3 spacing = templates.size() > 1 ? templates[1]->transform()->position() - origin : engine::Vector3(0, 0, 7);
    engine::Transform* parent = first->parent();

    for (std::size_t i = 0; i < _segmentsArray.size(); ++i) {
        // Templates repeat in turn: with three of them, the fifth block uses the second.
        const std::size_t k = i % templates.size();
        engine::GameObject* go = engine::Instantiate(*builders[k], parent, false);
        go->transform()->SetLocalRotation(templates[k]->transform()->localRotation());
        go->transform()->SetLocalScale(templates[k]->transform()->localScale());
        go->transform()->SetPosition(origin + spacing * static_cast<float>(i));
        auto* block = go->GetComponent<FinalParca>();
        if (!block) {
            engine::Debug::LogWarning("FinalManager: a block template has no FinalParca; block skipped");
            engine::Destroy(go);
            continue;
        }
        const SegmentConfig& seg = _segmentsArray[i];
        // Set before the block is switched on and initialised, so both steps see this segment's
        // values. The number comes from the position in the segment list, starting at 1.
        block->segmentMultiplier = static_cast<int>(i) + 1;
        // Rises by one every five blocks up to 4: blocks 1 to 5 get 1, blocks 6 to 10 get 2, and
        // block 16 onwards gets 4.
        block->MoneyCount = std::min(static_cast<int>(i) / 5 + 1, 4);
        block->Health = seg.health;
        block->IsGiftBox = seg.type == FinalPieceType::Gift;
        block->_isEndTas = false;
        if (block->isSafeBox) {
            // Safe boxes go through skins 0 to 3. The counter is a member that LayStage does not
            // reset, so a new layout continues the cycle.
            block->SafeBoxSkinIndex = lastSafeBoxSkinIndex;
            lastSafeBoxSkinIndex = (lastSafeBoxSkinIndex + 1) % 4;
        }
        _finalSegmentsList.emplace_back(block);
        go->SetActive(true);
        // The last segment is marked as the end and the end object is placed ahead of it, before
        // Init runs on that block.
        if (i + 1 == _segmentsArray.size()) {
            block->_isEndTas = true;
            if (finalObject)
                finalObject->transform()->SetPosition(go->transform()->position() + go->transform()->forward() * kFinalObjectOffset);
        }
        block->Init();
    }
    // With no block the end object stands where a single block would have put it.
    if (_finalSegmentsList.empty() && finalObject)
        finalObject->transform()->SetPosition(origin + first->forward() * kFinalObjectOffset);

    if (!_finalSegmentsList.empty()) {
        const float highScore = engine::Prefs::GetFloat("HighScore", 0);
        const int count = static_cast<int>(_finalSegmentsList.size());
        // A best above 15 puts the score sign at the stored block: number 8 is index 7. The clamp
        // covers a stored 0 and a stage shorter than the one where the best was made, so 20 in a
        // stage of 15 becomes index 14. Lower bests use the first block and show no score.
        if (highScore > 15) {
            const int at = std::clamp(engine::Prefs::GetInt("CurrentHighScoreParca", 0) - 1, 0, count - 1);
            OldParca = _finalSegmentsList[static_cast<std::size_t>(at)];
            OldParca->OpenBestScore(highScore);
        } else {
            OldParca = _finalSegmentsList.front();
        }
        // Remembers the sign that AdjustHighScore later moves to the new best.
        if (OldParca->_tabele) CurrentTebela = OldParca->_tabele->transform();
    }

    for (const engine::Ref<engine::GameObject>& w : _weapons)
        if (w) w->SetActive(false);
    if (engine::GameObject* end = EndWeapon()) end->SetActive(true);
}

// Indexes _weapons directly with the weapon number, unlike the health tables, which subtract 1;
// entry 0 is the weapon the display animations use. Returns null outside the list, so callers have
// to check.
engine::GameObject* FinalManager::EndWeapon() const {
    if (CurrentEndWeapon < 0 || CurrentEndWeapon >= static_cast<int>(_weapons.size())) return nullptr;
    return _weapons[static_cast<std::size_t>(CurrentEndWeapon)].get();
}

// Finds the block's place in the laid row, counting from 1, with 0 for none reached or a block no
// longer in the row. GetCurrentParcaOffset instead reads the number stored on the block.
int FinalManager::ReachedBlockNumber() const {
    if (!currentParca) return 0;
    for (std::size_t i = 0; i < _finalSegmentsList.size(); ++i)
        if (_finalSegmentsList[i].get() == currentParca.get()) return static_cast<int>(i) + 1;
    return 0;
}

int FinalManager::TotalBlocks(FinalPieceType type) const {
    int n = 0;
    for (const SegmentConfig& s : _segmentsArray) n += s.type == type ? 1 : 0;
    return n + 1;
}

// Gift boxes do not count as progress, so the last block of another kind stays current.
void FinalManager::ReachBlock(FinalParca* block) {
    if (block && !block->IsGiftBox) currentParca = block;
}

int FinalManager::GetCurrentParcaOffset() const { return currentParca ? currentParca->segmentMultiplier : 0; }

// Straight-line distance from the start, or 0 when the player or the start is missing.
float FinalManager::GetDistance() const {
    PlayerController* player = PlayerController::Instance.get();
    if (!player || !StartPos) return 0;
    return glm::distance(StartPos->position(), player->transform()->position());
}

bool FinalManager::LookBestScore() const { return GetDistance() > engine::Prefs::GetFloat("HighScore", 0); }

engine::Transform* FinalManager::EnvironmentCameraTransform() const {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->environmentCamera ? gm->environmentCamera->transform() : nullptr;
}

// Opens the far clip to 600 over half a second as the stage begins, and reports a checkpoint for
// levels 1 to 4.
void FinalManager::Action() {
    started = true;
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->environmentCamera) {
        engine::Ref<engine::Camera> cam = gm->environmentCamera;
        // The callback holds a checked reference because the camera may be destroyed before the
        // tween ends.
        engine::Tweens::Value(cam, cam->farClipPlane, 600.0f, 0.5f, [cam](float v) {
            if (cam) cam->farClipPlane = v;
        });
    } else {
        engine::Debug::Log("FinalManager: no environment camera; its far clip stays");
    }
    const int n = GameLevelNumber();
    if (n <= 4) EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(n, "EoLReached"));
}

// Until a block is reached, the view is cut at the sixth block, or at the last one in a shorter
// row. With the camera at z 100 and that block at 180, the far clip is 80. It is set again each
// frame because the camera moves.
void FinalManager::Update() {
    if (!cameraFogOpen || currentParca || !_mainCam || _finalSegmentsList.empty()) return;
    const std::size_t at = std::min<std::size_t>(5, _finalSegmentsList.size() - 1);
    FinalParca* block = _finalSegmentsList[at].get();
    if (!block) return;
    _mainCam->farClipPlane = block->transform()->position().z - _mainCam->transform()->position().z;
}

// Closes the run: possible ad, fail view, reports, then the record. A record needs a higher block
// number than the stored one, so reaching block 8 again with 8 stored opens the leaderboard
// without a new best.
void FinalManager::AdjustHighScore() {
    if (KelmoValuesManager::IsBeforeEolReward() && AdManager::Instance && AdManager::Instance->InterCallable())
        AdManager::Instance->CallInterstitial("Before_EOL_Rewards");
    if (CameraController* rig = CameraController::Instance.get()) rig->FailAction();
    else engine::Debug::Log("FinalManager: no camera rig; the fail view is skipped");
    float score = GetDistance();

    FinalParca* reached = currentParca.get();
    // The report carries -1 when no block was reached.
    if (EventsManager* events = EventsManager::Instance.get()) events->LogEndOfLevel(reached ? reached->segmentMultiplier : -1, false);
    else engine::Debug::Log("FinalManager: no analytics manager; the end-of-level report is skipped");
    const int n = GameLevelNumber();
    if (n <= 4) EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(n, "BlockReached"));

    UIManager* hub = UIManager::Instance.get();
    // No block reached: the road without a new best.
    if (!reached || engine::Prefs::GetInt("CurrentHighScoreParca", 0) >= reached->segmentMultiplier) {
        if (hub) hub->OpenLeaderBoardUi(false, false);
        else engine::Debug::Log("FinalManager: no UI hub; the rank step is skipped");
        return;
    }
    const int m = reached->segmentMultiplier;
    const float defaultHighScore = engine::Prefs::GetFloat("DefaultHighScore", 0);
    // With a default score stored, the measured distance is replaced by one built from the block
    // number: a default of 500, block 17 and a draw of 30 give 500 + 30 * 2 = 560. Blocks below 15
    // bring it under the default.
    if (defaultHighScore > 0) score = defaultHighScore + engine::Random::Range(28.0f, 33.0f) * static_cast<float>(m - 15);
    // Takes the whole part of RunnerTime off the stored amount: 90 less 12.7 leaves 78. The
    // saturating steps keep extreme values from overflowing.
    if (AdManager* ads = AdManager::Instance.get())
        engine::Prefs::SetInt("DoubleGunSecond",
                              UIManager::SaturatedAdd(engine::Prefs::GetInt("DoubleGunSecond", 0),
                                                      -static_cast<long long>(engine::Mathf::SaturateToInt(std::trunc(static_cast<double>(ads->RunnerTime))))));
    // Saved before the sign moves, so the record does not depend on the animation or on a sign
    // being there.
    engine::Prefs::SetFloat("HighScore", score);
    engine::Prefs::SetInt("CurrentHighScoreParca", m);
    engine::Debug::Log("New High Score = " + OneDecimal(score));

    engine::Transform* sign = CurrentTebela.get();
    // The block number counts from 1, so the target is one index lower; a number beyond the row
    // gives no target.
    FinalParca* target = m - 1 < static_cast<int>(_finalSegmentsList.size()) ? _finalSegmentsList[static_cast<std::size_t>(m - 1)].get() : nullptr;
    engine::Transform* targetSign = target && target->_tabele ? target->_tabele->transform() : nullptr;
    // The sign being moved belongs to the old best block, so its score is updated before it sets
    // off.
    if (OldParca) OldParca->OpenBestScore(score);
    // With nothing to animate, the leaderboard opens at once and still reports a new best.
    if (!sign || !targetSign) {
        if (hub) hub->OpenLeaderBoardUi(true, false);
        return;
    }
    sign->gameObject()->SetActive(true);
    engine::Ref<engine::Transform> signRef(sign);
    // The leaderboard opens when the sign arrives and does not wait for the pulse that starts at
    // the same moment. The callbacks hold a checked reference, as the sign may be gone by then.
    engine::DOMove(sign, targetSign->position() + targetSign->forward() * 3.0f, 0.7f).SetEase(engine::Ease::Linear).OnComplete([signRef] {
        engine::Transform* s = signRef.get();
        if (!s) return;
        for (engine::ParticleSystem* p : s->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            p->Stop();
            p->Play();
        }
        engine::DOScale(s, s->localScale() + engine::Vector3(0.2f), 0.2f).SetEase(engine::Ease::Linear).OnComplete([signRef] {
            engine::Transform* t = signRef.get();
            if (!t) return;
            // Takes off the same 0.2 that was added, which brings the sign back to its size before
            // the pulse.
            engine::DOScale(t, t->localScale() - engine::Vector3(0.2f), 0.2f).SetEase(engine::Ease::Linear);
        });
        if (UIManager* ui = UIManager::Instance.get()) ui->OpenLeaderBoardUi(true, false);
    });
}

void FinalManager::ChangeMaterials() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    for (const engine::Ref<engine::GameObject>& w : _weapons) {
        // Weapons hidden at the time of the call keep their shader.
        if (!w || !w->activeInHierarchy()) continue;
        auto* fw = w->GetComponent<FinalWeapon>();
        const std::string& shader = fw && fw->useCatNoFog ? gm->noFogCatShader : gm->noFogShader;
        for (engine::Renderer* r : w->GetComponentsInChildren<engine::Renderer>(true))
            for (engine::Material* m : r->materials()) m->shader = shader;
    }
}

// Settles weapon 0 at its own height, then plays the end weapon's reveal on its parent: shrink to
// 0.4 of its size, drop to y -3.4 and grow back. Each step starts when the one before completes.
void FinalManager::FinalWeaponScale() {
    engine::GameObject* weapon0 = _weapons.empty() ? nullptr : _weapons.front().get();
    if (weapon0) {
        if (engine::Transform* p = weapon0->transform()->parent())
            if (auto* rot = p->gameObject()->GetComponent<FinalRotator>()) rot->moveVertical = false;
        if (auto* fw = weapon0->GetComponent<FinalWeapon>())
            engine::DOLocalMoveY(weapon0->transform(), fw->localYPos, 0.4f);
    }
    engine::GameObject* end = EndWeapon();
    engine::Transform* holder = end ? end->transform()->parent() : nullptr;
    if (!holder) {
        engine::Debug::Log("FinalManager: no end weapon to show; its unlock animation is skipped");
        return;
    }
    GameManager* gm = GameManager::Instance.get();
    const float shrink = gm ? gm->kuculmesure : 0.2f;
    const float grow = gm ? gm->buyumesure : 0.2f;
    const engine::Ease shrinkEase = gm ? gm->kuculmeEase : engine::Ease::Linear;
    const engine::Ease growEase = gm ? gm->buyumeEase : engine::Ease::Linear;
    // Read before the shrink starts, so the last step has the full size to return to.
    const engine::Vector3 scale = holder->localScale();
    engine::Ref<engine::Transform> h(holder);
    engine::DOScale(holder, scale * 0.4f, shrink).SetEase(shrinkEase).OnComplete([h, scale, grow, growEase] {
        if (!h) return;
        engine::DOLocalMoveY(h.get(), -3.4f, 0.1f).SetEase(engine::Ease::Linear).OnComplete([h, scale, grow, growEase] {
            if (h) engine::DOScale(h.get(), scale, grow).SetEase(growEase);
        });
    });
}

void FinalManager::WeaponScaleZero() {
    engine::GameObject* end = EndWeapon();
    engine::Transform* holder = end ? end->transform()->parent() : nullptr;
    if (!holder) {
        engine::Debug::Log("FinalManager: no end weapon to show; WeaponScaleZero skipped");
        return;
    }
    engine::DOScale(holder, 0.0f, 0.3f).SetEase(engine::Ease::Linear);
}

// The base is switched off only after it has shrunk away, and stays as it is when there is no end
// weapon.
void FinalManager::CloseAltTaraf() {
    if (!_altTaraf || !EndWeapon()) {
        engine::Debug::Log("FinalManager: no end weapon base to close; CloseAltTaraf skipped");
        return;
    }
    engine::Ref<engine::GameObject> base = _altTaraf;
    engine::DOScale(base->transform(), 0.0f, 0.4f).SetEase(engine::Ease::Linear).OnComplete([base] {
        if (base) base->SetActive(false);
    });
}

// The animator sits on the parent of weapon 0; with any link missing nothing plays.
void FinalManager::EndWeaponAnimOpen() {
    engine::GameObject* weapon0 = _weapons.empty() ? nullptr : _weapons.front().get();
    engine::Transform* p = weapon0 ? weapon0->transform()->parent() : nullptr;
    auto* animator = p ? p->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (animator) animator->SetTrigger("WeaponTrigger");
}

// Keeps the end object ahead of the player so it is not reached. The loop has no exit of its own,
// and while the player or the object is missing it tries again at the next wait.
engine::Routine FinalManager::CheckDistance() {
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->environmentCamera) {
        engine::Ref<engine::Camera> cam = gm->environmentCamera;
        engine::Tweens::Value(cam, cam->farClipPlane, 600.0f, 0.5f, [cam](float v) {
            if (cam) cam->farClipPlane = v;
        });
    }
    while (true) {
        co_await engine::WaitForSeconds(0.03f);
        PlayerController* player = PlayerController::Instance.get();
        engine::GameObject* end = finalObject.get();
        if (!player || !end) continue;
        const engine::Vector3 p = player->transform()->position();
        // Nearness is measured in all three axes, but the object is put back by z alone: with the
        // player at z 400 it goes to 550.
        if (glm::distance(p, end->transform()->position()) < 150.0f)
            end->transform()->SetPosition({0.7f, -9.3f, p.z + 150.0f});
    }
}

float FinalManager::GetMultiplierTas() const {
    // The difficulty row repeats every 80 levels, so level 85 reads the same row as level 5.
    return finalWeaponTasData.GetMultiplier(0, engine::Prefs::GetInt("Level", 0) % 80, engine::Prefs::GetInt("MaxWeapon", 0));
}

float FinalManager::GetMultiplierFlag() const { return GetMultiplierTas(); }

// Without a stage the result is 1, which leaves the caller's value unscaled.
float FinalManager::MultiplierTas() {
    FinalManager* f = Instance.get();
    return f ? f->GetMultiplierTas() : 1.0f;
}

float FinalManager::MultiplierFlag() {
    FinalManager* f = Instance.get();
    return f ? f->GetMultiplierFlag() : 1.0f;
}

int FinalManager::CashMultiplier() {
    FinalManager* f = Instance.get();
    return f ? f->GiftBoxCashMultiplier : 1;
}

// Looks the layer up by name and, when the name is unknown, registers it at the fallback index, so
// a later lookup finds it.
int FinalManager::FinalWeaponLayer() {
    int layer = engine::LayerMask::NameToLayer(kFinalWeaponLayerName);
    if (layer < 0) {
        engine::LayerMask::SetLayerName(kFinalWeaponLayer, kFinalWeaponLayerName);
        layer = kFinalWeaponLayer;
    }
    return layer;
}

// Starts two levels above weapon 0, so the layer also reaches whatever else hangs under that
// holder.
void FinalManager::ChangeFinalWeaponLayer() {
    engine::GameObject* weapon = _weapons.empty() ? nullptr : _weapons.front().get();
    engine::Transform* parent = weapon ? weapon->transform()->parent() : nullptr;
    engine::Transform* holder = parent ? parent->parent() : nullptr;
    if (!holder) {
        engine::Debug::LogWarning("FinalManager: no display weapon 0 with a holder; the weapon layer is left as it is");
        return;
    }
    SetLayerBelow(holder, FinalWeaponLayer());
}
