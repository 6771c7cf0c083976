/*
 * Builds a test scene with a leaderboard, a quests and a timed-challenge page, shown one at a time
 * by tabs, while the wallet and the tap button stay on the canvas. The small components hold the
 * wiring: they turn clicks into manager calls and manager events into texts, bars and popups. The
 * builders after them create the elements and fill the components' fields. Templates are
 * registered before the wallet's is loaded, and the quest manager is started from a Start method,
 * after its fields are set.
 */
#include "scenes/MetaProgressTestScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/LocalizationManager.h"
#include "metagame/CurrencyData.h"
#include "metagame/LeaderboardManager.h"
#include "metagame/MissionAssets.h"
#include "metagame/MissionUI.h"
#include "metagame/QuestManager.h"
#include "metagame/TimedChallenges.h"
#include "metagame/Tweeners.h"
#include "metagame/UIRewardVideoButton.h"
#include "metagame/Wallets.h"
#include "platform/publisher/SavedData.h"
#include "scenes/MetaProgressContent.h"
#include "scenes/MetaSystemsContent.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

namespace ms = VorlaGames::Internal::MetaSystems;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Vector2 kScreen(1080, 1920);
const Color kDark(0.13f, 0.15f, 0.2f, 0.92f);
const Color kGreen(0.22f, 0.68f, 0.33f, 1);
const Color kBlue(0.2f, 0.45f, 0.85f, 1);
const Color kOrange(0.95f, 0.55f, 0.15f, 1);
const Color kPurple(0.5f, 0.3f, 0.8f, 1);
const Color kRed(0.8f, 0.25f, 0.25f, 1);
constexpr const char* kTapEvent = "MetaTest.Tap";

// An element placed by its top-left corner and size inside its parent, as on the 1080 x 1920 screen.
GameObject* Place(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    // Turns a y-down corner position into a y-up offset from the centre: x 40, y 40, size 320 x
    // 100 gives 40 + 160 - 540 = -340 and 960 - 40 - 50 = 870. The parent's real size is not
    // consulted, so callers that place something in a smaller parent, such as a popup or a quest
    // row, set the anchored position again afterwards.
    return ui::Element(name, parent, {x + w / 2 - kScreen.x / 2, kScreen.y / 2 - y - h / 2}, {w, h});
}

engine::Text* Localized(const std::string& name, GameObject* parent, const std::string& key, Vector2 pos, Vector2 size,
                        int fontSize) {
    engine::Text* t = ui::Label(name, parent, key, pos, size, fontSize);
    t->SetColor(Color::White());
    // The key is both the first text of the label and the lookup key kept by this component.
    t->gameObject()->AddComponent<LocalizedLabel>()->key = key;
    return t;
}

engine::Button* MakeButton(GameObject* go, const Color& c) {
    // Keeps its default raycastTarget, unlike the decorative images here, because this is the
    // surface that takes the click.
    go->AddComponent<engine::Image>()->SetColor(c);
    return go->AddComponent<engine::Button>();
}

// A button with a localized label filling it.
engine::Button* LabelButton(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                            const std::string& key, const Color& c, int fontSize = 48) {
    GameObject* go = Place(name, parent, x, y, w, h);
    engine::Button* b = MakeButton(go, c);
    // The label is 10 smaller than the button in both directions, which leaves a margin of 5 at
    // each edge.
    Localized("Label", go, key, {0, 0}, {w - 10, h - 10}, fontSize);
    return b;
}

// A plain-text button (numbers and signs need no table).
engine::Button* TextButton(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                           const std::string& text, const Color& c) {
    GameObject* go = Place(name, parent, x, y, w, h);
    engine::Button* b = MakeButton(go, c);
    ui::Label("Label", go, text, {0, 0}, {w - 10, h - 10}, 48)->SetColor(Color::White());
    return b;
}

void BuildWallet(GameObject& go) {
    engine::EnsureRectTransform(&go)->SetSizeDelta({320, 100});
    auto* panel = go.AddComponent<engine::Image>();
    panel->SetColor(kDark);
    panel->raycastTarget = false;
    auto* wallet = go.AddComponent<ms::CurrencyWallet>();
    GameObject* icon = ui::Element("Icon", &go, {-110, 0}, {72, 72});
    auto* image = icon->AddComponent<engine::Image>();
    image->raycastTarget = false;
    engine::Text* amount = ui::Label("Amount", &go, "0", {40, 0}, {220, 90}, 52);
    amount->SetColor(Color::White());
    amount->alignment = engine::TextAnchor::MiddleLeft;
    wallet->currencyIcon = icon->transform();
    wallet->currencyImage = image;
    wallet->currencyAmount = amount;
    // Rises from 0 to 1 at half time and falls back to 0, with flat tangents at the three keys, so
    // the curve ends on the value it started from.
    wallet->bounceCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
}

