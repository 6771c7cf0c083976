#pragma once
// What the driver needs from the UI and the cameras: screen points and rects of objects, label
// texts, and the checks a player's tap would pass. Screen pixels here are the engine's (origin
// bottom-left).
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace app::ui {

// The screen rect of a UI element (null when the object has no RectTransform).
std::optional<engine::Rect> ScreenRect(engine::GameObject* go);
// The point a player would touch: a UI element's centre, or a world object through the main camera.
std::optional<engine::Vector2> ScreenPoint(engine::GameObject* go, std::string* whyNot);
// The object's own label text, if it has a Text.
std::optional<std::string> OwnText(engine::GameObject* go);
// The object's label, or the first active label below it.
std::optional<std::string> LabelText(engine::GameObject* go);
// Empty when a tap at the element's centre would reach it; otherwise why not. centre is set on success.
std::string TapProblem(engine::GameObject* go, const std::string& name, engine::Vector2& centre);
// The first active button whose label (or a child label) contains the text.
engine::GameObject* FindButtonWithText(std::string_view text);
// The path of names from the scene root, for messages.
std::string PathOf(engine::GameObject* go);

}  // namespace app::ui
