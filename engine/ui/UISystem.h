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
class LayoutElement;
class Graphic;
class Image;
class Text;

namespace detail {

struct UIHit {
    RectTransform* rect = nullptr;
    GameObject* object = nullptr;
    Camera* camera = nullptr;
    Rect screen;
    Rect clip;
    bool interactable = true;
};

// The pass re-runs only when something it reads may have changed: a rect, anchor or text written
// through its setter; a layout, layout-element, canvas, scaler or canvas-group setting; a
// graphic's raycast target, an image's sprite, a text's font settings; an activation; a UI
// component coming or going; a sibling order; the screen size; a camera's projection; or the pose
// of an element, of a canvas's parents or of a canvas's camera. Everything else it reads is derived
// from these. A pass whose layout moved rects runs once more, so nested layouts settle. When only
// poses moved, the pass visits again just the moved elements' subtrees (and the roots whose
// parents or camera moved) and writes their hits in place.
struct UISystem {
    // Hooks the layout pass into LateUpdate (once).
    static void Install();
    // Layout and flatten now.
    static void Refresh();
    // Refreshes when an input changed since the last pass (the event system, the late pass and the
    // renderer all ask).
    static void EnsureFresh();
    static void MarkDirty();
    static const std::vector<UIHit>& Hits();
    // How many passes ran; and the number of the last whole placement when the list was made or
    // confirmed up to date in this frame (0 otherwise), for state stored per element by it. A pass
    // that visits only moved elements again keeps that number (it changes no such state).
    static std::uint64_t Passes();
    static std::uint64_t FreshPass();
    // Called by the layout for what it reads of elements and texts, while a pass records them.
    static void NoteLayoutInput(const LayoutElement* e);
    static void NoteLayoutInput(const Text* t);
    // The graphic as an image or a text, or null.
    static const Image* AsImage(const Graphic* g);
    static const Text* AsText(const Graphic* g);
    // Index of the top-most hit at the point, or -1.
    static int TopHit(Vector2 screenPx);

    static void RegisterLayout(LayoutController* c);
    static void UnregisterLayout(LayoutController* c);
    static void RunLayout();
};

}  // namespace detail
}  // namespace engine
