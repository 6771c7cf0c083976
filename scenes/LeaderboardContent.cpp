/*
 * Builds three things from code: the rank popup as a template, the scene object that holds that
 * template, and the home screen's league page. The popup and the page's ranking share MakeList and
 * MakeRow, so both fill a Popup component's allLeaders with the same kind of row and read
 * LeaderBoardData::Shared(). The templates have to be registered before they are loaded, which
 * AddLeaderboard does itself. On the page, the tabs, the close button and the hub button switch
 * finished objects on and off; nothing is rebuilt on a click.
 */
#include "scenes/LeaderboardContent.h"

#include <array>
#include <string>

#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "rewards/leaderboard/Leaderboard.h"
#include "rewards/leaderboard/Popup.h"
#include "scenes/SceneUi.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace lb = Merivane::FakeLeaderboard::Src;

namespace {

constexpr float kRowWidth = 900;
// The pitch from one row to the next, not the drawn height: MakeRow draws 120 of it, which leaves
// a gap of 10 between rows.
constexpr float kRowHeight = 130;
constexpr int kPopupRows = 12;
// Enough rows to scroll: 26 x 130 = 3380 of content in a view 1300 high, which shows ten rows at a
// time. The popup's 12 rows make 1560 in a view of 650, which shows five.
constexpr int kMenuRows = 26;
constexpr Color kRowColor{0.16f, 0.2f, 0.32f, 1};
constexpr Color kPanelColor{0.1f, 0.13f, 0.24f, 1};
constexpr const char* kPlayerRowSprite = "leaderboard/row_player";

// Stops a text from taking the pointer, so a press on a button's label reaches the button's own
// image. The same pointer comes back, so the call can wrap a label where it is made.
engine::Text* Quiet(engine::Text* t) {
    t->raycastTarget = false;
    return t;
}

// Puts the image on go itself, so a picture that needs its own place or size gets a child element
// first.
engine::Image* QuietImage(GameObject* go, Color c, const std::string& sprite = {}) {
    auto* img = go->AddComponent<engine::Image>();
    img->SetColor(c);
    img->sprite = sprite;
    img->raycastTarget = false;
    return img;
}

// A row: background, then "Content" with the place, the flag or arrow, the name and the stars.
lb::UI::Item* MakeRow(GameObject* parent, const std::string& name, Vector2 position) {
    GameObject* go = ui::Element(name, parent, position, {kRowWidth, kRowHeight - 10});
    QuietImage(go, kRowColor);
    auto* item = go->AddComponent<lb::UI::Item>();
    // The background stays on the row and the texts and icons hang under Content, so the two can
    // be shown or changed separately through item->content.
    GameObject* content = ui::Element("Content", go, {0, 0}, {kRowWidth, kRowHeight - 10});
    item->content = content;

    engine::Text* place = Quiet(ui::Label("Place", content, "#0", {-360, 0}, {170, 100}, 44));
    // The counter sits on the label's own object and writes through counter->label. Its format has
    // the same shape as the starting text "#0", so the look doesn't jump when a number first comes
    // in.
    auto* counter = place->gameObject()->AddComponent<lb::UI::Counter>();
    counter->format = "#{0}";
    counter->label = place;
    item->placeCounter = counter;

    item->icon = QuietImage(ui::Element("Icon", content, {-220, 0}, {96, 60}), Color(1, 1, 1, 1));
    engine::Text* username = Quiet(ui::Label("Username", content, "", {20, 0}, {360, 100}, 44));
    username->alignment = engine::TextAnchor::MiddleLeft;
    item->username = username;
    QuietImage(ui::Element("StarIcon", content, {250, 0}, {56, 56}), Color(1, 0.85f, 0.2f, 1), "icon_star");
    engine::Text* stars = Quiet(ui::Label("Stars", content, "0", {360, 0}, {150, 100}, 44));
    stars->alignment = engine::TextAnchor::MiddleLeft;
    item->starCount = stars;
    return item;
}

// A scroll view with `rows` rows of 130, the content centred (normalised position 0.5).
engine::ScrollRect* MakeList(GameObject* parent, Vector2 position, Vector2 viewSize, int rows,
                             std::vector<engine::Ref<lb::UI::Item>>& out, GameObject** contentOut) {
    GameObject* scroll = ui::Element("Scroll", parent, position, viewSize);
    GameObject* viewport = ui::Element("Viewport", scroll, {0, 0}, viewSize);
    // Clips the rows to the viewport. The content is taller than the view in both lists, so
    // without the mask the rows would cover what lies above and below.
    viewport->AddComponent<engine::RectMask2D>();
    const float height = kRowHeight * static_cast<float>(rows);
    GameObject* content = ui::Element("Content", viewport, {0, 0}, {kRowWidth, height});
    // Rows run from the top down, so index 0 in `out` is the highest one. With 12 rows the height
    // is 1560: row 0 is centred at 780 - 65 = 715 and row 11 at 780 - 1495 = -715, which leaves
    // the block even around the content's centre.
    for (int i = 0; i < rows; ++i)
        out.push_back(MakeRow(content, "Row" + std::to_string(i),
                              {0, height / 2 - kRowHeight * (static_cast<float>(i) + 0.5f)}));
    auto* sr = scroll->AddComponent<engine::ScrollRect>();
    sr->content = content->GetComponent<engine::RectTransform>();
    sr->viewport = viewport->GetComponent<engine::RectTransform>();
    sr->horizontal = false;
    sr->movementType = engine::ScrollRect::MovementType::Clamped;
    if (contentOut) *contentOut = content;
    return sr;
}

// A made-up spray of paper bits around the badge.
void MakeConfetti(GameObject* parent, Vector2 position) {
    GameObject* confetti = ui::Element("Confetti", parent, position, {900, 300});
    constexpr std::array<Color, 5> colors{Color(0.95f, 0.3f, 0.35f, 1), Color(0.3f, 0.75f, 0.95f, 1),
                                          Color(1, 0.85f, 0.2f, 1), Color(0.45f, 0.9f, 0.4f, 1),
                                          Color(0.8f, 0.45f, 0.95f, 1)};
    for (int i = 0; i < 28; ++i) {
        // Fixed steps wrapped by a remainder scatter the bits without a random source, so the
        // spray is the same on each build. Bit 6 gets x = 1002 % 860 - 430 = -288 and y = 582 %
        // 280 - 140 = -118. The results stay within -430..429 and -140..139, inside the 900 x 300
        // area.
        const float x = static_cast<float>((i * 167) % 860) - 430;
        const float y = static_cast<float>((i * 97) % 280) - 140;
        GameObject* bit = ui::Element("Bit" + std::to_string(i), confetti, {x, y}, {18.0f + static_cast<float>(i % 3) * 8, 30});
        QuietImage(bit, colors[static_cast<std::size_t>(i) % colors.size()]);
        bit->transform()->SetLocalEulerAngles({0, 0, static_cast<float>((i * 53) % 180)});
    }
    confetti->SetActive(false);
}

}  // namespace

