/*
 * Runs the battle pass: loads targets and rewards, shows and claims the reward cells, spreads new
 * points over the pass levels and grants rewards. Prefs holds the pass level, the score, PassBuy
 * and an entry per cell. AddProgress stores its whole result at once and two displays catch up
 * later: the home bar plays the segments in _pending, and the pass page replays addingCount from
 * startCurrenPassScore through Add. Until that replay ends, level and battlePassMax can lag behind
 * the stored level.
 */
#include "rewards/BattlePassManager.h"

#include <algorithm>
#include <climits>

#include "ads/AdManager.h"
#include "ads/platform/AdManager.h"
#include "ads/platform/AdName.h"
#include "ads/platform/ZqPrefsCache.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBurst.h"
#include "engine/ui/UITweens.h"
#include "frame/AudioManager.h"
#include "frame/EventManager.h"
#include "frame/Kelmo.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"
#include "rewards/IAPUiManager.h"
#include "weapons/SpawnManager.h"

using engine::Prefs;

namespace {

// Does nothing when the reference is empty, so callers can pass objects that a scene leaves unset.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// The sum is made in 64 bits and clamped to the int range, so a balance near INT_MAX stops there
// instead of wrapping to a negative number.
void AddInt(const char* key, long long amount) {
    const long long v = static_cast<long long>(Prefs::GetInt(key, 0)) + amount;
    Prefs::SetInt(key, static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)));
}

// Indexed by the integer value of the reward type, so the order here must follow RewardsType;
// Grant switches on the same numbers.
const char* kTypeSprites[10] = {"reward_money",  "reward_piece_ticket", "reward_pet_ticket",  "reward_skin_ticket",
                                "reward_power",  "reward_rate",         "reward_range",       "reward_no_ads",
                                "reward_skip",   "reward_dual_weapon"};

// Builds a reward with its sprite and caption: money 150 reads "150", a boost of 2 reads "2m", a
// ticket reads "x1" and no-ads has no caption. The "m" is minutes, since Grant multiplies these
// amounts by 60.
RewardsScriptable Reward(RewardsType type, int amount) {
    RewardsScriptable r;
    r.type = static_cast<int>(type);
    r.amount = amount;
    r.Sprite = kTypeSprites[r.type];
    switch (type) {
    case RewardsType::money: r.ItemDesc = std::to_string(amount); break;
    case RewardsType::powerBoost:
    case RewardsType::rateBoost:
    case RewardsType::rangeBoost:
    case RewardsType::doubleWeapon: r.ItemDesc = std::to_string(amount) + "m"; break;
    case RewardsType::noAds: r.ItemDesc = ""; break;
    default: r.ItemDesc = "x" + std::to_string(amount); break;
    }
    return r;
}

// Type and amount must be present as integers; sprite and caption are optional. The result is
// written only after those checks, so a rejected entry leaves out untouched. The type's range is
// not checked: Grant ignores a number it has no case for.
bool ReadReward(const nlohmann::json& j, RewardsScriptable& out) {
    if (!j.is_object()) return false;
    auto type = j.find("type");
    auto amount = j.find("amount");
    if (type == j.end() || !type->is_number_integer() || amount == j.end() || !amount->is_number_integer()) return false;
    out = RewardsScriptable{};
    out.type = type->get<int>();
    out.amount = amount->get<int>();
    if (auto s = j.find("Sprite"); s != j.end() && s->is_string()) out.Sprite = s->get<std::string>();
    if (auto d = j.find("ItemDesc"); d != j.end() && d->is_string()) out.ItemDesc = d->get<std::string>();
    return true;
}

}  // namespace

// ---- data --------------------------------------------------------------------------------------

BattlePassData BattlePassData::BuiltIn() {
    BattlePassData d;
    // Gives the targets of pass levels 1 to 31: 40, 47, 54 and so on up to 40 + 7 * 30 = 250.
    for (int i = 0; i <= 30; ++i) d.levelMaxArray.push_back(40 + 7 * i);
    // A 32nd entry, so that Target(32), which is asked for once the pass is complete, still finds
    // a value.
    d.levelMaxArray.push_back(250);
    const RewardsType boosts[3] = {RewardsType::powerBoost, RewardsType::rateBoost, RewardsType::rangeBoost};
    for (int r = 0; r < kRows; ++r) {
        Row row;
        // Rewards repeat in a cycle of four rows, with the money amounts growing by row: row 4
        // gives 300 free and 700 gold.
        switch (r % 4) {
        case 0:
            row.free = Reward(RewardsType::money, 100 + 50 * r);
            row.gold = Reward(RewardsType::money, 300 + 100 * r);
            break;
        case 1:
            row.free = Reward(RewardsType::skinTicket, 1);
            row.gold = Reward(RewardsType::doubleWeapon, 3);
            break;
        case 2:
            // r / 4 numbers the cycle and % 3 turns through the boosts: rows 2, 6 and 10 give
            // power, rate and range, and row 14 starts again with power.
            row.free = Reward(boosts[(r / 4) % 3], 2);
            row.gold = Reward(RewardsType::skinTicket, 1);
            break;
        default:
            row.free = Reward(RewardsType::money, 150 + 50 * r);
            // Row 15 lands in this branch because 15 % 4 is 3. It carries a second gold reward for
            // players who already have no-ads; RewardButton::Start makes the swap.
            if (r == 15) {
                row.gold = Reward(RewardsType::noAds, 1);
                row.goldAlt = Reward(RewardsType::money, 3000);
                row.hasGoldAlt = true;
            } else {
                row.gold = Reward(RewardsType::petTicket, 1);
            }
            break;
        }
        d.rows.push_back(row);
    }
    return d;
}

