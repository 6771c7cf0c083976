/*
 * Builds the objects of the first scene. BuildStartScene opens a build scope and creates the
 * persistent managers one after another, the controller last. AddLoadingScreens then gives that
 * controller an overlay canvas and two full-screen variants made by MakeVariant. Progress reaches
 * a bar through the variant's own event, so the code that raises onLoadingProgressChanged needs to
 * know nothing of the image behind it. Order matters: the day counter must exist before the ad
 * manager, and the controller before its screens.
 */
#include "scenes/StartScene.h"

#include <string>

#include "ads/AdManager.h"
#include "ads/EventsManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "frame/KelmoValuesManager.h"
#include "frame/Kontrol.h"
#include "frame/LoadingScreen.h"
#include "metagame/DayManager.h"
#include "scenes/LevelObjects.h"
#include "scenes/MetaSystemsContent.h"
#include "scenes/SceneUi.h"
#include "scenes/ServiceObjects.h"
#include "scenes/ShopScreen.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;

// Each variant is a complete screen of its own, stretched over the canvas: background, title, hint
// and bar. The number goes only into the object name, so number 0 gives "LoadingScreenVariant0".
UI::UILoadingScreenVariant* MakeVariant(GameObject* canvas, int number, Color background, Color bar, bool animated) {
    GameObject* root = ui::Element(kLoadingVariantName + std::to_string(number), canvas, {0, 0}, {0, 0});
    root->GetComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Image>()->SetColor(background);
    engine::Text* title = ui::Label("Title", root, "IRONVALE", {0, 300}, {900, 200}, 110);
    ui::Label("Hint", root, "Loading...", {0, -620}, {900, 100}, 48);

    GameObject* barBack = ui::Element("BarBack", root, {0, -750}, {800, 50});
    barBack->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.45f));
    GameObject* barFill = ui::Element("BarFill", barBack, {0, 0}, {800, 50});
    auto* fill = barFill->AddComponent<engine::Image>();
    fill->SetColor(bar);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);

    auto* variant = root->AddComponent<UI::UILoadingScreenVariant>();
    // The event's value goes straight into the fill amount, so it has to be a fraction from 0 to
    // 1: 0.5 shows 400 of the bar's 800 units.
    variant->onLoadingProgressChanged.Add(fill, [fill](float v) { fill->SetFillAmount(v); });

    if (animated) {
        auto* seq = root->AddComponent<AnimationSequencer>();
        // The animation steps run after this function has returned, so they hold Refs and test
        // them before use; the title may be gone before the last step ends.
        engine::Ref<engine::Transform> titleTf(title->transform());
        engine::Ref<engine::Text> titleText(title);
        seq->steps.push_back({0.0f, 0.6f, engine::Ease::OutBack, [titleTf](float t) {
                                  if (titleTf) titleTf->SetLocalScale(engine::Vector3(0.6f + 0.4f * t));
                              }});
        seq->steps.push_back({0.0f, 0.4f, engine::Ease::Linear, [titleText](float t) {
                                  if (!titleText) return;
                                  Color c = titleText->color();
                                  c.a = t;
                                  titleText->SetColor(c);
                              }});
        variant->sequencer = seq;
    }
    return variant;
}

}  // namespace

void AddLoadingScreens(Kontrol& kontrol) {
    // Above every other canvas, so the bar covers the main scene while it loads.
    GameObject* canvas = ui::MakeCanvas(kLoadingCanvasName, 100);
    canvas->AddComponent<engine::CanvasGroup>();
    kontrol.barParentCanvas = canvas->transform();
    // A variant's place in this list equals its number. Keep kLoadingVariantCount equal to the
    // list's length when adding one.
    kontrol.loadingScreenVariants = {
        MakeVariant(canvas, 0, Color(0.10f, 0.12f, 0.18f, 1), Color(0.95f, 0.70f, 0.15f, 1), true),
        MakeVariant(canvas, 1, Color(0.16f, 0.10f, 0.10f, 1), Color(0.35f, 0.80f, 0.40f, 1), false),
    };
}

void BuildStartScene(engine::Scene&) {
    // Has to stay open to the end of the function, because AddLoadingScreens must run inside it.
    engine::BuildScope scope;
    // The day counter comes first: the ad policy reads it when it wakes.
    GameObject::Create("DayManager")->AddComponent<DayManager>();
    GameObject::Create("EventsManager")->AddComponent<EventsManager>();
    AdManager* ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    ads->adBreakDuration = kAdBreakSeconds;
    AddIAPManager();

    GameObject::Create("KelmoValuesManager")->AddComponent<KelmoValuesManager>()->enable_leaderboard = true;
    AddEnvironmentPool();
    AddPlayerAFKManager();
    AddFpsAnalyzer();
    AddNotifications();

    auto* kontrol = GameObject::Create("Kontrol")->AddComponent<Kontrol>();
    kontrol->nextLevel = true;
    AddLoadingScreens(*kontrol);
}

}  // namespace scenes
