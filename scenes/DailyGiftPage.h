#pragma once
// The daily gift on the hub canvas: the three icons of the right column (glow ring, gift-box
// button, "FREE" ribbon) and the page "DailyGiftPage" with its two tiles and the take button.
namespace engine {
class GameObject;
}
class UIManager;

namespace scenes {

// The icons in the right column's slot at (x, y) (top-left corner, reference px); all hidden.
void AddDailyGiftIcons(UIManager* hub, engine::GameObject* column, float x, float y);
// The page under the hub canvas, hidden; the gift button opens it.
engine::GameObject* AddDailyGiftPage(UIManager* hub, engine::GameObject* canvas);

}  // namespace scenes