// Everything is read into a local value and moved to out at the end, so a failed parse leaves out
// as it was.
bool BattlePassData::Parse(const std::string& text, BattlePassData& out) {
    auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) return false;
    BattlePassData d;
    auto targets = json->find("levelMaxArray");
    auto rows = json->find("rows");
    if (targets == json->end() || !targets->is_array() || rows == json->end() || !rows->is_array()) return false;
    for (const auto& t : *targets) {
        // The range is checked on the 64-bit value, before the conversion to int. Zero must be
        // refused because Target uses 0 to mean that there is no target.
        if (!t.is_number_integer() || t.get<long long>() <= 0 || t.get<long long>() > 100000) return false;
        d.levelMaxArray.push_back(t.get<int>());
    }
    for (const auto& r : *rows) {
        Row row;
        // A missing key yields a null value here, which ReadReward refuses, so both tracks are
        // required in each row.
        if (!r.is_object() || !ReadReward(r.value("free", nlohmann::json()), row.free) ||
            !ReadReward(r.value("gold", nlohmann::json()), row.gold))
            return false;
        // Optional: a goldAlt that cannot be read leaves hasGoldAlt false and does not fail the
        // whole file.
        if (r.contains("goldAlt")) row.hasGoldAlt = ReadReward(r["goldAlt"], row.goldAlt);
        d.rows.push_back(row);
    }
    // Longer lists are accepted; shorter ones would leave some pass levels without a target or a
    // reward.
    if (static_cast<int>(d.levelMaxArray.size()) < kRows || static_cast<int>(d.rows.size()) < kRows) return false;
    out = std::move(d);
    return true;
}

// Parsed data is remembered under its text, so unchanged text is not parsed again. Missing or
// refused text is not remembered: the warning and the built-in pass come back on each call.
BattlePassData BattlePassData::Load() {
    static engine::TextMemo<BattlePassData> memo;
    BattlePassData d;
    auto text = engine::Resources::LoadText("battlepass/pass");
    if (text)
        if (const BattlePassData* known = memo.Find(*text)) return *known;
    if (text && Parse(*text, d)) return memo.Keep(std::move(*text), std::move(d));
    engine::Debug::LogWarning("BattlePassManager: battlepass/pass.json is missing or incomplete; the built-in pass is used");
    return BuiltIn();
}

// ---- cells -------------------------------------------------------------------------------------

std::string RewardButton::StateKey() const {
    // Row 5 uses "OpennedPass5" and "OpennedPass5Golden". The value is 0 before the row is filled,
    // 1 when its reward can be claimed and 2 once claimed. Awake and AddProgress of the manager
    // write the same keys from their own strings, so a change of format must be made there too.
    return "OpennedPass" + std::to_string(rewardOffset) + (GoldenPassReward ? "Golden" : "");
}

int RewardButton::State() const { return Prefs::GetInt(StateKey(), 0); }

void RewardButton::Start() {
    _started = true;
    // NoAd set without BPurchased means that no-ads did not come from this pass, so the cell
    // offers its alternative. Grant sets both, which keeps the cell on its original reward after
    // it was claimed here. The swap has to come before Layout, which draws the reward.
    if (rewardsScriptable.type == static_cast<int>(RewardsType::noAds) && Prefs::GetInt("NoAd", 0) == 1 &&
        Prefs::GetInt("BPurchased", 0) == 0)
        rewardsScriptable = rewardsScriptableAlt;
    BattlePassManager::OnBattlePassBuyying.Add(this, &RewardButton::BuyPass);
    // Has to be read before the state is applied below, since OpenClaimGo and OpenTickGo choose
    // between lock and open by it.
    passBuyed = Prefs::GetInt("PassBuy", 0) != 0;
    Layout();
    const int state = State();
    if (state == 1) OpenClaimGo();
    else if (state == 2) OpenTickGo();
}

void RewardButton::Layout() {
    if (engine::Image* img = rewardImage.get()) {
        img->sprite = rewardsScriptable.Sprite;
        img->transform()->SetLocalPosition(rewardsScriptable.imageLocalPos);
        img->transform()->SetLocalScale(rewardsScriptable.imageLocalScale);
        if (auto* rt = img->GetComponent<engine::RectTransform>()) rt->SetSizeDelta(rewardsScriptable.WitdhScale);
    }
    if (engine::Text* t = rewardDescription.get()) {
        t->SetText(rewardsScriptable.ItemDesc);
        t->transform()->SetLocalPosition(rewardsScriptable.descriptionLocalPos);
        t->transform()->SetLocalScale(rewardsScriptable.descriptionLocalScale);
    }
}

