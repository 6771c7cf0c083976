/*
 * Runs a bonus stage from the choice of its kind to the payout. Start draws the kind from stored
 * counters and sets up either a shooting target or the card game, and OnEnterArea then opens the
 * stage. Card hits arrive through GetSign, which tallies them per group until one has three;
 * CardWinSequence then plays the ending and calls WinAction. WinAction sends out the coins and
 * starts RewardWait, while FailAction closes the stage without coins. winIndex and
 * currenDifficulty carry the result to the payout, so they must be set before WinAction runs.
 */
#include "runner/MiniGameController.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"
#include "runner/MiniGameSignTrigger.h"
#include "runner/MiniGameTargetController.h"
#include "runner/PlayerController.h"
#include "weapons/MeshBlendStandIn.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

engine::Ref<MiniGameController> MiniGameController::Instance;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void Show(const engine::Ref<engine::Transform>& t, bool on) {
    if (engine::Transform* x = t.get()) x->gameObject()->SetActive(on);
}

UIManager* Hub() { return UIManager::Instance.get(); }

}  // namespace

void MiniGameController::Awake() { engine::ClaimNewest(Instance, this); }

// Two target stages are followed by one card stage: a stored count of 0 or 1 gives a target, a
// stored 2 becomes 3, resets to 0 and gives the cards. The card turn returns before
// LastMiniGameType is touched, so the target rotation resumes where it stopped. Each call advances
// the stored counters, so call it once per stage.
MiniGameType MiniGameController::ChooseKind() {
    const int count = engine::Prefs::GetInt("MiniGamePlayCount", 0) + 1;
    engine::Prefs::SetInt("MiniGamePlayCount", count);
    if (count >= 3) {
        engine::Prefs::SetInt("MiniGamePlayCount", 0);
        return MiniGameType::BonusCards;
    }
    // A stored value below 0 reads as 0, so the kind is always one of the five targets.
    const int a = std::max(0, engine::Prefs::GetInt("LastMiniGameType", 0)) % 5;
    // The stored value runs from 1 to 5 and the modulo wraps it on the next read: a stored 4 gives
    // kind 4 and stores 5, which then reads as kind 0.
    engine::Prefs::SetInt("LastMiniGameType", a + 1);
    return static_cast<MiniGameType>(a);
}

// Each ten levels add 50 to the first prize; the others are 1.5 and 2 times it. Level 23 gives m =
// 2 and the prizes 200, 300 and 400, while levels below 10, negative ones included, give 100, 150
// and 200.
std::array<int, 3> MiniGameController::PrizesForLevel(int level) {
    const int m = std::max(0, level) / 10;
    const int base = m * 50 + 100;
    return {base, static_cast<int>(static_cast<float>(base) * 1.5f), base * 2};
}

// With the default dividers 50 and 85, rolls 0 to 49 give group 0, 50 to 84 group 1 and 85 to 99
// group 2, so 50, 35 and 15 percent. The first divider must stay below the second, or group 1 is
// never drawn.
int MiniGameController::GroupOf(int roll) const {
    if (roll < firstChangeDivider) return 0;
    if (roll < secondChangeDivider) return 1;
    return 2;
}

void MiniGameController::Start() {
    miniGameType = ChooseKind();
    const int level = engine::Prefs::GetInt("Level", 0);
    engine::Debug::Log("LevelMultiplier = " + std::to_string(std::max(0, level) / 10));
    coin = PrizesForLevel(level);
    for (std::size_t i = 0; i < coinTexts.size(); ++i)
        if (engine::WorldText* t = coinTexts[i].get()) t->SetText(std::to_string(coin[i]));

    if (miniGameType != MiniGameType::BonusCards) {
        SetType(miniGameType);
        std::string caption;
        switch (miniGameType) {
            case MiniGameType::Wheel: caption = "TAP TO SHOT WHEELS"; break;
            case MiniGameType::Fruits: caption = "TAP TO SHOT FRUIT"; break;
            case MiniGameType::Animal: caption = "TAP TO SHOT AIM"; break;
            default: break;
        }
        if (!caption.empty())
            if (engine::WorldText* t = infoText.get()) t->SetText(caption);
        return;
    }
    for (auto& d : _doors) Show(d, false);
    for (auto& o : closeListOnCardType) Show(o, false);
    if (engine::Transform* hit = HitPointTransform.get())
        if (auto* animator = hit->gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    Show(cardObject, true);
}

void MiniGameController::SetType(MiniGameType type) {
    // The kind's numeric value is the index into the list. Without an entry
    // minigameTargetController is left unchanged, which is why later steps test it for null.
    const auto i = static_cast<std::size_t>(type);
    MiniGameTargetController* target = i < miniGameTargetControllers.size() ? miniGameTargetControllers[i].get() : nullptr;
    if (!target) {
        engine::Debug::LogWarning("MiniGameController: no target for kind " + std::to_string(static_cast<int>(type)));
        return;
    }
    target->gameObject()->SetActive(true);
    target->Enable(type, currenDifficulty);
    minigameTargetController = target;
}

void MiniGameController::Update() {
    if (!isStarted || miniGameType != MiniGameType::BonusCards || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector2 p = engine::Input::mousePosition();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y, 0}), hit)) SetTargetPos(hit.point);
}

