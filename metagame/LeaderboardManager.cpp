/*
 * Runs a leaderboard of generated opponents plus the player, cut into tiers. _saveData holds the
 * entries and _rankings the row objects, both kept in rank order because the rank lookups rely on
 * it. Init loads or generates the opponents and builds the tiers. After that a score change flows
 * through RefreshScore to BeginScoreChange, which sorts both lists again and works out the old and
 * new rank, then to the animation; RefreshLeaderboards brings tiers and rows back in line with the
 * entries. The opening and paging calls choose which tier is visible.
 */
#include "metagame/LeaderboardManager.h"

#include <algorithm>
#include <climits>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "metagame/MetaRoutines.h"

namespace VorlaGames::Internal::MetaSystems {

using engine::Routine;

void LeaderboardManager::Awake() {
    if (!ClaimInstance(false)) return;
}

void LeaderboardManager::OnDestroy() {
    scoreSubscription_.Reset();
    StopCoroutine(_animateRoutine);
}

// Does its work once; Open calls it, so a manager that was not set up earlier is ready before its
// first display. Settings, score and index that are already assigned are kept, the others are
// created with defaults.
void LeaderboardManager::Init() {
    if (isInitialized_) return;
    if (!settings) settings = LeaderboardSettings::Load();
    if (!playerScore) playerScore = std::make_shared<publisher::SavedValue<int>>(PlayerScoreKey, 0);
    if (!currentLeaderboardIndex) currentLeaderboardIndex = std::make_shared<publisher::IntDataValue>();
    settings->Initialize();
    // The handler holds a Ref, not a raw this, so a call that comes after the manager is gone
    // finds null and does nothing.
    engine::Ref<LeaderboardManager> self(this);
    scoreSubscription_ = playerScore->Changed.Subscribe([self](int v) {
        if (LeaderboardManager* m = self.get()) m->OnPlayerScoreChanged(v);
    });
    LoadFromSave();
    isInitialized_ = true;
}

void LeaderboardManager::OnPlayerScoreChanged(int) {
    if (autoRefreshWhenScoreValueChanged) RefreshScore(nullptr);
}

// Fills in opponents only; the player's entry is added later by SortSaveRankings from the live
// score.
void LeaderboardManager::Generate() {
    _saveData.rankings.clear();
    const int n = settings->NumberOfOpponents();
    for (int i = 0; i < n; ++i) {
        LeaderboardRankingEntry e;
        e.initialOrder = i + 1;
        e.name = settings->GetOpponentName(i);
        const auto* flag = settings->GetRandomFlag();
        e.flag = flag ? flag->name : std::string();
        e.score = settings->GetOpponentScore(i);
        e.IsPlayer = false;
        _saveData.rankings.push_back(std::move(e));
    }
    Save();
}

void LeaderboardManager::LoadFromSave() {
    const std::string& key = settings->saveKey;
    bool loaded = false;
    if (engine::Prefs::HasKey(key)) {
        auto parsed = LeaderboardSaveData::FromJson(engine::Prefs::GetString(key));
        if (!parsed) {
            engine::Debug::LogWarning("Leaderboard: the text under " + key + " does not parse; generating anew");
            engine::Prefs::DeleteKey(key);
        } else {
            // The stored text may contain a player entry, which has to go before the count is
            // compared. Example: 99 opponents saved but 49 in the settings means the key is
            // deleted and a new set is generated.
            std::erase_if(parsed->rankings, [](const LeaderboardRankingEntry& e) { return e.IsPlayer; });
            if (static_cast<int>(parsed->rankings.size()) != settings->NumberOfOpponents()) {
                engine::Prefs::DeleteKey(key);
            } else {
                _saveData = std::move(*parsed);
                loaded = true;
            }
        }
    }
    if (!loaded) Generate();
    if (_saveProcessed) return;
    _saveProcessed = true;
    if (registerScoreForPersistence) publisher::Persistence::Register(*playerScore);
    _previousPlayerScore = Score();
    InitLeaderboards();
    Initialized.Invoke();
}

void LeaderboardManager::Save() {
    engine::Prefs::SetString(settings->saveKey, _saveData.ToJson());
}

// Adds the player's entry if it is missing, gives it the live score and sorts. Callers that need
// the old rank must read it before this call, because the old score is overwritten here.
void LeaderboardManager::SortSaveRankings() {
    auto& entries = _saveData.rankings;
    auto it = std::find_if(entries.begin(), entries.end(), [](const LeaderboardRankingEntry& e) { return e.IsPlayer; });
    if (it == entries.end()) {
        LeaderboardRankingEntry p;
        p.IsPlayer = true;
        p.name = settings ? settings->playerRankName : "You";
        entries.push_back(std::move(p));
        // push_back may move the vector's storage, so the iterator is taken afresh.
        it = entries.end() - 1;
    }
    it->score = Score();
    std::stable_sort(entries.begin(), entries.end());
}

// Whole division: 99 opponents and the player make 100 rows, so 4 tiers get 25 each, while 3 tiers
// get 33 and the row at rank 100 belongs to none. Returns 0 without tiers or settings, which also
// avoids dividing by zero.
int LeaderboardManager::EntriesPerLeaderboard() const {
    if (leaderboards.empty() || !settings) return 0;
    return (settings->NumberOfOpponents() + 1) / static_cast<int>(leaderboards.size());
}

void LeaderboardManager::InitLeaderboards() {
    SortSaveRankings();
    const auto& entries = _saveData.rankings;
    _rankings.assign(entries.size(), nullptr);
    const int e = EntriesPerLeaderboard();
    int offset = 0;
    // Walks the tiers backwards because the last one holds the best ranks: with 100 rows in 4
    // tiers, tier 3 gets ranks 1 to 25 and tier 0 gets 76 to 100. A missing tier still advances
    // offset, so its ranks stay outside the tiers instead of shifting to the next one.
    for (int k = static_cast<int>(leaderboards.size()) - 1; k >= 0; --k, offset += e) {
        Leaderboard* tier = leaderboards[static_cast<std::size_t>(k)].get();
        if (!tier) {
            engine::Debug::LogWarning("Leaderboard: tier " + std::to_string(k) + " is missing");
            continue;
        }
        const int end = std::min(offset + e, static_cast<int>(entries.size()));
        tier->GenerateFromData(offset, entries, offset, end);
        if (end > offset) {
            const int a = entries[static_cast<std::size_t>(offset)].score;
            const int b = entries[static_cast<std::size_t>(end - 1)].score;
            tier->ScoreRange = {std::min(a, b), std::max(a, b)};
        }
        tier->RankRange = {offset + 1, offset + e};
        for (std::size_t j = 0; j < tier->Rankings.size(); ++j)
            _rankings[static_cast<std::size_t>(offset) + j] = tier->Rankings[j];
    }
    // Rows in no tier still count for the ranks.
    for (std::size_t i = 0; i < _rankings.size(); ++i)
        if (!_rankings[i]) {
            _rankings[i] = LeaderboardRanking::Data::FromSaveEntry(entries[i]);
            _rankings[i]->SetRanking(static_cast<int>(i) + 1, 0);
        }
    _playerRanking = nullptr;
    for (const Row& r : _rankings)
        if (r->isPlayer) _playerRanking = r;
    RefreshLeaderboardIndex();
}

// Needs _rankings sorted, since the rank comes from GetRank. With 4 tiers of 25, rank 30 lies in
// 26 to 50 and selects tier 2.
void LeaderboardManager::RefreshLeaderboardIndex() {
    if (!currentLeaderboardIndex) return;
    const int rank = GetPlayerRank();
    for (std::size_t i = 0; i < leaderboards.size(); ++i) {
        const Leaderboard* t = leaderboards[i].get();
        if (t && rank >= t->RankRange.first && rank <= t->RankRange.second) {
            currentLeaderboardIndex->Set(static_cast<int>(i));
            return;
        }
    }
    engine::Debug::LogWarning("Leaderboard: rank " + std::to_string(rank) + " is in no tier; the tier index is 0");
    currentLeaderboardIndex->Set(0);
}

// Climbs from the last row as long as the score is at least the row's, and returns the 1-based
// place of the highest row reached. With scores 90, 70, 50 a score of 70 passes 50 and 70, stops
// at 90 and gives 2; a score of 10 passes none and gives 3, the last rank. No rows give 0.
int LeaderboardManager::GetRank(int score) const {
    const int n = static_cast<int>(_rankings.size());
    int pos = n;
    for (int i = n - 1; i >= 0; --i) {
        if (score >= _rankings[static_cast<std::size_t>(i)]->score) pos = i + 1;
        else break;
    }
    return pos;
}

int LeaderboardManager::GetPlayerRank() const { return GetRank(Score()); }

// Works on the saved entries, not on the rows, so until SortSaveRankings runs it still gives the
// rank of the previous score. The binary search needs the sorted order which that call leaves
// behind; 0 means there is no player entry.
int LeaderboardManager::GetRankOfPlayer() const {
    const auto& entries = _saveData.rankings;
    auto it = std::find_if(entries.begin(), entries.end(), [](const LeaderboardRankingEntry& e) { return e.IsPlayer; });
    if (it == entries.end()) return 0;
    const auto pos = std::lower_bound(entries.begin(), entries.end(), *it);
    return static_cast<int>(pos - entries.begin()) + 1;
}

Leaderboard* LeaderboardManager::GetLeaderboardByRank(int rank) const {
    for (const auto& ref : leaderboards)
        if (Leaderboard* t = ref.get(); t && rank >= t->RankRange.first && rank <= t->RankRange.second) return t;
    return nullptr;
}

Leaderboard* LeaderboardManager::Current() const {
    const int i = currentLeaderboardIndex ? currentLeaderboardIndex->Value() : 0;
    if (i < 0 || i >= static_cast<int>(leaderboards.size())) return nullptr;
    return leaderboards[static_cast<std::size_t>(i)].get();
}

// Uses activeSelf, so a tier left open is found even while the manager's own object is inactive.
Leaderboard* LeaderboardManager::VisibleLeaderboard() const {
    for (const auto& ref : leaderboards)
        if (Leaderboard* t = ref.get(); t && t->gameObject()->activeSelf()) return t;
    return nullptr;
}

int LeaderboardManager::IndexOf(const Leaderboard* tier) const {
    for (std::size_t i = 0; i < leaderboards.size(); ++i)
        if (leaderboards[i].get() == tier) return static_cast<int>(i);
    return -1;
}

// Works before Init too, which then keeps the score object made here. The sum is formed in 64 bits
// and clamped: 2147483647 plus 10 stays at 2147483647 instead of overflowing.
void LeaderboardManager::AddScore(int amount) {
    if (!playerScore) playerScore = std::make_shared<publisher::SavedValue<int>>(PlayerScoreKey, 0);
    const long long v = static_cast<long long>(playerScore->Value()) + amount;
    playerScore->SetValue(static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)));
}

