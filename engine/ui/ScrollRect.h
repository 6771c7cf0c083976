#pragma once
// A scroll view: dragging moves the content inside the viewport; on release it keeps moving with
// simple inertia. Clamped movement keeps the content covering the viewport; Elastic lets it
// overshoot while dragged and springs back after.
#include "engine/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect final : public UIBehaviour, public IInitializePotentialDragHandler, public IBeginDragHandler,
                         public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    // The visible area; the scroll view's own rect when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float scrollSensitivity = 1.0f;
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    // 0 shows the left / bottom edge of the content, 1 the right / top edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    RectTransform* View() const;
    // Content and view bounds in the viewport's local space.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    // How far the content must move to cover the view again (zero when it does).
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);

    Vector2 velocity_{0, 0};
    Vector2 startCursor_{0, 0};
    Vector2 startContent_{0, 0};
    Vector2 prevContent_{0, 0};
    bool dragging_ = false;
};

}  // namespace engine