void MiniGameController::SetTargetPos(engine::Vector3 point) {
    if (engine::Transform* t = HitPointTransform.get()) t->SetPosition(point);
}

// Works in local coordinates, unlike SetTargetPos, and leaves z alone. A delta of 100 in x over a
// 0.02 s frame moves the point by 100 * 0.5 * 0.02 = 1, but a point at x = 4 stops at the limit
// 4.25.
void MiniGameController::OnSwipe(engine::Vector2 delta) {
    engine::Transform* t = HitPointTransform.get();
    if (!t) return;
    engine::Vector3 p = t->localPosition() + engine::Vector3(delta.x, delta.y, 0) * (0.5f * engine::Time::deltaTime());
    p.x = std::clamp(p.x, kSwipeMinX, kSwipeMaxX);
    p.y = std::clamp(p.y, kSwipeMinY, kSwipeMaxY);
    t->SetLocalPosition(p);
}

// In a card stage the difficulty is ignored: the card door sinks by 20 units and currenDifficulty
// keeps its earlier value. In a target stage it is stored, because WinAction and RewardWait later
// pick the prize and the reward from it.
void MiniGameController::OnEnterArea(MiniGameDifficulty difficulty) {
    if (miniGameType == MiniGameType::BonusCards) {
        Show(_tapToShootCardGame, true);
        if (engine::GameObject* door = cardDoor.get())
            engine::DOMoveY(door->transform(), door->transform()->position().y - 20, 2.0f);
        return;
    }
    Show(_tapToShoot, true);
    if (MiniGameTargetController* target = minigameTargetController.get()) target->Started();
    for (auto& d : _doors) Show(d, false);
    currenDifficulty = difficulty;
    CollectChildObjects(static_cast<int>(difficulty));
}

void MiniGameController::CollectChildObjects(int difficulty) {
    MiniGameTargetController* target = minigameTargetController.get();
    for (auto& img : _difficultyImages) Show(img, false);
    if (difficulty >= 0 && difficulty < 3) Show(_difficultyImages[static_cast<std::size_t>(difficulty)], true);
    if (!target) return;
    for (auto& root : target->targets) Show(root, false);
    if (difficulty < 0 || difficulty >= static_cast<int>(target->targets.size()) || !target->targets[static_cast<std::size_t>(difficulty)]) {
        engine::Debug::LogWarning("MiniGameController: no target root for difficulty " + std::to_string(difficulty));
        return;
    }
    engine::GameObject* root = target->targets[static_cast<std::size_t>(difficulty)].get();
    root->SetActive(true);
    std::vector<engine::Ref<engine::GameObject>> models;
    for (int i = 0; i < std::min(3, root->transform()->childCount()); ++i) models.emplace_back(root->transform()->GetChild(i)->gameObject());
    if (models.size() < 3) engine::Debug::LogWarning("MiniGameController: a target root has fewer than three stage models");
    // From here on targets holds up to three stage models instead of one root per difficulty, so
    // this method expects to run once per target; a second call would index the models by
    // difficulty.
    target->targets = models;
    if (models.empty()) return;
    models[0]->SetActive(true);
    // Easy blends both shapes, Hard none, and any other difficulty shape 0 only.
    if (miniGameType == MiniGameType::Target && difficulty != static_cast<int>(MiniGameDifficulty::Hard))
        StartCoroutine(BlendTargetShapes(models[0], difficulty == static_cast<int>(MiniGameDifficulty::Easy)));
}

// Raises the shapes one after the other to 100, half a second each, so Easy takes about a second.
// The model is held by a Ref and tested again before each shape and inside the tween callbacks,
// because it may go away while the routine waits.
engine::Routine MiniGameController::BlendTargetShapes(engine::Ref<engine::GameObject> model, bool both) {
    MeshBlendStandIn* found = model ? model->GetComponentInChildren<MeshBlendStandIn>(true) : nullptr;
    if (!found) co_return;
    engine::Ref<MeshBlendStandIn> blend(found);
    for (int shape = 0; shape < (both ? 2 : 1); ++shape) {
        if (!blend) co_return;
        co_await engine::Tweens::To<float>(
                     blend, [blend, shape] { return blend ? blend->GetBlendShapeWeight(shape) : 0.0f; },
                     [blend, shape](float w) {
                         if (MeshBlendStandIn* b = blend.get()) b->SetBlendShapeWeight(shape, w);
                     },
                     100.0f, 0.5f)
            .SetEase(engine::Ease::Linear);
    }
}

