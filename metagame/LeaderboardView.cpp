/*
 * Turns a slice of saved entries into shared row data, shows it on a recycling list and plays the
 * routines that carry one row to a new rank. GenerateFromData fills Rankings and raises the
 * pending flag; the cells are then built by the routine it starts, by StartUp or by Open, and
 * FillCell binds a cell to its row. Cells come and go as the list scrolls, so the routines find a
 * cell through its row and check their references again after waiting. During a move,
 * inFrontRanking is drawn in place of the player's own cell.
 */
#include "metagame/LeaderboardView.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "metagame/LeaderboardManager.h"
#include "metagame/MetaRoutines.h"
#include "metagame/RewardParticles.h"

namespace VorlaGames::Internal::MetaSystems {

using engine::Routine;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr engine::Ease kEase = engine::Ease::OutQuad;

// Called where a routine needs a cell that does not exist at that moment; the caller then skips
// the step instead of dereferencing null.
void LogNoCell(const engine::GameObject* view, const char* step) {
    engine::Debug::LogWarning(std::string("Leaderboard ") + view->name() + ": no cell shows the row for " + step +
                              "; the step is skipped");
}
}  // namespace

void Leaderboard::Awake() {
    if (LeaderboardRanking* f = inFrontRanking.get()) f->gameObject()->SetActive(false);
}

void Leaderboard::Start() { StartCoroutine(StartUp()); }

// Marks start-up as done before looking at the pending flag: from here on Open has to run any
// pending generation itself, while an Open before this point leaves the work to this routine.
Routine Leaderboard::StartUp() {
    _startupDone = true;
    if (!_isGeneratePending) co_return;
    co_await GenerateCells();
    JumpToPlayerOrTop();
}

// The search for the player's row is limited to the leaderboard the manager reports as current;
// another one, or one without a player row, opens at its top.
void Leaderboard::JumpToPlayerOrTop() {
    if (IsCurrentLeaderboard()) {
        for (const Row& r : Rankings)
            if (r->isPlayer) {
                GoToRank(r);
                return;
            }
    }
    GoToTop();
}

// Takes entries [start, end) and gives row i, counted from 1, the rank offset + i. With offset 10,
// start 20 and end 25 this yields five rows ranked 11 to 15, with places 1 to 5 inside this list.
void Leaderboard::GenerateFromData(int offset, const std::vector<LeaderboardRankingEntry>& entries, int start, int end) {
    // The first call clears whatever children the parent was set up with. The child list is copied
    // first, so destroying objects cannot disturb the iteration.
    if (_firstTime) {
        _firstTime = false;
        if (engine::RectTransform* parent = rankingsParent.get())
            for (engine::Transform* child : std::vector<engine::Transform*>(parent->transform()->children()))
                engine::Destroy(child->gameObject());
    }
    // start is clamped first because it is the lower bound for end; the slice can then be empty
    // but never negative. With 8 entries, a request for 5 to 12 becomes 5 to 8, and one for 10 to
    // 12 becomes 8 to 8.
    start = std::clamp(start, 0, static_cast<int>(entries.size()));
    end = std::clamp(end, start, static_cast<int>(entries.size()));
    Rankings.resize(static_cast<std::size_t>(end - start));
    for (int i = 1; i <= end - start; ++i) {
        Row& row = Rankings[static_cast<std::size_t>(i - 1)];
        const LeaderboardRankingEntry& e = entries[static_cast<std::size_t>(start + i - 1)];
        // An existing row object is updated in place, so cells that already share it stay bound
        // and pointer lookups such as GetRanking keep matching. A new object is made only for a
        // slot that resize left empty.
        if (row) row->SyncWithData(e);
        else row = LeaderboardRanking::Data::FromSaveEntry(e);
        row->SetRanking(offset + i, i);
    }
    // An active object builds its cells at once. An inactive one just keeps the flag, which
    // StartUp or Open picks up later.
    if (gameObject()->activeInHierarchy()) {
        _isGeneratePending = true;
        StartCoroutine(GenerateCells());
    } else {
        _isGeneratePending = true;
    }
}

