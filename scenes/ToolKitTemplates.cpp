/*
 * Supplies two UI templates built in code and one guide text asset, each registered under its name
 * only if that name is still free. The builders run when a template is instantiated, not at
 * registration. BuildAnchorPanel lays out bare rectangles, while BuildPanelManager makes the
 * manager's canvas and music, then creates its panels through Panel, which adds each one to the
 * manager's list. The small helpers below fill the panels with boxes, labels, buttons and fields.
 * Their rectangles are measured from the parent's top-left corner with y growing downwards.
 */
#include "scenes/ToolKitTemplates.h"

#include <string>

#include <cmath>
#include <memory>
#include <vector>

#include "ads/platform/DebugPanel.h"
#include "ads/platform/ToolKitAudio.h"
#include "ads/platform/ToolKitPanels.h"
#include "ads/platform/ToolKitTexts.h"
#include "ads/platform/VideoButtons.h"
#include "ads/platform/YuansHTPanel.h"
#include "ads/platform/ZqUIManager.h"
#include "engine/DataAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/Resources.h"
#include "engine/ui/UI.h"

namespace scenes {

namespace {

// Anchor and pivot both sit at the parent's top-left corner, so the position is that of the
// rectangle's own corner. The UI's y axis points up, hence the minus sign: kIconMsgAnchor with y =
// 300 ends up at (940, -300).
engine::RectTransform* Anchor(engine::Transform* parent, const std::string& name, const AnchorRect& r) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({r.x, -r.y});
    rt->SetSizeDelta({r.w, r.h});
    return rt;
}

void BuildAnchorPanel(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingOrder = kAnchorPanelSortOrder;
    root.AddComponent<engine::CanvasScaler>();
    // Only rectangles for the native SDK: nothing here may take a tap from the game.
    auto* group = root.AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;

    auto* panel = root.AddComponent<YuansHTPanel>();
    static const char* const kYuansNames[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    static const char* const kHtNames[] = {"LEFT", "RIGHT"};
    // The index i picks the name, the rectangle and the place in the panel's list at once, so all
    // three must keep the order UP, DOWN, LEFT, RIGHT. The banner loop below depends on LEFT,
    // RIGHT in the same way.
    for (int i = 0; i < 4; ++i)
        panel->Yuans.emplace_back(Anchor(root.transform(), std::string("Yuans") + kYuansNames[i], kYuansAnchors[i]));
    for (int i = 0; i < 2; ++i)
        panel->Ht.emplace_back(Anchor(root.transform(), std::string("Ht") + kHtNames[i], kHtAnchors[i]));
    panel->IconMsg = Anchor(root.transform(), "IconMsg", kIconMsgAnchor);
    panel->htType = HTTYPE::LEFT;
    panel->htNumber = kAnchorPanelStartCount;
}

// --- the panel manager ----------------------------------------------------------------------------

engine::RectTransform* Place(engine::GameObject* go, const AnchorRect& r) {
    // Uses the same coordinates as Anchor, but on an object that already exists and may not have a
    // RectTransform yet.
    auto* rt = engine::EnsureRectTransform(go);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({r.x, -r.y});
    rt->SetSizeDelta({r.w, r.h});
    return rt;
}

// Gives the object a parent but no rectangle. Follow it with Place or Stretch, as the callers here
// do, before relying on its layout.
engine::GameObject* Node(engine::Transform* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go;
}

// With the anchors on opposite corners and both offsets at zero, the rectangle follows its
// parent's size.
void Stretch(engine::GameObject* go) {
    auto* rt = engine::EnsureRectTransform(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

// The fallback is what shows at first. Only a non-empty key attaches a MonoLanguage, so texts
// without a key, such as "FPS" or "VIP", stay as written. The text is no raycast target, so it
// can't take the tap meant for the button it lies on.
engine::Text* Label(engine::GameObject* go, const std::string& key, const std::string& fallback, float size,
                    bool adCoin = false) {
    auto* text = go->AddComponent<engine::Text>();
    text->SetText(fallback);
    text->fontSize = size;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    if (!key.empty()) {
        auto* lang = go->AddComponent<MonoLanguage>();
        lang->key = key;
        lang->isAdCoin = adCoin;
        lang->text = text;
    }
    return text;
}

// A box centred across the 1080 reference width, at a top edge y.
engine::GameObject* Box(engine::Transform* panel, float w, float h, float y) {
    engine::GameObject* go = Node(panel, "Box");
    // For example, w = 760 gives x = 160, so the box runs from 160 to 920 with equal margins.
    Place(go, {(1080 - w) / 2, y, w, h});
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = "out_ui_kuang";
    img->type = engine::Image::Type::Sliced;
    img->SetColor({0.96f, 0.96f, 0.98f, 1});
    return go;
}

// The image and the Button share the outer object, whose rectangle is therefore the tap area; the
// label is a stretched child named "Text". Code that looks up a button by path depends on the name
// given here.
engine::Button* LabelButton(engine::Transform* panel, const std::string& name, const AnchorRect& r,
                            const std::string& key, const std::string& fallback, bool adCoin = false) {
    engine::GameObject* go = Node(panel, name);
    Place(go, r);
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = "out_ui_kuang";
    img->type = engine::Image::Type::Sliced;
    img->SetColor({1.0f, 0.62f, 0.16f, 1});
    auto* button = go->AddComponent<engine::Button>();
    engine::GameObject* text = Node(go->transform(), "Text");
    Stretch(text);
    Label(text, key, fallback, 40, adCoin)->SetColor(engine::Color::White());
    return button;
}

engine::Text* LabelText(engine::Transform* panel, const std::string& name, const AnchorRect& r, const std::string& key,
                        const std::string& fallback, float size = 44) {
    engine::GameObject* go = Node(panel, name);
    Place(go, r);
    auto* t = Label(go, key, fallback, size);
    t->SetColor({0.15f, 0.15f, 0.2f, 1});
    return t;
}

// An input field needs two separate texts: one for what is typed and one shown while it is empty.
engine::InputField* Field(engine::Transform* panel, const std::string& name, const AnchorRect& r,
                          const std::string& hint) {
    engine::GameObject* go = Node(panel, name);
    Place(go, r);
    go->AddComponent<engine::Image>()->SetColor(engine::Color::White());
    auto* field = go->AddComponent<engine::InputField>();
    field->contentType = engine::InputField::ContentType::Standard;
    engine::GameObject* text = Node(go->transform(), "Text");
    Stretch(text);
    auto* t = text->AddComponent<engine::Text>();
    t->fontSize = 36;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->SetColor({0.1f, 0.1f, 0.1f, 1});
    t->raycastTarget = false;
    field->textComponent = t;
    engine::GameObject* ph = Node(go->transform(), "Placeholder");
    Stretch(ph);
    // The hint serves as both language key and fallback, so the key itself shows until it is
    // translated. An empty hint gives a blank placeholder without a MonoLanguage.
    auto* p = Label(ph, hint, hint, 32);
    p->SetColor({0.5f, 0.5f, 0.5f, 1});
    field->placeholder = p;
    return field;
}

// A panel: a full-screen child of the canvas with a canvas group, hidden unless shown.
template <class T>
T* Panel(engine::GameObject& root, ZQTOOL::ZqUIManager* ui, const std::string& name, bool dim = false,
         bool shown = false) {
    engine::GameObject* go = Node(root.transform(), name);
    Stretch(go);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    if (dim) go->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    T* panel = go->AddComponent<T>();
    // Hidden panels join the list too, since the manager has to know a panel before it can show
    // it.
    ui->_uibase.emplace_back(panel);
    if (!shown) {
        group->SetAlpha(0);
        go->SetActive(false);
    } else {
        // This panel is visible from the start without passing through a show call, so its flag
        // has to be set here to match.
        panel->_isEnable = true;
    }
    return panel;
}

// A soft chord that fades in and out over its length, so the loop has no click.
std::shared_ptr<engine::AudioClip> MusicPad() {
    constexpr int rate = 22050;
    // Eight seconds at 22050 samples a second make 176400 mono samples, computed anew each time
    // the manager is built.
    const int n = static_cast<int>(kMusicSeconds * rate);
    std::vector<float> samples(static_cast<std::size_t>(n));
    constexpr double freqs[] = {220.0, 277.18, 329.63, 440.0};
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (double f : freqs) v += std::sin(2 * 3.14159265358979 * f * t);
        // One cosine period spans the whole clip: swell is 0 at the start, 1 after four seconds
        // and 0 again at the end. The gain below therefore moves between 0.4 and 1.
        const double swell = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * t / kMusicSeconds);
        // Four sines add up to at most 4, and 4 * 0.12 = 0.48, so samples stay well inside the -1
        // to 1 range. Adding notes or raising the factor uses up that headroom.
        samples[static_cast<std::size_t>(i)] = static_cast<float>(0.12 * v * (0.4 + 0.6 * swell));
    }
    return std::make_shared<engine::AudioClip>("TRELLBgm", rate, 1, std::move(samples));
}

// Each panel follows one pattern: create it through Panel, add its controls as direct children,
// then store them in the panel's fields. Controls can also be found by path, so renaming or
// nesting an object changes a path that other code may use.
void BuildPanelManager(engine::GameObject& root) {
    root.SetName(kPanelManagerName);
    root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingOrder = kPanelManagerSortOrder;
    root.AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
    auto* ui = root.AddComponent<ZQTOOL::ZqUIManager>();
    auto* bgm = root.AddComponent<engine::AudioSource>();
    bgm->clip = MusicPad();
    bgm->loop = true;
    bgm->volume = kMusicVolume;
    ui->Bgm = bgm;

    // The exit confirmation.
    auto* exit = Panel<ZQTOOL::ExitPanel>(root, ui, ZQTOOL::ZqUIManager::kExitPanelName, true);
    engine::Transform* e = exit->transform();
    Box(e, 760, 520, 600);
    LabelText(e, "Title", {160, 650, 760, 140}, "exit_title", "Quit the game?", 52);
    // The box spans x 160 to 920. Two buttons 320 wide at 200 and 560 leave 40 units at either
    // side and 40 between them.
    exit->ButExit = LabelButton(e, "ButExit", {200, 930, 320, 110}, "exit_quit", "Quit");
    exit->ButContinue = LabelButton(e, "ButContinue", {560, 930, 320, 110}, "exit_continue", "Continue");
    exit->ButClose = LabelButton(e, "ButClose", {830, 610, 80, 80}, "", "×");
    exit->gameObject()->AddComponent<ZQTOOL::MonoAudio>()->m_audioType = ZQTOOL::AudioType::CLICK_BTN;

    // The periodic-ad companion.
    auto* plaque = Panel<AutoPlaquePanel>(root, ui, "AutoPlaquePanel", true);
    plaque->gameObject()->AddComponent<AutoPlaquePanelMediator>();
    Box(plaque->transform(), 760, 600, 560);
    // The last argument sets isAdCoin on the label's MonoLanguage; this is the only button here
    // that asks for it.
    plaque->AdButton = LabelButton(plaque->transform(), "AdButton", {290, 700, 500, 120}, "ad_watch", "Watch ad", true);
    plaque->NextButton = LabelButton(plaque->transform(), "NextButton", {390, 900, 300, 100}, "skip", "Skip");

    // Buy, coin award and guide.
    auto* buy = Panel<BuyPanel>(root, ui, "BuyPanel", true);
    Box(buy->transform(), 700, 500, 600);
    buy->CoinBut = LabelButton(buy->transform(), "CoinBut", {240, 760, 280, 110}, "buy_coin", "Buy with coins");
    // Key and text are both empty because the icon below takes the label's place.
    buy->AdBut = LabelButton(buy->transform(), "AdBut", {560, 760, 280, 110}, "", "");
    engine::GameObject* icon = Node(buy->AdBut->transform(), "Icon");
    Stretch(icon);
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->sprite = "icon_ads";
    // The icon covers the whole button, so it must let taps through to the button underneath.
    iconImage->raycastTarget = false;
    icon->AddComponent<IsAdVideoImage>();

    auto* award = Panel<CoinAwardPanel>(root, ui, "CoinAwardPanel", true);
    Box(award->transform(), 600, 300, 800);
    // Without a key there is no MonoLanguage to write to this text; it stays blank until code sets
    // it through m_AwardText.
    award->m_AwardText = LabelText(award->transform(), "AwardText", {240, 850, 600, 200}, "", "", 56);

    auto* guide = Panel<GuidePanel>(root, ui, "GuidePanel");
    guide->titleText = LabelText(guide->transform(), "Title", {90, 300, 900, 120}, "", "", 48);
    engine::GameObject* target = Node(guide->transform(), "Guide");
    // Guide and GuideContent are kept as rectangles, not objects, so the panel can move and resize
    // them directly.
    guide->Guide = Place(target, {390, 800, 300, 300});
    engine::GameObject* content = Node(guide->transform(), "GuideContent");
    guide->GuideContent = Place(content, {190, 1150, 700, 200});

    // The home panel is always shown; of it only the debug entry takes a tap.
    auto* home = Panel<HomePanel>(root, ui, "HomePanel", false, true);
    // The lookup finds a rectangle because Panel has already stretched this object, which gives it
    // one.
    home->gameObject()->AddComponent<AutoFit>()->rect = home->gameObject()->GetComponent<engine::RectTransform>();
    home->b_Debug = LabelButton(home->transform(), "DebugButton", kDebugButtonRect, "debug", "Debug");

    auto* menu = Panel<MenuPanel>(root, ui, "MenuPanel");
    engine::GameObject* vip = Node(menu->transform(), "WingetBoosterVip");
    Place(vip, {780, 300, 200, 80});
    Label(vip, "", "VIP", 40);
    menu->WingetBoosterVip = vip;

    // The debug panel; its close button hides it, which its background does not.
    auto* debug = Panel<DebugPanel>(root, ui, "DebugPanel", true);
    engine::Transform* d = debug->transform();
    Box(d, 760, 900, 500);
    debug->NextLevel = Field(d, "NextLevel", {240, 560, 600, 100}, "debug_level");
    debug->goldField = Field(d, "GoldField", {240, 680, 600, 100}, "");
    debug->expField = Field(d, "ExpField", {240, 800, 600, 100}, "");
    engine::GameObject* toggleGo = Node(d, "AdToggle");
    Place(toggleGo, {240, 930, 600, 100});
    toggleGo->AddComponent<engine::Image>()->SetColor({0.85f, 0.85f, 0.9f, 1});
    auto* toggle = toggleGo->AddComponent<engine::Toggle>();
    engine::GameObject* check = Node(toggleGo->transform(), "Checkmark");
    // These coordinates are relative to the toggle's row, not to the panel. The 80-unit mark sits
    // 10 units inside the 100-unit row, and the label fills the remaining 500 from x = 100.
    Place(check, {10, 10, 80, 80});
    auto* checkImage = check->AddComponent<engine::Image>();
    checkImage->SetColor({1.0f, 0.62f, 0.16f, 1});
    checkImage->raycastTarget = false;
    // The toggle shows and hides this image to display its state; the row's grey background stays
    // visible either way.
    toggle->graphic = checkImage;
    engine::GameObject* toggleText = Node(toggleGo->transform(), "Label");
    Place(toggleText, {100, 0, 500, 100});
    Label(toggleText, "debug_ad", "Simulated ads", 40)->SetColor({0.15f, 0.15f, 0.2f, 1});
    debug->adToggle = toggle;
    debug->btnFps = LabelButton(d, "BtnFps", {240, 1060, 280, 100}, "", "FPS");
    engine::Button* close = LabelButton(d, "CloseButton", {560, 1260, 280, 100}, "close", "Close");
    // The click comes long after this builder has returned, so the lambda holds a Ref and does
    // nothing if the manager is gone by then.
    close->onClick.Add(ui, [manager = engine::Ref<ZQTOOL::ZqUIManager>(ui)] {
        if (ZQTOOL::ZqUIManager* m = manager.get()) m->Hide<DebugPanel>();
    });

    // The hidden ten-tap button over the strip above the gear.
    engine::GameObject* tap = Node(root.transform(), "MultiTap");
    Place(tap, kMultiTapRect);
    // White with alpha 0: nothing is drawn, but the image still gives the button a surface to tap.
    tap->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    tap->AddComponent<MultiTap5Button>();
}

}  // namespace

// Can be called repeatedly: each name is checked on its own, so an entry that already exists is
// kept and only the absent ones are added.
void RegisterToolKitTemplates() {
    if (!engine::Resources::HasTemplate(kAnchorPanelTemplate))
        engine::Resources::RegisterTemplate(kAnchorPanelTemplate, BuildAnchorPanel);
    if (!engine::Resources::HasTemplate(kPanelManagerTemplate))
        engine::Resources::RegisterTemplate(kPanelManagerTemplate, BuildPanelManager);
    if (!engine::Assets::Has(GuideConfig::kAssetName))
        engine::Assets::Register<GuideConfig>(GuideConfig::kAssetName, [] {
            auto config = std::make_unique<GuideConfig>();
            // LEVEL_FOUR is the only guide type given a title here; another type needs its own
            // entry.
            config->titleConfig.push_back({GuideType::LEVEL_FOUR, "合并相同零件升级武器"});
            return config;
        });
}

}  // namespace scenes
