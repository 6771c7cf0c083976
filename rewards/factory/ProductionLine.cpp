/*
 * Runs the conveyor from plate to coins. An area broadcasts its group index on a timer, and a
 * spawner of that group slides a pooled plate along the belt and parks it on a free drop point.
 * Arms meanwhile react to events in their animation: one loads pieces, another drops them on the
 * nearest plate and pays for them. A plate takes its parts in stage order and returns to the pool
 * by being deactivated, so its state is rebuilt when it is next enabled. Links between objects are
 * Refs that can turn null, hence the checks before use.
 */
#include "rewards/factory/ProductionLine.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "frame/EventManager.h"
#include "frame/PoolObject.h"
#include "rewards/factory/BandSystem.h"
#include "rewards/factory/FactoryManager.h"
#include "rewards/factory/FactoryText.h"

// ---- MachineAreaGroup ---------------------------------------------------------------------------

void MachineAreaGroup::OnEnable() { StartCoroutine(SpawnLoop()); }

// Waits before the first plate, then reads delayToSpawnPlate afresh on each pass, so a new speed
// applies from the next wait on. The event goes to all subscribed spawners, which compare the
// group index themselves.
engine::Routine MachineAreaGroup::SpawnLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(delayToSpawnPlate);
        EventManager::SpawnPlate(groupIndex);
    }
}

// Sets the belt time and the spawn delay together, so the gap between plates stays the same at any
// speed. A duration of 12 gives 12 * 0.045 = 0.54 seconds between plates, the same pair as the
// field defaults. Plates already travelling keep the duration their tween began with.
void MachineAreaGroup::ChangeSpeed(int level) {
    if (moveDurationByLevel.empty()) {
        engine::Debug::Log("MachineAreaGroup: no durations by level; the belt keeps its speed");
        return;
    }
    // The list is not empty here, so top is at least 0 and the clamp has a valid range. With three
    // durations, level 5 uses the last one and level -1 the first.
    const int top = static_cast<int>(moveDurationByLevel.size()) - 1;
    const float d = moveDurationByLevel[static_cast<std::size_t>(std::clamp(level, 0, top))];
    moveDuration = d;
    delayToSpawnPlate = d * 0.045f;
}

// A point counts as taken while a plate is parented to it, even after that plate is hidden;
// SpawnPlate frees it by detaching the plate for its next trip.
engine::GameObject* MachineAreaGroup::GetEmptyPoint() const {
    for (const engine::Ref<engine::GameObject>& p : dropPoints)
        if (engine::GameObject* go = p.get())
            if (go->transform()->childCount() == 0) return go;
    return nullptr;
}

// ---- MachineSpawner -----------------------------------------------------------------------------

void MachineSpawner::OnEnable() {
    // The area is looked up on the root object, so a spawner must sit somewhere below its
    // MachineAreaGroup.
    _machineAreaGroup = transform()->root()->gameObject()->GetComponent<MachineAreaGroup>();
    // The flag keeps a repeated enable from subscribing twice, which would send two plates per
    // signal.
    if (!subscribed_) subscribed_ = EventManager::SpawnPlate.Add(this, &MachineSpawner::SpawnPlate);
}

void MachineSpawner::OnDisable() {
    if (subscribed_) EventManager::SpawnPlate.Remove(this, &MachineSpawner::SpawnPlate);
    subscribed_ = false;
}

// Takes an inactive plate from the pool and sends it from spawnPoint to endPoint. With no plate to
// spare the signal is dropped, and the next one tries again.
void MachineSpawner::SpawnPlate(int groupIndex) {
    MachineAreaGroup* area = _machineAreaGroup.get();
    if (!area || groupIndex != area->groupIndex) return;
    FactoryManager* f = FactoryManager::instance;
    PoolObject* pool = f ? f->platePool.get() : nullptr;
    engine::Transform* from = spawnPoint.get();
    engine::Transform* to = endPoint.get();
    if (!pool || !from || !to) {
        factorylog::OncePerScene("spawner-missing", "MachineSpawner: no plate pool or belt points; plates are skipped");
        return;
    }
    engine::GameObject* go = pool->GetNonActive();
    if (!go) return;
    engine::Transform* t = go->transform();
    // Detached first, because a reused plate may still hang under the drop point where it last
    // rested.
    t->SetParent(nullptr, true);
    t->SetPositionAndRotation(from->position(), engine::Quaternion(1, 0, 0, 0));
    Plate* plate = go->GetComponent<Plate>();
    // The look is chosen before activation, so the reset in Plate::OnEnable already works on the
    // new list of pieces.
    if (plate) plate->SetBulletIndex(groupIndex);
    go->SetActive(true);
    // The tween may finish after the spawner or the plate is gone, so the callback holds Refs and
    // tests them. An object without a Plate component is simply hidden at the end of the belt.
    engine::Ref<MachineSpawner> self(this);
    engine::Ref<Plate> ref(plate);
    engine::Ref<engine::GameObject> plateObject(go);
    engine::DOMove(t, to->position(), area->moveDuration).SetEase(engine::Ease::Linear).OnComplete([self, ref, plateObject] {
        MachineSpawner* s = self.get();
        if (s && ref) s->DropToArea(ref.get());
        else if (engine::GameObject* p = plateObject.get()) p->SetActive(false);
    });
}

