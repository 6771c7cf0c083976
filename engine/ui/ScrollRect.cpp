/*
 * Moves a content rect inside a view rect by drag, inertia and spring-back. Bounds measures both
 * in the view's local space, and CalculateOffset derives from it the correction that closes a gap
 * at an edge. OnBeginDrag records the starting points and OnDrag places the content from them;
 * LateUpdate estimates velocity during the drag and spends it after release. LateUpdate also
 * raises onValueChanged, by comparing the position with the one it saw last.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/Time.h"

namespace engine {

namespace {
// Turns an overshoot into a damped one with the same sign that nears, but never passes, the view
// size. An overshoot of 100 in a view of 400 gives 400 * (1 - 1 / 1.1375), about 48.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// Returns false with the outputs unwritten when the view or content is gone, so callers must check
// it before using them.
bool ScrollRect::Bounds(Rect& view, Rect& bounds) const {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    // Brings the view's position up to date before world corners are converted into its space.
    v->ForceUpdate();
    view = v->rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (auto& w : corners) {
        const Vector3 l = v->transform()->InverseTransformPoint(w);
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x);
        y1 = std::max(y1, l.y);
    }
    // Content smaller than the view is treated as view-sized around its pivot.
    const Vector2 pv = c->pivot();
    // The pivot decides which side the padding goes to. Content 100 wide in a view of 400 with
    // pivot x 0 grows by 300 on the right only, so it rests against the left edge.
    if (x1 - x0 < view.width) {
        const float ex = view.width - (x1 - x0);
        x0 -= ex * pv.x;
        x1 += ex * (1 - pv.x);
    }
    if (y1 - y0 < view.height) {
        const float ey = view.height - (y1 - y0);
        y0 -= ey * pv.y;
        y1 += ey * (1 - pv.y);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Tests the content as if already moved by delta. With a view from 0 to 300 and content from 40 to
// 640, the low edge leaves a gap and the offset is -40. The padding in Bounds keeps the content at
// least view-sized, so both edges cannot show a gap at once.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, b;
    if (!Bounds(view, b)) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        const float mn = (i == 0 ? b.xMin() : b.yMin()) + delta[i];
        const float mx = (i == 0 ? b.xMax() : b.yMax()) + delta[i];
        const float minOffset = (i == 0 ? view.xMin() : view.yMin()) - mn;
        const float maxOffset = (i == 0 ? view.xMax() : view.yMax()) - mx;
        if (minOffset < -0.001f) offset[i] = minOffset;
        else if (maxOffset > 0.001f) offset[i] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // A locked axis keeps its current value whatever the caller asks for.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == 0) velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !content) return;
    RectTransform* v = View();
    if (!v) return;
    // Cleared first so that a failed conversion does not leave the previous drag's point behind.
    startCursor_ = {0, 0};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(v, e.position, e.pressEventCamera, startCursor_);
    startContent_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != 0 || !isActiveAndEnabled()) return;
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(v, e.position, e.pressEventCamera, local)) return;
    // Worked out from the drag's start rather than added up per event, so damping does not
    // accumulate. The cursor is measured in the view, which stays put while the content moves.
    Vector2 pos = startContent_ + (local - startCursor_);
    // Bounds sees the content where it is now, so the wanted position is passed as a difference
    // from it.
    const Vector2 offset = CalculateOffset(pos - c->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect view, b;
        if (Bounds(view, b)) {
            // The content is at the edge by now; this lets part of the overshoot back in. Pulled
            // 30 past the edge of a 300 view, offset is -30 and the content ends about 15.6 past
            // it.
            if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
            if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
        }
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == 0) dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Unscaled time keeps the motion going when game time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    Vector2 pos = c->anchoredPosition();
    if (!dragging_ && dt > 0) {
        const Vector2 offset = CalculateOffset({0, 0});
        bool moved = false;
        for (int i = 0; i < 2; ++i) {
            if (movementType == MovementType::Elastic && offset[i] != 0) {
                // Spring back; elasticity is roughly the time to settle.
                const float k = Mathf::Clamp01(dt / std::max(elasticity, 1e-3f) * 0.5f);
                // A step of 0.02 s with elasticity 0.1 gives k = 0.1, so a gap of 40 closes by 4.
                // Below half a unit it snaps, since the shrinking steps would never quite arrive.
                pos[i] += std::fabs(offset[i]) < 0.5f ? offset[i] : offset[i] * k;
                velocity_[i] = 0;
                moved = true;
            } else if (inertia && velocity_[i] != 0) {
                // The power of dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 drops to about 367 after half a second.
                velocity_[i] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[i]) < 1) velocity_[i] = 0;
                pos[i] += velocity_[i] * dt;
                moved = true;
            } else {
                velocity_[i] = 0;
            }
        }
        if (moved) {
            if (movementType == MovementType::Clamped) {
                // Checks the new position before it is written, so clamped content does not show a
                // gap for a frame, and an axis that hits its edge stops.
                const Vector2 clamp = CalculateOffset(pos - c->anchoredPosition());
                pos += clamp;
                for (int i = 0; i < 2; ++i)
                    if (clamp[i] != 0) velocity_[i] = 0;
            }
            SetContentPosition(pos);
        }
    }
    pos = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0) {
        // Uses how far the content really moved, damping included. The blend smooths jitter: at dt
        // 0.02 each frame takes in a fifth of the new speed.
        const Vector2 v = (pos - prevContent_) / dt;
        velocity_ = velocity_ + (v - velocity_) * Mathf::Clamp01(dt * 10);
    }
    // Also catches moves made by other code. The position is stored before the event, so a
    // listener that moves the content is noticed in the next LateUpdate.
    if (pos != prevContent_) {
        prevContent_ = pos;
        onValueChanged.Invoke(normalizedPosition());
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, b;
    if (!Bounds(view, b)) return {0, 0};
    Vector2 out;
    for (int i = 0; i < 2; ++i) {
        const float hidden = b.size()[i] - view.size()[i];
        const float vmin = i == 0 ? view.xMin() : view.yMin(), cmin = i == 0 ? b.xMin() : b.yMin();
        // With 700 hidden and the content's low edge 175 below the view's, the result is 0.25;
        // overshoot falls outside 0 to 1. When nothing is hidden there is no ratio to take, so the
        // answer is just 0 or 1.
        out[i] = hidden <= 0.001f ? (vmin > cmin + 0.001f ? 1.0f : 0.0f) : (vmin - cmin) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    Rect view, b;
    RectTransform* c = content.get();
    if (!c || !Bounds(view, b)) return;
    const float hidden = b.width - view.width;
    // Inverse of normalizedPosition: puts the content's left edge v * hidden left of the view's.
    // The write bypasses SetContentPosition, so it works on a locked axis too; v is not clamped
    // and the velocity is kept.
    const float delta = (view.xMin() - v * hidden) - b.xMin();
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2(delta, 0));
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    Rect view, b;
    RectTransform* c = content.get();
    if (!c || !Bounds(view, b)) return;
    const float hidden = b.height - view.height;
    const float delta = (view.yMin() - v * hidden) - b.yMin();
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2(0, delta));
}

}  // namespace engine
