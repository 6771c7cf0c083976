/*
 * Fills one leaderboard row cell from a shared row record and animates its score text. Initialize
 * stores the record, then passes it through SetRanking, SetScore, Highlight and SetVisible, and
 * last raises the event for a player or an opponent row. Colours, flags, icons and rank
 * decorations come from LeaderboardSettings::Instance(); while that is null the cell still shows
 * its texts, but without those extras. The cell writes rank and score back into the record, so
 * other holders of the same record see them.
 */
#include "metagame/LeaderboardRanking.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace VorlaGames::Internal::MetaSystems {

// The new record has both ranks at 0, which RankingToString rejects, so SetRanking or other code
// must give it ranks before a cell shows it.
std::shared_ptr<LeaderboardRanking::Data> LeaderboardRanking::Data::FromSaveEntry(const LeaderboardRankingEntry& e) {
    auto d = std::make_shared<Data>();
    d->SyncWithData(e);
    return d;
}

void LeaderboardRanking::Data::SyncWithData(const LeaderboardRankingEntry& e) {
    initialOrder = e.initialOrder;
    isPlayer = e.IsPlayer;
    score = e.score;
    name = e.name;
    flag = e.flag;
}

// Negative means this row comes first. A player on 500 beats an opponent on 500, and two opponents
// on 500 are placed by the lower initialOrder.
int LeaderboardRanking::Data::CompareTo(const Data& o) const {
    if (score != o.score) return score > o.score ? -1 : 1;
    if (isPlayer != o.isPlayer) return isPlayer ? -1 : 1;
    if (initialOrder != o.initialOrder) return initialOrder < o.initialOrder ? -1 : 1;
    return 0;
}

std::string LeaderboardRanking::RankingToString(int ranking) {
    if (ranking <= 0) {
        engine::Debug::LogError("Ranking is 0 or negative");
        return {};
    }
    // English ordinals: 11, 12 and 13 (also 111, 112, ...) take "th".
    const int lastTwo = ranking % 100;
    // 112 gives lastTwo 12 and keeps "th"; 121 gives 21, passes the range test and ends in 1, so
    // it becomes "121st".
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (ranking % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(ranking) + suffix;
}

void LeaderboardRanking::Initialize(std::shared_ptr<Data> data, bool animateScore) {
    if (!data) {
        engine::Debug::LogWarning("LeaderboardRanking: no row for " + gameObject()->name());
        return;
    }
    RankingData = data;
    LeaderboardSettings* settings = LeaderboardSettings::Instance();
    // This renames the shared record itself, not just the text on this cell.
    if (data->isPlayer && settings) data->name = settings->playerRankName;
    if (engine::Text* t = rankingName.get()) t->SetText(data->name);
    gameObject()->SetName(engine::Format("{0}_{1}", data->ranking, data->name));
    if (engine::Image* f = flag.get()) {
        const engine::Resources::Picture* pic = (!data->isPlayer && settings) ? settings->GetFlag(data->flag) : nullptr;
        f->gameObject()->SetActive(pic != nullptr);
        if (pic) f->sprite = pic->sprite;
    }
    SetRanking(data->ranking, data->visualRanking);
    if (animateScore) {
        // Stops the count started by an earlier call, so that two routines don't write the same
        // text in turn.
        StopCoroutine(scoreRoutine_);
        scoreRoutine_ = StartCoroutine(SetScore(data->score, true));
    } else {
        SetScore(data->score, false);
    }
    Highlight(data->isPlayer);
    SetVisible(true);
    if (data->isPlayer) onIsPlayer.Invoke();
    else onIsNotPlayer.Invoke();
}

void LeaderboardRanking::SetRanking(int ranking, int visual) {
    if (RankingData) RankingData->SetRanking(ranking, visual);
    LeaderboardSettings* settings = LeaderboardSettings::Instance();
    if (engine::Text* t = rankingText.get()) {
        t->SetText(RankingToString(visual));
        if (settings) t->SetColor(settings->GetRankColor(visual));
    }
    gameObject()->SetName(engine::Format("{0}_{1}", visual, RankingData ? RankingData->name : std::string()));
    // Everything is switched off first, or a decoration from the cell's previous rank would stay
    // on. An element named in the settings but absent from this list is never switched off here.
    for (auto& e : rankRelatedElements)
        if (engine::GameObject* go = e.get()) go->SetActive(false);
    if (!settings) return;
    if (const auto* names = settings->GetEnabledElementsForRank(visual)) {
        for (const std::string& n : *names) {
            if (engine::Transform* child = transform()->Find(n)) child->gameObject()->SetActive(true);
            else engine::Debug::LogWarning("LeaderboardRanking: no element '" + n + "' on " + gameObject()->name());
        }
    }
}

void LeaderboardRanking::ShowScore(int value) {
    if (engine::Text* t = scoreText.get()) t->SetText(std::to_string(value));
}

void LeaderboardRanking::SetScoreIcon() {
    engine::Image* icon = scoreIcon.get();
    if (!icon) return;
    LeaderboardSettings* settings = LeaderboardSettings::Instance();
    const auto name = settings ? settings->ScoreIcon() : std::nullopt;
    icon->gameObject()->SetActive(name.has_value());
    if (name) icon->sprite = *name;
}

// Without animation the score is applied at once and the returned routine is empty. With it, the
// start value is taken now and the caller has to start the returned routine, as Initialize does.
engine::Routine LeaderboardRanking::SetScore(int score, bool animate, std::optional<int> previous) {
    if (!animate) {
        ShowScore(score);
        if (RankingData) RankingData->score = score;
        SetScoreIcon();
        return {};
    }
    const int from = previous ? *previous : (RankingData ? RankingData->score : score);
    return CountScore(*this, from, score);
}

engine::Routine LeaderboardRanking::CountScore(LeaderboardRanking& self, int from, int to) {
    float t = 0;
    self.ShowScore(from);
    while (t < ScoreCountDuration) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float p = engine::EaseValue(engine::Ease::OutQuart, std::min(t / ScoreCountDuration, 1.0f));
        // Counting 100 to 300, after 0.25 s the ease gives 0.9375, so 287.5 is rounded to 288.
        self.ShowScore(static_cast<int>(std::nearbyint(from + static_cast<double>(to - from) * p)));
    }
    // The record gets the new score only here, so a count stopped midway leaves the old score in
    // it.
    self.ShowScore(to);
    if (self.RankingData) self.RankingData->score = to;
    self.SetScoreIcon();
}

void LeaderboardRanking::Highlight(bool state) {
    if (engine::GameObject* h = highlight.get()) h->SetActive(state);
}

// Hides through alpha alone; the object stays active. The CanvasGroup is added on first use if the
// cell has none.
void LeaderboardRanking::SetVisible(bool visible) {
    alpha_ = visible ? 1.0f : 0.0f;
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha_);
}

}  // namespace VorlaGames::Internal::MetaSystems
