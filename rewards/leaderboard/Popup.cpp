/*
 * Runs the rank popup in two modes. An animated show fills the rows around the new rank, lets a
 * floating row stand in for the player's own, grows the panel, scrolls the list while the numbers
 * count, and ends by uncovering the real row. A menu popup fills a still list instead. The
 * animated steps are chained by completion callbacks, and the popup's resize and scroll share one
 * TwAnimation slot, so starting one replaces the other. Stored stars and league change midway
 * through the show, which fixes the order of its steps.
 */
#include "rewards/leaderboard/Popup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "frame/LocalizationManager.h"
#include "rewards/leaderboard/TwAnimation.h"

namespace Merivane::FakeLeaderboard::Src::UI {

using Tween::TwAnimation;

namespace {

std::string Localized(const std::string& key) { return LocalizationManager::GetLocalizadText(key); }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// ---- counter -----------------------------------------------------------------------------------

void Counter::SetCountQuiet(int value) {
    _value = value;
    _animatedValue = value;
    UpdateLabel();
}

// Moves the shown number and leaves the target alone, so that the next SetCount counts from here.
void Counter::SetStarting(int value) {
    _animatedValue = value;
    UpdateLabel();
}

void Counter::SetCount(int value) {
    _value = value;
    if (!gameObject()->activeInHierarchy()) {
        // No routine runs on a hidden counter; it shows the target at once.
        SetCountQuiet(value);
        return;
    }
    engine::Ref<Counter> self(this);
    TwAnimation::Value(
        *this, static_cast<float>(_animatedValue), static_cast<float>(value),
        [self](float v) {
            if (Counter* c = self.get()) {
                // Rounding down gives whole steps both ways: from 10 to 20, 14.7 shows 14; from 20
                // to 10, 19.9 shows 19. The last call passes the exact target.
                c->_animatedValue = static_cast<int>(std::floor(v));
                c->UpdateLabel();
            }
        },
        _duration, 0, nullptr);
}

void Counter::UpdateLabel() {
    engine::Text* t = label.get();
    if (!t) return;
    std::string out = format;
    const std::string number = std::to_string(_animatedValue);
    // The search goes on behind the inserted number, so each placeholder is replaced once. The
    // format "#{0}" with 12 reads "#12".
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size()))
        out.replace(at, 3, number);
    t->SetText(out);
}

// ---- row ---------------------------------------------------------------------------------------

void Item::SetPlayerInfo(const PlayerInfo& info) {
    SetIcon(info.Country);
    if (engine::Text* t = username.get()) t->SetText(info.Username);
}

void Item::SetRank(int rank) {
    if (Counter* c = placeCounter.get()) c->SetCountQuiet(rank);
}

void Item::SetIconColor(engine::Color color) {
    if (engine::Image* i = icon.get()) i->SetColor(color);
}

// Resets the tint to white, so a flag isn't drawn in a colour left from an arrow. A caller that
// wants a tint must call SetIconColor after this.
void Item::SetIcon(const std::string& sprite) {
    engine::Image* i = icon.get();
    if (!i) return;
    i->sprite = sprite;
    i->SetColor(engine::Color(1, 1, 1, 1));
    // No flag: nothing drawn rather than a blank box.
    i->SetEnabled(!sprite.empty());
}

void Item::SetStars(int stars) {
    if (engine::Text* t = starCount.get()) t->SetText(std::to_string(stars));
}

void Item::HideContent() { SetActive(content, false); }
void Item::ShowContent() { SetActive(content, true); }

// ---- popup -------------------------------------------------------------------------------------

void Popup::OnEnable() {
    if (isMenu) ShowOnMenu();
}

// Going up, the player gets the third row, with two better ranks above; rank 2 gives row 1 and
// rank 1 row 0. Going down it is the third row from the end, row 7 of 10. The clamp covers short
// lists; an empty list gives 0, so callers must still check the row count.
int Popup::PlayerRowIndex(bool isUp, int newRankPosition, int rowCount) {
    int e = isUp ? (newRankPosition <= 2 ? newRankPosition - 1 : 2) : rowCount - 3;
    return std::clamp(e, 0, std::max(rowCount - 1, 0));
}