// Parks a plate that reached the end of the belt. The hop takes half a second and the plate is
// hidden after three, so it rests in view for about 2.5 seconds.
void MachineSpawner::DropToArea(Plate* plate) {
    MachineAreaGroup* area = _machineAreaGroup.get();
    engine::GameObject* point = area ? area->GetEmptyPoint() : nullptr;
    engine::GameObject* go = plate->gameObject();
    if (!point) {
        // Nowhere to set it down: it goes back to the pool rather than pile up.
        factorylog::OncePerScene("no-drop-point", "MachineSpawner: no free drop point; the plate goes back to the pool");
        go->SetActive(false);
        return;
    }
    engine::Transform* t = go->transform();
    // Keeping the world position lets the local jump start where the plate is now, instead of
    // snapping it to the point.
    t->SetParent(point->transform(), true);
    engine::DOLocalJump(t, {0, 0, 0}, 1, 1, 0.5f);
    engine::DOLocalRotateQuaternion(t, engine::Quaternion(1, 0, 0, 0), 0.5f);
    engine::Ref<engine::GameObject> ref(go);
    engine::Tweens::NewSequence(go).AppendInterval(3.0f).AppendCallback([ref] {
        if (engine::GameObject* p = ref.get()) p->SetActive(false);
    });
}

// ---- AnimatedPart -------------------------------------------------------------------------------

engine::Animator* AnimatedPart::OwnAnimator() const { return gameObject()->GetComponent<engine::Animator>(); }

// Brings the arm in line with the current level each time it is enabled: visible models, animation
// phase and speed. The carried pieces are built just once.
void AnimatedPart::OnEnable() {
    if (!subscribed_) subscribed_ = EventManager::SpeedChanged.Add(this, &AnimatedPart::OnSpeedChanged);
    BandSystem* band = bandSystem.get();
    const int level = band ? band->GetLevel() : 0;
    if (useModelPoints) {
        for (std::size_t i = 0; i < modelPoints.size() && i < 6; ++i)
            if (engine::GameObject* m = modelPoints[i].get()) m->SetActive(false);
        // Shows one model more than the level number: level 2 shows models 0, 1 and 2.
        for (int i = 0; i <= std::max(level, 0) && i < static_cast<int>(modelPoints.size()); ++i)
            if (engine::GameObject* m = modelPoints[static_cast<std::size_t>(i)].get()) m->SetActive(true);
    }
    PlacerSystem* placer = machineSpawner.get();
    engine::Animator* own = OwnAnimator();
    if (placer && own)
        if (engine::Animator* base = placer->baseAnimator.get(); base && base != own) {
            const engine::AnimatorStateInfo b = base->GetCurrentAnimatorStateInfo(0);
            const engine::AnimatorStateInfo mine = own->GetCurrentAnimatorStateInfo(0);
            // Starts this arm at the same fraction of the cycle as the base animator, so the two
            // move in step. A normalizedTime of 2.7 means two full loops plus 0.7, and 0.7 is what
            // gets passed on.
            if (!mine.name.empty()) own->Play(mine.name, 0, b.normalizedTime - std::floor(b.normalizedTime));
        }
    // Speed comes from the BandSystem on the placer's own object, whereas the level above comes
    // from the bandSystem field; the two may differ.
    BandSystem* driver = placer ? placer->gameObject()->GetComponent<BandSystem>() : nullptr;
    SetSpeed(static_cast<float>(driver ? driver->GetSpeedLevel() : 0));
    if (!setupCompleted && placer && placer->item) {
        spawnedItems.clear();
        for (std::size_t i = 0; i < 6 && i < points.size(); ++i) {
            engine::GameObject* at = points[i].get();
            // Empty points are skipped, so spawnedItems can be shorter than points and its indices
            // need not match.
            if (!at) continue;
            engine::GameObject* copy = engine::Instantiate(placer->item, at->transform(), false);
            copy->transform()->SetLocalPosition({0, 0, 0});
            copy->SetActive(false);
            spawnedItems.emplace_back(copy);
        }
        // Set only once a placer with an item was found; until then, each enabling tries again,
        // and LoadItems and DropItems do nothing.
        setupCompleted = true;
    }
}