// Builds the whole popup under go and leaves it inactive, so whoever instantiates it must switch
// it on. Only the list's length depends on `rows`; the panel and the five-row view keep their
// size.
void BuildLeaderboardPopup(GameObject& go, int rows) {
    engine::EnsureRectTransform(&go);
    go.AddComponent<engine::Canvas>()->sortingOrder = 50;
    go.AddComponent<engine::CanvasScaler>();
    auto* popup = go.AddComponent<lb::UI::Popup>();
    popup->data = lb::LeaderBoardData::Shared();
    popup->playerSprite = kPlayerRowSprite;
    // The veil takes the pointer, so nothing under the popup reacts.
    ui::Panel("Veil", &go, Color(0, 0, 0, 0.65f));
    GameObject* panel = ui::Element("Panel", &go, {0, 0}, {960, 1400});
    panel->AddComponent<engine::Image>()->SetColor(kPanelColor);
    popup->popup = panel->transform();
    popup->title = Quiet(ui::Label("Title", panel, "WORLD RANK", {0, 610}, {900, 110}, 76));
    popup->leagueSprite = QuietImage(ui::Element("LeagueBadge", panel, {-200, 460}, {150, 150}), Color(1, 1, 1, 1));
    popup->newLeagueText = Quiet(ui::Label("LeagueName", panel, "", {90, 460}, {420, 110}, 64));
    GameObject* content = nullptr;
    engine::ScrollRect* sr = MakeList(panel, {0, 0}, {900, 650}, rows, popup->allLeaders, &content);
    popup->scrollView = sr;
    popup->contentRect = content->GetComponent<engine::RectTransform>();
    // Over the viewport's third row, in front of the list.
    GameObject* container = ui::Element("PlayerItemContainer", sr->gameObject(), {0, 0}, {kRowWidth, kRowHeight});
    // The player's floating row hangs under the scroll object, not under the viewport or content,
    // so it neither scrolls with the list nor gets clipped. It is also not part of allLeaders, as
    // MakeList didn't make it.
    lb::UI::Item* floating = MakeRow(container, "PlayerItem", {0, 0});
    // MakeRow has already tinted the background dark. The tint goes back to white here, as the
    // player sprite would otherwise be drawn darkened.
    engine::Image* floatingBackground = floating->GetComponent<engine::Image>();
    floatingBackground->sprite = kPlayerRowSprite;
    floatingBackground->SetColor(Color(1, 1, 1, 1));
    // The floating row can count its stars as well as its place; the list rows have a plain star
    // text.
    auto* stars = floating->starCount->gameObject()->AddComponent<lb::UI::Counter>();
    stars->label = floating->starCount;
    popup->playerItem = floating;
    popup->playerRankCounter = floating->placeCounter;
    popup->playerItemContainer = container;
    container->SetActive(false);
    engine::Text* cong = Quiet(ui::LocalLabel("CongText", panel, "LeaderboardNewLeague", "NEW LEAGUE!", {0, -460}, {900, 140}, 96));
    cong->SetColor(Color(1, 0.85f, 0.2f, 1));
    cong->gameObject()->SetActive(false);
    popup->congText = cong;
    MakeConfetti(panel, {0, 460});
    // MakeConfetti returns nothing, so its object is looked up by name. The result is used without
    // a check, so the name here and the one in MakeConfetti must change together.
    popup->confetti = panel->transform()->Find("Confetti")->gameObject();
    go.SetActive(false);
}

