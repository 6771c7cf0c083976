/*
 * Fills one block of the final stage and plays its response to the player's touch. Init reads the
 * block's public fields, so they must be set beforehand, and passes each kind of content an on/off
 * flag, so that stones, safes, dummies and gift box never share a block. Contact changes nothing
 * but looks here: a haptic tap, scale punches and a plate flash, run by tweens that outlive the
 * call and so hold Refs they test before use.
 */
#include "runner/FinalParca.h"

#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "frame/Kelmo.h"
#include "platform/haptics/Haptics.h"
#include "runner/DummyController.h"
#include "runner/FinalManager.h"
#include "runner/GiftBoxController.h"
#include "runner/KasaController.h"
#include "runner/PlayerController.h"
#include "runner/TasController.h"

namespace {

// Grows the transform by the same amount on each axis, then shrinks it by that amount when the
// first tween completes: scale 1 with 0.3 goes to 1.3 and back to 1.
void PunchScaleBy(engine::Transform* t, float by, float seconds) {
    if (!t) return;
    // The target below is computed from the current scale, so a running tween is ended first.
    engine::Tweens::Kill(t, true);
    engine::Ref<engine::Transform> ref(t);
    engine::DOScale(t, t->localScale() + engine::Vector3(by), seconds).SetEase(engine::Ease::Linear).OnComplete([ref, by, seconds] {
        if (ref) engine::DOScale(ref.get(), ref->localScale() - engine::Vector3(by), seconds).SetEase(engine::Ease::Linear);
    });
}

}  // namespace

// Doubles in double precision and rounds to nearest, halves away from zero: 12.25 gives 24.5,
// shown as "25M".
std::string FinalParca::BestScoreText(float score) {
    return std::to_string(static_cast<long long>(std::llround(2.0 * static_cast<double>(score)))) + "M";
}

void FinalParca::OpenBestScore(float score) {
    if (_tabele) _tabele->SetActive(true);
    if (_scoreText) _scoreText->SetText(BestScoreText(score));
}

void FinalParca::Init() {
    if (_multiplierText) _multiplierText->SetText("X" + std::to_string(segmentMultiplier));
    if (_endTasGo) _endTasGo->SetActive(_isEndTas);
    FinalManager* stage = FinalManager::Instance.get();
    // Either switch is enough, and a scene without a stage relies on the first alone.
    const bool dummyMode = Kelmo::NewFinal() == 1 || (stage && stage->useDummies);
    for (const engine::Ref<TasController>& tas : _tasController) {
        if (!tas) continue;
        tas->moneyCount = MoneyCount;
        tas->Init(!dummyMode && !isSafeBox && !IsGiftBox, Health);
    }
    for (const engine::Ref<KasaController>& kasa : _kasaController) {
        if (!kasa) continue;
        // The gift flag wins over the safe flag, so a block with both set shows its gift box.
        const bool on = !dummyMode && isSafeBox && !IsGiftBox;
        kasa->Init(on, Health);
        if (on) kasa->AdjustKasa(SafeBoxSkinIndex);
    }
    for (const engine::Ref<DummyController>& dummy : dummyGameObjects)
        if (dummy) dummy->Init(dummyMode && !IsGiftBox, Health);
    // A gift object without a controller is merely shown or hidden. In dummy mode the controller
    // gets 1 in place of MoneyCount.
    if (engine::GameObject* gift = _giftBoxController.get()) {
        if (auto* box = gift->GetComponent<GiftBoxController>())
            box->Init(IsGiftBox, Health, dummyMode ? 1 : MoneyCount);
        else
            gift->SetActive(IsGiftBox);
    }
    isSet = true;
}

void FinalParca::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    platform::Haptics::Medium();
    if (_multiplierText) PunchScaleBy(_multiplierText->transform(), 0.3f, 0.1f);
    if (engine::MeshRenderer* plate = meshRenderer.get()) {
        engine::Material* m = plate->material();
        // The colour read at contact is the one the second tween returns to, 0.2 seconds out and
        // 0.2 back.
        const engine::Color from = m->color();
        engine::Ref<engine::MeshRenderer> ref(plate);
        const engine::Color to = hitColor;
        engine::Tweens::Value(ref, from, to, 0.2f, [ref](engine::Color c) {
            if (ref) ref->material()->SetColor(c);
        }).SetEase(engine::Ease::Linear).OnComplete([ref, from, to] {
            if (ref)
                engine::Tweens::Value(ref, to, from, 0.2f, [ref](engine::Color c) {
                    if (ref) ref->material()->SetColor(c);
                }).SetEase(engine::Ease::Linear);
        });
    }
    if (PlayerController* player = PlayerController::Instance.get()) PunchScaleBy(player->weaponParentTransform.get(), 0.1f, 0.1f);
}
