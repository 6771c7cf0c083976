/*
 * Shows one short text on a canvas that is built the first time it is needed and kept through
 * scene changes. Show finds the view through its static Instance, sets the text and the time left,
 * and activates the panel; the view's Update counts that time down and hides the panel again.
 * Current reads the same panel, so a text counts only while the panel is active.
 */
#include "platform/toast/Toast.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"

namespace platform {

namespace {
constexpr const char* kRootName = "ToastCanvas";

// Hides the toast once its real time is up, also while the game's time scale is 0.
class ToastView : public engine::Component {
public:
    static inline engine::Ref<ToastView> Instance;
    // The view sits on the root and switches only this child, so hiding the toast leaves the view
    // itself active.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> label;
    float remaining = 0;

    void Update() override {
        if (!panel || !panel->activeSelf()) return;
        remaining -= engine::Time::unscaledDeltaTime();
        if (remaining <= 0) panel->SetActive(false);
    }
};

ToastView* Build() {
    engine::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create(kRootName);
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 32000;  // over every page and the ad card
    root->AddComponent<engine::CanvasScaler>();
    auto* view = root->AddComponent<ToastView>();

    engine::GameObject* panel = engine::GameObject::Create("Toast");
    panel->transform()->SetParent(root->transform(), false);
    auto* rt = panel->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt->SetPivot({0.5f, 0.0f});
    rt->SetSizeDelta({900, 110});
    rt->SetAnchoredPosition({0, 260});
    auto* bg = panel->AddComponent<engine::Image>();
    bg->SetColor({0.1f, 0.1f, 0.1f, 0.85f});
    bg->raycastTarget = false;  // a toast never takes a tap from the game

    engine::GameObject* labelObject = engine::GameObject::Create("Text");
    labelObject->transform()->SetParent(panel->transform(), false);
    labelObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = labelObject->AddComponent<engine::Text>();
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->fontSize = 40;
    label->bold = true;
    label->enableAutoSizing = true;
    label->fontSizeMin = 20;
    label->fontSizeMax = 40;
    label->raycastTarget = false;

    view->panel = panel;
    view->label = label;
    // Starts hidden, so building alone puts nothing on screen; Show activates the panel once the
    // text is set.
    panel->SetActive(false);
    ToastView::Instance = view;
    return view;
}
}  // namespace

void Toast::Show(const std::string& text, float seconds) {
    ToastView* view = ToastView::Instance.get();
    if (!view) view = Build();
    if (!view->panel || !view->label) return;
    view->label->SetText(text);
    // Overwrites the time left instead of adding to it: a 2 second toast shown 1.5 seconds into
    // another stays for its full 2.
    view->remaining = seconds;
    view->panel->SetActive(true);
}

std::string Toast::Current() {
    ToastView* view = ToastView::Instance.get();
    if (!view || !view->panel || !view->panel->activeSelf() || !view->label) return {};
    return view->label->text();
}

}  // namespace platform
