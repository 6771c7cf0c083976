#pragma once
// "MetaLevel": the idle factory. The conveyor hall with its three areas, the four-machine yard in
// front of the first area, one canvas for both, the coin popups and the offline claim's burst.
namespace engine {
class Scene;
}

namespace scenes {

void BuildMetaLevelScene(engine::Scene& scene);

}  // namespace scenes