// A golden cell without the pass shows its lock and cannot be claimed, even when its stored state
// is 1; BuyPass calls this again after a purchase.
void RewardButton::OpenClaimGo() {
    claimable = !GoldenPassReward || passBuyed;
    Show(TickGO, false);
    Show(ClaimGO, claimable);
    Show(LockGO, !claimable);
}

// Only changes the display; ClickButton stores the claimed state itself.
void RewardButton::OpenTickGo() {
    claimable = false;
    Show(ClaimGO, false);
    const bool open = !GoldenPassReward || passBuyed;
    Show(TickGO, open);
    Show(LockGO, !open);
}

void RewardButton::OpenLockGo() {
    claimable = false;
    Show(ClaimGO, false);
    Show(TickGO, false);
    Show(LockGO, true);
}

void RewardButton::ClickButton() {
    // The claim is stored before it is granted, so a second tap finds the cell claimed.
    if (claimable && State() == 1) {
        OpenTickGo();
        Prefs::SetInt(StateKey(), 2);
        BattlePassManager::Grant(rewardsScriptable);
        // The manager is needed only for the claim page and the icon; the grant above goes through
        // without one.
        if (BattlePassManager* m = BattlePassManager::Instance.get()) {
            m->OpenClaimPage(rewardsScriptable);
            m->RefreshClaimIcon();
        }
    }
    // Tapping a golden cell without the pass pops up a hint for one second and grants nothing.
    if (GoldenPassReward && !passBuyed) {
        if (engine::GameObject* clicked = ClickedGO.get()) {
            clicked->SetActive(true);
            clicked->transform()->SetLocalScale({0, 0, 0});
            engine::DOScale(clicked->transform(), 1.0f, 0.3f);
            // Drops the timer of an earlier tap, which would otherwise hide the hint before its
            // new second is over.
            CancelInvoke("HideClicked");
            engine::Ref<engine::GameObject> ref(clicked);
            Invoke("HideClicked", [ref] {
                if (ref) ref->SetActive(false);
            }, 1.0f);
        }
    }
}

void RewardButton::BuyPass() {
    passBuyed = true;
    // Rows below the stored level are filled: at pass level 5 those are rows 0 to 4. Cells already
    // claimed are left alone.
    if (rewardOffset < Prefs::GetInt("CurrentPassLevel", 0) && State() != 2) OpenClaimGo();
}

// ---- rows --------------------------------------------------------------------------------------

void RewardController::Awake() {
    engine::Transform* t = transform();
    engine::Transform* parent = t->parent();
    int index = 0;
    if (parent)
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->GetChild(i) == t) index = i;
    // One sibling stands before row 0 in the list, so the row at sibling index 6 is row 5. The
    // number is passed on to the cells below, whose StateKey depends on it; it has to be set
    // before they read their state.
    level = index - 1;
    if (engine::Text* text = levelText.get()) text->SetText(std::to_string(level));
    for (auto& b : rewardButtons)
        if (RewardButton* cell = b.get()) cell->rewardOffset = level;
}

void RewardController::Start() {
    // Rows already passed start with a full bar, without an animation.
    if (level < Prefs::GetInt("CurrentPassLevel", 0))
        if (engine::Image* f = fillableImage.get()) f->SetFillAmount(max);
}

void RewardController::SetCurrent() {
    currentStatus = 1;
    for (auto* list : {&lockObjects, &currentObjects, &claimableObjects})
        for (auto& go : *list) Show(go, false);
    for (auto& go : currentObjects) Show(go, true);
}

// Hides all three groups and leaves the display to the cells, which show claim or, for a golden
// cell without the pass, the lock.
void RewardController::SetFilled() {
    currentStatus = 2;
    for (auto* list : {&lockObjects, &currentObjects, &claimableObjects})
        for (auto& go : *list) Show(go, false);
    for (auto& b : rewardButtons)
        if (RewardButton* cell = b.get()) cell->OpenClaimGo();
}

// The leading :: reaches the helper at the top of the file; inside this class a plain Show would
// mean this method.
void RewardPageController::Show(const RewardsScriptable& reward) {
    for (auto& go : ImageItems) ::Show(go, false);
    for (const auto& entry : rewardItemTypeClasses) {
        if (entry.rewardsType != reward.type) continue;
        ::Show(entry.ImageItem, true);
        if (engine::Text* t = RewardName.get()) t->SetText(LocalizationManager::GetLocalizadText(entry.StringItem));
        if (engine::Text* t = Description.get()) t->SetText(reward.ItemDesc);
    }
}

// ---- the manager -------------------------------------------------------------------------------

bool BattlePassManager::FeatureOn() { return Kelmo::BattlePassOpen() == 1 && Prefs::GetInt("Level", 0) > 2; }