namespace {

engine::Button* TabButton(GameObject* page, const std::string& name, const std::string& key, const std::string& text,
                          Vector2 pivot, Vector2 position, Color color) {
    GameObject* go = ui::Element(name, page, position, {540, 120});
    auto* rt = go->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot(pivot);
    // The position is set again because the anchors and the pivot have just changed, and it is
    // measured from them: x and y now count from the middle of the page's top edge to the button's
    // pivot.
    rt->SetAnchoredPosition(position);
    go->AddComponent<engine::Image>()->SetColor(color);
    Quiet(ui::LocalLabel("Label", go, key, text, {0, 0}, {540, 120}, 56));
    return go->AddComponent<engine::Button>();
}

// Makes one row per league in the order of the list. The rows are created at {0, 0} because the
// layout group places them.
void AddLeagueRows(GameObject* leagues, const std::vector<lb::LeagueSO>& list) {
    auto* layout = leagues->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // The group sets the row heights from their layout elements, so a row is resized through
    // item->layoutElement and not through its rectangle.
    layout->childControlHeight = true;
    for (const lb::LeagueSO& league : list) {
        GameObject* row = ui::Element("League" + std::to_string(league.leagueIndex), leagues, {0, 0}, {kRowWidth, 100});
        QuietImage(row, kRowColor);
        auto* item = row->AddComponent<lb::LeagueUiItem>();
        item->leagueSo = league;
        item->layoutElement = row->AddComponent<engine::LayoutElement>();
        GameObject* selected = ui::Element("Selected", row, {0, 0}, {kRowWidth, 0});
        // Stretching ties the highlight to the row's edges, so it keeps covering the row when the
        // row's height changes. The height of 0 given at creation doesn't matter after this.
        selected->GetComponent<engine::RectTransform>()->Stretch();
        QuietImage(selected, Color(0.2f, 0.45f, 0.95f, 0.55f));
        item->selectedImage = selected;
        QuietImage(ui::Element("Badge", row, {-370, 0}, {90, 90}), Color(1, 1, 1, 1), league.sprite);
        engine::Text* name = Quiet(ui::LocalLabel("Name", row, league.leagueName, league.leagueName, {-110, 0}, {360, 90}, 50));
        name->alignment = engine::TextAnchor::MiddleLeft;
        // The last league has no real end.
        const std::string range = league.maxScore >= 100000 ? std::to_string(league.minScore) + "+"
                                                            : std::to_string(league.minScore) + " - " + std::to_string(league.maxScore);
        // A league from 500 to 999 reads "500 - 999"; one from 500 with a maximum of 100000 or
        // more reads "500+".
        Quiet(ui::Label("Range", row, range, {190, 0}, {260, 90}, 40));
        GameObject* mark = ui::Element("SelectedMark", row, {330, 0}, {56, 56});
        QuietImage(mark, Color(1, 0.85f, 0.2f, 1), "icon_star");
        item->spriteSelected = mark;
        item->startingCount = Quiet(ui::Label("StartingCount", row, "", {400, 0}, {120, 90}, 40));
    }
}

}  // namespace

