#pragma once
// Small UI building blocks shared by the authored scenes.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace scenes::ui {

// A screen-space canvas root scaled to the 1080 x 1920 reference screen.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder);
engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                            engine::Vector2 size);
engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Color color);
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    engine::Vector2 position, engine::Vector2 size, int fontSize);
// A label that shows `text` until the localisation gives `key` its text.
engine::Text* LocalLabel(const std::string& name, engine::GameObject* parent, const std::string& key,
                         const std::string& text, engine::Vector2 position, engine::Vector2 size, int fontSize);
// A coloured button centred at `position` with its label.
engine::Button* LabelledButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                               engine::Vector2 size, engine::Color color, const std::string& label, int fontSize);
// An element placed by its top-left corner and size inside a parent of size `parentSize`.
engine::GameObject* Place(const std::string& name, engine::GameObject* parent, engine::Vector2 parentSize, float x,
                          float y, float w, float h);

}  // namespace scenes::ui