void LeaderboardManager::RefreshScore(std::function<void()> onOver) {
    StopCoroutine(_animateRoutine);
    _animateRoutine = {};
    if (gameObject()->activeInHierarchy()) {
        _animateRoutine = StartCoroutine(AnimateScore(std::move(onOver)));
        return;
    }
    // No routine runs on an inactive object: the same steps without the animation.
    if (auto change = BeginScoreChange()) {
        InitLeaderboards();
        PlayerRankUpdated.Invoke(change->rank);
    }
    if (onOver) onOver();
}

// Does the data half of a score change and returns nothing when there are no rows yet or the score
// is the same. The order of steps matters: the old rank is read before SortSaveRankings, the new
// one after it, and _rankings is sorted before RefreshLeaderboardIndex looks up the tier.
std::optional<LeaderboardManager::ScoreChange> LeaderboardManager::BeginScoreChange() {
    const int score = Score();
    if (_rankings.empty() || score == _previousPlayerScore) return std::nullopt;
    ScoreChange c;
    c.previousRank = GetRankOfPlayer();
    if (_playerRanking) _playerRanking->score = score;
    SortSaveRankings();
    c.rank = GetRankOfPlayer();
    std::stable_sort(_rankings.begin(), _rankings.end(), [](const Row& a, const Row& b) { return a->CompareTo(*b) < 0; });
    engine::Debug::Log(engine::Format("Previous rank {0}, rank {1}", c.previousRank, c.rank));
    c.previousTier = GetLeaderboardByRank(c.previousRank);
    c.previousScore = _previousPlayerScore;
    // From here a second call with the same score returns early, so one change is animated once.
    _previousPlayerScore = score;
    RefreshLeaderboardIndex();
    return c;
}

