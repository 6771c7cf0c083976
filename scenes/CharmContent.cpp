/*
 * Builds the charm interface: a progress bar for the win page, a page that presents a new charm,
 * and the free-charm offer on the home screen, along with the charm manager. Each builder creates
 * the elements, adds the component that drives them and hands it the images, texts and click
 * handlers. The hub links two of the steps: AddCharmPage stores its page there and AddCharmContent
 * reads it back to attach confetti, so the page has to be built first. Where a parent object is
 * absent, the part that depends on it is left out.
 */
#include "scenes/CharmContent.h"

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/DirectorLightt.h"
#include "frame/UIManager.h"
#include "runner/PlayerController.h"
#include "scenes/CharmModels.h"
#include "scenes/SceneUi.h"
#include "scenes/WeaponModels.h"
#include "weapons/CharmManager.h"
#include "weapons/MergeCharm.h"
#include "weapons/WeaponProgressUIPage.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Color kGreen{0.2f, 0.7f, 0.3f, 1};
// Where the directional light stands (its position only matters to the charm reveal's tween).
constexpr engine::Vector3 kLightPos{8.28f, 22.73f, -14.34f};

// Position p holds the color of charm p, so the list must keep the catalog's numbering.
std::vector<Color> IconColors() {
    std::vector<Color> c;
    for (int p = 0; p < CharmCatalog::Count; ++p) c.push_back(CharmIconColor(p));
    return c;
}

engine::Image* Img(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, const Color& c) {
    auto* img = ui::Element(name, parent, pos, size)->AddComponent<engine::Image>();
    img->SetColor(c);
    // Pictures ignore the pointer, so a click on an icon lying over a button still reaches the
    // button.
    img->raycastTarget = false;
    return img;
}

GameObject* VideoIcon(GameObject* parent, Vector2 pos) {
    engine::Image* icon = Img("VideoIcon", parent, pos, {70, 50}, Color(1, 1, 1, 0.9f));
    icon->sprite = "icon_ads";
    return icon->gameObject();
}

// A filled image: the bar's fill and the icon's filling silhouette.
void MakeFilled(engine::Image* img, engine::Image::FillMethod method) {
    // The fill amount matters only for the Filled type. Starting at 0 hides the picture; at 0.5 a
    // vertical fill would show half of its height.
    img->type = engine::Image::Type::Filled;
    img->fillMethod = method;
    img->SetFillAmount(0);
}

}  // namespace

void AddCharmBar(GameObject* winPage) {
    if (!winPage) return;
    // Above the level-complete card: y 270-390 from the top of the reference screen.
    GameObject* bar = ui::Element("CharmBar", winPage, {0, 960 - 330}, {820, 120});
    auto* progress = bar->AddComponent<WeaponProgress>();
    progress->iconColors = IconColors();
    ui::Panel("Back", bar, Color(0, 0, 0, 0.35f));
    // Added before the colored icon, at the same place and size, so the colored one covers it bit
    // by bit as its fill grows.
    progress->darkIcon = Img("DarkIcon", bar, {-340, 0}, {100, 100}, Color(0.1f, 0.1f, 0.12f, 1));
    engine::Image* icon = Img("Icon", bar, {-340, 0}, {100, 100}, Color(1, 1, 1, 1));
    MakeFilled(icon, engine::Image::FillMethod::Vertical);
    progress->icon = icon;
    Img("Track", bar, {60, 0}, {560, 44}, Color(0, 0, 0, 0.5f));
    engine::Image* fill = Img("Fill", bar, {60, 0}, {560, 44}, Color(1, 0.8f, 0.2f, 1));
    MakeFilled(fill, engine::Image::FillMethod::Horizontal);
    progress->fill = fill;
    // Created after the track and fill, whose box it shares, so that the number is drawn over
    // both.
    progress->percentText = ui::Label("Percent", bar, "0%", {60, 0}, {560, 44}, 34);
}

