#pragma once
// The pre-run upgrade page on the hub canvas: the "FIRE RATE" and "INCOME" cards and "GO". It
// stands inactive. Call inside the builder's BuildScope, after the hub.
namespace engine {
class GameObject;
}

namespace scenes {

engine::GameObject* AddPreRunPage(engine::GameObject* canvas);

}  // namespace scenes