Routine LeaderboardManager::AnimateScore(std::function<void()> onOver) {
    if (auto change = BeginScoreChange()) {
        if (gameObject()->activeInHierarchy())
            co_await PlayerRankAnimation(change->previousTier, change->previousScore, change->previousRank, change->rank);
        else
            InitLeaderboards();
        PlayerRankUpdated.Invoke(change->rank);
    }
    if (onOver) onOver();
}

// Moves one tier out sideways and brings the other in from the opposite side. With direction -1,
// out leaves to the left and in starts one screenWidth to the right of home. Either tier may be
// destroyed during a wait, hence the Refs checked again after each tween.
Routine LeaderboardManager::SlideTiers(engine::Ref<Leaderboard> out, engine::Ref<Leaderboard> in, float direction,
                                       bool jumpToBottom) {
    auto* outRt = out ? out->GetComponent<engine::RectTransform>() : nullptr;
    auto* inRt = in ? in->GetComponent<engine::RectTransform>() : nullptr;
    if (!outRt || !inRt) co_return;
    const engine::Vector2 home = outRt->anchoredPosition();
    const engine::Vector2 shift(direction * screenWidth, 0);
    engine::Ref<engine::RectTransform> outRef(outRt), inRef(inRt);
    co_await TimedTween<engine::Vector2>(home, home + shift, moveLeaderboardToSideDuration, engine::Ease::InBack,
                                         [outRef](engine::Vector2 v) {
                                             if (auto* r = outRef.get()) r->SetAnchoredPosition(v);
                                         });
    if (Leaderboard* o = out.get()) {
        o->Close();
        if (auto* r = outRef.get()) r->SetAnchoredPosition(home);  // back in place for its next opening
    }
    Leaderboard* i = in.get();
    if (!i) co_return;
    i->Open(false);
    if (jumpToBottom) i->GoToBottom();
    if (auto* r = inRef.get()) r->SetAnchoredPosition(home - shift);
    co_await TimedTween<engine::Vector2>(home - shift, home, moveLeaderboardToSideDuration, engine::Ease::InBack,
                                         [inRef](engine::Vector2 v) {
                                             if (auto* r = inRef.get()) r->SetAnchoredPosition(v);
                                         });
}

