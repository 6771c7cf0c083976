/*
 * Runs the four yard machines on one shared base. The base restores a saved level from -1 (not
 * bought) to 2 (top), shows that level's objects, handles upgrades through the shared panel, and
 * calls Action whenever its timer runs out. Each machine supplies its level objects and its own
 * Action, a chain of tweens that carries a product along and ends in ShowPopup, the step that pays
 * the coins. The chains hold Refs, since a machine or product may be destroyed while a tween is
 * still running.
 */
#include "rewards/factory/YardMachines.h"

#include <algorithm>

#include "ads/platform/CallActivity.h"
#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "rewards/factory/FactoryText.h"
#include "runner/DoorParts.h"

namespace Meta {

namespace {

// Drops null entries, so code looping over level objects can use the pointers without testing
// them.
std::vector<engine::GameObject*> Live(std::initializer_list<engine::GameObject*> objects) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* go : objects)
        if (go) out.push_back(go);
    return out;
}

// Null while no UIManager exists, so callers test the result before using it.
UIManager* Ui() { return UIManager::Instance.get(); }

}  // namespace

// Hides the level the field starts with, then loads the saved one and shows either the unbought
// state or the working machine.
void YardMachine::Start() {
    CloseCurrentLevel();
    int stored = engine::Prefs::GetInt(PrefKey(), -1);
    if (stored < -1 || stored > 2) {
        engine::Debug::Log(std::string("YardMachine: ") + PrefKey() + " outside -1..2 is clamped");
        // A stored 7 becomes 2 and a stored -5 becomes -1. Only the value in memory changes; the
        // saved one is rewritten at the next LevelUp.
        stored = std::clamp(stored, -1, 2);
    }
    currentLevel = stored;
    auto* box = gameObject()->GetComponent<engine::BoxCollider>();
    if (currentLevel < 0) {
        if (box) box->SetEnabled(false);
        // closed covers two cases, not yet bought and top level reached; in both, Select and
        // Deselect return at once.
        closed = true;
        if (engine::GameObject* d = _dots.get()) d->SetActive(true);
        // For a machine whose Level is 5, a saved "Level" of 4 shows the level notice, and 5 or
        // more shows the buy button instead.
        const bool early = engine::Prefs::GetInt("Level", 0) < Level;
        if (engine::GameObject* r = _reactToLevelGO.get()) r->SetActive(early);
        if (engine::GameObject* b = _buyButtonGO.get()) b->SetActive(!early);
        SetLabelFrame(false);
    } else {
        RefreshLabel();
        for (engine::GameObject* go : {_dots.get(), _reactToLevelGO.get(), _buyButtonGO.get()})
            if (go) go->SetActive(false);
        OpenLevel();
        SetLabelFrame(true);
    }
    if (currentLevel == 2) closed = true;
}

// Levels count from 0 in the code and from 1 on the label, so level 0 reads "Level 1".
void YardMachine::RefreshLabel() {
    if (engine::Text* t = _levelText.get()) t->SetText("Level " + std::to_string(currentLevel + 1) + LabelEnding());
}

// The frame is two steps above the text in the hierarchy, so moving the label in the scene changes
// what gets switched here.
void YardMachine::SetLabelFrame(bool on) {
    engine::Text* t = _levelText.get();
    engine::Transform* parent = t ? t->transform()->parent() : nullptr;
    engine::Transform* frame = parent ? parent->parent() : nullptr;
    if (frame) frame->gameObject()->SetActive(on);
}

// Works on currentLevel, so it must run before that field changes. A level without an entry gives
// an empty list and nothing is hidden.
void YardMachine::CloseCurrentLevel() {
    for (engine::GameObject* go : LevelObjects(currentLevel)) go->SetActive(false);
}