// Pass levels count from 1 and the array from 0, so level 1 reads entry 0. Outside the array the
// answer is 0, which callers treat as "no target".
int BattlePassManager::Target(int passLevel) const {
    const int i = passLevel - 1;
    if (i < 0 || i >= static_cast<int>(levelMaxArray.size())) return 0;
    return levelMaxArray[static_cast<std::size_t>(i)];
}

// Row numbers count from 0 and match pass levels: row 5 is the one being filled at pass level 5.
// An index outside the list gives null.
RewardController* BattlePassManager::Row(int index) const {
    if (index < 0 || index >= static_cast<int>(rewards.size())) return nullptr;
    return rewards[static_cast<std::size_t>(index)].get();
}

void BattlePassManager::Awake() {
    // Claimed before the feature check, so Instance is set even when the object goes inactive;
    // AddProgress has work to do in that case too.
    engine::ClaimNewest(Instance, this);
    if (!FeatureOn()) {
        gameObject()->SetActive(false);
        return;
    }
    // A stored level of 0 means the pass was never started; play begins at level 1, with row 0
    // counted as filled.
    if (Prefs::GetInt("CurrentPassLevel", 0) == 0) {
        Prefs::SetInt("CurrentPassLevel", 1);
        // Row 0 is the welcome row: open from the first day.
        for (const char* key : {"OpennedPass0", "OpennedPass0Golden"})
            if (Prefs::GetInt(key, 0) == 0) Prefs::SetInt(key, 1);
    }
    level = Prefs::GetInt("CurrentPassLevel", 1);
    // Collected in child order, skipping children without a RewardController, so a position in
    // this list is the row number that Row expects.
    rewards.clear();
    if (engine::Transform* parent = rewardsParent.get())
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* row = parent->GetChild(i)->gameObject()->GetComponent<RewardController>()) rewards.emplace_back(row);
    // A stored level of 32 stands for a completed pass. There is no row 32 to work on, so level is
    // held at 31 and maxed carries the difference.
    if (level >= 32) {
        maxed = true;
        level = 31;
    }
    currentRewardController = Row(level);
    if (RewardController* row = currentRewardController.get()) row->SetCurrent();
    else engine::Debug::LogWarning("BattlePassManager: no row " + std::to_string(level));
    // Equal here, then they part: AddProgress moves mergeMax for the home bar at once, while
    // battlePassMax moves only when the page's replay fills a level.
    mergeMax = battlePassMax = Target(level);
}

void BattlePassManager::Start() {
    // Keeps the score from before this scene's gains; the page starts its replay from it.
    current = startCurrenPassScore = Prefs::GetInt("CurrentPassScore", 0);
    if (maxed) {
        if (engine::Text* t = progressingText.get()) t->SetText("250/250");
        if (engine::Image* f = progressingFilling.get()) f->SetFillAmount(1);
    } else {
        ShowHome(current, mergeMax);
    }
    RefreshClaimIcon();
    if (Prefs::GetInt("PassBuy", 0) == 1) Show(ActivateButton, false);
    if (engine::UIBurst* burst = pointParticles.get()) {
        // The first particle to arrive starts the home bar and each arrival pulses the key, which
        // keeps the bar from moving ahead of the particles.
        burst->OnFirstArrived.Add(this, &BattlePassManager::HomeFill);
        burst->OnArrived.Add(this, &BattlePassManager::PulseKey);
    }
}

void BattlePassManager::ShowHome(int value, int max) {
    if (engine::Text* t = progressingText.get()) t->SetText(std::to_string(value) + "/" + std::to_string(max));
    // Without a target the bar is empty, which also avoids a division by zero.
    if (engine::Image* f = progressingFilling.get())
        f->SetFillAmount(max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f);
}

// Works out one gain without touching Prefs or the display. With targets 40 and 47, level 1, score
// 35 and a draw of 12, it yields segments 35 to 40 of 40 and 0 to 7 of 47, filled row 1, level 2
// and score 7.
BattlePassManager::Fill BattlePassManager::ComputeFill(const std::vector<int>& targets, int passLevel, int score,
                                                       const std::function<int()>& drawBatch) {
    Fill f;
    f.passLevel = passLevel;
    f.score = score;
    auto target = [&](int pl) -> int {
        const int i = pl - 1;
        return i >= 0 && i < static_cast<int>(targets.size()) ? targets[static_cast<std::size_t>(i)] : 0;
    };
    int mergeMax = target(passLevel);
    // A finished pass or a missing target returns the input level and score with empty lists, and
    // nothing is drawn.
    if (mergeMax <= 0 || passLevel >= 32) return f;
    int current = score;
    int carry = 0;
    while (true) {
        int count = carry;
        carry = 0;
        // Points left over from the last level are used before a new batch is drawn. Landing
        // exactly on a target leaves none, so the next level begins with a fresh draw.
        if (count <= 0) {
            count = drawBatch();
            f.batches.push_back(count);
        }
        int next = current + count;
        if (next > mergeMax) {
            carry = next - mergeMax;
            next = mergeMax;
        }
        f.segments.push_back({current, next, mergeMax});
        f.score = next;
        // Stopping short of the target ends the gain; only a filled level goes round again.
        if (next != mergeMax) break;
        f.filledRows.push_back(f.passLevel);
        f.passLevel += 1;
        // The last row completes the pass; its carry is dropped.
        if (f.passLevel >= 32) break;
        mergeMax = target(f.passLevel);
        if (mergeMax <= 0) {
            engine::Debug::LogWarning("BattlePassManager: no target for pass level " + std::to_string(f.passLevel));
            break;
        }
        current = 0;
    }
    return f;
}

