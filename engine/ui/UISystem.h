#pragma once
// The UI's per-frame pass: layout, then placing every rect and flattening the hit targets of all
// canvases into one list in draw order (last = top-most). The event system and the pickers read it.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;
class LayoutController;

namespace detail {

struct UIHit {
    RectTransform* rect = nullptr;
    GameObject* object = nullptr;
    Camera* camera = nullptr;
    Rect screen;
    Rect clip;
    bool interactable = true;
};

struct UISystem {
    // Hooks the layout pass into LateUpdate (once).
    static void Install();
    // Layout and flatten now.
    static void Refresh();
    // Refreshes when the list is from an earlier frame or the UI changed; outside a frame always.
    static void EnsureFresh();
    static void MarkDirty();
    static const std::vector<UIHit>& Hits();
    // Index of the top-most hit at the point, or -1.
    static int TopHit(Vector2 screenPx);

    static void RegisterLayout(LayoutController* c);
    static void UnregisterLayout(LayoutController* c);
    static void RunLayout();
};

}  // namespace detail
}  // namespace engine
