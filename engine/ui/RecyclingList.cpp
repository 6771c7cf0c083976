/*
 * Shows a long column of rows through a small pool of cells. Generate measures a row from the
 * first cell, sizes the content for the whole column and calls Refresh, which LateUpdate repeats
 * while updateEnabled is set. Refresh turns the content's offset into a range of rows, gives cells
 * outside it to rows that lack one, then places, orders and fills. The pool is the shared state:
 * an index of -1 marks a free cell. Until Generate has succeeded, Refresh and both scrolling calls
 * do nothing.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Time.h"

namespace engine {

ScrollRect* RecyclingVerticalList::Scroll() const {
    if (ScrollRect* s = scrollRect.get()) return s;
    return gameObject()->GetComponent<ScrollRect>();
}

RectTransform* RecyclingVerticalList::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->content.get() : nullptr;
}

// Zero when there is no ScrollRect or view rect; Refresh then still keeps the extra rows around
// the offset.
float RecyclingVerticalList::ViewHeight() const {
    ScrollRect* s = Scroll();
    if (!s) return 0;
    RectTransform* view = s->viewport.get();
    if (!view) view = s->gameObject()->GetComponent<RectTransform>();
    return view ? view->rect().height : 0;
}

float RecyclingVerticalList::ContentOffset() const {
    RectTransform* c = Content();
    return c ? c->anchoredPosition().y : 0;
}

// Generate pins the content's pivot to its top and y is up, so a larger offset lifts the content
// and shows later rows.
void RecyclingVerticalList::SetContentOffset(float offset) {
    RectTransform* c = Content();
    if (!c) return;
    c->SetAnchoredPosition({c->anchoredPosition().x, offset});
}

// With 10 rows of 50, spacing 10 and a view of 300, the total is 590 and the offset can reach 290.
// Row 5 gives 300 + 25 - 150 = 175; row 0 gives -125 and is clamped to 0; row 9 gives 415 and is
// clamped to 290.
float RecyclingVerticalList::OffsetForIndex(int index) const {
    const float step = rowHeight_ + spacing;
    const float total = rows_ > 0 ? rows_ * rowHeight_ + (rows_ - 1) * spacing : 0;
    const float view = ViewHeight();
    const float centre = index * step + rowHeight_ / 2 - view / 2;
    return std::clamp(centre, 0.0f, std::max(0.0f, total - view));
}

void RecyclingVerticalList::DestroyCells() {
    for (Cell& c : cells_)
        if (GameObject* go = c.object.get()) {
            go->SetActive(false);  // gone from the list at once, destroyed at the end of the frame
            Destroy(go);
        }
    cells_.clear();
}

void RecyclingVerticalList::Generate(const Template& cellTemplate, int rows, FillCallback fill) {
    RectTransform* content = Content();
    if (!content || !cellTemplate) {
        Debug::LogWarning("RecyclingVerticalList: no content or no cell template on " + gameObject()->name());
        return;
    }
    // The guard above has already returned on bad input, so a failed call leaves the earlier list
    // untouched.
    DestroyCells();
    template_ = cellTemplate;
    fill_ = std::move(fill);
    rows_ = std::max(0, rows);
    rowHeight_ = 0;
    // One cell tells the row height; it becomes the first pooled cell.
    GameObject* first = Instantiate(template_, content->transform());
    if (auto* rt = first->GetComponent<RectTransform>()) rowHeight_ = rt->sizeDelta().y;
    first->SetActive(false);
    // Index -1 makes this cell free, so Refresh hands it to the first row that needs one. With
    // zero rows it stays inactive in the pool.
    cells_.push_back({Ref<GameObject>(first), -1});
    const float total = rows_ > 0 ? rows_ * rowHeight_ + (rows_ - 1) * spacing : 0;
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({content->sizeDelta().x, total});
    SetContentOffset(0);
    generated_ = true;
    Refresh();
}

void RecyclingVerticalList::Place(GameObject* cell, int index) const {
    auto* rt = cell->GetComponent<RectTransform>();
    if (!rt) return;
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 0.5f});
    // The cell hangs from the content's top by its centre, hence the half row: row 2 at height 50
    // and spacing 10 sits at -(120 + 25) = -145.
    rt->SetAnchoredPosition({0, -(index * (rowHeight_ + spacing) + rowHeight_ / 2)});
}

// Cells stay active and in place until the next Refresh. Meanwhile IndexOf gives -1 and CellAt
// gives null for them, and a row may come back in a different cell.
void RecyclingVerticalList::ClearCache() {
    for (Cell& c : cells_) c.index = -1;
}

void RecyclingVerticalList::Refresh() {
    RectTransform* content = Content();
    if (!generated_ || !content) return;
    // Cells destroyed from outside drop out.
    std::erase_if(cells_, [](const Cell& c) { return !c.object; });
    // The floor of 1 keeps the divisions below valid when the row height and spacing add up to
    // zero or less.
    const float step = std::max(rowHeight_ + spacing, 1.0f);
    const float offset = ContentOffset();
    int first = static_cast<int>(std::floor(offset / step)) - ExtraCells;
    int last = static_cast<int>(std::floor((offset + ViewHeight()) / step)) + ExtraCells;
    first = std::max(first, 0);
    last = std::min(last, rows_ - 1);

    // For an empty range, such as zero rows where last is -1, this has no entries and the range
    // test below fails before indexing it.
    std::vector<bool> shown(static_cast<std::size_t>(std::max(0, last - first + 1)), false);
    std::vector<std::size_t> free;
    for (std::size_t k = 0; k < cells_.size(); ++k) {
        Cell& c = cells_[k];
        // A cell already showing a row in range keeps it and is not filled again. A second cell
        // with the same row fails the shown test and is freed.
        if (c.index >= first && c.index <= last && !shown[static_cast<std::size_t>(c.index - first)]) {
            shown[static_cast<std::size_t>(c.index - first)] = true;
        } else {
            c.index = -1;
            free.push_back(k);
        }
    }
    std::vector<std::pair<Ref<GameObject>, int>> toFill;
    std::size_t nextFree = 0;
    for (int i = first; i <= last; ++i) {
        if (shown[static_cast<std::size_t>(i - first)]) continue;
        // A position rather than a pointer, because the push_back below may reallocate cells_.
        std::size_t k;
        if (nextFree < free.size()) {
            k = free[nextFree++];
        } else {
            GameObject* go = Instantiate(template_, content->transform());
            cells_.push_back({Ref<GameObject>(go), -1});
            k = cells_.size() - 1;
        }
        cells_[k].index = i;
        toFill.emplace_back(cells_[k].object, i);
    }
    // Free cells left over are hidden but stay pooled, so scrolling back needs no new instance.
    for (std::size_t n = nextFree; n < free.size(); ++n)
        if (GameObject* go = cells_[free[n]].object.get(); go && go->activeSelf()) go->SetActive(false);

    // Cells in row order first, pooled ones after.
    std::vector<Cell*> order;
    for (Cell& c : cells_)
        if (c.index >= 0) order.push_back(&c);
    std::sort(order.begin(), order.end(), [](const Cell* a, const Cell* b) { return a->index < b->index; });
    for (std::size_t k = 0; k < order.size(); ++k) {
        GameObject* go = order[k]->object.get();
        Place(go, order[k]->index);
        if (go->transform()->GetSiblingIndex() != static_cast<int>(k)) go->transform()->SetSiblingIndex(static_cast<int>(k));
    }
    // Filling comes last, when cells are placed and active. The callback is outside code that may
    // destroy cells or change the list, so this loop walks its own refs and checks each one
    // instead of reading cells_.
    for (auto& [ref, index] : toFill) {
        GameObject* go = ref.get();
        if (!go) continue;
        if (!go->activeSelf()) go->SetActive(true);
        if (fill_ && ref) fill_(index, go);
    }
}

int RecyclingVerticalList::IndexOf(const GameObject* cell) const {
    for (const Cell& c : cells_)
        if (c.object.get() == cell) return c.index;
    return -1;
}

GameObject* RecyclingVerticalList::CellAt(int index) const {
    if (index < 0) return nullptr;
    for (const Cell& c : cells_)
        if (c.index == index) return c.object.get();
    return nullptr;
}

void RecyclingVerticalList::JumpToIndex(int index) {
    if (!generated_) return;
    // Leftover inertia would otherwise carry the content off the row in the ScrollRect's next
    // LateUpdate.
    if (ScrollRect* s = Scroll()) s->StopMovement();
    SetContentOffset(OffsetForIndex(index));
    Refresh();
}

// Start and target are fixed when the routine begins, so a row count changed midway does not move
// the target. With zero or negative seconds the loop is skipped and the content lands at once.
Routine RecyclingVerticalList::ScrollToIndex(int index, float seconds) {
    if (!generated_) co_return;
    const float from = ContentOffset();
    const float to = OffsetForIndex(index);
    float t = 0;
    while (seconds > 0 && t < seconds) {
        co_await NextFrame();
        t += Time::deltaTime();
        // Repeated every frame, since velocity picked up during the scroll would fight the
        // position written here.
        if (ScrollRect* s = Scroll()) s->StopMovement();
        SetContentOffset(Mathf::LerpUnclamped(from, to, EaseValue(Ease::InOutQuad, std::min(t / seconds, 1.0f))));
        if (updateEnabled) Refresh();
    }
    SetContentOffset(to);
    if (updateEnabled) Refresh();
}

void RecyclingVerticalList::LateUpdate() {
    if (updateEnabled) Refresh();
}

void RecyclingVerticalList::OnDestroy() { cells_.clear(); }

}  // namespace engine
