/*
 * Adds the reward-related widgets to a canvas that other builders have already filled. AddBoosters
 * makes three hidden buttons that share one MultishootController, while AddRewardWidgets looks up
 * existing children by path and decorates them. Both use AddShine, which measures the button at
 * the moment of the call, so a button needs its place and size first. Flat decoration goes through
 * Decor, which keeps it out of touch handling.
 */
#include "scenes/RewardWidgets.h"

#include <string>

#include "ads/BetterBannerSafeAreaHelper.h"
#include "ads/RewardedEffectController.h"
#include "ads/SkipItUi.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "rewards/MultishootController.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Decoration lies on top of buttons, so raycastTarget is off and a tap goes through to the button
// beneath.
engine::Image* Decor(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, const Color& c) {
    GameObject* go = ui::Element(name, parent, at, size);
    auto* img = go->AddComponent<engine::Image>();
    img->SetColor(c);
    img->raycastTarget = false;
    return img;
}

// A gun's side view in flat shapes.
void GunSilhouette(GameObject* parent, Vector2 at, float scale) {
    const Color dark{0.18f, 0.18f, 0.2f, 1};
    Decor("Gun", parent, at, {90 * scale, 26 * scale}, dark);
    Decor("Grip", parent, {at.x - 25 * scale, at.y - 22 * scale}, {20 * scale, 34 * scale}, dark);
}

// Builds the frame the boosters have in common and leaves it inactive. The callers step y by 220
// (620, 840, 1060); with a height of 200 that leaves 20 between neighbours.
engine::Button* BoosterButton(const std::string& name, GameObject* group, float y, const Color& c, const std::string& key,
                              const std::string& label) {
    GameObject* go = ui::Place(name, group, {1080, 1920}, 860, y, 200, 200);
    go->AddComponent<engine::Image>()->SetColor(c);
    auto* b = go->AddComponent<engine::Button>();
    ui::LocalLabel("Label", go, key, label, {0, -62}, {190, 60}, 30)->fontSizeMax = 30;
    Decor("VideoIcon", go, {65, 70}, {46, 34}, Color(1, 1, 1, 0.9f));
    go->SetActive(false);
    return b;
}

// The SkipItUi sits on the button itself, not on the badge it controls through `panel`, so it
// stays on an active object when the badge is hidden.
void AddPetBadge(GameObject* button) {
    GameObject* badge = ui::Element("SkipBadge", button, {85, 85}, {90, 56});
    badge->AddComponent<engine::Image>()->SetColor(Color(0.1f, 0.1f, 0.15f, 0.9f));
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    auto* skip = button->AddComponent<SkipItUi>();
    skip->panel = badge;
    skip->countText = ui::Label("Count", badge, "x0", {14, 0}, {60, 50}, 30);
    skip->skipType = SkipType::Pet;
    skip->doNotCloseWhenZero = false;
    const char* letters[4] = {"T", "S", "P", "C"};
    const Color tints[4] = {{0.35f, 0.55f, 0.9f, 1}, {0.85f, 0.4f, 0.8f, 1}, {0.3f, 0.75f, 0.4f, 1}, {0.9f, 0.6f, 0.2f, 1}};
    // Letters and tints share the index, and skipTypeObjects receives the icons in that same
    // order. The four icons overlap at one spot and start hidden, so one has to be switched on for
    // an icon to show.
    for (int i = 0; i < 4; ++i) {
        engine::Image* icon = Decor(std::string("Icon") + letters[i], badge, {-26, 0}, {34, 34}, tints[i]);
        ui::Label("Letter", icon->gameObject(), letters[i], {0, 0}, {34, 34}, 26);
        skip->skipTypeObjects.emplace_back(icon->gameObject());
        icon->gameObject()->SetActive(false);
    }
}

// A null page is skipped, so callers can pass the result of a failed lookup. A page that is given
// must carry a RectTransform.
void FitToSafeArea(GameObject* page) {
    if (!page) return;
    auto* rt = page->GetComponent<engine::RectTransform>();
    // Stretched over the canvas, so the zeroed offsets keep the whole canvas.
    rt->Stretch();
    auto* fit = page->AddComponent<BetterBannerSafeAreaHelper>();
    fit->bannerPosition = BannerPosition::BOTTOM;
    fit->bannerDisplaysOnTopOfSafeArea = true;
}

}  // namespace