// Shows the objects of currentLevel and makes the growing ones spring up. Called both at start and
// after an upgrade, always with currentLevel already set.
void YardMachine::OpenLevel() {
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    for (engine::GameObject* go : LevelObjects(currentLevel)) go->SetActive(true);
    TakeLevelParts();
    for (engine::GameObject* go : GrowingObjects(currentLevel)) {
        engine::Transform* t = go->transform();
        // Ends any tween still running on this transform, so two scalings do not pull against each
        // other.
        engine::Tweens::Kill(t);
        const engine::Vector3 full = t->localScale();
        // Only the height is squashed: a y scale of 1.5 starts at 0.3 and grows back within 0.8
        // seconds, overshooting slightly because of OutBack.
        t->SetLocalScale({full.x, full.y * 0.2f, full.z});
        engine::DOScale(t, full, 0.8f).SetEase(engine::Ease::OutBack);
    }
    // Opens a newly bought machine to selection, and shuts it again at the top level, where there
    // is nothing left to buy.
    closed = currentLevel == 2;
}

// The entry at the current level is the cost of leaving it, so entry 0 pays for the step from
// level 0 to 1. A level without an entry costs 0.
int YardMachine::Price() const {
    if (InRange(currentLevel, _buyMoneys.size())) return _buyMoneys[static_cast<std::size_t>(currentLevel)];
    return 0;
}

// Pays, swaps the level objects, saves and refreshes the display. From level 0 at a price of 200,
// it takes 200 coins, stores 1 and shows "Level 2".
void YardMachine::LevelUp() {
    // The top level is final.
    if (currentLevel >= 2) return;
    // The top level has already returned, so closed here means the machine is not bought yet; that
    // first step takes no coins in this method.
    if (!closed) {
        const int price = Price();
        // Coins are read again at the moment of the press, because the balance may have changed
        // since the panel opened.
        if (engine::Prefs::GetInt("Coin", 0) < price) return;
        factorywallet::Apply(-static_cast<long long>(price));
        if (UIManager* ui = Ui()) ui->AdjustMoneyText();
    }
    if (engine::GameObject* d = _dots.get()) d->SetActive(false);
    if (engine::GameObject* b = _buyButtonGO.get()) b->SetActive(false);
    // The old objects are hidden before the increment, as CloseCurrentLevel looks them up by
    // currentLevel.
    if (currentLevel >= 0) CloseCurrentLevel();
    ++currentLevel;
    engine::Prefs::SetInt(PrefKey(), currentLevel);
    RefreshLabel();
    OpenLevel();
    if (UIManager* ui = Ui()) ui->CloseLevelUpPanel();
    SetLabelFrame(true);
}

// Opens the shared panel for this machine and points its button at this machine's LevelUp. The
// action is overwritten on each selection, so the button serves the machine selected last.
void YardMachine::Select() {
    if (closed) return;
    UIManager* ui = Ui();
    if (!ui) return;
    ui->OpenLevelUpPanel(Anchor(), TitleIndex());
    const int price = Price();
    if (engine::Text* t = ui->BuyCoinText.get()) t->SetText(std::to_string(price));
    // The panel keeps this action after the call ends, so it holds a Ref and does nothing once the
    // machine is gone.
    engine::Ref<YardMachine> self(this);
    ui->ClickButtonAction = [self] {
        if (YardMachine* m = self.get()) m->LevelUp();
    };
    // Exactly the price is enough, matching the test in LevelUp. The button state reflects the
    // coins at the time of opening.
    if (engine::Prefs::GetInt("Coin", 0) >= price) ui->ActiveButton();
    else ui->PassiveButton();
}

void YardMachine::Deselect() {
    if (closed) return;
    if (UIManager* ui = Ui()) ui->CloseLevelUpPanel();
}

