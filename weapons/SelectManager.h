#pragma once
// Turns the primary pointer into press, hold and release on the merge board: a press picks a free
// box, the hold moves it over the ground, the release drops it on the slot or weapon under it.
#include "engine/GameObject.h"

namespace engine {
class Camera;
}
class Chest;

class SelectManager : public engine::Component {
public:
    int _zeminLayerMask = 0;
    int _spawnLayerMask = 0;
    bool selected = false;
    float dropOffset = 0.7f;
    engine::Ref<Chest> selectedChest;
    engine::Ref<engine::Camera> cam;

    void Start() override;
    void Update() override;

    // Whether a press on this box may pick it up now.
    static bool CanPick(const Chest& box);

private:
    void Press();
    void Hold();
    void Release();
};
