/*
 * Gives the runner extra speed between entering and leaving the belt's trigger, and scrolls the
 * belt's texture each frame. Enter and exit pass the same id, built from the belt's position,
 * which tells one belt from another.
 */
#include "runner/Band.h"

#include "engine/Format.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "runner/PlayerController.h"

void Band::OnEnable() { TakePlaceAsId(); }

// The level loader places a belt after it wakes, so the first frame reads the place again.
void Band::Start() { TakePlaceAsId(); }

void Band::TakePlaceAsId() {
    const engine::Vector3 p = transform()->position();
    id = engine::ToText(p.x) + "/" + engine::ToText(p.z);
}

void Band::LateUpdate() {
    // The offset builds up over frames: a rate of (0, 1) at scroll speed 2 adds 0.04 to y in a
    // frame of 0.02 seconds.
    uvOffset += uvAnimationRate * (bandUvScrollSpeed * engine::Time::deltaTime());
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    std::vector<engine::Material*> mats = renderer->materials();
    if (materialIndex < 0 || materialIndex >= static_cast<int>(mats.size()) || !mats[static_cast<std::size_t>(materialIndex)]) return;
    mats[static_cast<std::size_t>(materialIndex)]->SetTextureOffset(textureName, uvOffset);
}

void Band::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (PlayerController* p = PlayerController::Instance.get()) p->SetExtraSpeed(speedChange, id);
}

void Band::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (PlayerController* p = PlayerController::Instance.get()) p->SetExtraSpeed(0, id);
}