// Assumes Rankings still covers the entries from start on: row i takes entry start + i. Rows past
// the end of the entries keep their old data, and neither the row count nor the ranks change.
void Leaderboard::SyncFromData(const std::vector<LeaderboardRankingEntry>& entries, int start) {
    for (std::size_t i = 0; i < Rankings.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(start) + i;
        if (at < entries.size() && Rankings[i]) Rankings[i]->SyncWithData(entries[at]);
    }
}

Routine Leaderboard::GenerateCells() {
    // The size of Rankings is read after this wait, so rows changed later in the same frame are
    // still counted.
    co_await engine::EndOfFrame();
    engine::RecyclingVerticalList* list = scroller.get();
    if (!list || !rankingTemplate) {
        engine::Debug::LogWarning("Leaderboard " + gameObject()->name() + ": no list or row template");
        co_return;
    }
    // The list keeps the callback and can call it long after this routine has ended, so it holds a
    // checked reference to the view, not a bare this.
    engine::Ref<Leaderboard> self(this);
    list->Generate(rankingTemplate, static_cast<int>(Rankings.size()), [self](int index, engine::GameObject* cell) {
        if (Leaderboard* v = self.get()) v->FillCell(index, cell);
    });
    _isGeneratePending = false;
}

// The index counts from 0 and is checked against the current Rankings, which may have been resized
// since the list was generated. Generated fires before Initialize, so its listeners run before the
// cell takes its new row.
void Leaderboard::FillCell(int index, engine::GameObject* cell) {
    auto* ranking = cell->GetComponent<LeaderboardRanking>();
    if (!ranking || index < 0 || index >= static_cast<int>(Rankings.size())) return;
    ranking->Generated.Invoke(index);
    ranking->Initialize(Rankings[static_cast<std::size_t>(index)], false);
}

void Leaderboard::Open(bool playAnimation) {
    gameObject()->SetActive(true);
    if (playAnimation && openAnimation) openAnimation();
    // While generation is pending there are no up-to-date cells to jump to, so the jump is left to
    // whichever routine generates them. Before start-up is done that is StartUp, and nothing is
    // started here.
    if (_isGeneratePending) {
        // A generation that became pending after the start-up routine ran is run here.
        if (_startupDone) StartCoroutine(GenerateThenJump());
        return;
    }
    JumpToPlayerOrTop();
}

Routine Leaderboard::GenerateThenJump() {
    co_await GenerateCells();
    JumpToPlayerOrTop();
}

// Listeners run before the object is deactivated, so they still find the view active.
void Leaderboard::Close() {
    onClosed.Invoke();
    gameObject()->SetActive(false);
}

// visualRanking counts from 1 within this list and list indices from 0, so the row in place 7 is
// index 6.
void Leaderboard::GoToRank(const Row& row) {
    if (!row) return;
    if (engine::RecyclingVerticalList* list = scroller.get()) list->JumpToIndex(row->visualRanking - 1);
}

void Leaderboard::GoToTop() {
    if (engine::RecyclingVerticalList* list = scroller.get()) list->JumpToIndex(0);
}

void Leaderboard::GoToBottom() {
    if (engine::RecyclingVerticalList* list = scroller.get())
        list->JumpToIndex(static_cast<int>(Rankings.size()) - 1);
}

// Clearing the cache before the refresh matters: the list is meant to rebuild from the current
// rows. Before the first generation there is nothing to refresh.
void Leaderboard::RefreshCurrentCells() {
    engine::RecyclingVerticalList* list = scroller.get();
    if (!list || !list->IsGenerated()) return;
    list->ClearCache();
    list->Refresh();
}

// Looks at each child's own active flag, so a cell that a routine has deactivated drops out of
// every lookup built on this list, while one that is merely made invisible stays in.
std::vector<LeaderboardRanking*> Leaderboard::ActiveCells() const {
    std::vector<LeaderboardRanking*> out;
    engine::RectTransform* parent = rankingsParent.get();
    if (!parent) return out;
    for (engine::Transform* child : parent->transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        if (auto* r = child->gameObject()->GetComponent<LeaderboardRanking>()) out.push_back(r);
    }
    return out;
}

// Compares row pointers, not contents, so two rows with equal data are still told apart. Null is a
// normal result: a row scrolled far enough away has no active cell.
LeaderboardRanking* Leaderboard::GetRanking(const Row& row) const {
    if (!row) return nullptr;
    for (LeaderboardRanking* r : ActiveCells())
        if (r->RankingData == row) return r;
    return nullptr;
}