std::vector<engine::Ref<engine::SpriteRenderer>>* MiniGameController::SlotsOf(int group) {
    switch (group) {
        case 0: return &firstRewardSpriteRenderers;
        case 1: return &secondRewardSpriteRenderers;
        case 2: return &thirdRewardSpriteRenderers;
        default: return nullptr;
    }
}

// The group is rolled at the moment of the hit, so a card has no content before that. The first
// group to reach three ends the game; that takes at most seven cards, since six can at worst be
// split 2, 2 and 2.
void MiniGameController::GetSign(MiniGameSignTrigger* sign) {
    if (isEnded) return;
    const int g = GroupOf(engine::Random::Range(0, 100));
    const auto gi = static_cast<std::size_t>(g);
    // The count before this hit is the slot to fill: the group's first card lights slot 0, its
    // third slot 2.
    if (auto* slots = SlotsOf(g); slots && hitCounts[gi] >= 0 && hitCounts[gi] < static_cast<int>(slots->size()))
        if (engine::SpriteRenderer* slot = (*slots)[static_cast<std::size_t>(hitCounts[gi])].get()) {
            engine::Ref<engine::SpriteRenderer> ref(slot);
            const engine::Color from = slot->color;
            engine::Tweens::Value(slot, from, engine::Color(1, 1, 1, 1), 0.2f, [ref](engine::Color c) {
                if (engine::SpriteRenderer* s = ref.get()) s->color = c;
            });
            ScaleEffect(slot->transform());
        }
    if (sign) sign->SetSpriteRenderer(sprites[gi], g);
    ++hitCounts[gi];
    if (hitCounts[gi] <= 2) return;
    if (UIManager* hub = Hub()) hub->AddCoin(prizes[gi]);
    else engine::Debug::LogWarning("MiniGameController: no hub; the card prize is not paid");
    // winIndex is set before the ending starts, because the sequence compares cards with it and
    // the reward is counted from it. isEnded stops further cards from being counted.
    winIndex = g;
    isEnded = true;
    StartCoroutine(CardWinSequence());
}

void MiniGameController::ScaleEffect(engine::Transform* t) {
    if (!t) return;
    const engine::Vector3 scale = t->localScale();
    engine::Tweens::NewSequence(t)
        .Append(engine::DOScale(t, scale * 0.5f, 0.1f))
        .Append(engine::DOScale(t, scale, 0.3f).SetEase(engine::Ease::OutBounce));
}

engine::Routine MiniGameController::CardWinSequence() {
    // The wait matches ScaleEffect's 0.1 + 0.3 s, so the last slot can finish its bounce first.
    co_await engine::WaitForSeconds(0.4f);
    for (auto& ref : signTriggers) {
        MiniGameSignTrigger* s = ref.get();
        if (!s) continue;
        // Cards that were never hit still have index -1 and close along with the losing groups.
        if (s->index == winIndex) s->Shake();
        else s->Close();
    }
    Show(confetti, true);
    TopUiAnim();
    co_await engine::WaitForSeconds(1.0f);
    WinAction();
}

void MiniGameController::TopUiAnim() {
    for (std::size_t i = 0; i < topUiList.size(); ++i) {
        engine::GameObject* go = topUiList[i].get();
        if (!go) continue;
        engine::Transform* t = go->transform();
        if (static_cast<int>(i) == winIndex) {
            engine::DOScale(t, t->localScale() * 1.5f, 0.7f).SetEase(engine::Ease::OutBounce);
            t->SetLocalPosition({4.5f, 2.9f, -0.14f});
        } else {
            engine::DOScale(t, 0.0f, 0.5f);
        }
    }
}

void MiniGameController::WinAction() {
    for (auto* go : {_downable.get(), cardObject.get()})
        if (go) engine::DOMoveY(go->transform(), -20, 1.0f).SetEase(engine::Ease::Linear);
    StartCoroutine(RewardWait());
    // At level 23 coin holds 200, 300 and 400, so difficulty 1 sets 300. The clamp keeps the index
    // within the three entries, and the value must be in place before the first coin arrives.
    currentCoint = coin[static_cast<std::size_t>(std::clamp(static_cast<int>(currenDifficulty), 0, 2))];
    engine::GameObject* templ = moneyObjects.empty() ? nullptr : moneyObjects.front().get();
    if (!templ || !moneyTemplate) {
        // Without the coins to fly, the prize is paid at once rather than lost.
        engine::Debug::LogWarning("MiniGameController: no coin template; the prize is paid at once");
        // claimed marks the prize as paid so that it is not added twice. RewardWait is already
        // running, so the evolve reward still comes on this path.
        if (UIManager* hub = Hub(); hub && !claimed) {
            claimed = true;
            hub->AddCoin(currentCoint);
        }
        return;
    }
    for (int i = 0; i < kPayoutCoins; ++i) FlyCoin(templ);
}

