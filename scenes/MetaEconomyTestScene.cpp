/*
 * Builds a test scene in which currencies are earned, spent and shown flying to their wallets,
 * over a small map of buildings that can be unlocked. Templates are registered first, then the 3D
 * map is built, then the canvas, whose labels and buttons point back at the map items and wallets.
 * The small components at the top only connect parts: they initialise unlockables, follow state
 * with a text, keep labels in place and toggle the map. Buttons send currency through
 * SendToWallet, which depends on the WalletManager instance that the scene creates.
 */
#include "scenes/MetaEconomyTestScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/LocalizationManager.h"
#include "metagame/CityMap.h"
#include "metagame/CurrencyData.h"
#include "metagame/IntegerTextTweener.h"
#include "metagame/RewardParticles.h"
#include "metagame/Tweeners.h"
#include "metagame/UIRewardVideoButton.h"
#include "metagame/UnlockableAsset.h"
#include "metagame/Wallets.h"
#include "scenes/MetaSystemsContent.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

namespace ms = VorlaGames::Internal::MetaSystems;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using VorlaGames::Internal::Utilities::UI_RewardParticles;

// The reference size for placing elements from the top left corner, and for the fallback point in
// ScreenPoint. It must match the frame that the canvas is laid out in.
const Vector2 kScreen(1080, 1920);
const Color kDark(0.13f, 0.15f, 0.2f, 0.92f);
const Color kGreen(0.22f, 0.68f, 0.33f, 1);
const Color kBlue(0.2f, 0.45f, 0.85f, 1);
const Color kPurple(0.5f, 0.3f, 0.8f, 1);
const Color kOrange(0.95f, 0.55f, 0.15f, 1);
const Color kStar(1.0f, 0.85f, 0.1f, 1);

// An authored curve that follows an ease from 0 to 1, sampled with matching slopes.
engine::AnimationCurve CurveOf(engine::Ease ease, float from = 0, float to = 1) {
    // 24 steps give 25 keys, with both ends included.
    constexpr int kSamples = 24;
    std::vector<engine::Keyframe> keys;
    for (int i = 0; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        // The slope is measured over a small step to each side. At t = 0 and t = 1 one side is cut
        // off, so the difference is divided by the real span, 0.001 and not 0.002; with a fixed
        // divisor the end slopes would come out half as steep.
        const float h = 1e-3f;
        const float a = engine::EaseValue(ease, std::max(0.0f, t - h));
        const float b = engine::EaseValue(ease, std::min(1.0f, t + h));
        const float slope = (b - a) / (std::min(1.0f, t + h) - std::max(0.0f, t - h)) * (to - from);
        // The same slope goes in and out of a key, so the curve has no corners. Values outside
        // from..to are kept, which an ease such as OutBack needs for its overshoot.
        keys.emplace_back(t, from + (to - from) * engine::EaseValue(ease, t), slope, slope);
    }
    return engine::AnimationCurve(std::move(keys));
}

// The image comes with the button because it is the surface that the pointer hits; a button
// without one would have nothing of its own to press.
engine::Button* MakeButton(GameObject* go, const Color& c) {
    go->AddComponent<engine::Image>()->SetColor(c);
    return go->AddComponent<engine::Button>();
}

// Plain world geometry.
GameObject* Shape(GameObject* parent, const std::string& name, engine::PrimitiveType type, Vector3 pos, Vector3 size,
                  const Color& c, bool transparent = false) {
    // Position and size are local to the parent, so a building can be put together around its own
    // origin and moved as a whole.
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(size);
    engine::AddPrimitive(*go, type, engine::Material::Flat(c, transparent));
    return go;
}

// ---- scene behaviour (wiring only) ----

// Initialises the scene's own unlockables when the scene starts.
class MetaEconomyStarter final : public engine::Component {
public:
    // This runs in Start, by which time FountainStatus has subscribed in its Awake, so a change
    // raised while initialising still reaches the text. A name that doesn't load is skipped.
    void Start() override {
        for (const char* name : {"Fountain", "Statue"})
            if (auto asset = ms::UnlockableAsset::Load(name)) asset->Initialize();
    }
};

