#pragma once
// Scenes: a build list of named scenes, each built by a builder function. Loading a scene
// (single or additive, now or asynchronously) builds it afresh. Objects marked to survive scene
// loads live in the persistent scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace engine {

class GameObject;
namespace detail {
struct EngineInternals;
}

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    bool IsPersistent() const { return buildIndex_ == -2; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    int handle() const { return handle_; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend struct detail::EngineInternals;
    friend void DontDestroyOnLoad(GameObject*);
    std::string name_;
    int buildIndex_ = -1;
    int handle_ = 0;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

// An asynchronous load: progress runs to 0.9 while loading; with allowSceneActivation false it
// holds there until allowed; then the scene is built, progress is 1 and isDone is true.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    int framesLoaded_ = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // The build list. Index order is the order of registration.
    static void AddToBuildList(std::string name, SceneBuilder builder);
    static void ClearBuildList();
    static int sceneCountInBuildSettings();
    static std::string SceneNameByBuildIndex(int index);
    static int BuildIndexOf(std::string_view name);

    // Takes effect at the end of the current frame (or at once when no frame is running).
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // Builds now; for start-up and tests.
    static Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int index);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* PersistentScene();
    // The loaded scenes in load order (without the persistent one).
    static std::vector<Scene*> LoadedScenes();

    // Frames an asynchronous load takes to reach 0.9.
    static void SetAsyncLoadFrames(int frames);

    static Event<Scene*, LoadSceneMode> sceneLoaded;
    static Event<Scene*> sceneUnloaded;
    static Event<Scene*, Scene*> activeSceneChanged;

    // Frame-loop entry point: advances async loads and performs queued loads.
    static void ProcessPending();
    static void Reset();

private:
    static Scene* Build(int buildIndex, LoadSceneMode mode);
    static void Unload(Scene* scene);
};

}  // namespace engine
