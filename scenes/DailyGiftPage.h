#pragma once
// The daily gift on the hub canvas: the three icons of the right column (glow ring, gift-box
// button, "FREE" ribbon) and the page "DailyGiftPage" with its two tiles and the take button.
namespace engine {
class GameObject;
}
class UIManager;

namespace scenes {

// The hub's three daily icons get their look: the glow ring behind the gift-box button, the
// "FREE" ribbon on it.
void DressDailyGiftIcons(UIManager* hub);
// The page under the hub canvas, hidden; the gift button opens it. Dresses the icons too.
engine::GameObject* AddDailyGiftPage(UIManager* hub, engine::GameObject* canvas);

}  // namespace scenes
