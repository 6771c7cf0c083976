#pragma once
// A vertical list of many equal rows that keeps cells only for the rows in view and two more on
// each side: as the content scrolls, cells that leave that window are handed to rows entering
// it and filled again through the fill callback. Sits on the object of a ScrollRect whose content
// it lays out (rows from the top, `spacing` apart; cells are the content's children in row order).
#include <functional>
#include <vector>

#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class RecyclingVerticalList final : public UIBehaviour {
public:
    using FillCallback = std::function<void(int index, GameObject* cell)>;
    static constexpr int ExtraCells = 2;

    Ref<ScrollRect> scrollRect;  // the ScrollRect of this object when not set
    float spacing = 0;

    // Builds the cells for `rows` rows from the template (a row's height is the template's),
    // filling each through `fill`; the list starts at its top. Earlier cells are destroyed.
    void Generate(const Template& cellTemplate, int rows, FillCallback fill);
    bool IsGenerated() const { return generated_; }
    int RowCount() const { return rows_; }
    float RowHeight() const { return rowHeight_; }

    // Centres the row (clamped to the content's ends) at once.
    void JumpToIndex(int index);
    // The same, moving the content over `seconds` of scaled time; ends when the scroll is done.
    Routine ScrollToIndex(int index, float seconds);
    // Forgets which cell shows which row: every cell in view is filled again at the next refresh.
    void ClearCache();
    // Places and fills the cells for the current scroll position now.
    void Refresh();

    // Off: the list neither recycles nor places its cells (a caller animates them meanwhile).
    bool updateEnabled = true;

    // The row a cell shows, or -1.
    int IndexOf(const GameObject* cell) const;
    // The cell showing a row, or null.
    GameObject* CellAt(int index) const;
    // The content offset that centres a row, clamped.
    float OffsetForIndex(int index) const;
    float ContentOffset() const;
    void SetContentOffset(float offset);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Cell {
        Ref<GameObject> object;
        int index = -1;
    };
    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    float ViewHeight() const;
    void Place(GameObject* cell, int index) const;
    void DestroyCells();

    std::vector<Cell> cells_;
    Template template_;
    FillCallback fill_;
    int rows_ = 0;
    float rowHeight_ = 0;
    bool generated_ = false;
};

}  // namespace engine