void RegisterTemplates() {
    // The scene builder loads this template back under the same key, so registration has to come
    // first and the two strings have to match.
    engine::Resources::RegisterTemplate("MetaProgress/CurrencyWallet", BuildWallet);
    engine::Resources::RegisterTemplate("GemIcon", [](GameObject& go) {
        engine::EnsureRectTransform(&go)->SetSizeDelta({64, 64});
        auto* image = go.AddComponent<engine::Image>();
        image->sprite = "icon_gem";
        image->SetColor(Color(0.62f, 0.35f, 0.95f, 1));
        image->raycastTarget = false;
    });
}

// ---- scene behaviour (wiring only) ----

// Shows one page for each tab.
class TabPages final : public engine::Component {
public:
    std::vector<engine::Ref<GameObject>> pages;
    // Activates the page at index and deactivates the others; an index outside the list hides them
    // all. Activating the quests page also runs its OnEnable, which refreshes the rows.
    void Show(int index) {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (GameObject* p = pages[i].get()) p->SetActive(static_cast<int>(i) == index);
    }
};

// "Rank: 46th", on the board's start and each rank change.
class RankLabel final : public engine::Component {
public:
    engine::Ref<ms::LeaderboardManager> board;
    void Awake() override {
        if (ms::LeaderboardManager* b = board.get()) {
            b->Initialized.Add(this, [this] { Refresh(); });
            // The rank in the argument is dropped, because Refresh asks the board for it; that way
            // the three events can share one path.
            b->PlayerRankUpdated.Add(this, [this](int) { Refresh(); });
        }
        // The text is formatted here and not by a LocalizedLabel, so a language change has to
        // rebuild it with the current rank.
        LocalizationManager::OnChangedLocalization.Add(this, [this] { Refresh(); });
    }
    void Refresh() {
        ms::LeaderboardManager* b = board.get();
        auto* text = GetComponent<engine::Text>();
        // With no rankings on the board there is no rank to ask for, so the label keeps the text
        // it has.
        if (!b || !text || b->_rankings.empty()) return;
        text->SetText(LocalizationManager::GetLocalizadText(
            "Rank: {0}", std::vector<std::string>{ms::LeaderboardRanking::RankingToString(b->GetPlayerRank())}));
    }
};

// One quest row: shows its mission and claims it.
class QuestRow final : public engine::Component {
public:
    engine::Ref<ms::UIMissionInfoDisplay> info;
    engine::Ref<ms::UIMissionRewardDisplay> reward;
    engine::Ref<ms::UIMissionProgressionDisplay> progress;
    engine::Ref<ms::UIMissionSkipAndReplaceButtons> skip;
    engine::Ref<GameObject> claimButton;

    // Moves the row to another mission. The handler leaves the old mission before the new one is
    // stored, so the row listens to one mission at most, and passing the same mission twice still
    // leaves a single subscription. Null hides the row and is also passed on to the four displays,
    // so none of them is left out of the change.
    void SetMission(ms::MissionPtr mission) {
        if (mission_) mission_->ProgressionChanged.Remove(this, &QuestRow::OnProgression);
        mission_ = std::move(mission);
        if (mission_) mission_->ProgressionChanged.Add(this, &QuestRow::OnProgression);
        gameObject()->SetActive(mission_ != nullptr);
        if (auto* i = info.get()) i->SetMission(mission_);
        if (auto* r = reward.get()) r->SetMission(mission_);
        if (auto* p = progress.get()) p->SetMission(mission_);
        if (auto* s = skip.get()) s->SetMission(mission_);
        RefreshClaim();
    }
    // Claims the shown mission; the claim button passes force as false and a skip passes it as
    // true. Claiming can come back into this row through CurrentQuestsChanged, QuestsPage::Refresh
    // and SetMission, which overwrites mission_. The local pointer keeps the old mission alive
    // until its own Claim has returned.
    void Claim(bool force) {
        ms::MissionPtr keep = mission_;  // the claim may replace the quests
        if (keep) keep->Claim(this, force);
    }
    // Others can hold the mission too, so it may outlive the row; without this removal it would go
    // on calling a destroyed handler.
    void OnDestroy() override {
        if (mission_) mission_->ProgressionChanged.Remove(this, &QuestRow::OnProgression);
    }

private:
    // The argument is unused, since the row subscribes only to mission_. Progress can make the
    // mission claimable, so the claim button and the skip buttons are brought up to date together.
    void OnProgression(ms::IMission*) {
        RefreshClaim();
        if (auto* s = skip.get()) s->Refresh();
    }
    // The button shows only while there is a mission and it reports itself claimable; a null
    // mission hides it.
    void RefreshClaim() {
        if (GameObject* c = claimButton.get()) c->SetActive(mission_ && mission_->CanBeClaimed());
    }
    // While this is set, the mission holds this row's ProgressionChanged handler; SetMission and
    // OnDestroy are the places that take it off again.
    ms::MissionPtr mission_;
};