// Does nothing for a null button or one without a RectTransform. The bar is 40 wide, 300 tall and
// tilted by 20 degrees, and it becomes a child of the button.
void AddShine(GameObject* button) {
    if (!button) return;
    auto* rt = button->GetComponent<engine::RectTransform>();
    if (!rt) return;
    const Vector2 size = rt->sizeDelta();
    engine::Image* bar = Decor("Shine", button, {0, 0}, {40, 300}, Color(1, 1, 1, 0.35f));
    bar->transform()->SetLocalRotation(engine::EulerToQuaternion({0, 0, 20}));
    auto* shine = bar->gameObject()->AddComponent<RewardedEffectController>();
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // World units per rect unit, so the margin of 60 keeps its proportion under a scaled canvas. A
    // button 200 wide that spans 100 world units gives 0.5, and StartX lies 30 world units left of
    // its edge. A zero width falls back to 1 and avoids a division by zero.
    const float perPixel = size.x > 0 ? (corners[2].x - corners[0].x) / size.x : 1.0f;
    shine->StartX = corners[0].x - 60 * perPixel;
    // Unlike StartX, this is measured in the button's own units from its middle: 200 wide gives
    // 100 + 60 = 160.
    shine->EndX = size.x / 2 + 60;
}

void AddBoosters(GameObject* canvas) {
    GameObject* group = ui::Element("Boosters", canvas, {0, 0}, {1080, 1920});
    // One controller on the group serves the three buttons: it receives their clicks and holds a
    // reference to each of them.
    auto* boosters = group->AddComponent<MultishootController>();

    engine::Button* dual = BoosterButton("DoubleShoot", group, 620, Color(0.2f, 0.55f, 0.85f, 1), "DualWeapon", "DUAL WEAPON");
    GunSilhouette(dual->gameObject(), {0, 22}, 1.0f);
    GunSilhouette(dual->gameObject(), {0, -12}, 1.0f);
    dual->onClick.Add(boosters, &MultishootController::ClickDoubleShootWithRewarded);
    boosters->_doubleShootButton = dual->gameObject();

    engine::Button* triple = BoosterButton("TripleShoot", group, 840, Color(0.55f, 0.3f, 0.85f, 1), "TripleWeapon", "TRIPLE WEAPON");
    // The rows come out at y 38, 10 and -18. At scale 0.85 a gun body is about 22 high, so a
    // spacing of 28 keeps the bodies apart.
    for (int k = 0; k < 3; ++k) GunSilhouette(triple->gameObject(), {0, 38 - 28 * static_cast<float>(k)}, 0.85f);
    triple->onClick.Add(boosters, &MultishootController::ClickTripleShootWithRewarded);
    boosters->_tripleShootButton = triple->gameObject();

    engine::Button* pet = BoosterButton("Pet", group, 1060, Color(0.3f, 0.65f, 0.35f, 1), "Booster_Pet", "PET");
    boosters->tankImage = Decor("PetImage", pet->gameObject(), {0, 10}, {110, 90}, Color(0.9f, 0.9f, 0.9f, 1));
    pet->onClick.Add(boosters, &MultishootController::ClickRobotWithRewarded);
    boosters->_tankUIButton = pet->gameObject();
    AddPetBadge(pet->gameObject());

    // Runs last, so the shine is created after the guns, the pet image and the badge of each
    // button.
    for (engine::Button* b : {dual, triple, pet}) AddShine(b->gameObject());
}

void AddRewardWidgets(GameObject* canvas) {
    // The canvas must not be null here. The paths below are matched by object name, so renaming
    // one of those objects makes its shine or fit drop out without a message.
    engine::Transform* root = canvas->transform();
    for (const char* path : {"Home/Buttons/BuyButtonRv/Regular", "Home/Buttons/BuyButtonRv/Hot"})
        if (engine::Transform* t = root->Find(path)) AddShine(t->gameObject());
    engine::Transform* home = root->Find("Home");
    engine::Transform* gameUi = root->Find("GameUI");
    FitToSafeArea(home ? home->gameObject() : nullptr);
    FitToSafeArea(gameUi ? gameUi->gameObject() : nullptr);
    // The banner fill needs the rect of "Home" as its reference, so without that page it is left
    // out. The shines and the fit of "GameUI" are already done by then.
    if (!home) return;
    GameObject* fill = ui::Element("BannerFill", canvas, {0, 0}, {0, 0});
    auto* img = fill->AddComponent<engine::Image>();
    img->SetColor(Color(0.16f, 0.2f, 0.26f, 1));
    img->raycastTarget = false;
    auto* filler = fill->AddComponent<BannerSafeAreaFiller>();
    filler->position = BannerPosition::BOTTOM;
    filler->bannerSafeAreaRectTransform = home->GetComponent<engine::RectTransform>();
}

}  // namespace scenes