// "Fountain: locked" / "Fountain: unlocked", following the fountain's flag and the locale.
class FountainStatus final : public engine::Component {
public:
    // Subscribes before any Start runs and redraws on a change of either the flag or the language.
    // Both subscriptions are tied to this component as their owner.
    void Awake() override {
        fountain_ = ms::UnlockableAsset::Load("Fountain");
        if (fountain_) fountain_->SelfUnlockedStatusChanged.Add(this, [this](bool) { Refresh(); });
        LocalizationManager::OnChangedLocalization.Add(this, [this] { Refresh(); });
    }
    // Draws the first text, as neither event need have fired by then.
    void Start() override { Refresh(); }
    void Refresh() {
        // If the fountain didn't load, the text reads as locked.
        const bool open = fountain_ && fountain_->isUnlocked.Value();
        if (auto* text = GetComponent<engine::Text>())
            text->SetText(LocalizationManager::GetLocalizadText(open ? "MetaTest_FountainUnlocked" : "MetaTest_FountainLocked"));
    }

private:
    std::shared_ptr<ms::UnlockableAsset> fountain_;
};

// Keeps the map labels on their buildings.
class MapLabelFollower final : public engine::Component {
public:
    // The labels are placed after the frame's normal updates, so they use the final positions of
    // the camera and the buildings and don't trail by a frame.
    void LateUpdate() override {
        if (auto* map = GetComponent<ms::UICityMap>()) map->UpdateItemsScreenPosition();
    }
};

// Flying currency icons are drawn on this layer, above every button.
class WalletIconLayer final : public engine::Component {
public:
    // Points each wallet's flying icons at this object. It runs once and skips a currency without
    // a wallet, so wallets that appear later keep their own parent.
    void Start() override {
        ms::WalletManager* manager = ms::WalletManager::Instance.get();
        if (!manager) return;
        for (const auto& currency : manager->currencies)
            if (ms::CurrencyWallet* wallet = manager->GetWallet(currency.get())) wallet->currencyParent = transform();
    }
};

// Shows and hides the map in turn.
class MapToggle final : public engine::Component {
public:
    engine::Ref<ms::CityMapManager> manager;
    // The flag starts as shown, so the first press hides the map. It counts the presses made here
    // and does not ask the manager, so showing or hiding the map elsewhere would put the two out
    // of step. Without a manager the flag isn't turned.
    void Toggle() {
        ms::CityMapManager* m = manager.get();
        if (!m) return;
        if (shown_)
            m->HideMap();
        else
            m->ShowMap();
        shown_ = !shown_;
    }

private:
    bool shown_ = true;
};

// The screen point of a UI element (for a send from a button).
Vector2 ScreenPoint(const engine::Ref<engine::RectTransform>& rect) {
    const engine::RectTransform* r = rect.get();
    // If the element is gone, the middle of the reference screen is used, (540, 960), so a send
    // still has a place to start from.
    if (!r) return {kScreen.x / 2, kScreen.y / 2};
    const engine::Rect s = r->GetScreenRect();
    return s.center();
}

// Sends an amount of a currency to its wallet from a point on screen.
void SendToWallet(const std::shared_ptr<ms::CurrencyData>& currency, int amount, const engine::Ref<engine::RectTransform>& from) {
    // The amount takes exactly one path: through the wallet's animated send, or straight into the
    // currency when there is no wallet. Callers must not add it themselves as well.
    ms::WalletManager* manager = ms::WalletManager::Instance.get();
    ms::CurrencyWallet* wallet = manager ? manager->GetWallet(currency.get()) : nullptr;
    if (!wallet) {
        // No wallet on screen: the amount is still the player's.
        if (currency) currency->Add(amount);
        return;
    }
    wallet->SendCurrency(amount, ScreenPoint(from), engine::Ease::OutBack, engine::Ease::OutQuad, engine::Ease::InQuad);
}

// ---- templates ----

