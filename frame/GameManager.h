#pragma once
// The main scene's level flow. So far it holds what the ad policy and the analytics read: the
// level the scene started with, whether a run is under way, and the level-loaded event.
#include "engine/Event.h"
#include "engine/GameObject.h"

class GameManager : public engine::Component {
public:
    // The newest copy wins: every load of the main scene brings its own.
    static engine::Ref<GameManager> Instance;

    // Raised after each level build of the main scene, with the level index.
    static inline engine::Event<int> LevelLoaded;

    // The preference "Level" (0-based) when the scene started.
    int GameLevel = 0;
    // Set when a run starts; only a reload of the scene clears it.
    bool Running = false;

    void Awake() override;
};
