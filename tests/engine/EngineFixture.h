/*
 * Gives engine tests a known world and a record of lifecycle calls. The fixture resets the engine
 * around each test and steps it in frames of 1/60 s. Recorder components write into one shared
 * journal, which the fixture leaves alone, so a test that checks its lines clears it first.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

// Every engine test starts from an empty world on a manual clock, with an empty scene loaded.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Engine::Reset();
        // Emptied first so that Empty is the one entry, and filled before the load, which finds
        // the scene by name.
        engine::SceneManager::ClearBuildList();
        engine::SceneManager::AddToBuildList("Empty", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("Empty");
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::SceneManager::ClearBuildList();
        // Undoes tests that stop time with a scale of 0.
        engine::Time::SetTimeScale(1);
    }
    static void Frames(int n = 1) { engine::Engine::StepFrames(n, 1.0f / 60.0f); }
};

// Records every lifecycle call into a shared journal as "<name>.<call>".
struct Journal {
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Add(const std::string& s) { Lines().push_back(s); }
    static void Clear() { Lines().clear(); }
};

class Recorder : public engine::Component {
public:
    std::string id = "r";
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    void Awake() override { Journal::Add(id + ".Awake"); }
    void OnEnable() override { Journal::Add(id + ".OnEnable"); }
    void Start() override { Journal::Add(id + ".Start"); }
    // Counted, not journalled, so long runs of frames add no lines.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Journal::Add(id + ".OnDisable"); }
    void OnDestroy() override { Journal::Add(id + ".OnDestroy"); }
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
};