void BattlePassManager::AddProgress() {
    const int gameLevel = Prefs::GetInt("Level", 0);
    // Each game level pays out once: LastProgressLevel remembers the last one counted, so
    // replaying it adds nothing. The lower limit matches FeatureOn, which needs a level above 2.
    if (gameLevel < 3 || Prefs::GetInt("LastProgressLevel", 0) >= gameLevel || maxed) return;
    // With the feature off the object stays inactive, yet the level index still moves on.
    Prefs::SetInt("LastProgressLevel", gameLevel);
    if (!gameObject()->activeInHierarchy()) return;
    const int passLevel = Prefs::GetInt("CurrentPassLevel", 1);
    Fill fill = ComputeFill(levelMaxArray, passLevel, Prefs::GetInt("CurrentPassScore", 0),
                            [] { return engine::Random::Range(8, 17); });
    // Stored at once: leaving the scene before the particles land keeps the points.
    for (int b : fill.batches) addingCount += b;
    // The stored score is what remains in the new level, while addingCount is the sum of the
    // draws: in the 35 plus 12 case 7 is stored and the page replays 12.
    Prefs::SetInt("CurrentPassScore", fill.score);
    Prefs::SetInt("CurrentPassLevel", fill.passLevel);
    for (int row : fill.filledRows) {
        // Both tracks are opened, pass or no pass, so a later purchase finds the golden rewards of
        // filled rows waiting. A claimed cell, at 2, is not set back to 1.
        for (const char* suffix : {"", "Golden"}) {
            const std::string key = "OpennedPass" + std::to_string(row) + suffix;
            if (Prefs::GetInt(key, 0) < 1) Prefs::SetInt(key, 1);
        }
        if (RewardController* r = Row(row))
            for (auto& b : r->rewardButtons)
                if (RewardButton* cell = b.get()) cell->OpenClaimGo();
        if (RewardController* next = Row(row + 1)) next->SetCurrent();
    }
    mergeMax = Target(std::min(fill.passLevel, 32));
    RefreshClaimIcon();
    // Kept until the burst's first arrival calls HomeFill; without a burst the bar plays at once.
    _pending = std::move(fill.segments);
    if (engine::UIBurst* burst = pointParticles.get()) burst->Play();
    else HomeFill();
}

void BattlePassManager::HomeFill() {
    if (_pending.empty()) return;
    PlaySegment(0);
}

// Plays one segment and starts the next from its completion callback. Past the end it empties the
// list and, if the pass is complete, shows the full bar.
void BattlePassManager::PlaySegment(std::size_t i) {
    if (i >= _pending.size()) {
        _pending.clear();
        if (Prefs::GetInt("CurrentPassLevel", 0) >= 32) {
            if (engine::Text* t = progressingText.get()) t->SetText("250/250");
            if (engine::Image* f = progressingFilling.get()) f->SetFillAmount(1);
        }
        return;
    }
    // A copy, because the callbacks run later, when _pending may already hold other segments.
    const FillSegment seg = _pending[i];
    const float max = static_cast<float>(std::max(1, seg.max));
    // Resets the bar to the segment's own start, so after 35 to 40 of 40 the next level begins at
    // 0 of 47.
    ShowHome(seg.from, seg.max);
    if (engine::Image* f = progressingFilling.get())
        engine::DOFillAmount(f, static_cast<float>(seg.to) / max, 0.6f).SetEase(engine::Ease::Linear);
    // The callbacks hold a Ref and test it, since the manager may be gone by the time they run.
    engine::Ref<BattlePassManager> self(this);
    engine::Tweens::Value(this, static_cast<float>(seg.from), static_cast<float>(seg.to), 0.6f, [self, seg](float v) {
        if (BattlePassManager* m = self.get()) {
            m->current = static_cast<int>(v);
            if (engine::Text* t = m->progressingText.get())
                t->SetText(std::to_string(m->current) + "/" + std::to_string(seg.max));
        }
    }).SetEase(engine::Ease::Linear).OnComplete([self, i] {
        if (BattlePassManager* m = self.get()) m->PlaySegment(i + 1);
    });
}

void BattlePassManager::PulseKey() {
    engine::Transform* key = keyImage.get();
    if (!key) return;
    // Arrivals can come faster than the 0.4 seconds of a pulse; ending the old one keeps two from
    // pulling at the same scale.
    engine::Tweens::Kill(key);
    engine::Sequence s = engine::Tweens::NewSequence(key);
    s.Append(engine::DOScale(key, 1.2f, 0.2f).SetEase(engine::Ease::Linear));
    s.Append(engine::DOScale(key, 1.0f, 0.2f).SetEase(engine::Ease::Linear));
}

