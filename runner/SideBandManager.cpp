/*
 * Scrolls a texture by lowering its vertical offset two units per second, so a 0.25 second frame
 * moves it by 0.5. Without a material from Start, Update does nothing.
 */
#include "runner/SideBandManager.h"

#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void SideBandManager::Start() {
    if (!meshRenderer && transform()->childCount() > 0)
        meshRenderer = transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
    if (engine::Renderer* r = meshRenderer.get()) sharedMat = r->sharedMaterial();
}

void SideBandManager::Update() {
    if (!sharedMat) return;
    currentOffset.y -= 2.0f * engine::Time::deltaTime();
    sharedMat->SetTextureOffset("_MainTex", currentOffset);
}