Routine LeaderboardManager::PlayerRankAnimation(engine::Ref<Leaderboard> previousTier, int previousScore, int previousRank,
                                                int rank) {
    engine::Ref<Leaderboard> current(Current());
    const int score = Score();
    Row player = _playerRanking;
    if (!current) {
        engine::Debug::LogWarning("Leaderboard: no current tier; the rank animation is skipped");
        RefreshLeaderboards();
        co_return;
    }
    if (previousRank == rank) {
        co_await current->RefreshRank(player, previousScore, score);
        co_return;
    }
    // The target row: just below the new place, or just above it at the tier's last rank.
    const bool isNotLast = rank != current->RankRange.second;
    // rank counts from 1, so index rank is the row one place lower: new rank 5 gives index 5, the
    // row at rank 6. If 25 is the tier's last rank, index 23 is used, the row at rank 24. An index
    // outside the rows, as rank 1 in a one-row tier gives after the cast, leaves target null.
    const std::size_t targetIndex = isNotLast ? static_cast<std::size_t>(rank) : static_cast<std::size_t>(rank - 2);
    Row target = targetIndex < _rankings.size() ? _rankings[targetIndex] : nullptr;

    // The user may have paged to some other tier, so the one on screen is what slides out;
    // otherwise the tier of the old rank is taken.
    engine::Ref<Leaderboard> shown = previousTier;
    if (Leaderboard* visible = VisibleLeaderboard(); visible && visible != current.get()) shown = visible;
    if (shown && shown.get() != current.get()) {
        // A tier with a higher index comes in from the right, as in NextLeaderboard.
        const float direction = IndexOf(shown.get()) < IndexOf(current.get()) ? -1.0f : 1.0f;
        co_await SlideTiers(shown, current, direction, true);
        if (Leaderboard* c = current.get(); c && c->changedLeaderboardAnimation) co_await c->changedLeaderboardAnimation();
        if (Leaderboard* c = current.get()) {
            co_await c->ShowRanking(player, target, rank - c->RankRange.first + 1, scrollDuration, previousScore, score,
                                    isNotLast);
        }
    } else {
        co_await current->MoveRanking(player, target, previousRank, rank, previousScore, score, score > previousScore,
                                      scrollDuration, isNotLast);
    }
    RefreshLeaderboards();
}