void BuildIcon(GameObject& go, const std::string& sprite, const Color& c) {
    engine::EnsureRectTransform(&go)->SetSizeDelta({64, 64});
    auto* image = go.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->SetColor(c);
    // Flying icons pass over buttons, so they must not catch a press meant for what lies beneath.
    image->raycastTarget = false;
}

// Builds the panel, the icon and the number, and hands them to the wallet component. The currency
// isn't set here, because one template serves all the currencies in the manager's list.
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
    wallet->floatScreenRadius = 200;
    wallet->scaleDuration = 0.5f;
    wallet->floatDuration = 0.5f;
    wallet->sendDuration = 0.5f;
    wallet->maxAmount = 40;
    // A smooth hump: the icon goes 1 -> 1.25 -> 1.
    wallet->bounceCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
}

void BuildStarIcon(GameObject& go) {
    BuildIcon(go, "icon_star", kStar);
    auto* move = go.AddComponent<ms::PositionTweener>();
    move->_space = ms::PositionTweener::Space::Local;
    // The start and end of the move are left empty in the template, while the scale has fixed
    // ends. The curve runs from 0 to 1, so it describes the timing and not a distance.
    move->_animations = {{0.35f, CurveOf(engine::Ease::OutQuad), {}, {}}};
    auto* scale = go.AddComponent<ms::ScaleTweener>();
    // OutBack goes a little past 1 before it settles, so the star pops up slightly too large.
    // Started together with the move, it would be done at 0.2 s, before the move ends at 0.35 s.
    scale->_animations = {{0.2f, CurveOf(engine::Ease::OutBack), {0, 0, 0}, {1, 1, 1}}};
}

// This has to run before the scene is built, as the wallet and star templates are loaded by name
// further on.
void RegisterTemplates() {
    engine::Resources::RegisterTemplate("GemIcon", [](GameObject& go) { BuildIcon(go, "icon_gem", Color(0.62f, 0.35f, 0.95f, 1)); });
    engine::Resources::RegisterTemplate("TicketIcon", [](GameObject& go) { BuildIcon(go, "icon_ticket", kOrange); });
    engine::Resources::RegisterTemplate("StarIcon", BuildStarIcon);
    engine::Resources::RegisterTemplate("CurrencyWallet", BuildWallet);
}

// ---- the city ----

struct Building {
    const char* name;
    float x;
};

// Builds one building with a locked and an unlocked look side by side and adds its item to
// `items`. The building's name is also the key of its data, so the two must match.
GameObject* BuildCityItem(GameObject* map, const Building& b, std::vector<engine::Ref<ms::CityMapItem>>& items) {
    GameObject* go = GameObject::Create(b.name);
    go->transform()->SetParent(map->transform(), false);
    // The plate is 0.2 thick around y = 0, so a height of 0.1 puts the building on its top face.
    go->transform()->SetLocalPosition({b.x, 0.1f, 0});
    auto* item = go->AddComponent<ms::CityMapItem>();
    item->cityMapItemData = ms::CityMapItemData::Load(b.name);
    GameObject* locked = Shape(go, "Locked", engine::PrimitiveType::Cube, {0, 0.5f, 0}, {2, 1, 2},
                               Color(0.6f, 0.6f, 0.62f, 0.45f), true);
    GameObject* unlocked = GameObject::Create("Unlocked");
    unlocked->transform()->SetParent(go->transform(), false);
    // A std::string makes the comparisons below compare the text; with the plain char pointers ==
    // would compare addresses. A name that matches neither case gets the column with a sphere.
    const std::string name = b.name;
    if (name == "Bakery") {
        Shape(unlocked, "House", engine::PrimitiveType::Cube, {0, 0.6f, 0}, {1.8f, 1.2f, 1.6f}, kOrange);
        Shape(unlocked, "Roof", engine::PrimitiveType::Cube, {0, 1.35f, 0}, {2.0f, 0.3f, 1.8f}, Color(0.85f, 0.15f, 0.12f, 1));
    } else if (name == "Workshop") {
        Shape(unlocked, "House", engine::PrimitiveType::Cube, {0, 0.6f, 0}, {1.8f, 1.2f, 1.6f}, kBlue);
        Shape(unlocked, "Chimney", engine::PrimitiveType::Cube, {0.5f, 1.5f, 0.3f}, {0.3f, 0.7f, 0.3f}, Color(0.35f, 0.35f, 0.4f, 1));
    } else {
        Shape(unlocked, "Column", engine::PrimitiveType::Cylinder, {0, 0.9f, 0}, {1.0f, 0.9f, 1.0f}, Color::White());
        Shape(unlocked, "Top", engine::PrimitiveType::Sphere, {0, 2.0f, 0}, {0.8f, 0.8f, 0.8f}, kStar);
    }
    // The building starts in its locked look. The unlocked parts share one holder, so a single
    // switch covers them all.
    unlocked->SetActive(false);
    GameObject* target = GameObject::Create("UITarget");
    target->transform()->SetParent(go->transform(), false);
    // The label's point lies above the tallest shape: the tower's sphere ends at 2.0 + 0.4 = 2.4.
    target->transform()->SetLocalPosition({0, 2.5f, 0});
    item->lockedItem = locked;
    item->unlockedItem = unlocked;
    item->uiTargetPoint = target->transform();
    items.push_back(item);
    return go;
}