void YardMachine::Update() {
    // Developer keys, only in debug builds: on the desktop they would be a coin cheat.
    if (DeveloperKey() != engine::KeyCode::None && engine::Input::GetKeyDown(DeveloperKey()) &&
        ZQTOOL::CallActivity::DebugMenu()) {
        if (engine::GameObject* b = _buyButtonGO.get()) b->SetActive(true);
        if (engine::GameObject* r = _reactToLevelGO.get()) r->SetActive(false);
    }
    // Each machine checks this key for itself, so one press in a debug build tries to upgrade all
    // machines that are updating.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && ZQTOOL::CallActivity::DebugMenu()) LevelUp();
    // An unbought machine neither scrolls a belt nor runs its timer, so it earns nothing.
    if (currentLevel < 0) return;
    const float dt = engine::Time::deltaTime();
    // Scrolls the belt texture in proportion to frame time: a speed of 0.5 over a 0.1 second frame
    // shifts it by 0.05.
    if (engine::MeshRenderer* belt = Belt(); belt && BeltSpeed() > 0)
        if (engine::Material* m = belt->material())
            m->SetMainTextureOffset(m->mainTextureOffset() + engine::Vector2(0, dt * BeltSpeed()));
    CurrentTime += dt;
    if (CurrentTime >= HitTime) {
        // Time beyond HitTime is discarded, so a long frame triggers one Action, not several. With
        // a HitTime of 2, reaching 2.3 starts again from 0.
        CurrentTime = 0;
        Action();
    }
}

// This is also where a machine earns, since creating the popup credits the coins. An Action path
// should reach it once per product; a second call would pay twice. The random spot in the ring
// spreads successive popups around the machine.
void YardMachine::ShowPopup(float minRadius, float maxRadius) {
    engine::Transform* center = _coinCenter.get();
    const engine::Vector2 at = UIManager::GetObjectCanvasPos(center ? center->position() : transform()->position());
    const engine::Vector2 p = UIManager::RandomPointInAnnulus(at, minRadius, maxRadius);
    CoinPopup::Create(p.x, p.y, CoinsPerProduct());
}

// Hands a product from tweens over to physics, so call it after the movement tween has finished.
// The z range is negative in the calls here, carrying on in the direction the product was moving.
// With seconds at 5, it shrinks from second 5 and is destroyed at about 5.5.
void YardMachine::Throw(engine::GameObject* product, float zMin, float zMax, float torque, float seconds) {
    auto* body = product->AddComponent<engine::Rigidbody>();
    body->AddForce({engine::Random::Range(-1.0f, 1.0f), 0, engine::Random::Range(zMin, zMax)}, engine::ForceMode::Impulse);
    body->AddTorque({engine::Random::Range(-torque, torque), engine::Random::Range(-torque, torque),
                     engine::Random::Range(-torque, torque)});
    engine::Ref<engine::GameObject> ref(product);
    engine::Tweens::NewSequence(product)
        .AppendInterval(seconds)
        .Append(engine::DOScale(product->transform(), 0.0f, 0.5f))
        .AppendCallback([ref] {
            if (engine::GameObject* go = ref.get()) engine::Destroy(go);
        });
}

// ---- the machines -------------------------------------------------------------------------------

namespace {

// Returns null when the template or the position is missing; the machines then skip the animation
// but still pay.
engine::GameObject* MakeProduct(const engine::Template& tpl, engine::Transform* at) {
    if (!tpl || !at) return nullptr;
    return engine::Instantiate(tpl, at->position(), engine::Quaternion(1, 0, 0, 0));
}

}  // namespace

// The anchors do not follow the class names: BulletMachine uses wizzardUpgradeTransform and
// AlcMachine uses createUpgradeTransform.
engine::Transform* PcMachine::Anchor() const { return Ui() ? Ui()->computerUpgradeTransform.get() : nullptr; }
engine::Transform* BulletMachine::Anchor() const { return Ui() ? Ui()->wizzardUpgradeTransform.get() : nullptr; }
engine::Transform* AlcMachine::Anchor() const { return Ui() ? Ui()->createUpgradeTransform.get() : nullptr; }
engine::Transform* RangeController::Anchor() const { return Ui() ? Ui()->rangeUpgradeTransform.get() : nullptr; }