// The popup's own data comes first, then the scene leaderboard's, then the process-wide copy, so
// there are settings even when the first two are unset.
const LeaderBoardData& Popup::Data() const {
    if (data) return *data;
    if (Leaderboard* board = Leaderboard::Instance.get())
        if (board->data) return *board->data;
    return *LeaderBoardData::Shared();
}

const LeagueSO* Popup::CurrentLeague() const {
    if (Leaderboard* board = Leaderboard::Instance.get()) return board->GetCurrentLeagueSo();
    engine::Debug::Log("Popup: no leaderboard; the league is not shown");
    return nullptr;
}

void Popup::ShowLeague(const LeagueSO* league) {
    if (!league) return;
    if (engine::Image* img = leagueSprite.get()) img->sprite = league->sprite;
    if (engine::Text* t = newLeagueText.get()) t->SetText(Localized(league->leagueName));
}

void Popup::SetScrollEnabled(bool on) {
    if (engine::ScrollRect* s = scrollView.get()) s->SetEnabled(on);
}

// Activates the object first, since the show's animations need an active host. Scale zero keeps
// the panel unseen until Show grows it, and the list can't be dragged before then.
void Popup::Reset() {
    gameObject()->SetActive(true);
    if (engine::Transform* p = popup.get()) p->SetLocalScale(engine::Vector3(0));
    if (engine::ScrollRect* s = scrollView.get()) s->SetHorizontalNormalizedPosition(0.5f);
    SetScrollEnabled(false);
    if (engine::RectTransform* c = contentRect.get()) c->SetAnchoredPosition({0, 0});
}

void Popup::Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete) {
    // The still list needs just the new rank; the old rank and the callback are dropped.
    if (isMenu) {
        ShowMenu(newRankPosition);
        return;
    }
    // Puts up the league stored so far. The index changes only at UpdateLeague below, and the
    // badge animation shrinks the old league away.
    UpdateLeagueUi(false);
    const LeaderBoardData& settings = Data();
    // A smaller rank is better: 3950 to 3938 is up. An unchanged rank counts as up too.
    const bool isUp = oldRankPosition >= newRankPosition;
    const std::string& arrow = isUp ? settings.RankUpSprite() : settings.RankDownSprite();
    const engine::Color arrowColor = isUp ? settings.RankUpColor() : settings.RankDownColor();
    if (engine::Text* t = title.get()) t->SetText(Localized(settings.PopupTitle()));

    const int rows = static_cast<int>(allLeaders.size());
    const int e = PlayerRowIndex(isUp, newRankPosition, rows);
    Leaderboard* board = Leaderboard::Instance.get();
    for (int i = 0; i < rows; ++i) {
        Item* row = allLeaders[static_cast<std::size_t>(i)].get();
        if (!row) continue;
        // Row e gets the new rank and the others follow from it. Climbing to 50, e is 2 and the
        // rows read 48, 49, 50, 51 and on.
        const int rank = newRankPosition - e + i;
        row->Initialize(board ? board->CreatePlayerInfo() : (data ? data->CreatePlayerInfo() : PlayerInfo{}), rank);
        row->SetStars(StarsOfRank(rank));
        // No rank below 1 is shown; the row keeps its place.
        row->gameObject()->SetActive(rank >= 1);
    }

    const int stars = StarsOfRank(newRankPosition);
    engine::Transform* container = playerItemContainer ? playerItemContainer->transform() : nullptr;
    Item* floating = container && !container->children().empty()
                         ? container->children().front()->GetComponent<Item>()
                         : nullptr;
    Counter* starCounter = floating && floating->starCount ? floating->starCount->GetComponent<Counter>() : nullptr;
    if (starCounter) {
        // The old star count must be read before the store below overwrites it, and that store
        // must come before UpdateLeague, which works from the stored stars.
        starCounter->SetStarting(engine::Prefs::GetInt("LastStar", 0));
        starCounter->SetDuration(1.9f);
    }
    engine::Prefs::SetInt("LastStar", stars);
    if (board && board->UpdateLeague()) {
        UpdateLeagueUi(true);
        if (engine::Text* cong = congText.get()) {
            cong->gameObject()->SetActive(true);
            engine::Transform* t = cong->transform();
            t->SetLocalScale(engine::Vector3(0));
            engine::DOScale(t, 1.0f, 0.7f).SetEase(engine::Ease::OutBounce);
        }
        SetActive(confetti, true);
    }

    Item* target = e < rows ? allLeaders[static_cast<std::size_t>(e)].get() : nullptr;
    SetActive(playerItemContainer, true);
    // The star count starts once the floating row shows.
    if (starCounter) starCounter->SetCount(stars);
    const std::string name = Localized(settings.PlayerName());
    if (Item* p = playerItem.get()) {
        p->SetIcon(arrow);
        if (engine::Text* t = p->username.get()) t->SetText(name);
        // The floating row starts at the old rank, while the list row below already gets the new
        // one for the moment Finish uncovers it.
        p->SetRank(oldRankPosition);
        p->SetIconColor(arrowColor);
    }
    if (target) {
        target->gameObject()->SetActive(true);
        target->SetIcon(arrow);
        if (engine::Text* t = target->username.get()) t->SetText(name);
        target->SetRank(newRankPosition);
        target->SetIconColor(arrowColor);
        target->HideContent();
    }

    engine::Ref<Popup> self(this);
    auto finish = [self, e, onComplete]() {
        if (Popup* p = self.get()) p->Finish(e, onComplete);
    };
    Counter* rankCounter = playerRankCounter.get();
    if (settings.PopupShowAnimationDuration() <= 0) {
        if (rankCounter) rankCounter->SetDuration(0);
        if (engine::Transform* p = popup.get()) p->SetLocalScale(engine::Vector3(1));
        if (rankCounter) rankCounter->SetCount(newRankPosition);
        SetScrollEnabled(true);
        ScrollRank(isUp, finish);
        return;
    }
    if (rankCounter) rankCounter->SetDuration(settings.RankCounterAnimationDuration());
    engine::Transform* panel = popup.get();
    if (panel) panel->SetLocalScale(engine::Vector3(0));
    SetScrollEnabled(false);
    const engine::Vector3 start = panel ? panel->localScale() : engine::Vector3(0);
    // Count and scroll wait for the full-size panel. With the default times it grows for 0.4
    // seconds, then the climb takes 1.5.
    ResizePopup(start, engine::Vector3(1), settings.PopupShowAnimationDuration(), [self, isUp, newRankPosition, finish] {
        Popup* p = self.get();
        if (!p) return;
        p->SetScrollEnabled(true);
        if (Counter* c = p->playerRankCounter.get()) c->SetCount(newRankPosition);
        p->ScrollRank(isUp, finish);
    });
}