// Sends one coin out in two legs: a jump from the template to a random landing spot, then, after
// 0.1 s, a flight to the current weapon.
void MiniGameController::FlyCoin(engine::GameObject* templ) {
    const engine::Vector3 at = templ->transform()->position();
    engine::GameObject* c = engine::Instantiate(moneyTemplate, transform(), false);
    c->transform()->SetPosition(at - engine::Vector3(0, 1, 0));
    c->SetActive(true);
    const engine::Vector3 r = engine::Random::insideUnitSphere();
    // The floor of the stage is 1 below the template.
    const engine::Vector3 landing{at.x + 5 * r.x, at.y - 1 + kCoinLandingHeight, at.z + 5 * r.z};
    engine::Transform* t = c->transform();
    engine::Ref<engine::GameObject> coinRef(c);
    engine::Ref<MiniGameController> self(this);
    engine::DOJump(t, landing, 3, 1, engine::Random::Range(0.5f, 0.6f)).OnComplete([coinRef, self] {
        engine::GameObject* coinGo = coinRef.get();
        if (!coinGo) return;
        engine::Transform* ct = coinGo->transform();
        engine::Vector3 to = ct->position();
        if (WeaponManager* m = WeaponManager::Instance.get())
            if (WeaponController* w = m->GetCurrentWeapon()) to = w->transform()->position();
        to += engine::Random::insideUnitSphere() + engine::Vector3(0, 0, 1);
        // The shrink lasts 0.7 s against 0.5 s for the move, so the coin has not vanished when it
        // arrives.
        engine::DOScale(ct, 0.0f, 0.7f).SetDelay(0.1f);
        engine::DOMove(ct, to, 0.5f).SetDelay(0.1f).OnComplete([coinRef] {
            engine::GameObject* g = coinRef.get();
            if (!g) return;
            if (g->transform()->childCount() > 1) g->transform()->GetChild(1)->gameObject()->SetActive(false);
            if (UIManager* hub = Hub()) hub->MoveMoneyToCoinPanel();
        });
    });
}

engine::Routine MiniGameController::RewardWait() {
    co_await engine::WaitForSeconds(0.5f);
    PlayerController* player = PlayerController::Instance.get();
    // n runs from 1 to 3: card group 2 gives 3, and so does difficulty 2 in a target stage.
    const int n = miniGameType == MiniGameType::BonusCards ? winIndex + 1 : static_cast<int>(currenDifficulty) + 1;
    if (player) {
        player->CloseTarget();
        player->WinMiniGame(n);
    } else {
        engine::Debug::LogWarning("MiniGameController: no player to reward");
    }
    const std::string word = Hub() ? Hub()->EvolveWord() : LocalizationManager::GetLocalizadText("Evolve");
    const std::string text = engine::Format("+{0} {1}", n, word);
    engine::Debug::Log("MiniGame reward: " + text);
    if (UIManager* hub = Hub()) hub->ShowEvolveText(text, true);
    CloseTutorial();
}

// Unlike the win path it does not wait and pays no coins: the player is told of the loss and the
// hints go before the text is shown.
void MiniGameController::FailAction() {
    if (engine::GameObject* go = _downable.get()) engine::DOMoveY(go->transform(), -20, 1.0f).SetEase(engine::Ease::Linear);
    if (PlayerController* player = PlayerController::Instance.get()) {
        player->CloseTarget();
        player->LoseMiniGame();
    }
    CloseTutorial();
    const std::string text = LocalizationManager::GetLocalizadText(timeUpString);
    engine::Debug::Log("MiniGame failed: " + text);
    if (UIManager* hub = Hub()) hub->ShowEvolveText(text, false);
}

void MiniGameController::CloseTutorial() {
    Show(_tapToShoot, false);
    Show(_tapToShootCardGame, false);
}

// The aim point recolours the target only in a started stage of kind Target; the other kinds
// ignore this zone.
void MiniGameScore::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag("Aim")) return;
    MiniGameController* game = MiniGameController::Instance.get();
    MiniGameTargetController* target = MiniGameTargetController::Instance.get();
    if (game && target && game->miniGameType == MiniGameType::Target && target->started) target->GoGreenMat();
}

void MiniGameScore::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag("Aim")) return;
    MiniGameController* game = MiniGameController::Instance.get();
    MiniGameTargetController* target = MiniGameTargetController::Instance.get();
    if (game && target && game->miniGameType == MiniGameType::Target && target->started) target->GoRedMat();
}