std::vector<engine::GameObject*> PcMachine::LevelObjects(int level) const {
    if (!InRange(level, _levels.size())) return {};
    const PCLevels& l = _levels[static_cast<std::size_t>(level)];
    return Live({l.CreateBulletGo.get(), l.EnvoirmentGO.get(), l.BantGO.get()});
}
// Leaves out CreateBulletGo, which is shown and hidden with the level but does not spring up.
std::vector<engine::GameObject*> PcMachine::GrowingObjects(int level) const {
    if (!InRange(level, _levels.size())) return {};
    const PCLevels& l = _levels[static_cast<std::size_t>(level)];
    return Live({l.EnvoirmentGO.get(), l.BantGO.get()});
}
// Points the renderer at the belt of the new level. A level without a belt object keeps the
// earlier one.
void PcMachine::TakeLevelParts() {
    if (!InRange(currentLevel, _levels.size())) return;
    if (engine::GameObject* belt = _levels[static_cast<std::size_t>(currentLevel)].BantGO.get())
        _bandRenderer = belt->GetComponent<engine::MeshRenderer>();
}
// The product slides one unit towards negative z in two seconds, then pays and is thrown. Payment
// needs only the machine, so a product lost on the way still earns its coins.
void PcMachine::Action() {
    engine::GameObject* product = MakeProduct(_createObject, _createPos.get());
    if (!product) return ShowPopup(10, 30);
    engine::Ref<PcMachine> self(this);
    engine::Ref<engine::GameObject> ref(product);
    engine::DOMoveZ(product->transform(), product->transform()->position().z - 1.0f, 2.0f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, ref] {
            PcMachine* m = self.get();
            engine::GameObject* p = ref.get();
            if (m) m->ShowPopup(10, 30);
            if (m && p) m->Throw(p, -2.0f, -1.0f, 50.0f, 5.0f);
        });
}

std::vector<engine::GameObject*> BulletMachine::LevelObjects(int level) const {
    if (!InRange(level, _bulletLevels.size())) return {};
    const BulletMachineLevels& l = _bulletLevels[static_cast<std::size_t>(level)];
    return Live({l.CreateBulletGo.get(), l.EnvoirmentGO.get(), l.BantGO.get()});
}
std::vector<engine::GameObject*> BulletMachine::GrowingObjects(int level) const {
    if (!InRange(level, _bulletLevels.size())) return {};
    const BulletMachineLevels& l = _bulletLevels[static_cast<std::size_t>(level)];
    return Live({l.EnvoirmentGO.get(), l.BantGO.get()});
}
void BulletMachine::TakeLevelParts() {
    if (!InRange(currentLevel, _bulletLevels.size())) return;
    if (engine::GameObject* belt = _bulletLevels[static_cast<std::size_t>(currentLevel)].BantGO.get())
        _bandRenderer = belt->GetComponent<engine::MeshRenderer>();
}
// Same course as PcMachine::Action with other figures: 0.8 units in two seconds, a gentler push, a
// stronger spin, and ten seconds on the ground before shrinking.
void BulletMachine::Action() {
    engine::GameObject* product = MakeProduct(_createObject, _createPos.get());
    if (!product) return ShowPopup(10, 30);
    engine::Ref<BulletMachine> self(this);
    engine::Ref<engine::GameObject> ref(product);
    engine::DOMoveZ(product->transform(), product->transform()->position().z - 0.8f, 2.0f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, ref] {
            BulletMachine* m = self.get();
            engine::GameObject* p = ref.get();
            if (m) m->ShowPopup(10, 30);
            if (m && p) m->Throw(p, -1.0f, -0.5f, 100.0f, 10.0f);
        });
}