// The quests page: the tier's name and the two rows.
class QuestsPage final : public engine::Component {
public:
    engine::Ref<ms::QuestManager> quests;
    engine::Ref<engine::Text> tierText;
    // Matched by position with the manager's CurrentQuests.
    std::vector<engine::Ref<QuestRow>> rows;

    void Awake() override {
        if (ms::QuestManager* q = quests.get()) {
            q->CurrentQuestsChanged.Add(this, [this] { Refresh(); });
            q->CurrentTierChanged.Add(this, [this](ms::MissionTier*) { Refresh(); });
        }
    }
    // Opening the tab re-enables the page, so the rows are read afresh each time it is shown.
    void OnEnable() override { Refresh(); }
    void Refresh() {
        ms::QuestManager* q = quests.get();
        if (!q) return;
        // Without a current tier the title is cleared, so no earlier tier's name stays on screen.
        if (engine::Text* t = tierText.get()) t->SetText(q->CurrentTier() ? q->CurrentTier()->displayName : std::string());
        // Row i takes quest i, and rows beyond the list get null and hide. With two rows and one
        // current quest, row 0 shows it and row 1 disappears.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (QuestRow* r = rows[i].get()) r->SetMission(i < q->CurrentQuests.size() ? q->CurrentQuests[i] : nullptr);
    }
};

// Starts the package's managers once the scene is built.
class MetaProgressStarter final : public engine::Component {
public:
    engine::Ref<ms::QuestManager> quests;
    // Init waits for Start because the scene builder sets the tiers, the counts and the creator
    // only after it has added the manager.
    void Start() override {
        if (ms::QuestManager* q = quests.get()) q->Init();
    }
};

// The challenge page: the level flow buttons and the manager's screens.
class ChallengePage final : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<GameObject> prompt, reward, expired, timeButton;
    engine::Ref<GameObject> doubleButton;
    std::shared_ptr<ms::CurrencyData> gems;
    // Kept only in this component, so it begins at 1 again whenever the page is built anew.
    int level = 1;

    using Action = ms::TimedChallengesManager::Action;
    // Subscribes to the manager's static events. The manager passes its follow-up steps as
    // callbacks, which are only stored here; a popup opens, and the matching button runs the
    // callback later.
    void Awake() override {
        using M = ms::TimedChallengesManager;
        M::ChallengeStarted.Add(this, [this](Action accept) {
            accept_ = std::move(accept);
            Show(prompt, true);
        });
        M::ChallengeRewardAvailable.Add(this, [this](Action claim, Action dbl) {
            claim_ = std::move(claim);
            double_ = std::move(dbl);
            Show(reward, true);
        });
        M::ChallengeExpired.Add(this, [this](Action end, Action addTime, bool extra) {
            end_ = std::move(end);
            addTime_ = std::move(addTime);
            Show(expired, true);
            // The flag decides whether the video button for more time is offered next to END; it
            // is set on every expiry, so the choice from an earlier challenge does not linger.
            Show(timeButton, extra);
        });
        M::ChallengeProgressUpdated.Add(this, [this](float p) {
            if (engine::Image* f = progressFill.get()) f->SetFillAmount(p);
        });
    }
    void Start() override { RefreshLevel(); }
    void Update() override {
        ms::TimedChallengesManager* m = ms::TimedChallengesManager::Instance();
        engine::Text* t = timerText.get();
        if (!m || !t) return;
        // Rounds up, so 0:00 appears only once the time has really run out, and clamps a negative
        // remainder to 0. A disabled timer also reads 0:00.
        const int seconds = m->challengeTimerEnabled ? static_cast<int>(std::ceil(std::max(0.0f, m->ChallengeTimer))) : 0;
        // Pads the seconds to two digits: 64.2 s left becomes 65 whole seconds and shows as 1:05.
        t->SetText(std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60));
    }
    void StartLevel() {
        if (auto* m = ms::TimedChallengesManager::Instance()) {
            // The manager is given the level number first and is told of the start second.
            m->OnLevelInitialized(level);
            m->OnLevelStarted();
        }
    }
    // Completion is reported before the number goes up, so the manager hears it while level still
    // names the level just played. The number advances even when there is no manager.
    void FinishLevel() {
        if (auto* m = ms::TimedChallengesManager::Instance()) m->OnLevelCompleted();
        ++level;
        RefreshLevel();
    }
    // Closes the popup before running the callback, because the callback may raise an event that
    // opens a popup, and hiding afterwards would close that one. The other popup buttons keep the
    // same order.
    void Accept() {
        Show(prompt, false);
        // Runs a copy: an event raised during the call could assign accept_ anew, which would
        // destroy the function while it is running. An empty callback is skipped.
        if (Action a = accept_) a();
    }
    void ClaimReward(engine::Component* from) {
        Show(reward, false);
        // The amount is fixed here and has to agree with the "+50" written on the claim button. It
        // is sent from the pressed button before the manager's callback runs.
        ms::SendCurrencyToWallet().Get(from, gems, 50);
        if (Action a = claim_) a();
    }
    // The alternative to ClaimReward: it pays 100, twice the plain 50, and runs double_ in place
    // of claim_, so one press pays once. The scene connects it to the video's rewarded callback
    // and not to a click.
    void DoubleReward(engine::Component* from) {
        Show(reward, false);
        ms::SendCurrencyToWallet().Get(from, gems, 100);
        if (Action a = double_) a();
    }
    void End() {
        Show(expired, false);
        if (Action a = end_) a();
    }
    // Runs from the rewarded callback of the time button, so the popup stays open until the video
    // has been rewarded.
    void AddTime() {
        Show(expired, false);
        if (Action a = addTime_) a();
    }