// The comparison includes the given cell itself. With places 2 to 7 active and the cell at 4, the
// result is 2, 3 and 4. An empty filter accepts every cell.
std::vector<LeaderboardRanking*> Leaderboard::GetRankingsAboveRanking(LeaderboardRanking* cell, const CellFilter& filter) const {
    std::vector<LeaderboardRanking*> out;
    if (!cell || !cell->RankingData) return out;
    for (LeaderboardRanking* r : ActiveCells())
        if (r->RankingData && r->RankingData->visualRanking <= cell->RankingData->visualRanking && (!filter || filter(r)))
            out.push_back(r);
    return out;
}

// Mirror of GetRankingsAboveRanking, again with the given cell included: for place 4 among 2 to 7
// it returns 4 to 7.
std::vector<LeaderboardRanking*> Leaderboard::GetRankingsBelowRanking(LeaderboardRanking* cell, const CellFilter& filter) const {
    std::vector<LeaderboardRanking*> out;
    if (!cell || !cell->RankingData) return out;
    for (LeaderboardRanking* r : ActiveCells())
        if (r->RankingData && r->RankingData->visualRanking >= cell->RankingData->visualRanking && (!filter || filter(r)))
            out.push_back(r);
    return out;
}

bool Leaderboard::IsCurrentLeaderboard() const {
    LeaderboardManager* m = LeaderboardManager::Instance();
    return m && m->Current() == this;
}

// A row counts as in view only when all four corners are inside, so one cut off by the viewport's
// edge does not. A null cell is out of view, which lets callers pass a failed lookup straight in.
bool Leaderboard::IsInView(LeaderboardRanking* cell) const {
    if (!cell) return false;
    engine::ScrollRect* scroll = scrollRect.get();
    engine::RectTransform* viewport = scroll ? scroll->viewport.get() : nullptr;
    auto* cellRect = cell->GetComponent<engine::RectTransform>();
    if (!viewport || !cellRect) return false;
    // Both rects are brought up to date before being measured, as the list may just have moved or
    // resized them.
    viewport->ForceUpdate();
    cellRect->ForceUpdate();
    // World units are screen pixels on an overlay canvas, anchored positions reference units:
    // both are brought into the viewport's parent frame, relative to its anchor point.
    engine::Transform* parent = viewport->transform()->parent();
    // The local position minus the anchored position leaves the anchor's place in the parent
    // frame. With a local y of -50 and an anchored y of 30 it is -80, so a corner at local y -60
    // becomes 20 in the anchored frame.
    const Vector3 anchorRef = viewport->transform()->localPosition() - viewport->anchoredPosition3D();
    Vector3 corners[4];
    cellRect->GetWorldCorners(corners);
    for (const Vector3& world : corners) {
        const Vector3 local = (parent ? parent->InverseTransformPoint(world) : world) - anchorRef;
        if (!UIExtensions::ContainsPoint(viewport, {local.x, local.y})) return false;
    }
    return true;
}

// Switched off around the slides, which write cell positions directly, and back on once they have
// finished.
void Leaderboard::SetScrollerUpdate(bool on) {
    if (engine::RecyclingVerticalList* list = scroller.get()) list->updateEnabled = on;
}

Routine Leaderboard::RefreshRank(Row from, int previousScore, int score) {
    LeaderboardRanking* cell = GetRanking(from);
    if (!cell) {
        LogNoCell(gameObject(), "RefreshRank");
        co_return;
    }
    co_await cell->SetScore(score, true, previousScore);
}

// Activates the floating row before filling it, then sets the new score without animation. It
// shares the player's row data but is a separate object outside the list's control, so scrolling
// does not carry it along.
Routine Leaderboard::SetUpFloatingRow(Row from, int score) {
    LeaderboardRanking* f = inFrontRanking.get();
    if (!f) co_return;
    f->gameObject()->SetActive(true);
    f->Initialize(from, false);
    co_await f->SetScore(score, false);
}

