/*
 * Measures and places the children of rows, columns and grids, and resizes an element to fit its
 * content. CalculateLayout turns child sizes into a group's stored preferred and minimum size, and
 * SetLayout later places the children inside the group's current rect through SetChildAlongAxis.
 * LayoutUtility is where the passes meet: a parent group or a fitter reads an inner group's stored
 * result there, so the inner group must have been calculated first. Both passes collect the
 * children afresh, because the list holds plain pointers that may be out of date by the next pass.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Fractions of the free space before the content: column (x) and from the top (y).
float AlignFraction(TextAnchor a, int axis) {
    // Relies on TextAnchor listing its values row by row in threes: MiddleRight is 5, so x gives 5
    // % 3 = 2, a fraction of 1, and y gives 5 / 3 = 1, a fraction of 0.5. Reordering the enum
    // breaks this.
    const int i = static_cast<int>(a);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}
const LayoutElement* ElementOf(const RectTransform* rt) {
    auto* e = rt->gameObject()->GetComponent<LayoutElement>();
    // Noted before the enabled test, so a disabled element is reported too even though the caller
    // gets null.
    if (e) detail::UISystem::NoteLayoutInput(e);
    return e && e->enabled() ? e : nullptr;
}
float Flag(bool b) { return b ? 1.0f : 0.0f; }
}  // namespace

// Runs before the derived part exists, so a virtual call made during registration would reach the
// base versions.
LayoutController::LayoutController() { detail::UISystem::RegisterLayout(this); }
LayoutController::~LayoutController() { detail::UISystem::UnregisterLayout(this); }

LayoutGroup::LayoutGroup() = default;

void LayoutGroup::CollectChildren() {
    children_.clear();
    for (Transform* t : transform()->children()) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement comes back as null, so its ignoreLayout has no effect and the
        // child takes part.
        if (const LayoutElement* e = ElementOf(rt); e && e->ignoreLayout) continue;
        children_.push_back(rt);
    }
    if (reverseArrangement) std::reverse(children_.begin(), children_.end());
}

// Flattens the settings to floats in a fixed order. A new setting that affects layout has to be
// appended here too, or a change to it cannot show up in the list.
void LayoutGroup::AppendSettings(std::vector<float>& out) const {
    out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom, spacing,
                           static_cast<float>(childAlignment), Flag(childControlWidth), Flag(childControlHeight),
                           Flag(childForceExpandWidth), Flag(childForceExpandHeight), Flag(reverseArrangement)});
}

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
    // The base settings go first, since padding, childAlignment and reverseArrangement shape a
    // grid as well.
    LayoutGroup::AppendSettings(out);
    out.insert(out.end(), {cellSize.x, cellSize.y, spacingXY.x, spacingXY.y, static_cast<float>(constraint),
                           static_cast<float>(constraintCount)});
}

void ContentSizeFitter::AppendSettings(std::vector<float>& out) const {
    out.insert(out.end(), {static_cast<float>(horizontalFit), static_cast<float>(verticalFit)});
}

// pos runs from the parent's left or top edge to the child's near edge. UI y points up, so the
// vertical case is negated: pos 10, size 40 and pivot 0.5 give 10 + 20 = 30 on x, but -10 - 20 =
// -30 on y.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize) {
    Vector2 amin = child->anchorMin(), amax = child->anchorMax();
    // Both anchors land on one point, so the parent's size drops out and sizeDelta on this axis is
    // the size itself.
    amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
    Vector2 sd = child->sizeDelta();
    if (setSize) sd[axis] = size;
    const float s = setSize ? size : sd[axis];
    Vector2 ap = child->anchoredPosition();
    const Vector2 pv = child->pivot();
    ap[axis] = axis == 0 ? pos + s * pv.x : -pos - s * (1 - pv.y);
    // Each setter drives the child again from its parent's rect, so equal values are skipped and a
    // settled layout writes nothing. A child whose Transform was moved directly still compares as
    // different and is put back.
    if (child->anchorMin() != amin || child->anchorMax() != amax) child->SetAnchors(amin, amax);
    if (child->sizeDelta() != sd) child->SetSizeDelta(sd);
    if (child->anchoredPosition() != ap) child->SetAnchoredPosition(ap);
}

namespace LayoutUtility {
float GetPreferredSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    float v = 0;
    if (const LayoutElement* e = ElementOf(rt)) {
        const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // A negative value means unset and falls through to the group or text; 0 is a real size.
        // The minimum still wins: preferred 50 with minimum 80 gives 80.
        if (p >= 0) return std::max(p, GetMinSize(rt, axis));
    }
    // Reads the size stored by the group's last CalculateLayout; nothing is measured here. An
    // enabled group hides a Text on the same object.
    if (auto* g = rt->gameObject()->GetComponent<LayoutGroup>(); g && g->enabled()) {
        v = g->preferredSize()[axis];
    } else if (auto* t = rt->gameObject()->GetComponent<Text>(); t && t->enabled()) {
        detail::UISystem::NoteLayoutInput(t);
        v = axis == 0 ? t->preferredWidth() : t->preferredHeight();
    }
    return std::max(v, GetMinSize(rt, axis));
}
float GetMinSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    // An enabled LayoutElement settles the minimum alone: an unset -1 becomes 0, and a group on
    // the same object is not asked.
    if (const LayoutElement* e = ElementOf(rt)) return std::max(0.0f, axis == 0 ? e->minWidth : e->minHeight);
    if (auto* g = rt->gameObject()->GetComponent<LayoutGroup>(); g && g->enabled()) return g->minSize()[axis];
    return 0;
}
}  // namespace LayoutUtility

// ---- rows and columns --------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::CalculateLayout() {
    // Sizes add up along the group's own axis, while the largest child counts across it. A row of
    // widths 100 and 50 with spacing 10 and padding 5 + 5 prefers 150 + 10 + 10 = 170.
    CollectChildren();
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
        float pref = 0, mn = 0;
        for (RectTransform* c : children_) {
            const float size = control ? LayoutUtility::GetPreferredSize(c, axis) : c->rect().size()[axis];
            // A child whose size is not controlled cannot be shrunk by the group, so its current
            // size is also its minimum.
            const float csize = control ? LayoutUtility::GetMinSize(c, axis) : size;
            if (axis == axis_) {
                pref += size;
                mn += csize;
            } else {
                pref = std::max(pref, size);
                mn = std::max(mn, csize);
            }
        }
        // The guard also keeps the unsigned size() - 1 from wrapping when there are no children;
        // an empty group measures just its padding.
        if (axis == axis_ && children_.size() > 1) {
            pref += spacing * static_cast<float>(children_.size() - 1);
            mn += spacing * static_cast<float>(children_.size() - 1);
        }
        preferred_[axis] = pref + pad;
        min_[axis] = mn + pad;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    CollectChildren();
    if (children_.empty()) return;
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    const Rect r = self->rect();
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float padStart = axis == 0 ? padding.left : padding.top;
        const float inner = r.size()[axis] - (axis == 0 ? padding.horizontal() : padding.vertical());
        const float align = AlignFraction(childAlignment, axis);
        if (axis != axis_) {
            for (RectTransform* c : children_) {
                // A controlled child fills the inner space or takes its preferred size capped to
                // it, and is then raised to its minimum. It may end up larger than the inner
                // space: inner 100, minimum 120 and centre alignment start it at -10, so it sticks
                // out equally on both sides.
                float size = control ? (expand ? inner : std::min(LayoutUtility::GetPreferredSize(c, axis), inner))
                                     : c->rect().size()[axis];
                if (control) size = std::max(size, LayoutUtility::GetMinSize(c, axis));
                SetChildAlongAxis(c, axis, padStart + (inner - size) * align, size, control);
            }
            continue;
        }
        std::vector<float> sizes;
        sizes.reserve(children_.size());
        float used = spacing * static_cast<float>(children_.size() - 1);
        for (RectTransform* c : children_) {
            sizes.push_back(control ? LayoutUtility::GetPreferredSize(c, axis) : c->rect().size()[axis]);
            used += sizes.back();
        }
        // With inner 300 and three children of 60 at spacing 10, used is 200 and extra is 100:
        // expanding adds 33.3 to each slot, otherwise centre alignment shifts the whole run by 50.
        // When extra is negative nothing shrinks, and the children run past the end.
        const float extra = inner - used;
        float slotExtra = 0;
        float pos = padStart;
        if (expand && extra > 0) {
            slotExtra = extra / static_cast<float>(children_.size());
        } else if (extra > 0) {
            pos += extra * align;
        }
        for (std::size_t i = 0; i < children_.size(); ++i) {
            const float slot = sizes[i] + slotExtra;
            // A controlled child grows to fill its slot; any other keeps its size and is aligned
            // within the slot.
            if (control) {
                SetChildAlongAxis(children_[i], axis, pos, slot, true);
            } else {
                SetChildAlongAxis(children_[i], axis, pos + (slot - sizes[i]) * align, sizes[i], false);
            }
            pos += slot + spacing;
        }
    }
}

// ---- grid --------------------------------------------------------------------------------------

int GridLayoutGroup::Columns(float width, int n) const {
    switch (constraint) {
        case Constraint::FixedColumnCount: return std::max(1, constraintCount);
        // Rounds up so that all children fit in the given rows: 7 children in 3 rows need (7 + 2)
        // / 3 = 3 columns.
        case Constraint::FixedRowCount: return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        case Constraint::Flexible: break;
    }
    const float inner = width - padding.horizontal();
    // k cells need k sizes but only k - 1 gaps, so one extra gap allows a plain division: inner
    // 320, cell 100 and gap 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from rounding
    // down, and the floor on the divisor prevents division by zero.
    const int fit = static_cast<int>(std::floor((inner + spacingXY.x + 0.001f) / std::max(cellSize.x + spacingXY.x, 1e-3f)));
    // At least one column, because callers divide by the result.
    return std::max(1, std::min(fit, std::max(n, 1)));
}

void GridLayoutGroup::CalculateLayout() {
    CollectChildren();
    auto* self = GetComponent<RectTransform>();
    const int n = static_cast<int>(children_.size());
    // Uses the current width, so a flexible grid's preferred height follows the width it has at
    // this moment.
    const int cols = Columns(self ? self->rect().width : 0, n);
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    // An empty grid still measures one cell wide, but zero rows high.
    const int usedCols = std::min(cols, std::max(n, 1));
    preferred_.x = padding.horizontal() + usedCols * cellSize.x + std::max(0, usedCols - 1) * spacingXY.x;
    preferred_.y = padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacingXY.y;
    // Cells have a fixed size, so a grid has nothing to give up below its preferred size.
    min_ = preferred_;
}

void GridLayoutGroup::SetLayout() {
    CollectChildren();
    auto* self = GetComponent<RectTransform>();
    if (!self || children_.empty()) return;
    const Rect r = self->rect();
    const int n = static_cast<int>(children_.size());
    const int cols = Columns(r.width, n);
    const int rows = (n + cols - 1) / cols;
    const int usedCols = std::min(cols, n);
    // The block of cells is aligned as a whole, so a short last row starts at the block's left
    // edge instead of being centred by itself.
    const Vector2 block{usedCols * cellSize.x + (usedCols - 1) * spacingXY.x, rows * cellSize.y + (rows - 1) * spacingXY.y};
    const float x0 = padding.left + (r.width - padding.horizontal() - block.x) * AlignFraction(childAlignment, 0);
    const float y0 = padding.top + (r.height - padding.vertical() - block.y) * AlignFraction(childAlignment, 1);
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        // The cell size is imposed whatever the childControl flags say.
        SetChildAlongAxis(children_[static_cast<std::size_t>(i)], 0, x0 + col * (cellSize.x + spacingXY.x), cellSize.x, true);
        SetChildAlongAxis(children_[static_cast<std::size_t>(i)], 1, y0 + row * (cellSize.y + spacingXY.y), cellSize.y, true);
    }
}

// ---- fitter ------------------------------------------------------------------------------------

void ContentSizeFitter::CalculateLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    // Width goes first, so a height measure that depends on the rect sees the new width.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode m = axis == 0 ? horizontalFit : verticalFit;
        if (m == FitMode::Unconstrained) continue;
        const float size = m == FitMode::MinSize ? LayoutUtility::GetMinSize(self, axis) : LayoutUtility::GetPreferredSize(self, axis);
        // The tolerance keeps float rounding from causing a write on each pass.
        if (std::fabs(self->rect().size()[axis] - size) > 1e-4f)
            self->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

namespace LayoutRebuilder {
// The element passed is not read, so null is accepted. This call runs the pass before returning,
// while MarkLayoutForRebuild just flags the need for one.
void ForceRebuildLayoutImmediate(RectTransform*) { detail::UISystem::RunLayout(); }
void MarkLayoutForRebuild(RectTransform*) { detail::UISystem::MarkDirty(); }
}  // namespace LayoutRebuilder

}  // namespace engine