private:
    // A reference that is unset, or whose object is gone, is passed over.
    static void Show(const engine::Ref<GameObject>& go, bool on) {
        if (GameObject* g = go.get()) g->SetActive(on);
    }
    void RefreshLevel() {
        if (engine::Text* t = levelText.get())
            t->SetText(LocalizationManager::GetLocalizadText("Level {0}", std::vector<std::string>{std::to_string(level)}));
    }
    // The latest callbacks from the manager's events. They are not cleared after use; the next
    // event of the same kind replaces them.
    Action accept_, claim_, double_, end_, addTime_;
};

// Flying gems are drawn on this layer, above the pages and buttons.
class WalletIconLayer final : public engine::Component {
public:
    // Redirects the wallets here in Start, once the builder has given the manager its currencies.
    // A currency that has no wallet is skipped.
    void Start() override {
        ms::WalletManager* manager = ms::WalletManager::Instance.get();
        if (!manager) return;
        for (const auto& currency : manager->currencies)
            if (ms::CurrencyWallet* wallet = manager->GetWallet(currency.get())) wallet->currencyParent = transform();
    }
};

// Raises the scene's tap event.
class TapRaiser final : public engine::Component {
public:
    // The event is looked up by name, so whatever counts taps needs the same name and no link to
    // this scene.
    void Tap() { publisher::DataEvent::Named(kTapEvent).Raise(this); }
};

// ---- pages ----

ms::UIRewardVideoButton* VideoButton(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                                     const std::string& key, const std::string& placement, const Color& c) {
    GameObject* go = Place(name, parent, x, y, w, h);
    engine::Button* button = MakeButton(go, c);
    // The label sits on a child of its own, handed over as rvMode, and not directly on the button.
    GameObject* face = ui::Element("Video", go, {0, 0}, {w, h});
    // "SKIP" is written as it stands, while the other captions go through the language tables.
    if (key == "SKIP") ui::Label("Label", face, key, {0, 0}, {w - 10, h - 10}, 44)->SetColor(Color::White());
    else Localized("Label", face, key, {0, 0}, {w - 10, h - 10}, 44);
    auto* video = go->AddComponent<ms::UIRewardVideoButton>();
    video->_button = button;
    video->placement = placement;
    video->rvMode = face;
    return video;
}