// Starts from the current scale, so the same routine serves for growing and for shrinking back.
// The setter checks its reference on each call because the tween runs over several frames.
Routine Leaderboard::ScaleFloating(Vector3 to) {
    LeaderboardRanking* f = inFrontRanking.get();
    if (!f) co_return;
    engine::Ref<engine::Transform> t(f->transform());
    co_await TimedTween<Vector3>(f->transform()->localScale(), to, scaleRankingDuration, kEase, [t](Vector3 v) {
        if (engine::Transform* tr = t.get()) tr->SetLocalScale(v);
    });
}

// Works in world space, since the floating row and the list's cells need not have the same parent.
Routine Leaderboard::MoveFloating(Vector3 to) {
    LeaderboardRanking* f = inFrontRanking.get();
    if (!f) co_return;
    engine::Ref<engine::Transform> t(f->transform());
    co_await TimedTween<Vector3>(f->transform()->position(), to, moveRankingToPositionDuration, kEase, [t](Vector3 v) {
        if (engine::Transform* tr = t.get()) tr->SetPosition(v);
    });
}

// Moves a cell by one row pitch, its height plus the list's spacing: 100 high with a spacing of 10
// and direction (0, -1) goes 110 down.
Routine Leaderboard::Slide(LeaderboardRanking* cell, Vector2 direction, float rowHeight) {
    auto* rt = cell->GetComponent<engine::RectTransform>();
    if (!rt) co_return;
    const float spacing = scroller ? scroller->spacing : 0;
    const Vector2 from = rt->anchoredPosition();
    engine::Ref<engine::RectTransform> ref(rt);
    co_await TimedTween<Vector2>(from, from + direction * (rowHeight + spacing), SlideDuration, kEase, [ref](Vector2 v) {
        if (engine::RectTransform* r = ref.get()) r->SetAnchoredPosition(v);
    });
}

Routine Leaderboard::ScrollList(int index, float seconds) {
    if (engine::RecyclingVerticalList* l = scroller.get()) co_await l->ScrollToIndex(index, seconds);
}