std::vector<engine::GameObject*> AlcMachine::LevelObjects(int level) const {
    if (!InRange(level, _levels.size())) return {};
    const AlcLevels& l = _levels[static_cast<std::size_t>(level)];
    return Live({l.CreateBulletGo.get(), l.EnvoirmentGO.get(), l.BantGO.get(), l.CubukGO.get(), l.BulletBagGO.get()});
}
std::vector<engine::GameObject*> AlcMachine::GrowingObjects(int level) const {
    if (!InRange(level, _levels.size())) return {};
    const AlcLevels& l = _levels[static_cast<std::size_t>(level)];
    return Live({l.EnvoirmentGO.get(), l.BantGO.get()});
}
// Besides the belt, takes over the rod and bag of this level, which Kaldir and MachineAction use
// later.
void AlcMachine::TakeLevelParts() {
    if (!InRange(currentLevel, _levels.size())) return;
    const AlcLevels& l = _levels[static_cast<std::size_t>(currentLevel)];
    if (engine::GameObject* belt = l.BantGO.get()) _bandRenderer = belt->GetComponent<engine::MeshRenderer>();
    _cubuk = l.CubukGO;
    // Hides the former bag only if the new level brings a different one.
    if (engine::GameObject* old = _bulletBag.get(); old && old != l.BulletBagGO.get()) old->SetActive(false);
    _bulletBag = l.BulletBagGO;
    if (engine::GameObject* bag = _bulletBag.get()) bag->SetActive(true);
}
// First of three steps, followed by Kaldir and MachineAction. The coins come at the end, after
// about 0.5 + 0.2 + 1.5 = 2.2 seconds.
void AlcMachine::Action() {
    engine::GameObject* product = MakeProduct(_createObject, _createPos.get());
    engine::Transform* first = _target1.get();
    if (!product || !first) {
        // Without a first target the product has nowhere to go, so it is removed at once and the
        // coins are paid immediately.
        if (product) engine::Destroy(product);
        return ShowPopup(10, 30);
    }
    engine::Ref<AlcMachine> self(this);
    engine::Ref<engine::GameObject> ref(product);
    engine::DOMove(product->transform(), first->position(), 0.5f).SetEase(engine::Ease::Linear).OnComplete([self, ref] {
        AlcMachine* m = self.get();
        engine::GameObject* p = ref.get();
        // With the machine gone, no later step would clean up the product, so it is destroyed
        // here.
        if (m && p) m->Kaldir(p);
        else if (p) engine::Destroy(p);
    });
}
// Moves the rod up, holds it and lowers it, 0.9 seconds in all, while the product travels to the
// second target.
void AlcMachine::Kaldir(engine::GameObject* product) {
    if (engine::GameObject* rod = _cubuk.get()) {
        engine::Tweens::NewSequence(rod)
            .Append(engine::DOLocalMoveY(rod->transform(), 0.87f, 0.2f).SetEase(engine::Ease::Linear))
            .AppendInterval(0.5f)
            .Append(engine::DOLocalMoveY(rod->transform(), 0.016f, 0.2f).SetEase(engine::Ease::Linear));
    }
    engine::Transform* second = _target2.get();
    engine::Ref<AlcMachine> self(this);
    engine::Ref<engine::GameObject> ref(product);
    // Without a second target the product stays where it is, but the tween still runs its time, so
    // the payout keeps its moment.
    const engine::Vector3 to = second ? second->position() : product->transform()->position();
    // The 0.2 second delay equals the rod's first stroke, so the product sets off when the rod has
    // arrived.
    engine::DOMove(product->transform(), to, 1.5f).SetDelay(0.2f).SetEase(engine::Ease::Linear).OnComplete([self, ref] {
        AlcMachine* m = self.get();
        engine::GameObject* p = ref.get();
        if (m && p) m->MachineAction(p);
        else if (p) engine::Destroy(p);
    });
}
// Last step: drops a copy of the bag, pays, and removes the product. The coins do not depend on
// whether a bag or rod exists.
void AlcMachine::MachineAction(engine::GameObject* product) {
    engine::Ref<AlcMachine> self(this);
    // May run later as a tween callback, so it looks up the machine and its bag when called rather
    // than capturing pointers.
    auto drop = [self] {
        AlcMachine* m = self.get();
        if (!m) return;
        engine::GameObject* bag = m->_bulletBag.get();
        if (!bag || !m->_bagTemplate) return;
        engine::GameObject* copy = engine::Instantiate(m->_bagTemplate, bag->transform()->position(), bag->transform()->rotation());
        // The copy is created without a parent, so it takes the bag's world scale to appear the
        // same size.
        copy->transform()->SetLocalScale(bag->transform()->lossyScale());
        engine::Ref<engine::GameObject> c(copy);
        engine::DOMoveZ(copy->transform(), copy->transform()->position().z - 0.3f, 0.5f).OnComplete([self, c] {
            AlcMachine* mm = self.get();
            if (engine::GameObject* g = c.get(); g && mm) mm->Throw(g, -2.0f, -1.0f, 100.0f, 5.0f);
        });
    };
    if (engine::GameObject* rod = _bagCubuk.get()) {
        // The rod reaches 1.1 after 0.3 seconds, releases the bag, and returns to 1.66.
        engine::Tweens::NewSequence(rod)
            .Append(engine::DOLocalMoveY(rod->transform(), 1.1f, 0.3f))
            .AppendCallback(drop)
            .Append(engine::DOLocalMoveY(rod->transform(), 1.66f, 0.3f));
    } else {
        drop();
    }
    ShowPopup(10, 30);
    // Goes after 0.3 seconds, the same time at which the rod lets the bag fall, so one seems to
    // turn into the other.
    engine::Destroy(product, 0.3f);
}

