/*
 * Tracks live canvases and canvas groups in static lists and works out values that depend on
 * ancestors or the screen: root status, event camera, scale factor and combined group state.
 * Constructors append to the lists and destructors erase from them. Creating a canvas also
 * installs the UI system, whose refresh can be forced through ForceUpdateCanvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
std::vector<CanvasGroup*>& Groups() {
    static std::vector<CanvasGroup*> all;
    return all;
}
}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
    detail::UISystem::Install();
}
Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::Awake() {
    // Placed at once, so world positions read before the first frame are already right.
    if (RectTransform* rt = EnsureRectTransform(gameObject())) rt->ForceUpdate();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Camera* Canvas::eventCamera() const {
    switch (renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return worldCamera.get();
        case RenderMode::WorldSpace: return worldCamera ? worldCamera.get() : Camera::main();
    }
    return nullptr;
}

float Canvas::EffectiveScaleFactor() const {
    // A world-space canvas ignores any scaler and uses its own scaleFactor, where zero or less
    // counts as 1.
    if (renderMode != RenderMode::WorldSpace)
        if (auto* s = gameObject()->GetComponent<CanvasScaler>(); s && s->enabled()) return s->ComputeScaleFactor();
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

void Canvas::ForceUpdateCanvases() { detail::UISystem::Refresh(); }

CanvasGroup::CanvasGroup() { Groups().push_back(this); }
CanvasGroup::~CanvasGroup() { std::erase(Groups(), this); }
const std::vector<CanvasGroup*>& CanvasGroup::All() { return Groups(); }

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // The floor of 1 avoids dividing by zero. With reference 1080x1920 on a 2160x1920 screen, lw
    // is 1 and lh is 0, so a match of 0.5 gives 2^0.5, about 1.41.
    const float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
    const float lw = std::log2(static_cast<float>(Screen::width()) / rw);
    const float lh = std::log2(static_cast<float>(Screen::height()) / rh);
    return std::exp2(Mathf::Lerp(lw, lh, matchWidthOrHeight));
}

GroupState ResolveGroups(const GameObject* go) {
    GroupState s;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // Checked after the group's own values are applied, so only groups further up are
            // skipped. Disabled groups never get here and cannot stop the walk.
            if (g->ignoreParentGroups) return s;
        }
    }
    return s;
}

}  // namespace engine