// A label over a building: buy it with gems, or, while the balance is short, with a video.
ms::UICityMapItem* BuildLabel(GameObject* labels, const std::string& name, ms::CityMapItem* item) {
    // The two buttons have the same place and size and cover each other, so the label has to show
    // one at a time through currencyUnlock and adsUnlock.
    GameObject* go = ui::Element(name + "Label", labels, {0, 0}, {280, 110});
    auto* label = go->AddComponent<ms::UICityMapItem>();
    label->cityMapItem = item;

    GameObject* buy = ui::Element("CurrencyUnlock", go, {0, 0}, {280, 110});
    engine::Button* buyButton = MakeButton(buy, kGreen);
    GameObject* gem = ui::Element("Icon", buy, {-80, 0}, {64, 64});
    auto* gemImage = gem->AddComponent<engine::Image>();
    gemImage->raycastTarget = false;
    engine::Text* price = ui::Label("Price", buy, "0", {30, 0}, {180, 100}, 52);
    price->SetColor(Color::White());
    // The callback holds a checked reference, so a press after the label is gone does nothing.
    buyButton->onClick.Add(label, [ref = engine::Ref<ms::UICityMapItem>(label)] {
        if (auto* l = ref.get()) l->UnlockByCurrency();
    });

    GameObject* ads = ui::Element("AdsUnlock", go, {0, 0}, {280, 110});
    MakeButton(ads, kPurple);
    auto* video = ads->AddComponent<ms::UIRewardVideoButton>();
    video->placement = "CityMapUnlock";
    // The key is passed as the text as well, so a missing translation would show up as the key
    // itself.
    ui::LocalLabel("Label", ads, "MetaTest_Unlock", "MetaTest_Unlock", {0, 0}, {260, 100}, 52);
    // A building is given for a video only once the video has paid.
    video->onRewardedVideoAdRewardedCallback.Add(label, [ref = engine::Ref<ms::UICityMapItem>(label)] {
        if (auto* l = ref.get()) l->UnlockByRewardedAds();
    });

    label->currencyUnlock = buy;
    label->currencyImage = gemImage;
    label->currencyText = price;
    label->adsUnlock = ads;
    return label;
}

}  // namespace