// Looks at the live flags first and falls back to the stored states, as claimable is not yet set
// on a cell before its Start.
void BattlePassManager::RefreshClaimIcon() {
    bool any = false;
    for (auto& r : rewards)
        if (RewardController* row = r.get())
            for (auto& b : row->rewardButtons)
                if (RewardButton* cell = b.get(); cell && cell->claimable) any = true;
    if (!any) {
        // Cells that have not started yet read their stored state.
        for (auto& r : rewards)
            if (RewardController* row = r.get())
                for (auto& b : row->rewardButtons)
                    if (RewardButton* cell = b.get(); cell && cell->State() == 1 &&
                                                      (!cell->GoldenPassReward || Prefs::GetInt("PassBuy", 0) != 0))
                        any = true;
    }
    // The icon also stays on while the free reward of row 0 is unclaimed.
    Show(ClaiblaIcon, any || Prefs::GetInt("OpennedPass0", 0) < 2);
}

void BattlePassManager::StatusButton(bool status) {
    if (!FeatureOn()) return;
    Show(BattlePassButton, status);
}

void BattlePassManager::OnBattlePassPurchased(int) {
    Prefs::SetInt("PassBuy", 1);
    Show(ActivateButton, false);
    // PassBuy is stored before the cells are told, and the icon is refreshed after them because it
    // reads the claimable flags they have just set.
    OnBattlePassBuyying.Invoke();
    RefreshClaimIcon();
}

void BattlePassManager::OpenBattlePassPage() {
    if (SpawnManager* spawn = SpawnManager::Instance.get()) Show(spawn->mergeInputBlocker, true);
    if (UIManager* hub = UIManager::Instance.get())
        if (engine::Transform* coin = hub->_coinTransform.get()) coin->gameObject()->SetActive(false);
    Show(BattlePassButton, false);
    processing = true;
    // Shows the score from before the new points; Add brings it up to date once the page has
    // opened.
    if (engine::Text* t = scoreText.get())
        t->SetText(std::to_string(startCurrenPassScore) + "/" + std::to_string(battlePassMax));
    if (engine::Image* f = FillableImage.get())
        f->SetFillAmount(battlePassMax > 0 ? static_cast<float>(startCurrenPassScore) / static_cast<float>(battlePassMax) : 0);
    engine::GameObject* page = MainParent.get();
    if (!page) {
        // With no page there is no animation to clear processing, and the info page would stay
        // blocked.
        processing = false;
        return;
    }
    page->SetActive(true);
    engine::Ref<BattlePassManager> self(this);
    if (auto* rt = page->GetComponent<engine::RectTransform>()) {
        // A slide still running is ended first, because the position read next becomes the resting
        // place of the new slide.
        engine::Tweens::Kill(rt, true);
        const engine::Vector2 to = rt->anchoredPosition();
        rt->SetAnchoredPosition({to.x, to.y - static_cast<float>(engine::Screen::height())});
        engine::DOAnchorPosY(rt, to.y, 0.4f).OnComplete([] {
            if (AudioManager* a = AudioManager::Instance.get()) a->PlaySound("WinUi_SFX");
        });
    }
    engine::Tweens::Kill(page->transform(), true);
    page->transform()->SetLocalScale({0, 0, 0});
    engine::DOScale(page->transform(), 1.0f, 0.5f).SetEase(engine::Ease::InOutBack).OnComplete([self] {
        if (BattlePassManager* m = self.get()) {
            m->Add(m->startCurrenPassScore, m->addingCount);
            // The replay is shown once; a later opening starts from what is stored.
            m->addingCount = 0;
            m->processing = false;
        }
    });
}

