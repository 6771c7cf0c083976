/*
 * Chooses materials by the stored door count: 1 and 2 or more get their own at once, 0 keeps the
 * present one, and each case changes to its follow-up after 0.2 seconds.
 */
#include "runner/PipeMaterialAdjust.h"

#include "engine/Prefs.h"
#include "engine/render/Renderer.h"

void PipeMaterialAdjust::Apply(const std::shared_ptr<engine::Material>& m) {
    auto* r = GetComponent<engine::Renderer>();
    if (r && m) r->SetSharedMaterial(m);
}

void PipeMaterialAdjust::Start() {
    const int n = engine::Prefs::GetInt("UpgradeDoorCount", 0);
    std::shared_ptr<engine::Material> next = level1MatNext;
    if (n == 1) {
        Apply(level2Mat);
        next = level2MatNext;
    } else if (n >= 2) {
        Apply(level3Mat);
        next = level3MatNext;
    }
    Invoke("Next", [this, next] { Apply(next); }, 0.2f);
}
