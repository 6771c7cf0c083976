#include "scenes/ToolKitTemplates.h"

#include <string>

#include "ads/platform/YuansHTPanel.h"
#include "engine/Resources.h"
#include "engine/ui/UI.h"

namespace scenes {

namespace {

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
    for (int i = 0; i < 4; ++i)
        panel->Yuans.emplace_back(Anchor(root.transform(), std::string("Yuans") + kYuansNames[i], kYuansAnchors[i]));
    for (int i = 0; i < 2; ++i)
        panel->Ht.emplace_back(Anchor(root.transform(), std::string("Ht") + kHtNames[i], kHtAnchors[i]));
    panel->IconMsg = Anchor(root.transform(), "IconMsg", kIconMsgAnchor);
    panel->htType = HTTYPE::LEFT;
    panel->htNumber = kAnchorPanelStartCount;
}

}  // namespace

void RegisterToolKitTemplates() {
    if (!engine::Resources::HasTemplate(kAnchorPanelTemplate))
        engine::Resources::RegisterTemplate(kAnchorPanelTemplate, BuildAnchorPanel);
}

}  // namespace scenes
