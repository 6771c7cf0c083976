/*
 * Creates UI objects from code, each on its own game object with a rect transform. Element is the
 * shared base: it parents, sizes and then places the object, and the other helpers add an image,
 * text or button and return the part a caller is likely to adjust. Positions are offsets from the
 * parent's centre with y pointing up.
 */
#include "scenes/SceneUi.h"

#include <cmath>

#include "scenes/MetaSystemsContent.h"

namespace scenes::ui {

engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::EnsureRectTransform(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<engine::CanvasScaler>();
    return go;
}

// The parent must not be null: its transform is read straight away.
engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                            engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = engine::EnsureRectTransform(go);
    // The size has to be set before the position, because the skip below relies on it. The signbit
    // tests send a -0 through the setter, so only a plain +0 pair skips it.
    rt->SetSizeDelta(size);
    // A fresh rect sits at the origin already and the size placed it there: writing (0, 0) again
    // would only walk the parents' rects once more.
    if (position.x != 0 || position.y != 0 || std::signbit(position.x) || std::signbit(position.y))
        rt->SetAnchoredPosition(position);
    return go;
}

engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Color color) {
    engine::GameObject* go = Element(name, parent, {0, 0}, {0, 0});
    // Stretch comes after Element, so it replaces the zero size given there.
    go->GetComponent<engine::RectTransform>()->Stretch();
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    engine::Vector2 position, engine::Vector2 size, int fontSize) {
    engine::GameObject* go = Element(name, parent, position, size);
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Labels take no pointer input, so a press on a button's text reaches the button's image
    // behind it.
    t->raycastTarget = false;
    return t;
}

engine::Text* LocalLabel(const std::string& name, engine::GameObject* parent, const std::string& key,
                         const std::string& text, engine::Vector2 position, engine::Vector2 size, int fontSize) {
    engine::Text* t = Label(name, parent, text, position, size, fontSize);
    t->gameObject()->AddComponent<LocalizedLabel>()->key = key;
    return t;
}

// Converts a top-left origin with y down into centre offsets with y up. In a 1080 x 1920 parent, x
// 190, y 350, w 700, h 70 gives {190 + 350 - 540, 960 - 350 - 35} = {0, 575}.
engine::GameObject* Place(const std::string& name, engine::GameObject* parent, engine::Vector2 parentSize, float x,
                          float y, float w, float h) {
    return Element(name, parent, {x + w / 2 - parentSize.x / 2, parentSize.y / 2 - y - h / 2}, {w, h});
}

engine::Button* LabelledButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                               engine::Vector2 size, engine::Color color, const std::string& label, int fontSize) {
    engine::GameObject* go = Element(name, parent, position, size);
    go->AddComponent<engine::Image>()->SetColor(color);
    auto* b = go->AddComponent<engine::Button>();
    Label("Label", go, label, {0, 0}, size, fontSize);
    return b;
}

}  // namespace scenes::ui