void BuildMetaEconomyTestScene(engine::Scene&) {
    // The order below matters in places: map items exist before their labels, the canvas before
    // its elements, and the star counter and collect button before the star burst that joins them.
    RegisterTemplates();
    GameObject::Create("MetaEconomyTest")->AddComponent<MetaEconomyStarter>();

    // 3D: a camera over a green plate holding three buildings.
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 80;  // wide enough for the three buildings on a portrait screen
    camGo->transform()->SetPosition({0, 12, -10});
    camGo->transform()->LookAt(Vector3(0, 0, 0));
    GameObject* light = GameObject::Create("Directional Light");
    light->AddComponent<engine::Light>();
    light->transform()->SetEulerAngles({50, -30, 0});
    GameObject* ground = GameObject::Create("Ground");
    Shape(ground, "Plate", engine::PrimitiveType::Cube, {0, 0, 0}, {14, 0.2f, 8}, Color(0.35f, 0.7f, 0.35f, 1));

    GameObject* mapGo = GameObject::Create("CityMap");
    auto* cityMap = mapGo->AddComponent<ms::CityMap>();
    auto* manager = mapGo->AddComponent<ms::CityMapManager>();
    manager->cityMap = cityMap;
    manager->showMapDelay = 0.5f;
    manager->hideMapDelay = 0.5f;
    // The manager is given the address of a named event, so other code can listen by asking for
    // the same name without knowing the manager.
    manager->onMapShownEvent = &publisher::DataEvent::Named("MetaTest.MapShown");
    manager->onMapHiddenEvent = &publisher::DataEvent::Named("MetaTest.MapHidden");
    std::vector<engine::Ref<ms::CityMapItem>> items;
    // The buildings stand 4 apart and their locked blocks are 2 wide, so they reach from -5 to 5
    // on a plate that ends at -7 and 7.
    for (const Building& b : {Building{"Bakery", -4}, Building{"Workshop", 0}, Building{"Tower", 4}})
        BuildCityItem(mapGo, b, items);
    // Assigned and not moved, because the same list is needed again for the labels below.
    cityMap->cityMapItems = items;

    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = ui::MakeCanvas("Canvas", 10);

    // Wallets: a column at the top left.
    auto gems = ms::CurrencyData::Load("Gems");
    auto tickets = ms::CurrencyData::Load("RV Tickets");
    // The area fits two wallets exactly: 2 x 100 plus the spacing of 20 is 220. A third currency
    // needs a taller area and pushes into the fountain text below.
    GameObject* wallets = ui::Place("Wallets", canvas, kScreen, 40, 40, 320, 220);
    auto* column = wallets->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 20;
    column->childAlignment = engine::TextAnchor::UpperLeft;
    auto* walletManager = wallets->AddComponent<ms::WalletManager>();
    walletManager->walletsRoot = wallets->transform();
    walletManager->currencies = {gems, tickets};
    if (const engine::Template* tpl = engine::Resources::Load("CurrencyWallet")) walletManager->currencyWalletTemplate = *tpl;

    // Labels over the buildings.
    GameObject* labels = ui::Element("MapLabels", canvas, {0, 0}, {0, 0});
    labels->GetComponent<engine::RectTransform>()->Stretch();
    auto* uiMap = labels->AddComponent<ms::UICityMap>();
    uiMap->cityMap = cityMap;
    uiMap->uiCityMapItemContainer = labels->transform();
    // Labels are made in the order of the buildings and named after them, such as "BakeryLabel".
    for (auto& item : items) uiMap->uiCityMapItems.push_back(BuildLabel(labels, item->gameObject()->name(), item.get()));
    // The follower looks for the UICityMap on its own object, so it has to be added to this one.
    labels->AddComponent<MapLabelFollower>();

    // Top right: the star counter; under the wallets, the fountain's state.
    GameObject* counter = ui::Place("StarCounter", canvas, kScreen, 740, 40, 300, 100);
    counter->AddComponent<engine::Image>()->SetColor(kDark);
    GameObject* star = ui::Element("Star", counter, {-100, 0}, {72, 72});
    auto* starImage = star->AddComponent<engine::Image>();
    starImage->sprite = "icon_star";
    starImage->SetColor(kStar);
    engine::Text* value = ui::Label("Value", counter, "0", {40, 0}, {200, 90}, 52);
    value->SetColor(Color::White());
    auto* counting = counter->AddComponent<ms::IntegerTextTweener>();
    counting->_text = value;

    engine::Text* fountainText = ui::Label("FountainText", canvas, "", {0, 0}, {600, 80}, 44);
    // The position is that of the text's centre, counted from the middle of the screen. x = 40 +
    // 300 - 540 = -200 puts the left edge 40 from the screen's edge; y = 960 - 340 = 620 puts the
    // text 300 to 380 below the top, under the wallets that end at 260.
    fountainText->transform()->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {40 + 300 - kScreen.x / 2, kScreen.y / 2 - 300 - 40});
    fountainText->alignment = engine::TextAnchor::MiddleLeft;
    fountainText->SetColor(Color::White());
    // FountainStatus writes to the text on its own object, so it is added to the label and not to
    // the canvas.
    fountainText->gameObject()->AddComponent<FountainStatus>();

    // Second row: the map toggle and the star collection.
    GameObject* mapButtonGo = ui::Place("MapButton", canvas, kScreen, 140, 1380, 380, 140);
    engine::Button* mapButton = MakeButton(mapButtonGo, kBlue);
    ui::LocalLabel("Label", mapButtonGo, "MetaTest_Map", "MetaTest_Map", {0, 0}, {360, 130}, 52);
    auto* toggle = mapButtonGo->AddComponent<MapToggle>();
    toggle->manager = manager;
    mapButton->onClick.Add(toggle, [ref = engine::Ref<MapToggle>(toggle)] {
        if (auto* t = ref.get()) t->Toggle();
    });

    GameObject* collectGo = ui::Place("CollectButton", canvas, kScreen, 560, 1380, 380, 140);
    engine::Button* collect = MakeButton(collectGo, kOrange);
    ui::LocalLabel("Label", collectGo, "MetaTest_Collect30", "MetaTest_Collect30", {0, 0}, {360, 130}, 52);

    // Bottom row: sends, the package's video button and the spend button.
    constexpr float kW = 250, kGap = 16, kY = 1560, kH = 140;
    // Four buttons fill the width: they start at 16, 282, 548 and 814, and the last ends at 1064,
    // which leaves the same margin of 16 on the right.
    auto column_x = [&](int i) { return kGap + i * (kW + kGap); };

    GameObject* gemsGo = ui::Place("GemsButton", canvas, kScreen, column_x(0), kY, kW, kH);
    engine::Button* gemsButton = MakeButton(gemsGo, kPurple);
    ui::LocalLabel("Label", gemsGo, "MetaTest_Gems100", "MetaTest_Gems100", {0, 0}, {kW - 10, kH - 10}, 44);
    // The currency is held by shared pointer, so it lives as long as the callback does. The
    // button's rectangle is kept as a reference and read at the press, so the icons start from
    // where the button is then.
    gemsButton->onClick.Add(gemsButton, [gems, from = engine::Ref<engine::RectTransform>(gemsGo->GetComponent<engine::RectTransform>())] {
        SendToWallet(gems, 100, from);
    });

    GameObject* ticketsGo = ui::Place("TicketsButton", canvas, kScreen, column_x(1), kY, kW, kH);
    engine::Button* ticketsButton = MakeButton(ticketsGo, kOrange);
    ui::LocalLabel("Label", ticketsGo, "MetaTest_Tickets2", "MetaTest_Tickets2", {0, 0}, {kW - 10, kH - 10}, 44);
    ticketsButton->onClick.Add(ticketsButton, [tickets, from = engine::Ref<engine::RectTransform>(ticketsGo->GetComponent<engine::RectTransform>())] {
        SendToWallet(tickets, 2, from);
    });

    GameObject* freeGo = ui::Place("FreeGemsButton", canvas, kScreen, column_x(2), kY, kW, kH);
    MakeButton(freeGo, kGreen);
    auto* free = freeGo->AddComponent<ms::UIRewardVideoButton>();
    free->SetProduct(ms::RewardVideoProductData::Load("FreeGems"));
    // The two faces fill the same button, one for watching a video and one for paying with a
    // ticket. The component gets both and has to show the one that fits.
    GameObject* videoFace = ui::Element("Video", freeGo, {0, 0}, {kW, kH});
    ui::LocalLabel("Label", videoFace, "MetaTest_Free25", "MetaTest_Free25", {0, 0}, {kW - 10, kH - 10}, 44);
    GameObject* ticketFace = ui::Element("Ticket", freeGo, {0, 0}, {kW, kH});
    GameObject* ticketIcon = ui::Element("TicketIcon", ticketFace, {-90, 0}, {56, 56});
    auto* ticketImage = ticketIcon->AddComponent<engine::Image>();
    ticketImage->raycastTarget = false;
    ui::LocalLabel("Label", ticketFace, "MetaTest_Free25", "MetaTest_Free25", {25, 0}, {kW - 60, kH - 10}, 44);
    free->rvMode = videoFace;
    free->skipWithTicketsMode = ticketFace;
    free->rvTicketsIcon = ticketImage;
    // The gems are sent from the reward callback and not from the click, so a press that earns no
    // reward gives nothing. The 25 is written here and in the label's key, so both must change
    // together.
    free->onRewardedVideoAdRewardedCallback.Add(free, [gems, from = engine::Ref<engine::RectTransform>(freeGo->GetComponent<engine::RectTransform>())] {
        SendToWallet(gems, 25, from);
    });

    GameObject* spendGo = ui::Place("SpendButton", canvas, kScreen, column_x(3), kY, kW, kH);
    MakeButton(spendGo, kBlue);
    GameObject* spendIcon = ui::Element("Icon", spendGo, {-60, 0}, {64, 64});
    auto* spendImage = spendIcon->AddComponent<engine::Image>();
    spendImage->raycastTarget = false;
    engine::Text* spendPrice = ui::Label("Price", spendGo, "50", {30, 0}, {150, 120}, 52);
    spendPrice->SetColor(Color::White());
    auto* spend = spendGo->AddComponent<ms::UIUseCurrencyButton>();
    spend->currencyIcon = spendImage;
    spend->currencyAmount = spendPrice;
    spend->SetProduct(ms::CurrencyProductData::Load("BuyFountain"));
    // The unlock hangs on onUsed and not on the click itself. The fountain is loaded again by
    // name, so the status text follows only if Load hands out the same asset that FountainStatus
    // listens to.
    spend->onUsed.Add(spend, [] {
        if (auto fountain = ms::UnlockableAsset::Load("Fountain")) fountain->Unlock();
    });

    // Added after the buttons, so that as a later sibling it is drawn over them. The wallets'
    // flying icons get this object as their parent.
    GameObject* flying = ui::Element("FlyingIcons", canvas, {0, 0}, {0, 0});
    flying->GetComponent<engine::RectTransform>()->Stretch();
    flying->AddComponent<WalletIconLayer>();

    // The star burst shares the screen-sized canvas frame with its origin and target.
    GameObject* fx = ui::Element("RewardParticles", canvas, {0, 0}, {0, 0});
    fx->GetComponent<engine::RectTransform>()->Stretch();
    auto* particles = fx->AddComponent<UI_RewardParticles>();
    if (const engine::Template* tpl = engine::Resources::Load("StarIcon")) particles->iconTemplate = *tpl;
    particles->_sprite = "icon_star";
    particles->_radius = 160;
    // A burst of 30 at 3 per particle comes to 10 particles, which is just the limit on the next
    // line. A larger burst needs these values looked at together.
    particles->_amountPerParticle = 3;
    particles->_maxParticlesAmount = 10;
    particles->SetOrigin(collectGo->GetComponent<engine::RectTransform>());
    particles->SetTarget(counter->GetComponent<engine::RectTransform>());
    // Both objects are kept as checked references. The counter is checked again inside the inner
    // callback, as it may go away while the stars are still in flight.
    collect->onClick.Add(particles, [p = engine::Ref<UI_RewardParticles>(particles), c = engine::Ref<ms::IntegerTextTweener>(counting)] {
        UI_RewardParticles* effect = p.get();
        if (!effect) return;
        effect->Spawn(30, [c] {
            ms::IntegerTextTweener* t = c.get();
            if (!t) return;
            // The count starts from the value at the moment the callback runs, not at the press:
            // from 60 it climbs evenly to 90 in 0.6 s. The 30 must match the amount given to
            // Spawn.
            t->_animations = {{0.6f, engine::AnimationCurve::Linear(0, 0, 1, 1), t->Value, t->Value + 30}};
            t->Play();
        });
    });
}

}  // namespace scenes
