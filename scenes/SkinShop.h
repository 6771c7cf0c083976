#pragma once
// The cosmetic shop: the page "SkinShop" on the hub canvas and its preview holders far above the
// level, each with its own models.
#include "engine/GameObject.h"

namespace scenes {

// The preview's camera and holders at (0, 200, 0).
engine::GameObject* AddShopPreview();
// The page, and the shop screen's "SKINS" button that opens it.
void AddSkinShop(engine::GameObject* canvas);

}  // namespace scenes
