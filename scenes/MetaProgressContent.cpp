/*
 * Builds the leaderboard's look from plain UI elements and hands them to the package components
 * that drive them. One row builder serves two uses: as a registered template it makes the list's
 * rows, and called directly it makes the floating row that a tier panel keeps over its list. The
 * tier builder registers the template and loads it back under the same key, so callers need no
 * setup step. Texts start empty, apart from the tier's title.
 */
#include "scenes/MetaProgressContent.h"

#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace ms = VorlaGames::Internal::MetaSystems;
using engine::Color;
using engine::GameObject;

ms::LeaderboardRanking* BuildLeaderboardRow(GameObject& go) {
    auto* rt = engine::EnsureRectTransform(&go);
    rt->SetSizeDelta({900, 110});
    // The highlight frame sits behind the row's own panel.
    GameObject* highlight = ui::Element("Highlight", &go, {0, 0}, {912, 122});
    // At 912 x 122 behind a 900 x 110 row, the frame shows as a rim 6 units wide on each side.
    highlight->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.55f, 1.0f, 1));
    highlight->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Image* back = ui::Panel("Background", &go, Color(0.16f, 0.18f, 0.24f, 0.95f));
    back->raycastTarget = false;
    auto* cell = go.AddComponent<ms::LeaderboardRanking>();
    cell->highlight = highlight;
    engine::Text* rank = ui::Label("Rank", &go, "", {-375, 0}, {140, 100}, 48);
    cell->rankingText = rank;
    GameObject* crown = ui::Element("Crown", &go, {-375, 44}, {56, 34});
    auto* crownImage = crown->AddComponent<engine::Image>();
    crownImage->sprite = "icon_crown";
    crownImage->SetColor(Color(1, 0.84f, 0, 1));
    crownImage->raycastTarget = false;
    cell->rankRelatedElements.push_back(engine::Ref<GameObject>(crown));
    GameObject* flag = ui::Element("Flag", &go, {-250, 0}, {96, 60});
    auto* flagImage = flag->AddComponent<engine::Image>();
    flagImage->raycastTarget = false;
    cell->flag = flagImage;
    engine::Text* name = ui::Label("Name", &go, "", {-20, 0}, {330, 100}, 44);
    name->alignment = engine::TextAnchor::MiddleLeft;
    cell->rankingName = name;
    engine::Text* score = ui::Label("Score", &go, "", {270, 0}, {200, 100}, 44);
    score->alignment = engine::TextAnchor::MiddleRight;
    cell->scoreText = score;
    GameObject* icon = ui::Element("ScoreIcon", &go, {405, 0}, {56, 56});
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->SetColor(Color(1, 0.8f, 0.2f, 1));
    iconImage->raycastTarget = false;
    cell->scoreIcon = iconImage;
    return cell;
}

void RegisterLeaderboardRowTemplate() {
    engine::Resources::RegisterTemplate(kLeaderboardRowTemplate, [](GameObject& go) { BuildLeaderboardRow(go); });
}

ms::Leaderboard* BuildLeaderboardTier(const std::string& name, GameObject* parent) {
    // Has to run before the Load below, whose result is dereferenced directly. Building several
    // tiers registers the same key again with the same builder.
    RegisterLeaderboardRowTemplate();
    GameObject* panel = ui::Element(name, parent, {0, -40}, {960, 1250});
    panel->AddComponent<engine::Image>()->SetColor(Color(0.09f, 0.1f, 0.14f, 0.97f));
    ui::Label("Title", panel, name, {0, 570}, {900, 90}, 64);
    GameObject* viewport = ui::Element("Viewport", panel, {0, -55}, {920, 1100});
    viewport->AddComponent<engine::RectMask2D>();
    GameObject* content = ui::Element("Content", viewport, {0, 0}, {920, 0});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = content->GetComponent<engine::RectTransform>();
    scroll->viewport = viewport->GetComponent<engine::RectTransform>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    auto* list = viewport->AddComponent<engine::RecyclingVerticalList>();
    list->scrollRect = scroll;
    // Leaves just enough room for the 6-unit highlight rims of two neighbours. Nine 110-high rows
    // fit the viewport: 9 x 110 + 8 x 12 = 1086 of 1100.
    list->spacing = 12;
    // Drawn above the list: the player's row while it moves.
    GameObject* floating = GameObject::Create("InFrontRanking");
    // A child of the panel and not of the viewport, so the RectMask2D does not clip the row, and
    // added after the viewport so that sibling order draws it on top.
    floating->transform()->SetParent(panel->transform(), false);
    ms::LeaderboardRanking* inFront = BuildLeaderboardRow(*floating);

    auto* view = panel->AddComponent<ms::Leaderboard>();
    view->scrollRect = scroll;
    view->scroller = list;
    view->rankingsParent = content->GetComponent<engine::RectTransform>();
    view->rankingTemplate = *engine::Resources::Load(kLeaderboardRowTemplate);
    view->inFrontRanking = inFront;
    floating->SetActive(false);
    return view;
}

}  // namespace scenes