// Swaps the floating row for the list row whose content Show hid, now with the player's
// background. onComplete comes last, so the caller finds the popup in its final state.
void Popup::Finish(int targetRow, std::function<void()> onComplete) {
    SetActive(playerItemContainer, false);
    if (targetRow >= 0 && static_cast<std::size_t>(targetRow) < allLeaders.size())
        if (Item* target = allLeaders[static_cast<std::size_t>(targetRow)].get()) {
            target->ShowContent();
            if (engine::Image* bg = target->GetComponent<engine::Image>()) {
                bg->sprite = playerSprite;
                bg->SetColor(engine::Color(1, 1, 1, 1));
            }
        }
    if (onComplete) onComplete();
}

// Position 1 is the top of the list and 0 the bottom. From the middle, a climb scrolls up and a
// drop scrolls down, to the end where PlayerRowIndex placed the player.
void Popup::ScrollRank(bool isUp, std::function<void()> onComplete) {
    engine::Ref<engine::ScrollRect> scroll = scrollView;
    TwAnimation::Value(
        *this, 0.5f, isUp ? 1.0f : 0.0f,
        [scroll](float v) {
            if (engine::ScrollRect* s = scroll.get()) s->SetVerticalNormalizedPosition(v);
        },
        isMenu ? 0.0f : Data().RankCounterAnimationDuration(), 0, std::move(onComplete));
}

void Popup::ResizePopup(engine::Vector3 start, engine::Vector3 target, float duration, std::function<void()> onComplete) {
    engine::Ref<engine::Transform> panel = popup;
    TwAnimation::Value(
        *this, 0, 1,
        [panel, start, target](float v) {
            if (engine::Transform* p = panel.get()) p->SetLocalScale(start + (target - start) * std::clamp(v, 0.0f, 1.0f));
        },
        duration, 0, std::move(onComplete));
}

