#pragma once
// The run's progress bar: how far the player has come towards the finish, and the level numbers.
#include "engine/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LevelProgressBarController : public engine::Component {
public:
    engine::Ref<engine::Transform> _finishPosition;
    engine::Ref<engine::Transform> _playerPosition;
    engine::Ref<engine::Image> _filledImage;
    // The track's length; the scene sets it once the level is built.
    float _maxDistance = 0;
    bool started = false;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> nextLevelText;

    void Start() override;
    void Update() override;
};