// Animates the player's row from its old place to that of another row. Rows are taken by value so
// the coroutine frame keeps them alive across its waits, even if Rankings is refilled meanwhile.
Routine Leaderboard::MoveRanking(Row from, Row to, int fromRank, int toRank, int previousScore, int score, bool goingUp,
                                 float scrollDuration, bool isNotLast) {
    engine::RecyclingVerticalList* list = scroller.get();
    if (!from || !to || !list) {
        engine::Debug::LogWarning("Leaderboard " + gameObject()->name() + ": MoveRanking without rows or list");
        co_return;
    }
    // The player's row is brought on screen first, and a frame passes before its cell is looked
    // up, so that the list can bind one.
    list->JumpToIndex(from->visualRanking - 1);
    co_await engine::NextFrame();
    engine::Ref<LeaderboardRanking> playerCell(GetRanking(from));
    if (LeaderboardRanking* p = playerCell.get()) co_await p->SetScore(score, true, previousScore);
    else LogNoCell(gameObject(), "the player's score");
    // With an unchanged rank the score animation is the whole effect; onMoveRankUpOver is not
    // raised on this exit.
    if (fromRank == toRank) co_return;

    engine::Ref<LeaderboardRanking> target(GetRanking(to));
    const Vector3 one(1, 1, 1);
    const Vector3 big = one * scaleRankingAmount;
    auto others = [playerCell](LeaderboardRanking* r) { return r != playerCell.get(); };
    auto height = [](LeaderboardRanking* c) {
        auto* rt = c->GetComponent<engine::RectTransform>();
        return rt ? rt->sizeDelta().y : 0.0f;
    };
    auto placeFloatingAtPlayer = [this, &playerCell] {
        LeaderboardRanking* f = inFrontRanking.get();
        if (!f) return;
        if (LeaderboardRanking* p = playerCell.get()) f->transform()->SetPosition(p->transform()->position());
        else LogNoCell(gameObject(), "the floating row's start");
    };

    // Chooses by what is visible after the jump to the player. If places 4 to 10 show, a climb
    // from 9 to 6 takes the first branch and slides rows down; a drop to a visible target scrolls
    // and slides rows up; a climb from 9 to 2 takes the last branch, which scrolls to the target
    // and slides nothing.
    if (IsInView(target.get()) && goingUp) {
        // Path A.
        SetScrollerUpdate(false);
        co_await engine::NextFrame();
        co_await SetUpFloatingRow(from, score);
        placeFloatingAtPlayer();
        if (LeaderboardRanking* p = playerCell.get()) p->gameObject()->SetActive(false);
        co_await ScaleFloating(big);
        std::vector<Routine> group;
        if (LeaderboardRanking* t = target.get()) {
            // The landing point is saved before the slides start, because the target cell is
            // itself among those that slide and would otherwise take the landing point with it.
            const Vector3 p = t->transform()->position();
            const float h = height(t);
            for (LeaderboardRanking* c : GetRankingsBelowRanking(t, others)) group.push_back(Slide(c, {0, -1}, h));
            group.push_back(MoveFloating(p));
            co_await ParallelGroup(*this, std::move(group));
        } else {
            LogNoCell(gameObject(), "the target row");
        }
        co_await ScaleFloating(one);
        if (LeaderboardRanking* f = inFrontRanking.get()) f->gameObject()->SetActive(false);
        if (LeaderboardRanking* p = playerCell.get()) p->gameObject()->SetActive(true);
        SetScrollerUpdate(true);
    } else if (IsInView(target.get())) {
        // Path B.
        if (LeaderboardRanking* t = target.get(); t && isNotLast) {
            const int sibling = t->transform()->GetSiblingIndex();
            if (sibling > 0)
                if (auto* prev = t->transform()->parent()->GetChild(sibling - 1)->gameObject()->GetComponent<LeaderboardRanking>())
                    target = prev;
        }
        co_await SetUpFloatingRow(from, score);
        placeFloatingAtPlayer();
        // Hidden but still active, so the cell remains in ActiveCells; the others filter is what
        // keeps it out of the slides below.
        if (LeaderboardRanking* p = playerCell.get()) p->SetVisible(false);
        co_await ScaleFloating(big);
        // Scrolling needs a working list, so updates are switched off only after the scroll and
        // one more frame.
        co_await ScrollList(to->visualRanking - 1, scrollDuration);
        co_await engine::NextFrame();
        SetScrollerUpdate(false);
        co_await engine::NextFrame();
        if (LeaderboardRanking* t = target.get()) {
            const Vector3 p = t->transform()->position();
            const float h = height(t);
            std::vector<Routine> group;
            for (LeaderboardRanking* c : GetRankingsAboveRanking(t, others)) group.push_back(Slide(c, {0, 1}, h));
            group.push_back(MoveFloating(p));
            co_await ParallelGroup(*this, std::move(group));
        } else {
            LogNoCell(gameObject(), "the target row");
        }
        co_await ScaleFloating(one);
        if (LeaderboardRanking* f = inFrontRanking.get()) f->gameObject()->SetActive(false);
        if (LeaderboardRanking* p = playerCell.get()) p->gameObject()->SetActive(true);
        SetScrollerUpdate(true);
    } else {
        // Path C.
        co_await SetUpFloatingRow(from, score);
        placeFloatingAtPlayer();
        if (LeaderboardRanking* p = playerCell.get()) p->SetVisible(false);
        co_await ScaleFloating(big);
        co_await ScrollList(to->visualRanking - 1, scrollDuration);
        co_await engine::NextFrame();
        // Looked up again because the target was outside the viewport, or had no cell at all,
        // before the scroll.
        target = GetRanking(to);
        if (LeaderboardRanking* t = target.get(); t && isNotLast && !goingUp) {
            const int sibling = t->transform()->GetSiblingIndex();
            if (sibling > 0)
                if (auto* prev = t->transform()->parent()->GetChild(sibling - 1)->gameObject()->GetComponent<LeaderboardRanking>())
                    target = prev;
        }
        if (LeaderboardRanking* t = target.get()) co_await MoveFloating(t->transform()->position());
        else LogNoCell(gameObject(), "the target row");
        co_await ScaleFloating(one);
        if (LeaderboardRanking* f = inFrontRanking.get()) f->gameObject()->SetActive(false);
    }
    // Depends on the score having risen, not on goingUp.
    if (previousScore < score) onMoveRankUpOver.Invoke();
}