// The subscription lasts through disabling, so a hidden arm still hears speed changes; it has to
// end here, before the object goes.
void AnimatedPart::OnDestroy() {
    if (subscribed_) EventManager::SpeedChanged.Remove(this, &AnimatedPart::OnSpeedChanged);
    subscribed_ = false;
}

// With an extra speed of 2, a multiplier of 0.1 and speed level 3, the result is 2 * (0.1 * 3 + 1)
// = 2.6. Without a factory it is 1, the normal pace.
float AnimatedPart::SpeedFor(float speedLevel) {
    const FactoryManager* f = FactoryManager::instance;
    const float extra = f ? f->currentExtraSpeed : 1.0f;
    const float perLevel = f ? f->animationSpeedMultiplier : 0.0f;
    return extra * (perLevel * speedLevel + 1.0f);
}

void AnimatedPart::SetSpeed(float speedLevel) {
    if (engine::Animator* a = OwnAnimator()) a->SetFloat("speed", SpeedFor(speedLevel));
}

void AnimatedPart::OnSpeedChanged() {
    PlacerSystem* placer = machineSpawner.get();
    BandSystem* driver = placer ? placer->gameObject()->GetComponent<BandSystem>() : nullptr;
    SetSpeed(static_cast<float>(driver ? driver->GetSpeedLevel() : 0));
}

// The names must match the events set in the animation clips; other names are ignored.
void AnimatedPart::OnAnimationEvent(const std::string& name, const engine::AnimationEvent&) {
    if (name == "LoadItems") LoadItems();
    else if (name == "DropItems") DropItems();
}

void AnimatedPart::LoadItems() {
    if (!setupCompleted) return;
    BandSystem* band = bandSystem.get();
    const int level = band ? band->GetLevel() : 0;
    // Level 0 loads one piece and level 5 or higher loads six, the most that OnEnable creates.
    const int shown = std::min(level + 1, 6);
    for (int i = 0; i < shown && i < static_cast<int>(spawnedItems.size()); ++i)
        if (engine::GameObject* p = spawnedItems[static_cast<std::size_t>(i)].get()) p->SetActive(true);
    if (useModelPoints)
        for (int i = 1; i <= level && i < static_cast<int>(modelPoints.size()); ++i)
            if (engine::GameObject* m = modelPoints[static_cast<std::size_t>(i)].get()) m->SetActive(true);
}

// Empties the arm, then credits the pieces to the nearest suitable plate. Pieces are counted by
// their active state, so the count has to be taken as they are hidden.
void AnimatedPart::DropItems() {
    if (!setupCompleted) return;
    int count = 0;
    for (const engine::Ref<engine::GameObject>& p : spawnedItems)
        if (engine::GameObject* go = p.get()) {
            if (go->activeSelf()) ++count;
            go->SetActive(false);
        }
    PlacerSystem* placer = machineSpawner.get();
    // Stages above 3 stop here: the pieces vanish without a plate, money or particles.
    if (!placer || placer->itemIndex > 3) return;
    const engine::Vector3 at = transform()->position();
    const engine::Vector3 up(0, 1, 0);
    std::vector<std::pair<float, Plate*>> found;
    for (engine::Collider* c : engine::Physics::OverlapCapsule(at - up, at + up, 0.3f)) {
        engine::GameObject* go = c->gameObject();
        if (!go->CompareTag("Plate")) continue;
        Plate* plate = go->GetComponentInParent<Plate>();
        if (!plate) continue;
        // A later stage passes over plates that have received nothing yet, since their parts must
        // go on in order. Stage 0 accepts any plate.
        if (placer->itemIndex != 0 && plate->lastIndex <= 0) continue;
        found.emplace_back(glm::distance(at, plate->transform()->position()), plate);
    }
    if (!found.empty()) {
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Only the nearest plate gets the pieces, and the pay follows the count: 3 pieces at 5
        // each earn 15. With no plate in reach nothing is paid.
        found.front().second->Place(count, placer->itemIndex);
        if (FactoryManager* f = FactoryManager::instance)
            f->AddMoney(at, placer->moneyGainFromSinglePiece * static_cast<float>(count));
    }
    if (useParticle)
        for (int i = 0; i < count && i < static_cast<int>(points.size()); ++i) {
            engine::GameObject* point = points[static_cast<std::size_t>(i)].get();
            if (!point || point->transform()->childCount() == 0) continue;
            if (auto* fx = point->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()) {
                fx->gameObject()->SetActive(true);
                fx->Play();
            }
        }
}