void BuildLeaderboardPage(GameObject* canvas, GameObject* page) {
    // The board: the manager with its four tiers, closed until opened.
    GameObject* board = Place("Board", page, 0, 300, 1080, 1260);
    auto* manager = board->AddComponent<ms::LeaderboardManager>();
    manager->settings = ms::LeaderboardSettings::Load();
    manager->registerScoreForPersistence = true;
    manager->autoRefreshWhenScoreValueChanged = true;
    // The order here becomes the order of manager->leaderboards, with Bronze first.
    for (const char* tier : {"Bronze", "Silver", "Gold", "Diamond"}) {
        ms::Leaderboard* view = BuildLeaderboardTier(tier, board);
        // The open animation: the panel grows from 0.9 to 1 in 0.2 s.
        auto* scale = view->gameObject()->AddComponent<ms::ScaleTweener>();
        scale->_animations = {{0.2f, engine::AnimationCurve::Linear(0, 0, 1, 1), {0.9f, 0.9f, 0.9f}, {1, 1, 1}}};
        engine::Ref<ms::ScaleTweener> tween(scale);
        // Holds a Ref and not a raw pointer, so playing the animation after the tweener is gone
        // does nothing.
        view->openAnimation = [tween] {
            if (ms::ScaleTweener* t = tween.get()) t->Play();
        };
        manager->leaderboards.emplace_back(view);
        view->gameObject()->SetActive(false);
    }
    board->SetActive(false);
    engine::Ref<ms::LeaderboardManager> ref(manager);

    const float y = 180, h = 100;
    LabelButton("OpenButton", page, 30, y, 330, h, "LEADERBOARD", kBlue, 44)->onClick.Add(manager->gameObject(), [ref] {
        if (auto* m = ref.get()) m->Open();
    });
    // The board's own buttons sit on the page, so they work while the board is closed too.
    TextButton("AddSmallButton", page, 380, y, 150, h, "+500", kGreen)->onClick.Add(page, [ref] {
        if (auto* m = ref.get()) m->AddScore(500);
    });
    TextButton("AddBigButton", page, 550, y, 170, h, "+5000", kGreen)->onClick.Add(page, [ref] {
        if (auto* m = ref.get()) m->AddScore(5000);
    });
    TextButton("PrevButton", page, 740, y, 90, h, "<", kDark)->onClick.Add(page, [ref] {
        if (auto* m = ref.get()) m->PreviousLeaderboard();
    });
    TextButton("NextButton", page, 840, y, 90, h, ">", kDark)->onClick.Add(page, [ref] {
        if (auto* m = ref.get()) m->NextLeaderboard();
    });
    TextButton("CloseButton", page, 950, y, 100, h, "X", kRed)->onClick.Add(page, [ref] {
        if (auto* m = ref.get()) m->Close();
    });
    // Centred 90 below the screen's top, level with the wallet. It spans -140 to 500 across, and
    // the wallet ends at -180, so 40 units stay free between them.
    engine::Text* rank = ui::Label("RankText", page, "", {180, 960 - 40 - 50}, {640, 100}, 52);
    rank->SetColor(Color::White());
    auto* label = rank->gameObject()->AddComponent<RankLabel>();
    label->board = ref;
    (void)canvas;
}

// Builds one row and ties its displays to the QuestRow, leaving it without a mission; QuestsPage
// hands that over later. Children made with ui::Element are positioned from the row's centre.
QuestRow* BuildQuestRow(const std::string& name, GameObject* page, float y, const std::shared_ptr<ms::MissionSettings>& settings,
                        const std::shared_ptr<ms::CurrencyData>& gems) {
    GameObject* row = Place(name, page, 60, y, 960, 300);
    row->AddComponent<engine::Image>()->SetColor(kDark);
    auto* quest = row->AddComponent<QuestRow>();

    GameObject* infoGo = ui::Element("Info", row, {-200, 80}, {520, 110});
    GameObject* icon = ui::Element("Icon", infoGo, {-210, 0}, {90, 90});
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->SetColor(kOrange);
    iconImage->raycastTarget = false;
    engine::Text* nameText = ui::Label("Name", infoGo, "", {50, 0}, {420, 100}, 48);
    nameText->alignment = engine::TextAnchor::MiddleLeft;
    nameText->SetColor(Color::White());
    auto* info = row->AddComponent<ms::UIMissionInfoDisplay>();
    info->missionName = nameText;
    info->icon = iconImage;

    GameObject* rewardGo = ui::Element("Reward", row, {320, 80}, {240, 110});
    GameObject* rewardIcon = ui::Element("Icon", rewardGo, {-70, 0}, {72, 72});
    auto* rewardImage = rewardIcon->AddComponent<engine::Image>();
    rewardImage->SetColor(Color(0.62f, 0.35f, 0.95f, 1));
    rewardImage->raycastTarget = false;
    engine::Text* amount = ui::Label("Amount", rewardGo, "", {40, 0}, {140, 100}, 48);
    amount->SetColor(Color::White());
    auto* reward = row->AddComponent<ms::UIMissionRewardDisplay>();
    reward->icon = rewardImage;
    reward->amount = amount;

    GameObject* progressGo = ui::Element("Progress", row, {-120, -30}, {680, 60});
    progressGo->AddComponent<engine::Image>()->SetColor(Color(0.05f, 0.05f, 0.08f, 1));
    progressGo->GetComponent<engine::Image>()->raycastTarget = false;
    GameObject* bar = ui::Element("Bar", progressGo, {0, 0}, {0, 0});
    // The zero size given above does not matter, as the bar is stretched over its parent; the fill
    // amount then decides how much of it is drawn.
    bar->GetComponent<engine::RectTransform>()->Stretch();
    auto* fill = bar->AddComponent<engine::Image>();
    fill->SetColor(kGreen);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    // Added after the bar, so the text is drawn over the fill.
    engine::Text* progressText = ui::Label("Text", progressGo, "", {0, 0}, {680, 60}, 40);
    progressText->SetColor(Color::White());
    auto* progress = row->AddComponent<ms::UIMissionProgressionDisplay>();
    progress->gauge = fill;
    progress->progressionText = progressText;

    engine::Ref<QuestRow> rowRef(quest);
    GameObject* claimGo = Place("ClaimButton", row, 760, 1040, 180, 100);
    // Place worked out an offset for a full-screen parent, so only its size is kept and the
    // position is set in row coordinates. The button spans 280 to 460, clear of the progress bar
    // ending at 220 and inside the row's edge at 480.
    claimGo->GetComponent<engine::RectTransform>()->SetAnchoredPosition({370, -30});
    MakeButton(claimGo, kGreen)->onClick.Add(row, [rowRef] {
        if (QuestRow* r = rowRef.get()) r->Claim(false);
    });
    Localized("Label", claimGo, "CLAIM", {0, 0}, {170, 90}, 44);

    GameObject* skipGo = ui::Element("Skip", row, {0, -110}, {960, 80});
    ms::UIRewardVideoButton* skipRv = VideoButton("SkipRv", skipGo, 60, 920, 300, 80, "SKIP", "QuestSkip", kPurple);
    // Spans -310 to -10, and the gem button beside it spans 10 to 310, which leaves 20 between the
    // two.
    skipRv->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-160, 0});
    GameObject* gemsGo = ui::Element("SkipGems", skipGo, {160, 0}, {300, 80});
    engine::Button* gemsButton = MakeButton(gemsGo, kPurple);
    engine::Text* cost = ui::Label("Cost", gemsGo, "", {20, 0}, {200, 70}, 40);
    cost->SetColor(Color::White());
    GameObject* gemIcon = ui::Element("Icon", gemsGo, {-100, 0}, {56, 56});
    auto* gemImage = gemIcon->AddComponent<engine::Image>();
    gemImage->raycastTarget = false;
    auto* spend = gemsGo->AddComponent<ms::UIUseCurrencyButton>();
    spend->Button = gemsButton;
    spend->currencyIcon = gemImage;
    spend->currencyAmount = cost;
    spend->SetCurrencyData(gems);
    auto* skip = row->AddComponent<ms::UIMissionSkipAndReplaceButtons>();
    skip->settings = settings;
    skip->skipWithRvButton = skipRv;
    skip->skipWithCurrencyButton = spend;
    // A skip is carried out as a forced claim, whatever the skip type. It goes through
    // QuestRow::Claim, so the mission is kept alive here as well.
    skip->Skipped.Add(row, [rowRef](ms::MissionSkipType) {
        if (QuestRow* r = rowRef.get()) r->Claim(true);
    });

    quest->info = info;
    quest->reward = reward;
    quest->progress = progress;
    quest->skip = skip;
    quest->claimButton = claimGo;
    return quest;
}

}  // namespace

