#pragma once
// A speed belt on the track: the runner's extra speed while on it, and a scrolling strip.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

class Band : public engine::Component {
public:
    // Set by the level record.
    float speedChange = 0;
    // Where the belt lies, so leaving one belt never cancels another entered since.
    std::string id;
    engine::Vector2 uvAnimationRate{0, 1};
    float bandUvScrollSpeed = 0;
    engine::Vector2 uvOffset{0, 0};
    int materialIndex = 0;
    std::string textureName = "_MainTex";

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void TakePlaceAsId();
};