void AnimatedPart::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag("Plate")) DropItemsDescending(other->transform());
}

// Restarts the descending animation and closes the plate's box 0.2 seconds later, giving the arm
// time to come down.
void AnimatedPart::DropItemsDescending(engine::Transform* plateTransform) {
    if (engine::Animator* a = OwnAnimator()) a->Play("descendingPiece", 0, 0);
    Plate* plate = plateTransform ? plateTransform->gameObject()->GetComponentInParent<Plate>() : nullptr;
    if (!plate) return;
    engine::Ref<Plate> ref(plate);
    engine::Tweens::NewSequence(gameObject()).AppendInterval(0.2f).AppendCallback([ref] {
        if (Plate* p = ref.get()) p->EnableBox();
    });
}

// ---- Plate --------------------------------------------------------------------------------------

void Plate::OnEnable() {
    if (engine::GameObject* p = plate.get()) p->SetActive(true);
    if (engine::GameObject* b = box.get()) b->SetActive(false);
    for (const engine::Ref<PlateItemDisplay>& place : placePoints)
        if (PlateItemDisplay* d = place.get()) d->Reset();
    // Zero marks the plate as bare, which keeps stages 1 to 3 away from it in DropItems until a
    // first part is placed.
    lastIndex = 0;
}

// A count of 3 passes the stage to the first three displays; each display decides for itself
// whether that stage is its next.
void Plate::Place(int count, int stage) {
    lastIndex = count;
    for (int i = 0; i < count && i < static_cast<int>(placePoints.size()); ++i)
        if (PlateItemDisplay* d = placePoints[static_cast<std::size_t>(i)].get()) d->TakeNewPart(stage);
}

void Plate::SetBulletIndex(int look) {
    for (const engine::Ref<PlateItemDisplay>& place : placePoints)
        if (PlateItemDisplay* d = place.get()) d->SetBullet(look);
}

void Plate::EnableBox() {
    if (engine::GameObject* b = box.get()) b->SetActive(true);
    if (engine::GameObject* p = plate.get()) p->SetActive(false);
}

// Clears the pieces of all looks, not just the current list, so a pooled plate that changes its
// look shows nothing left over.
void PlateItemDisplay::Reset() {
    for (const engine::Ref<engine::GameObject>& m : items)
        if (engine::GameObject* go = m.get()) go->SetActive(false);
    for (const engine::Ref<engine::GameObject>& look : bullets)
        if (engine::GameObject* go = look.get())
            for (int i = 0; i < go->transform()->childCount(); ++i) go->transform()->GetChild(i)->gameObject()->SetActive(false);
    currentIndex = 0;
}

// The children of the chosen look become the stages, in child order, so their order in the scene
// matters. An unknown look leaves the former list in place.
void PlateItemDisplay::SetBullet(int look) {
    if (look < 0 || look >= static_cast<int>(bullets.size()) || !bullets[static_cast<std::size_t>(look)]) {
        factorylog::OncePerScene("plate-look", "PlateItemDisplay: no product look " + std::to_string(look) + "; skipped");
        return;
    }
    engine::Transform* t = bullets[static_cast<std::size_t>(look)]->transform();
    items.clear();
    for (int i = 0; i < t->childCount(); ++i) items.emplace_back(t->GetChild(i)->gameObject());
}

// Accepts stages strictly in sequence: after stage 0, a call with stage 2 is ignored until stage 1
// has arrived. The cast to int makes an empty list give -1, so stage 0 is refused as well.
void PlateItemDisplay::TakeNewPart(int stage) {
    if (stage != currentIndex || stage > static_cast<int>(items.size()) - 1) return;
    // The second stage replaces the first piece; later stages are added to what is already
    // showing.
    if (stage == 1)
        if (engine::GameObject* first = items[0].get()) first->SetActive(false);
    if (engine::GameObject* m = items[static_cast<std::size_t>(stage)].get()) m->SetActive(true);
    ++currentIndex;
}

// ---- ArmSwing -----------------------------------------------------------------------------------

void ArmSwing::LateUpdate() {
    engine::Animator* a = animator.get();
    engine::Transform* t = arm.get();
    if (!a || !t) return;
    const float n = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float phase = n - std::floor(n);
    // The cosine gives a smooth swing that joins up at the loop: phase 0 is -30 degrees, 0.25 is
    // 0, 0.5 is +30, and phase 1 is back at -30.
    const float angle = -30.0f + 60.0f * (0.5f - 0.5f * std::cos(phase * 2.0f * engine::Mathf::PI));
    t->SetLocalEulerAngles({0, 0, angle});
}
