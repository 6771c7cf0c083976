/*
 * Tests a vertical list that keeps cells only for the rows near its viewport and reuses them while
 * scrolling. The fixture builds viewport, content, scroll rect and list, and its fill callback
 * records which row each cell was last given and how many fills took place. The tests scroll by
 * jump, by coroutine or by setting the offset, then compare the rows of the active cells with the
 * expected window.
 */
#include <map>
#include <set>

#include "UITestUtil.h"
#include "engine/Resources.h"
#include "engine/ui/RecyclingList.h"

namespace {

using engine::Vector2;

// A 920 x 1100 viewport over rows of 110 with spacing 12 (a step of 122).
class RecyclingListTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        viewport = MakeRect(canvas, "Viewport", {0, 0}, {920, 1100}, false);
        content = MakeRect(viewport, "Content", {0, 0}, {920, 0}, false);
        scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->viewport = viewport;
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        list = viewport->gameObject()->AddComponent<engine::RecyclingVerticalList>();
        list->spacing = 12;
        // The template's height of 110 and the spacing of 12 make the step of 122 on which the
        // expected offsets rest.
        row = engine::Template{"Row", [](engine::GameObject& go) {
                                   engine::EnsureRectTransform(&go)->SetSizeDelta({900, 110});
                               }};
    }
    // A reused cell overwrites its entry, so the map holds the last row filled into it, while the
    // counter also catches repeated fills of the same row.
    void Generate(int rows) {
        list->Generate(row, rows, [this](int index, engine::GameObject* cell) { filled[cell] = index; ++fills; });
    }
    // Inactive cells are skipped as spares. Two cells showing the same row would merge in the set,
    // so it cannot reveal duplicates; the strict order check in the first test does.
    std::set<int> ShownIndices() const {
        std::set<int> out;
        for (engine::Transform* c : content->transform()->children())
            if (c->gameObject()->activeSelf()) out.insert(list->IndexOf(c->gameObject()));
        return out;
    }
    // Both ends are included.
    static std::set<int> Range(int a, int b) {
        std::set<int> s;
        for (int i = a; i <= b; ++i) s.insert(i);
        return s;
    }

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RecyclingVerticalList* list = nullptr;
    engine::Template row;
    std::map<engine::GameObject*, int> filled;
    int fills = 0;
};

TEST_F(RecyclingListTest, KeepsCellsForTheVisibleRowsAndTwoMoreEachSide) {
    Generate(25);
    EXPECT_TRUE(list->IsGenerated());
    // At the top rows 0..9 show (1100 / 122), plus two below.
    EXPECT_EQ(ShownIndices(), Range(0, 11));
    // Centred on row 12: offset 12 * 122 + 55 - 550 = 969, rows 7..16 show, 5..18 kept.
    list->JumpToIndex(12);
    EXPECT_FLOAT_EQ(list->ContentOffset(), 969);
    EXPECT_EQ(ShownIndices(), Range(5, 18));
    // The last row clamps to the content's end: 25 * 110 + 24 * 12 - 1100 = 1938.
    list->JumpToIndex(24);
    EXPECT_FLOAT_EQ(list->ContentOffset(), 1938);
    EXPECT_EQ(ShownIndices(), Range(13, 24));
    // Every kept cell was filled with the row it shows, and sits at that row's place, in order.
    int previous = -1;
    for (engine::Transform* c : content->transform()->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        const int index = list->IndexOf(c->gameObject());
        EXPECT_EQ(filled[c->gameObject()], index);
        EXPECT_GT(index, previous);
        previous = index;
        // Positions run down from the content's top to the row's middle, so row 13 sits at -(1586
        // + 55) = -1641.
        EXPECT_FLOAT_EQ(c->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().y, -(index * 122.0f + 55));
    }
    // No more cells than one window needs.
    EXPECT_LE(content->transform()->childCount(), 16);
}

TEST_F(RecyclingListTest, ScrollRoutineEndsCentredAndSwitchedOffListStaysPut) {
    Generate(25);
    engine::RoutineHandle h = list->StartCoroutine(list->ScrollToIndex(12, 0.5f));
    // These 10 frames must fall within the half second, and the 50 in total beyond it, so the
    // counts depend on the length of a test frame.
    Frames(10);
    const float midway = list->ContentOffset();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 969);
    Frames(40);
    EXPECT_FALSE(h.Running());
    EXPECT_FLOAT_EQ(list->ContentOffset(), 969);
    EXPECT_EQ(ShownIndices(), Range(5, 18));

    // Switched off, a moved content neither recycles nor re-places the cells.
    list->updateEnabled = false;
    engine::GameObject* cell = list->CellAt(12);
    // The 50 serves as a marker: placing row 12 again would overwrite it with -(12 * 122 + 55) =
    // -1519.
    cell->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 50});
    list->SetContentOffset(0);
    Frames(2);
    EXPECT_EQ(ShownIndices(), Range(5, 18));
    EXPECT_FLOAT_EQ(cell->GetComponent<engine::RectTransform>()->anchoredPosition().y, 50);
    list->updateEnabled = true;
    Frames(1);
    EXPECT_EQ(ShownIndices(), Range(0, 11));
}

TEST_F(RecyclingListTest, ClearCacheRefillsEveryCellInView) {
    Generate(25);
    const int before = fills;
    Frames(2);
    EXPECT_EQ(fills, before);  // nothing moved, nothing refilled
    list->ClearCache();
    list->Refresh();
    // The window at the top holds rows 0 to 11, so a full refill is 12 calls.
    EXPECT_EQ(fills, before + 12);
    EXPECT_EQ(ShownIndices(), Range(0, 11));
}

TEST_F(RecyclingListTest, FewRowsAndNoRows) {
    Generate(3);
    EXPECT_EQ(ShownIndices(), Range(0, 2));
    // Three rows take 3 * 110 + 2 * 12 = 354, less than the viewport, so there is nothing to
    // scroll and the offset stays 0.
    list->JumpToIndex(2);
    EXPECT_FLOAT_EQ(list->ContentOffset(), 0);
    // Generating again replaces the earlier rows, and with none left even index 0 has no cell.
    Generate(0);
    EXPECT_TRUE(ShownIndices().empty());
    EXPECT_EQ(list->CellAt(0), nullptr);
}

}  // namespace
