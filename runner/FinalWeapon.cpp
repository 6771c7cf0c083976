/*
 * Gathers a display weapon's parts for reskinning, relays its animation event to the UI, and turns
 * and bobs the end weapon.
 */
#include "runner/FinalWeapon.h"

#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "frame/UIManager.h"

void FinalWeapon::OnEnable() {
    // OnEnable runs at every enabling, so without the clear the children would be listed again.
    _mainArray.clear();
    if (engine::Transform* parent = MainParent.get())
        for (engine::Transform* child : parent->children()) _mainArray.emplace_back(child->gameObject());
    localYPos = transform()->localPosition().y;
}

void FinalWeapon::AdjustSkin(const std::shared_ptr<engine::Material>& material) {
    for (const engine::Ref<engine::GameObject>& part : _mainArray) {
        if (!part) continue;
        if (auto* r = part->GetComponent<engine::MeshRenderer>()) r->SetMaterial(material);
    }
}

void FinalAction::FinalNewWeaponAction() {
    if (UIManager* hub = UIManager::Instance.get()) hub->OpenNewWeaponUI();
}

void FinalAction::OnAnimationEvent(const std::string& name, const engine::AnimationEvent&) {
    if (name == "FinalNewWeaponAction") FinalNewWeaponAction();
}

void FinalRotator::Update() {
    engine::Transform* t = transform();
    t->Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0});
    // With the bob off the turning goes on, and the height stays where the last bob left it.
    if (!moveVertical) return;
    phase_ += engine::Time::deltaTime();
    engine::Vector3 p = t->localPosition();
    // The offset starts at zero and swings bobHeight either way around the height taken in Start,
    // one cycle in about 3.14 seconds.
    p.y = baseY_ + bobHeight * std::sin(phase_ * 2.0f);
    t->SetLocalPosition(p);
}

void FinalRotator::Start() { baseY_ = transform()->localPosition().y; }