std::vector<engine::GameObject*> RangeController::LevelObjects(int level) const {
    if (!InRange(level, _rangeLevels.size())) return {};
    const RangeMachineLevels& l = _rangeLevels[static_cast<std::size_t>(level)];
    return Live({l.WeaponGO.get(), l.TargetGO.get(), l.EnvoirmentGO.get()});
}
// Here all objects of the level spring up, weapon and target included.
std::vector<engine::GameObject*> RangeController::GrowingObjects(int level) const { return LevelObjects(level); }
void RangeController::TakeLevelParts() {
    if (!InRange(currentLevel, _rangeLevels.size())) return;
    // Looks for the recoil below the new weapon, inactive children included. If none is found, the
    // previous one stays in use.
    if (engine::GameObject* gun = _rangeLevels[static_cast<std::size_t>(currentLevel)].WeaponGO.get())
        if (auto* recoil = gun->GetComponentInChildren<TargetRecoil>(true)) _gunRecoil = recoil;
}
// The gun kicks at once, while the coins and the target's reaction wait until the bullet lands a
// second later.
void RangeController::Action() {
    if (TargetRecoil* gun = _gunRecoil.get()) gun->Action();
    // Without a gun position, the bullet starts from the machine itself.
    engine::Transform* from = _gunTransform.get() ? _gunTransform.get() : transform();
    engine::Transform* to = _targetPos.get();
    engine::GameObject* bullet = _bulletObject && to ? engine::Instantiate(_bulletObject, from->position(), engine::Quaternion(1, 0, 0, 0)) : nullptr;
    engine::Ref<RangeController> self(this);
    // With no bullet template or no target position, the hit is played out at once, so the machine
    // still earns.
    if (!bullet) {
        ShowPopup(30, 70);
        if (TargetRecoil* target = _targetRecoil.get()) target->Action();
        return;
    }
    engine::Ref<engine::GameObject> ref(bullet);
    engine::DOMove(bullet->transform(), to->position(), 1.0f).SetEase(engine::Ease::Linear).OnComplete([self, ref] {
        // The bullet is destroyed before the machine is checked, so it does not stay in the scene
        // if the machine has gone.
        if (engine::GameObject* b = ref.get()) engine::Destroy(b);
        RangeController* m = self.get();
        if (!m) return;
        m->ShowPopup(30, 70);
        if (TargetRecoil* target = m->_targetRecoil.get()) target->Action();
    });
}

}  // namespace Meta