void RegisterLeaderboardTemplates() {
    engine::Resources::RegisterTemplate(kLeaderboardPopupTemplate, [](GameObject& go) { BuildLeaderboardPopup(go, kPopupRows); });
    engine::Resources::RegisterTemplate(kLeaderboardEventSystemTemplate,
                                        [](GameObject& go) { go.AddComponent<engine::EventSystem>(); });
}

GameObject* AddLeaderboard() {
    RegisterLeaderboardTemplates();
    GameObject* go = GameObject::Create("Leaderboard");
    auto* board = go->AddComponent<lb::Leaderboard>();
    board->data = lb::LeaderBoardData::Shared();
    // If the template isn't found, the field keeps its default value and the object is still
    // built.
    if (const engine::Template* tpl = engine::Resources::Load(kLeaderboardPopupTemplate)) board->leaderBoardPopup = *tpl;
    if (const engine::Template* tpl = engine::Resources::Load(kLeaderboardEventSystemTemplate)) board->eventSystem = *tpl;
    board->leagues = lb::LeagueSO::Load();
    return go;
}

// Builds the page hidden and returns it. hubCanvas may be null or lack the button; the page is
// then still complete, but no button here opens it.
GameObject* AddLeaderboardPage(GameObject* hubCanvas) {
    GameObject* page = ui::MakeCanvas("LeaderboardPage", 40);
    page->AddComponent<engine::Image>()->SetColor(Color(0.08f, 0.1f, 0.18f, 0.97f));
    auto* menu = page->AddComponent<lb::LeaderboardMenu>();
    menu->leagueSos = lb::LeagueSO::Load();

    GameObject* header = ui::Element("Header", page, {0, 840}, {900, 180});
    menu->leageHeaderSprite = QuietImage(ui::Element("Badge", header, {-200, 0}, {180, 180}), Color(1, 1, 1, 1));
    engine::Text* name = Quiet(ui::Label("Name", header, "", {120, 0}, {520, 140}, 80));
    menu->leageHeaderText = name;

    const Color tabColor(0.25f, 0.4f, 0.7f, 1);
    // The pivots lie on the outer edges, so the ranking tab spans -562.5 to -22.5 and the league
    // tab 22.5 to 562.5, with 45 between them. The ranking tab starts 35 higher, in line with the
    // ranking being the view shown first.
    engine::Button* ranking = TabButton(page, "RankingTab", "LeaderboardRanking", "RANKING", {0, 0.5f}, {-562.5f, -265}, tabColor);
    engine::Button* leaguesTab = TabButton(page, "LeaguesTab", "LeaderboardLeagues", "LEAGUES", {1, 0.5f}, {562.5f, -300}, tabColor);
    menu->leftButton = ranking->GetComponent<engine::RectTransform>();
    menu->rightButton = leaguesTab->GetComponent<engine::RectTransform>();

    // The ranking: a still list around the stored rank, opened at its bottom.
    GameObject* rankingView = ui::Element("Ranking", page, {0, -90}, {960, 1300});
    // The popup component is used here for its list alone. Title, badge, floating player row and
    // confetti are left unset, so code that runs with isMenu on must not count on them.
    auto* popup = rankingView->AddComponent<lb::UI::Popup>();
    popup->isMenu = true;
    popup->data = lb::LeaderBoardData::Shared();
    popup->playerSprite = kPlayerRowSprite;
    popup->popup = rankingView->transform();
    GameObject* content = nullptr;
    popup->scrollView = MakeList(rankingView, {0, 0}, {900, 1300}, kMenuRows, popup->allLeaders, &content);
    popup->contentRect = content->GetComponent<engine::RectTransform>();

    GameObject* leagues = ui::Element("Leagues", page, {0, -90}, {kRowWidth, 1300});
    AddLeagueRows(leagues, menu->leagueSos);
    leagues->SetActive(false);

    // The callbacks keep checked references and not raw pointers, so a click after one of the
    // objects is gone skips that object.
    engine::Ref<GameObject> rankingRef(rankingView), leaguesRef(leagues), pageRef(page);
    engine::Ref<lb::LeaderboardMenu> menuRef(menu);
    // The old view is hidden before the new one is shown, so the two, which share the same centre,
    // are not active together. The league tab does the same the other way round.
    ranking->onClick.Add(menu, [menuRef, rankingRef, leaguesRef] {
        if (auto* m = menuRef.get()) m->Switch(true);
        if (auto* l = leaguesRef.get()) l->SetActive(false);
        if (auto* r = rankingRef.get()) r->SetActive(true);
    });
    leaguesTab->onClick.Add(menu, [menuRef, rankingRef, leaguesRef] {
        if (auto* m = menuRef.get()) m->Switch(false);
        if (auto* r = rankingRef.get()) r->SetActive(false);
        if (auto* l = leaguesRef.get()) l->SetActive(true);
    });

    GameObject* close = ui::Element("CloseButton", page, {0, -860}, {420, 130});
    close->AddComponent<engine::Image>()->SetColor(Color(0.75f, 0.2f, 0.2f, 1));
    Quiet(ui::LocalLabel("Label", close, "LeaderboardClose", "CLOSE", {0, 0}, {420, 130}, 56));
    // The menu is told of the closing while its page is still active; the page is switched off
    // after that.
    close->AddComponent<engine::Button>()->onClick.Add(menu, [menuRef, pageRef] {
        if (auto* m = menuRef.get()) m->OnMenuCLose();
        if (auto* p = pageRef.get()) p->SetActive(false);
    });
    page->SetActive(false);

    engine::Transform* button = hubCanvas ? hubCanvas->transform()->Find("Home/RightColumn/LeaderboardButton") : nullptr;
    if (engine::Button* b = button ? button->GetComponent<engine::Button>() : nullptr) {
        // Opening starts on the ranking whatever tab was left open. The page is activated last, so
        // the views are already set when it appears.
        b->onClick.Add(menu, [pageRef, menuRef, rankingRef, leaguesRef] {
            if (auto* m = menuRef.get()) m->Switch(true);
            if (auto* l = leaguesRef.get()) l->SetActive(false);
            if (auto* r = rankingRef.get()) r->SetActive(true);
            if (auto* p = pageRef.get()) p->SetActive(true);
        });
    }
    return page;
}

}  // namespace scenes
