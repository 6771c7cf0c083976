#pragma once
// A small scene the headless driver's own scenarios play: a counter button, a pause button, a
// label that appears after a second, a disabled button and a covered one.
namespace engine {
class Scene;
}

namespace scenes {

void BuildDriverTestScene(engine::Scene& scene);

}  // namespace scenes
