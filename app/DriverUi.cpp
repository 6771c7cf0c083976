/*
 * Turns scene objects into screen positions and label texts, and decides whether a pointer press
 * would land on them. TapProblem builds on the rest: it takes the rect from ScreenRect, asks
 * Interactable about the element's state, then compares the event system's pick with the target,
 * using PathOf to name whatever covers it. Nothing is kept between calls, so each answer holds
 * only for the current frame's layout.
 */
#include "app/DriverUi.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace app::ui {

using engine::GameObject;

std::string PathOf(GameObject* go) {
    std::string path = go->name();
    // Each parent's name goes in front, so Slot1 under Board gives Board/Slot1.
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

std::optional<engine::Rect> ScreenRect(GameObject* go) {
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return std::nullopt;
    rt->ForceUpdate();
    return rt->GetScreenRect();
}

// go must not be null: the camera fallback reads its transform.
std::optional<engine::Vector2> ScreenPoint(GameObject* go, std::string* whyNot) {
    if (auto r = ScreenRect(go)) return r->center();
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        if (whyNot) *whyNot = "no main camera to find " + PathOf(go) + " on the screen";
        return std::nullopt;
    }
    engine::Vector3 p = cam->WorldToScreenPoint(go->transform()->position());
    // z is the distance in front of the camera; at zero or below, x and y would not mark a visible
    // point.
    if (p.z <= 0) {
        if (whyNot) *whyNot = PathOf(go) + " is behind the main camera";
        return std::nullopt;
    }
    return engine::Vector2(p.x, p.y);
}

std::optional<std::string> OwnText(GameObject* go) {
    if (auto* t = go ? go->GetComponent<engine::Text>() : nullptr) return t->text();
    return std::nullopt;
}

std::optional<std::string> LabelText(GameObject* go) {
    if (!go) return std::nullopt;
    // For an inactive object the search includes inactive children, as nothing below it could be
    // active.
    if (auto* t = go->GetComponentInChildren<engine::Text>(!go->activeInHierarchy())) return t->text();
    return std::nullopt;
}

namespace {

bool Interactable(GameObject* go, std::string& why) {
    for (auto* s : go->GetComponents<engine::Selectable>())
        if (!s->interactable()) {
            why = " is not interactable";
            return false;
        }
    if (!engine::ResolveGroups(go).interactable) {
        why = " is not interactable (a CanvasGroup above it is not interactable)";
        return false;
    }
    return true;
}

}  // namespace

std::string TapProblem(GameObject* go, const std::string& name, engine::Vector2& centre) {
    if (!go->activeInHierarchy()) return name + " is inactive";
    auto rect = ScreenRect(go);
    if (!rect) return name + " is not a UI element (it has no RectTransform)";
    std::string why;
    if (!Interactable(go, why)) return name + why;
    if (rect->width <= 0 || rect->height <= 0) return name + " has an empty screen rect";
    // From here on centre is written, even when a later check fails.
    centre = rect->center();
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    // The far edges are exclusive: on a screen 1080 wide, x = 1079.5 passes and 1080 is off.
    if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) return name + " is off the screen";
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return "no EventSystem in the scene to take the tap on " + name;
    GameObject* top = es->Pick(centre);
    if (!top) return name + " does not take pointer input at its centre";
    // A hit on a descendant, such as a button's label, counts as reaching the element.
    if (top != go && !top->transform()->IsChildOf(go->transform()))
        return name + " is covered by " + PathOf(top);
    return {};
}

GameObject* FindButtonWithText(std::string_view text) {
    // Matching is case-sensitive and by substring, so BATTLE also finds "BATTLE 2".
    for (auto* b : engine::FindObjectsOfType<engine::Button>()) {
        for (auto* t : b->gameObject()->GetComponentsInChildren<engine::Text>())
            if (t->text().find(text) != std::string::npos || t->PlainText().find(text) != std::string::npos)
                return b->gameObject();
    }
    return nullptr;
}

}  // namespace app::ui