// Replays points on the page one level at a time. With target 40, start 35 and count 12 the total
// is 47: the text stops at 40, nextCurrent keeps 7, and finish moves to the next level and calls
// Add(0, 7).
void BattlePassManager::Add(int start, int count) {
    if (maxed) {
        if (engine::Text* t = scoreText.get()) t->SetText("250/250");
        if (engine::Image* f = FillableImage.get()) f->SetFillAmount(1);
        if (engine::Text* t = levelText.get()) t->SetText("31");
        startCurrenPassScore = Prefs::GetInt("CurrentPassScore", 0);
        return;
    }
    if (battlePassMax <= 0) return;
    const int total = start + count;
    int countTo = total;
    if (total > battlePassMax) {
        nextCurrent = total - battlePassMax;
        countTo = battlePassMax;
    } else {
        nextCurrent = 0;
    }
    // Copied for the text tween, because finish changes battlePassMax for the next level.
    const int max = battlePassMax;
    engine::Ref<BattlePassManager> self(this);
    engine::Tweens::Value(this, 0.0f, static_cast<float>(countTo), 0.7f, [self, max](float v) {
        if (BattlePassManager* m = self.get())
            if (engine::Text* t = m->scoreText.get()) t->SetText(std::to_string(static_cast<int>(v)) + "/" + std::to_string(max));
    }).SetEase(engine::Ease::Linear);
    if (engine::Text* t = levelText.get()) t->SetText(std::to_string(level));
    const bool done = total >= battlePassMax;
    if (done)
        if (RewardController* row = currentRewardController.get())
            if (engine::Image* f = row->fillableImage.get()) {
                f->SetFillAmount(0);
                engine::DOFillAmount(f, row->max, 1.0f).SetEase(engine::Ease::Linear);
            }
    engine::Image* bar = FillableImage.get();
    // Runs once the bar has finished. A level that was not filled only takes over the stored
    // score; a filled one moves the page on by one row.
    auto finish = [self, done] {
        BattlePassManager* m = self.get();
        if (!m) return;
        if (!done) {
            m->startCurrenPassScore = Prefs::GetInt("CurrentPassScore", 0);
            return;
        }
        m->level += 1;
        m->battlePassMax = m->Target(std::min(m->level, 32));
        if (RewardController* row = m->currentRewardController.get()) {
            if (engine::Transform* s = row->ScaleObject.get()) engine::DOShakeScale(s, 1.0f, 1.0f, 10, 90);
            row->SetFilled();
        }
        if (m->level >= 32) {
            m->maxed = true;
            m->level = 31;
        }
        m->currentRewardController = m->Row(m->level);
        // A completed pass keeps its last row in the filled look that SetFilled gave it.
        if (RewardController* row = m->currentRewardController.get(); row && !m->maxed) row->SetCurrent();
        m->current = 0;
        // The next round adds its share to whatever the bar shows, so the bar must be empty here.
        if (engine::Image* f = m->FillableImage.get()) f->SetFillAmount(0);
        m->RefreshClaimIcon();
        // Add(0, 0) takes the maxed branch, which draws the full bar and ends the replay; leftover
        // points are dropped.
        if (m->maxed) {
            m->Add(0, 0);
        } else if (m->nextCurrent > 0) {
            m->startCurrenPassScore = 0;
            m->Add(0, m->nextCurrent);
        } else {
            m->startCurrenPassScore = Prefs::GetInt("CurrentPassScore", 0);
        }
    };
    if (bar) {
        // Relative to the present fill: a bar at 10 of 40 stands at 0.25, and 12 more points take
        // it to 0.55.
        const float to = bar->fillAmount() + static_cast<float>(count) / static_cast<float>(battlePassMax);
        engine::DOFillAmount(bar, to, 0.7f).SetEase(engine::Ease::Linear).OnComplete(finish);
    } else {
        // Without a bar the same step runs after the same 0.7 seconds, so levels still advance.
        Invoke("PageBar", finish, 0.7f);
    }
}

// Gives back what OpenBattlePassPage took: merge input, the coin display and the pass button. The
// claim icon stays hidden until RefreshClaimIcon runs again.
void BattlePassManager::ClosePage() {
    if (SpawnManager* spawn = SpawnManager::Instance.get()) Show(spawn->mergeInputBlocker, false);
    Show(MainParent, false);
    if (UIManager* hub = UIManager::Instance.get())
        if (engine::Transform* coin = hub->_coinTransform.get()) coin->gameObject()->SetActive(true);
    Show(ClaiblaIcon, false);
    Show(BattlePassButton, true);
}

// processing is shared with the pass page and CloseInfoPage, so taps during either animation are
// ignored.
void BattlePassManager::OpenInfoPage() {
    if (processing) return;
    engine::Image* page = InfoPage.get();
    if (!page) return;
    processing = true;
    auto* button = page->GetComponent<engine::Button>();
    // The page itself is the button; it stays off until the fade ends, so a tap cannot close a
    // half-shown page.
    if (button) button->SetInteractable(false);
    Show(InfoPageTaptoContinue, false);
    page->gameObject()->SetActive(true);
    engine::Color c = page->color();
    c.a = 0;
    page->SetColor(c);
    engine::Ref<BattlePassManager> self(this);
    engine::Ref<engine::Button> btn(button);
    engine::DOFade(page, 1.0f, 0.5f).SetEase(engine::Ease::Linear).OnComplete([self, btn] {
        if (engine::Button* b = btn.get()) b->SetInteractable(true);
        if (BattlePassManager* m = self.get()) {
            Show(m->InfoPageTaptoContinue, true);
            m->processing = false;
        }
    });
}

void BattlePassManager::CloseInfoPage() {
    if (processing) return;
    engine::Image* page = InfoPage.get();
    if (!page) return;
    Show(InfoPageTaptoContinue, false);
    processing = true;
    engine::Ref<BattlePassManager> self(this);
    engine::Ref<engine::Image> ref(page);
    engine::DOFade(page, 0.0f, 0.5f).SetEase(engine::Ease::Linear).OnComplete([self, ref] {
        if (engine::Image* p = ref.get()) {
            engine::Color c = p->color();
            // Full opacity is put back as the page is hidden, so the faded value does not stay on
            // the image.
            c.a = 1;
            p->SetColor(c);
            p->gameObject()->SetActive(false);
        }
        if (BattlePassManager* m = self.get()) m->processing = false;
    });
}