// Copies the sorted entries back into the tiers and rows. _playerRanking is then searched again,
// because the player's data may now sit in another row object.
void LeaderboardManager::RefreshLeaderboards() {
    SortSaveRankings();
    const auto& entries = _saveData.rankings;
    const int e = EntriesPerLeaderboard();
    int offset = 0;
    for (int k = static_cast<int>(leaderboards.size()) - 1; k >= 0; --k, offset += e) {
        Leaderboard* tier = leaderboards[static_cast<std::size_t>(k)].get();
        if (!tier) continue;
        tier->SyncFromData(entries, offset);
        tier->RefreshCurrentCells();
        for (std::size_t j = 0; j < tier->Rankings.size() && offset + j < _rankings.size(); ++j)
            _rankings[static_cast<std::size_t>(offset) + j] = tier->Rankings[j];
    }
    for (std::size_t i = 0; i < _rankings.size() && i < entries.size(); ++i)
        if (_rankings[i] && _rankings[i]->visualRanking == 0) _rankings[i]->SyncWithData(entries[i]);
    _playerRanking = nullptr;
    for (const Row& r : _rankings)
        if (r && r->isPlayer) _playerRanking = r;
    RefreshLeaderboardIndex();
}

void LeaderboardManager::Open() {
    Init();
    gameObject()->SetActive(true);
    // Refreshed before Current() is read, so the board opens on the player's tier and not on one
    // left open by paging.
    RefreshLeaderboardIndex();
    Leaderboard* current = Current();
    for (const auto& ref : leaderboards)
        if (Leaderboard* t = ref.get(); t && t != current && t->gameObject()->activeSelf()) t->Close();
    if (current) current->Open(true);
    onOpened.Invoke();
}

void LeaderboardManager::Close() {
    for (const auto& ref : leaderboards)
        if (Leaderboard* t = ref.get()) t->Close();
    // Listeners run while the object is still active, since it is switched off last.
    onClosed.Invoke();
    gameObject()->SetActive(false);
}

Routine LeaderboardManager::Page(engine::Ref<Leaderboard> out, engine::Ref<Leaderboard> in, float direction) {
    co_await SlideTiers(out, in, direction, false);
}

void LeaderboardManager::NextLeaderboard() {
    Leaderboard* visible = VisibleLeaderboard();
    if (!visible) {
        Open();
        return;
    }
    const int i = IndexOf(visible);
    // Paging ends at the last tier or at a missing neighbour; it does not wrap around.
    if (i + 1 >= static_cast<int>(leaderboards.size()) || !leaderboards[static_cast<std::size_t>(i + 1)]) return;
    StartCoroutine(Page(engine::Ref<Leaderboard>(visible), leaderboards[static_cast<std::size_t>(i + 1)], -1.0f));
}

void LeaderboardManager::PreviousLeaderboard() {
    Leaderboard* visible = VisibleLeaderboard();
    if (!visible) {
        Open();
        return;
    }
    const int i = IndexOf(visible);
    if (i <= 0 || !leaderboards[static_cast<std::size_t>(i - 1)]) return;
    StartCoroutine(Page(engine::Ref<Leaderboard>(visible), leaderboards[static_cast<std::size_t>(i - 1)], 1.0f));
}

}  // namespace VorlaGames::Internal::MetaSystems