// Brings the player into this list from outside its visible rows: the list starts at the bottom,
// the floating row at the view's own position, and the list scrolls up to the target place. No
// cell for the player's row is needed.
Routine Leaderboard::ShowRanking(Row from, Row to, int toVisualRank, float scrollDuration, int previousScore, int score,
                                 bool isNotLast) {
    engine::RecyclingVerticalList* list = scroller.get();
    if (!from || !list) {
        engine::Debug::LogWarning("Leaderboard " + gameObject()->name() + ": ShowRanking without rows or list");
        co_return;
    }
    const Vector3 one(1, 1, 1);
    GoToBottom();
    co_await SetUpFloatingRow(from, score);
    if (LeaderboardRanking* f = inFrontRanking.get()) f->transform()->SetPosition(transform()->position());
    co_await ScaleFloating(one * scaleRankingAmount);
    co_await ScrollList(toVisualRank - 1, scrollDuration);

    // Run after each scroll, as the cell bound to a row can change. When isNotLast is false the
    // next active sibling, if there is one, becomes the landing place. Capturing to by reference
    // is sound because the parameter lives in the coroutine frame.
    auto findTarget = [this, &to, isNotLast]() -> LeaderboardRanking* {
        LeaderboardRanking* t = GetRanking(to);
        if (t && !isNotLast) {
            engine::Transform* parent = t->transform()->parent();
            const int next = t->transform()->GetSiblingIndex() + 1;
            if (parent && next < parent->childCount()) {
                engine::GameObject* go = parent->GetChild(next)->gameObject();
                if (go->activeSelf())
                    if (auto* n = go->GetComponent<LeaderboardRanking>()) t = n;
            }
        }
        return t;
    };
    engine::Ref<LeaderboardRanking> target(findTarget());
    if (IsInView(target.get())) {
        LeaderboardRanking* t = target.get();
        const Vector3 p = t->transform()->position();
        auto* rt = t->GetComponent<engine::RectTransform>();
        const float h = rt ? rt->sizeDelta().y : 0;
        const int visual = t->RankingData ? t->RankingData->visualRanking : 0;
        std::vector<Routine> group;
        // The strict comparison drops the target itself from the inclusive list. A target without
        // row data yields an empty list, so the fallback place 0 has no effect.
        for (LeaderboardRanking* c : GetRankingsBelowRanking(t, nullptr))
            if (c->RankingData && c->RankingData->visualRanking > visual) group.push_back(Slide(c, {0, -1}, h));
        group.push_back(MoveFloating(p));
        SetScrollerUpdate(false);
        co_await engine::NextFrame();
        co_await ParallelGroup(*this, std::move(group));
        co_await ScaleFloating(one);
        if (LeaderboardRanking* f = inFrontRanking.get()) f->gameObject()->SetActive(false);
        SetScrollerUpdate(true);
    } else {
        co_await ScrollList(toVisualRank - 1, scrollDuration);
        co_await engine::NextFrame();
        target = findTarget();
        if (LeaderboardRanking* t = target.get()) co_await MoveFloating(t->transform()->position());
        else LogNoCell(gameObject(), "the target row");
        co_await ScaleFloating(one);
        if (LeaderboardRanking* f = inFrontRanking.get()) f->gameObject()->SetActive(false);
    }
    if (previousScore < score) onMoveRankUpOver.Invoke();
}

float Leaderboard::ScrollToRankDuration(const Row& row) const {
    const auto it = std::find(Rankings.begin(), Rankings.end(), row);
    if (it == Rankings.end() || Rankings.empty()) return 0;
    const double i = static_cast<double>(it - Rankings.begin());
    const double n = static_cast<double>(Rankings.size());
    const double p = scrollRect ? scrollRect->verticalNormalizedPosition() : 1.0;
    return static_cast<float>(std::abs(1.0 - (i + 1) / n - p) * scrollToRankDuration);
}

// Takes the index from the row's position in Rankings, found by pointer, and so does not depend on
// visualRanking.
Routine Leaderboard::ScrollToRank(Row row) {
    engine::RecyclingVerticalList* list = scroller.get();
    const auto it = std::find(Rankings.begin(), Rankings.end(), row);
    if (!list || it == Rankings.end()) {
        LogNoCell(gameObject(), "ScrollToRank");
        co_return;
    }
    co_await ScrollList(static_cast<int>(it - Rankings.begin()), ScrollToRankDuration(row));
}

}  // namespace VorlaGames::Internal::MetaSystems
