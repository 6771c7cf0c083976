#pragma once
// UI rectangles. A RectTransform sits on a UI object next to its Transform and drives the
// Transform's local x/y: the local position is the anchor reference point in the parent's rect
// plus anchoredPosition. Anything that moves the Transform directly (a transform tween, a re-parent)
// is folded back into anchoredPosition at the next read, so both ways of moving an element agree.
// Local rect coordinates are relative to the pivot; y is up.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class CanvasGroup;
class Mask;
class RectMask2D;

namespace detail {
// Bumped whenever a UI component is created or destroyed, so cached component lookups refresh.
std::uint64_t UIEpoch();
void BumpUIEpoch();
// Bumped by the setters of what the UI pass reads (sizes, anchors, pivots, texts; a new anchored
// position moves the Transform instead), so the pass can tell that nothing it depends on was written.
std::uint64_t UIInputVersion();
void BumpUIInputs();
}  // namespace detail

// Base of the UI components: keeps the per-object UI caches honest.
class UIBehaviour : public Component {
public:
    ~UIBehaviour() override;

protected:
    UIBehaviour();
};

class RectTransform final : public UIBehaviour {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    // Edges of the rect relative to the anchors (lower-left and upper-right).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors at the parent's corners and zero offsets: fills the parent.
    void Stretch();

    // The rect in local space (relative to the pivot).
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    // Bounds of the world corners on screen, in pixels (origin bottom-left).
    Rect GetScreenRect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;
    // The canvas this element draws in (nearest in the parents), and the root-most one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;
    // The camera that maps this element to the screen (null: screen overlay, world == pixels).
    Camera* eventCamera() const;

    // Brings the local positions of this element and its parents up to date now.
    void ForceUpdate() const;

    // ---- used by the UI passes ---------------------------------------------------------------
    struct Cache {
        std::uint64_t epoch = ~0ull;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        std::vector<Transform*> childTransforms;
        std::vector<RectTransform*> children;
    };
    const Cache& cache() const;
    const std::vector<RectTransform*>& cachedChildren() const;
    // Size from the parent's rect size.
    Vector2 SizeIn(Vector2 parentSize) const;
    // Writes the Transform's local x/y from the parent's rect (absorbing direct moves first).
    void Drive(const Rect& parent) const;
    // Screen-space canvas roots place their own Transform.
    bool IsScreenRoot() const;
    Vector2 ScreenRootSize() const;
    void DriveScreenRoot() const;
    // Canvas-group interactability as of the last UI pass, and that pass's number.
    void StoreGroupState(bool interactable, std::uint64_t pass) const {
        groupInteractable_ = interactable;
        groupPass_ = pass;
    }
    bool groupInteractable() const { return groupInteractable_; }
    std::uint64_t groupPass() const { return groupPass_; }

private:
    Vector2 AnchorRef(const Rect& parent) const;
    void Absorb(const Rect& parent) const;
    Rect ParentRectNow() const;
    void Refresh() const;
    template <class Change>
    void Relayout(Change&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{0, 0};
    mutable Vector2 driven_{0, 0};
    mutable Transform* drivenParent_ = nullptr;
    mutable bool hasDriven_ = false;
    mutable Cache cache_;
    mutable bool groupInteractable_ = true;
    mutable std::uint64_t groupPass_ = 0;
};

namespace RectTransformUtility {
// The screen point in the rect's local space, through the camera when one is given (null: overlay).
// False when the point's ray misses the rect's plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPx, const Camera* cam, Vector2& localOut);
bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 screenPx, const Camera* cam, Vector3& worldOut);
bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPx, const Camera* cam = nullptr);
// Null camera: world x/y are pixels.
Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
}  // namespace RectTransformUtility

// Adds a RectTransform when the object has none; returns it.
RectTransform* EnsureRectTransform(GameObject* go);

}  // namespace engine