void BattlePassManager::OpenClaimPage(const RewardsScriptable& reward) {
    Show(ClaimItemPage, true);
    if (RewardPageController* page = rewardPage.get()) page->Show(reward);
}

void BattlePassManager::CloseClaimItemPage() { Show(ClaimItemPage, false); }

void BattlePassManager::OpenGoldPassPanel() { Show(GoldPassPanel, true); }

void BattlePassManager::CloseGoldPassPanel() { Show(GoldPassPanel, false); }

// Pays out by type number and does not check whether the reward was already claimed; ClickButton
// does that before calling.
void BattlePassManager::Grant(const RewardsScriptable& reward) {
    const int amount = reward.amount;
    switch (reward.type) {
    case 0:
        if (UIManager* hub = UIManager::Instance.get()) {
            hub->AddCoin(amount);
        } else {
            engine::Debug::Log("BattlePassManager: no hub; the coins go straight to the wallet");
            AddInt("Coin", amount);
        }
        break;
    case 1: AddInt("SkipPiece", amount); break;
    case 2: AddInt("SkipPet", amount); break;
    case 3: AddInt("SkipSkin", amount); break;
    // Minutes are stored as seconds, so 2 adds 120. The LL makes the product 64-bit before AddInt
    // clamps the sum.
    case 4: AddInt("PowerBoost", 60LL * amount); break;
    case 5: AddInt("RateBoost", 60LL * amount); break;
    case 6: AddInt("RangeBoost", 60LL * amount); break;
    case 7:
        // Marks no-ads as won through the pass, which RewardButton::Start checks before it swaps
        // in the alternative.
        Prefs::SetInt("BPurchased", 1);
        Prefs::SetInt("NoAd", 1);
        if (IAPUiManager* shop = IAPUiManager::Instance.get()) shop->BuyNoAd();
        else engine::Debug::Log("BattlePassManager: no shop screen; the default no-ads item is not marked");
        if (AdManager* ads = AdManager::Instance.get()) ads->CloseBannerAd();
        break;
    case 8: AddInt("SkipRv", amount); break;
    case 9:
        // A negative remainder is raised to 0 first, so the player gets the whole gain: from -1, 3
        // minutes would otherwise leave 179 seconds instead of 180.
        if (Prefs::GetInt("DoubleGunSecond", 0) < 0) Prefs::SetInt("DoubleGunSecond", 0);
        AddInt("DoubleGunSecond", 60LL * amount);
        break;
    default: break;
    }
    // Raised for the four types counted in skip entries, after the new count is stored, so
    // observers can read it.
    if (reward.type == 1 || reward.type == 2 || reward.type == 3 || reward.type == 8) EventManager::AdSkipped.Invoke();
}

// ---- the golden track's panel ------------------------------------------------------------------

int GoldPassPanel::Counter() const { return ZQTOOL::ZqPrefsCache::GetInt(productID + AdCounterKey, 0); }

void GoldPassPanel::OnEnable() { Refresh(); }

void GoldPassPanel::Refresh() {
    // The pass counts as owned through enough watched ads or through PassBuy, whichever comes
    // first; either one turns the button off.
    const bool owned = Counter() >= MaxAD || Prefs::GetInt("PassBuy", 0) == 1;
    if (engine::Text* t = buyButtonText.get())
        t->SetText(owned ? "\u5df2\u8d2d\u4e70" : std::to_string(Counter()) + "/" + std::to_string(MaxAD));
    if (engine::GameObject* b = buyButton.get())
        if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(!owned);
}

void GoldPassPanel::PurchaseButtonClicked() {
    // The ad's callback may arrive after the panel is gone, in which case nothing is counted.
    engine::Ref<GoldPassPanel> self(this);
    ZQTOOL::AdManager::Instance().OpenAd(ZQTOOL::AdNameHelp::GetAdName(productID), [self](bool ok) {
        GoldPassPanel* p = self.get();
        if (!ok || !p) return;
        const int counter = p->Counter() + 1;
        ZQTOOL::ZqPrefsCache::SetInt(p->productID + p->AdCounterKey, counter);
        // With MaxAD at 3, two successful ads only move the counter to "2/3" and the third unlocks
        // the pass.
        if (counter >= p->MaxAD) {
            Prefs::SetInt(p->productID + "isPurchased", 1);
            // Stored here as well as in OnBattlePassPurchased, so the purchase lasts even when no
            // manager exists to update the cells.
            Prefs::SetInt("PassBuy", 1);
            if (BattlePassManager* m = BattlePassManager::Instance.get()) m->OnBattlePassPurchased(0);
            else engine::Debug::Log("GoldPassPanel: no battle pass; only PassBuy is stored");
        }
        p->Refresh();
    });
}