// Does nothing on an inactive popup, and onComplete is then not called. Otherwise it shrinks from
// the current scale, so hiding a half-grown popup doesn't jump, and it replaces a running resize
// or scroll, whose callbacks then don't run.
void Popup::Hide(std::function<void()> onComplete) {
    if (!gameObject()->activeInHierarchy()) return;
    const float duration = Data().PopupHideAnimationDuration();
    engine::Transform* panel = popup.get();
    if (duration > 0 && panel) {
        engine::Ref<Popup> self(this);
        ResizePopup(panel->localScale(), engine::Vector3(0), duration, [self, onComplete] {
            if (Popup* p = self.get()) p->gameObject()->SetActive(false);
            if (onComplete) onComplete();
        });
        return;
    }
    gameObject()->SetActive(false);
    if (onComplete) onComplete();
}

void Popup::ShowOnMenu() {
    isMenu = true;
    const int rank = engine::Prefs::GetInt("Rank", 4000);
    Show(rank + rankExtraOffset, rank, nullptr);
}

void Popup::ShowMenu(int playerRank) {
    const LeaderBoardData& settings = Data();
    if (engine::Text* t = title.get()) t->SetText(Localized(settings.PopupTitle()));
    Leaderboard* board = Leaderboard::Instance.get();
    const int rows = static_cast<int>(allLeaders.size());
    if (rows <= kMenuPlayerRow) engine::Debug::LogWarning("Popup: the menu list has no player's row");
    for (int j = 0; j < rows; ++j) {
        Item* row = allLeaders[static_cast<std::size_t>(j)].get();
        if (!row) continue;
        if (j == kMenuPlayerRow) {
            row->gameObject()->SetActive(true);
            row->SetIcon(settings.RankUpSprite());
            row->SetIconColor(settings.RankUpColor());
            if (engine::Text* t = row->username.get()) t->SetText(Localized(settings.PlayerName()));
            row->SetRank(playerRank);
            row->SetStars(StarsOfRank(playerRank));
            row->ShowContent();
            if (engine::Image* bg = row->GetComponent<engine::Image>()) {
                bg->sprite = playerSprite;
                bg->SetColor(engine::Color(1, 1, 1, 1));
            }
            continue;
        }
        // Ranks run on through the player's row: for rank 3900, row 0 has 3875, row 24 has 3899
        // and row 26 has 3901. At rank 10, rows 0 to 15 fall below rank 1 and are hidden.
        const int rank = playerRank - kMenuPlayerRow + j;
        // The rank serves as the order, so the same rank gives the same opponent at each opening;
        // the animated show draws them at random.
        const PlayerInfo info = board ? board->CreatePlayerInfoList(rank) : (data ? data->CreatePlayerInfo(rank) : PlayerInfo{});
        row->Initialize(info, rank);
        row->SetStars(StarsOfRank(rank));
        row->gameObject()->SetActive(rank >= 1);
    }
    // The list opens at its bottom, where the player's row stands.
    if (engine::ScrollRect* s = scrollView.get()) s->SetVerticalNormalizedPosition(0);
}

void Popup::UpdateLeagueUi(bool newLeague) {
    if (!newLeague) {
        ShowLeague(CurrentLeague());
        return;
    }
    engine::Ref<Popup> self(this);
    if (engine::Text* t = newLeagueText.get()) engine::DOScale(t->transform(), 0.0f, 0.4f).SetDelay(0.6f);
    engine::Image* badge = leagueSprite.get();
    if (!badge) {
        ShowLeague(CurrentLeague());
        return;
    }
    // The swap hangs on the badge's tween alone. The name shrinks with the same delay and length,
    // so both have no size when the league changes; keep the timings equal.
    engine::DOScale(badge->transform(), 0.0f, 0.4f).SetDelay(0.6f).OnComplete([self] {
        Popup* p = self.get();
        if (!p) return;
        p->ShowLeague(p->CurrentLeague());
        if (engine::Image* b = p->leagueSprite.get()) engine::DOScale(b->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBounce);
        if (engine::Text* t = p->newLeagueText.get()) engine::DOScale(t->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBounce);
    });
}

}  // namespace Merivane::FakeLeaderboard::Src::UI
