#pragma once
// Automatic layout. When one of its inputs changed (checked in LateUpdate, and before the event
// system routes input), the layout pass runs in two sweeps: sizes bottom-up (a group's preferred
// size from its children, then a ContentSizeFitter on the same object), then positions top-down.
// Laid-out children are anchored at their parent's top-left corner.
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutController : public UIBehaviour {
public:
    ~LayoutController() override;
    virtual void CalculateLayout() {}
    virtual void SetLayout() {}
    // Within one object: groups size themselves before fitters read them.
    virtual int LayoutPhaseOrder() const { return 0; }
    // Appends the settings the layout reads, so the UI pass can tell when one was changed.
    virtual void AppendSettings(std::vector<float>& out) const { (void)out; }

protected:
    LayoutController();
};

// Overrides what layout groups read for this child.
class LayoutElement final : public UIBehaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    // From the last layout pass.
    Vector2 preferredSize() const { return preferred_; }
    Vector2 minSize() const { return min_; }
    void AppendSettings(std::vector<float>& out) const override;

protected:
    LayoutGroup();
    // Children that take part: active, with a RectTransform, not ignoring layout.
    void CollectChildren();
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize);
    std::vector<RectTransform*> children_;
    Vector2 preferred_{0, 0};
    Vector2 min_{0, 0};
};

// Children in a row (axis 0) or a column (axis 1).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    void CalculateLayout() override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
    int axis_;
};
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Cells filled left to right, then top to bottom.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacingXY{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayout() override;
    void SetLayout() override;
    void AppendSettings(std::vector<float>& out) const override;

private:
    int Columns(float width, int n) const;
};

class ContentSizeFitter final : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void CalculateLayout() override;
    int LayoutPhaseOrder() const override { return 1; }
    void AppendSettings(std::vector<float>& out) const override;
};

namespace LayoutUtility {
// What a layout reads for the element along an axis (0 x, 1 y): a LayoutElement's value, a layout
// group's computed size, a text's measure, else 0.
float GetPreferredSize(const RectTransform* rt, int axis);
float GetMinSize(const RectTransform* rt, int axis);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Runs the layout pass now (all layouts; they are cheap).
void ForceRebuildLayoutImmediate(RectTransform* rt);
void MarkLayoutForRebuild(RectTransform* rt);
}  // namespace LayoutRebuilder

}  // namespace engine