void AddCharmPage(GameObject* canvas, UIManager* hub) {
    // The hub is required as well as the canvas, since the finished page is handed over through it
    // at the end.
    if (!canvas || !hub) return;
    // A light veil: the reveal on the weapon behind it is the page's picture.
    GameObject* page = ui::Element("CharmPage", canvas, {0, 0}, {1080, 1920});
    page->AddComponent<engine::Image>()->SetColor(Color(0.05f, 0.05f, 0.15f, 0.35f));
    // The page stays hidden until something activates it, which can reach it through the hub field
    // set below.
    page->SetActive(false);
    auto* charm = page->AddComponent<WeaponProgressUIPage>();
    charm->iconColors = IconColors();
    ui::LocalLabel("Title", page, "Charm_New", "NEW CHARM!", {0, 700}, {1000, 150}, 96);
    charm->charmIcon = Img("CharmIcon", page, {0, 520}, {170, 170}, Color(1, 1, 1, 1));
    charm->charmNameText = ui::Label("CharmName", page, "", {0, 390}, {800, 80}, 56);
    engine::Button* claim = ui::LabelledButton("ClaimButton", page, {0, -430}, {480, 170}, kGreen, "CLAIM", 64);
    VideoIcon(claim->gameObject(), {-185, 0});
    // The handler's component sits on the same page as the button, so the two belong to one object
    // tree.
    claim->onClick.Add(charm, &WeaponProgressUIPage::ClickClaim);
    // The background has an alpha of 0, leaving just the words visible, while the button itself
    // still measures 420 by 110.
    engine::Button* no = ui::LabelledButton("NoThanksButton", page, {0, -640}, {420, 110}, Color(0, 0, 0, 0), "NO THANKS", 48);
    no->onClick.Add(charm, &WeaponProgressUIPage::ClickNoThanks);
    hub->_waeponProgressUI = page;
}

void AddCharmContent(GameObject* canvas, GameObject* light) {
    GameObject::Create("CharmManager")->AddComponent<CharmManager>();

    if (light) {
        // Moves the light without turning it, so the direction of its rays stays as the scene set
        // it. The position is in place before the component is added.
        light->transform()->SetLocalPosition(kLightPos);
        light->AddComponent<DirectorLightt>();
    }

    GameObject* offer = nullptr;
    // A null canvas or a path that is not found leaves the offer null, which leads to the warning
    // below instead of a crash.
    if (canvas)
        if (engine::Transform* t = canvas->transform()->Find("Home/RightColumn/CharmOffer")) offer = t->gameObject();
    if (offer) {
        // The offer itself is the claim button's parent, which the claim hides.
        GameObject* go = ui::Element("ClaimButton", offer, {0, 0}, {150, 130});
        go->AddComponent<engine::Image>()->SetColor(Color(0.85f, 0.45f, 0.15f, 1));
        auto* button = go->AddComponent<engine::Button>();
        auto* merge = go->AddComponent<MergeCharm>();
        merge->iconColors = IconColors();
        merge->charmIcon = Img("CharmIcon", go, {0, 18}, {70, 70}, Color(1, 1, 1, 1));
        ui::LocalLabel("Label", go, "Charm_FreeCharm", "FREE CHARM", {0, -42}, {146, 40}, 22);
        // At 60 percent the 70 by 50 icon measures 42 by 30; centered at 48, 40 it stays inside
        // the upper right corner of the 150 by 130 button.
        VideoIcon(go, {48, 40})->transform()->SetLocalScale({0.6f, 0.6f, 1});
        button->onClick.Add(merge, &MergeCharm::ClickClaimWithRewarded);
    } else {
        engine::Debug::LogWarning("scenes: no Home/RightColumn/CharmOffer; the charm offer is not built");
    }

    // The page's confetti bursts over the runner, where the reveal plays.
    if (canvas)
        if (auto* hub = canvas->GetComponent<UIManager>())
            if (GameObject* pageGo = hub->_waeponProgressUI.get())
                if (auto* page = pageGo->GetComponent<WeaponProgressUIPage>())
                    if (auto* player = engine::FindObjectOfType<PlayerController>(true)) {
                        // Reached only when the hub, its stored page with its component and a
                        // player are all found; otherwise the page goes without confetti and
                        // nothing is logged.
                        GameObject* confetti = BuildBurst(*player->gameObject(), "CharmConfetti",
                                                          Color(1, 0.4f, 0.8f, 1), 40, 0.1f, 4.0f);
                        confetti->transform()->SetLocalPosition({0, 2.5f, 1});
                        // The page gets the particle system itself, so it can control the burst
                        // without searching for it.
                        page->confetti = confetti->GetComponent<engine::ParticleSystem>();
                    }
}

}  // namespace scenes