void BuildMetaProgressTestScene(engine::Scene&) {
    RegisterTemplates();
    RegisterLeaderboardRowTemplate();
    // One currency object is shared by the wallet, the quest skip buttons and the challenge
    // rewards, so they all work on the same gems.
    auto gems = ms::CurrencyData::Load("Gems");

    // The package's managers, outside the pages so they run whatever page shows.
    GameObject* systems = GameObject::Create("MetaProgress");
    auto* quests = systems->AddComponent<ms::QuestManager>();
    quests->missionTiers = {ms::MissionAssets::Tier("Tier 1"), ms::MissionAssets::Tier("Tier 2")};
    quests->resetLastTier = false;
    quests->missionsCount = 2;
    // Matches the two rows built below; a third parallel quest would have no row to appear in.
    quests->maxParallelQuests = 2;
    quests->waitSomeTimeBetweenNewQuests = false;
    auto questCreator = std::make_shared<ms::MissionFactoryListCreator>();
    questCreator->factories = {ms::MissionAssets::Factory("Taps")};
    quests->creator = questCreator;
    quests->completedMissionsCount = std::make_shared<publisher::IntValueAsset>();
    quests->completedMissionsCount->SetName("QuestsClaimable");
    systems->AddComponent<MetaProgressStarter>()->quests = quests;

    // An existing manager is kept along with its pools and its current challenge, so these
    // settings apply only when none exists yet.
    if (!ms::TimedChallengesManager::Instance()) {
        GameObject* challengesGo = GameObject::Create("TimedChallengesManager");
        // Switched off before the component is added, which holds back its waking until the fields
        // below are filled.
        challengesGo->SetActive(false);
        auto* challenges = challengesGo->AddComponent<ms::TimedChallengesManager>();
        auto shortPool = std::make_shared<ms::MissionFactoryListCreator>();
        shortPool->factories = {ms::MissionAssets::Factory("TapSprint")};
        auto longPool = std::make_shared<ms::MissionFactoryListCreator>();
        longPool->factories = {ms::MissionAssets::Factory("TapMarathon")};
        challenges->shortChallengesCreator = shortPool;
        challenges->longChallengesCreator = longPool;
        challenges->currentChallenge = std::make_shared<ms::TimedChallenge_SO>();
        challenges->currentChallenge->SetName("CurrentChallenge");
        challengesGo->SetActive(true);  // wakes with its pools set
    }

    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = ui::MakeCanvas("Canvas", 10);

    // The same 320 x 100 as the wallet that BuildWallet makes.
    GameObject* wallets = Place("Wallets", canvas, 40, 40, 320, 100);
    auto* walletManager = wallets->AddComponent<ms::WalletManager>();
    walletManager->walletsRoot = wallets->transform();
    walletManager->currencies = {gems};
    if (const engine::Template* tpl = engine::Resources::Load("MetaProgress/CurrencyWallet"))
        walletManager->currencyWalletTemplate = *tpl;

    // Pages.
    GameObject* leaderboard = Place("Leaderboard", canvas, 0, 0, 1080, 1920);
    BuildLeaderboardPage(canvas, leaderboard);

    GameObject* questsPage = Place("Quests", canvas, 0, 0, 1080, 1920);
    engine::Text* tierText = ui::Label("TierText", questsPage, "", {0, 960 - 230}, {900, 100}, 64);
    tierText->SetColor(Color::White());
    auto settings = std::make_shared<ms::MissionSettingsOver<ms::DummyMissionRemoteConfig>>();
    // Both rows share this one settings object, so a change to it reaches both.
    settings->remoteConfig = std::make_shared<ms::DummyMissionRemoteConfig>();
    auto* page = questsPage->AddComponent<QuestsPage>();
    page->quests = quests;
    page->tierText = tierText;
    // Row 0 covers 320 to 620 and row 1 starts at 660, a gap of 40. Their order here decides which
    // quest each one shows.
    page->rows = {engine::Ref<QuestRow>(BuildQuestRow("Quest0", questsPage, 320, settings, gems)),
                  engine::Ref<QuestRow>(BuildQuestRow("Quest1", questsPage, 660, settings, gems))};

    GameObject* challengePage = Place("Challenge", canvas, 0, 0, 1080, 1920);
    auto* challenge = challengePage->AddComponent<ChallengePage>();
    challenge->gems = gems;
    engine::Ref<ChallengePage> cp(challenge);
    engine::Text* levelText = ui::Label("LevelText", challengePage, "", {0, 960 - 230}, {900, 100}, 64);
    levelText->SetColor(Color::White());
    challenge->levelText = levelText;
    LabelButton("StartButton", challengePage, 90, 330, 430, 120, "START LEVEL", kBlue, 44)->onClick.Add(challengePage, [cp] {
        if (auto* c = cp.get()) c->StartLevel();
    });
    LabelButton("FinishButton", challengePage, 560, 330, 430, 120, "FINISH LEVEL", kGreen, 44)->onClick.Add(challengePage, [cp] {
        if (auto* c = cp.get()) c->FinishLevel();
    });
    // Centred 540 from the top, so it covers 490 to 590, between the level buttons ending at 450
    // and the bar starting at 650.
    engine::Text* timer = ui::Label("Timer", challengePage, "0:00", {0, 960 - 540}, {400, 100}, 72);
    timer->SetColor(Color::White());
    challenge->timerText = timer;
    GameObject* progressGo = Place("Progress", challengePage, 190, 650, 700, 50);
    progressGo->AddComponent<engine::Image>()->SetColor(Color(0.05f, 0.05f, 0.08f, 1));
    GameObject* fillGo = ui::Element("Bar", progressGo, {0, 0}, {0, 0});
    fillGo->GetComponent<engine::RectTransform>()->Stretch();
    auto* fill = fillGo->AddComponent<engine::Image>();
    fill->SetColor(kOrange);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    // Starts empty; after this, ChallengeProgressUpdated sets the amount.
    fill->SetFillAmount(0);
    challenge->progressFill = fill;

    // Makes a hidden, titled panel. The three popups share one position and size, and
    // ChallengePage opens and closes them.
    auto popup = [&](const std::string& name, const std::string& titleKey) {
        GameObject* go = Place(name, challengePage, 90, 760, 900, 520);
        go->AddComponent<engine::Image>()->SetColor(kDark);
        Localized("Title", go, titleKey, {0, 160}, {860, 110}, 64);
        go->SetActive(false);
        return go;
    };
    GameObject* prompt = popup("Prompt", "NEW CHALLENGE");
    LabelButton("AcceptButton", prompt, 290, 1040, 500, 130, "ACCEPT", kGreen)->onClick.Add(challengePage, [cp] {
        if (auto* c = cp.get()) c->Accept();
    });
    // The chained call above keeps no pointer to the button, so it is found by name, and the two
    // names have to match. The position is set again because the popup is smaller than the screen.
    prompt->transform()->Find("AcceptButton")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -100});
    challenge->prompt = prompt;

    GameObject* reward = popup("Reward", "CHALLENGE COMPLETE");
    engine::Button* claim = TextButton("ClaimButton", reward, 0, 0, 380, 130, "+50", kGreen);
    // The two 380-wide buttons sit at -210 and 210, covering -400 to -20 and 20 to 400. That
    // leaves 40 between them and fits the 900-wide popup.
    claim->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-210, -100});
    engine::Ref<engine::Button> claimRef(claim);
    claim->onClick.Add(challengePage, [cp, claimRef] {
        if (auto* c = cp.get()) c->ClaimReward(claimRef.get());
    });
    ms::UIRewardVideoButton* dbl = VideoButton("DoubleButton", reward, 0, 0, 380, 130, "DOUBLE", "ChallengeDouble", kPurple);
    dbl->GetComponent<engine::RectTransform>()->SetAnchoredPosition({210, -100});
    engine::Ref<ms::UIRewardVideoButton> dblRef(dbl);
    // Hooked to the rewarded callback, so the double reward is paid when the video reports its
    // reward and not when the button is pressed.
    dbl->onRewardedVideoAdRewardedCallback.Add(challengePage, [cp, dblRef] {
        if (auto* c = cp.get()) c->DoubleReward(dblRef.get());
    });
    challenge->reward = reward;
    challenge->doubleButton = dbl->gameObject();

    GameObject* expired = popup("Expired", "TIME'S UP");
    engine::Button* end = LabelButton("EndButton", expired, 0, 0, 380, 130, "END", kRed);
    end->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-210, -100});
    end->onClick.Add(challengePage, [cp] {
        if (auto* c = cp.get()) c->End();
    });
    ms::UIRewardVideoButton* more = VideoButton("TimeButton", expired, 0, 0, 380, 130, "+TIME", "ChallengeTime", kPurple);
    more->GetComponent<engine::RectTransform>()->SetAnchoredPosition({210, -100});
    more->onRewardedVideoAdRewardedCallback.Add(challengePage, [cp] {
        if (auto* c = cp.get()) c->AddTime();
    });
    challenge->expired = expired;
    // ChallengePage switches this button apart from its popup, depending on whether extra time is
    // on offer.
    challenge->timeButton = more->gameObject();

    // The tap button and the tabs.
    GameObject* tapGo = Place("TapButton", canvas, 340, 1600, 400, 140);
    auto* tap = tapGo->AddComponent<TapRaiser>();
    engine::Ref<TapRaiser> tapRef(tap);
    MakeButton(tapGo, kOrange)->onClick.Add(tapGo, [tapRef] {
        if (auto* t = tapRef.get()) t->Tap();
    });
    Localized("Label", tapGo, "TAP", {0, 0}, {390, 130}, 60);

    // Comes after the wallet, the pages and the tap button among the canvas's children, so it is
    // drawn over them.
    GameObject* flying = ui::Element("FlyingIcons", canvas, {0, 0}, {0, 0});
    flying->GetComponent<engine::RectTransform>()->Stretch();
    flying->AddComponent<WalletIconLayer>();

    // Lives on the canvas because the pages are switched off in turn, and the switcher must not go
    // with them.
    auto* tabs = canvas->AddComponent<TabPages>();
    // The order has to match the two name arrays below, since a tab passes on nothing but its
    // index.
    tabs->pages = {engine::Ref<GameObject>(leaderboard), engine::Ref<GameObject>(questsPage), engine::Ref<GameObject>(challengePage)};
    engine::Ref<TabPages> tabsRef(tabs);
    const char* tabNames[] = {"LeaderboardTab", "QuestsTab", "ChallengeTab"};
    const char* tabLabels[] = {"LEADERBOARD", "QUESTS", "CHALLENGE"};
    for (int i = 0; i < 3; ++i) {
        // Tabs start at 20, 370 and 720 and are 340 wide, so they end at 1060 with 10 between them
        // and 20 at the screen's sides. Only the first caption is localized, under the key that
        // the open button uses as well.
        engine::Button* b = i == 0 ? LabelButton(tabNames[i], canvas, 20 + i * 350.0f, 1780, 340, 120, tabLabels[i], kDark, 40)
                                   : TextButton(tabNames[i], canvas, 20 + i * 350.0f, 1780, 340, 120, tabLabels[i], kDark);
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        b->onClick.Add(canvas, [tabsRef, i] {
            if (auto* t = tabsRef.get()) t->Show(i);
        });
    }
    // The pages are all active while they are built; this leaves only the leaderboard page
    // showing.
    tabs->Show(0);
}

}  // namespace scenes
