/*
 * Keeps the build list and the loaded scenes, and carries out scene loads and unloads. The queued
 * requests only check their scene and append an entry; ProcessPending later takes the queue and
 * calls Build or Unload, while LoadSceneNow goes to Build directly. A single load first unloads
 * what is loaded, then builds the new scene through its registered builder. All of this works on
 * one shared state object that owns the scenes, so a Scene pointer handed out is good only until
 * that scene is unloaded. Listeners and builders run in the middle of these steps and may call
 * back in.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace detail {
Scene* SetBuildTarget(Scene* s);
}

Event<Scene*, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene*> SceneManager::sceneUnloaded;
Event<Scene*, Scene*> SceneManager::activeSceneChanged;

namespace {
struct BuildEntry {
    std::string name;
    SceneBuilder builder;
};
// One queued request. A null op means a plain load, an op without unloadName an async load, and an
// op with unloadName an unload, whose buildIndex is -1 and goes unread.
struct Pending {
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for a plain load
    std::string unloadName;              // set for an unload
};
struct SceneState {
    std::vector<BuildEntry> buildList;
    // Held by pointer so that a Scene keeps its address while the vector grows or shrinks.
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::vector<Pending> pending;
    // Counted in ProcessPending calls, not in time.
    int asyncFrames = 3;
    int nextHandle = 1;
};
// Built on first use, so a static initialiser in another file can already register scenes.
SceneState& St() {
    static SceneState s;
    return s;
}
}  // namespace

void SceneManager::AddToBuildList(std::string name, SceneBuilder builder) {
    St().buildList.push_back({std::move(name), std::move(builder)});
}
void SceneManager::ClearBuildList() { St().buildList.clear(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(St().buildList.size()); }

std::string SceneManager::SceneNameByBuildIndex(int index) {
    auto& b = St().buildList;
    if (index < 0 || index >= static_cast<int>(b.size())) return {};
    return b[static_cast<std::size_t>(index)].name;
}

// With duplicate names the earliest registration wins; a later one can be reached by index only.
int SceneManager::BuildIndexOf(std::string_view name) {
    auto& b = St().buildList;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {
int ResolveIndex(std::string_view name) {
    int i = SceneManager::BuildIndexOf(name);
    if (i < 0) Debug::LogError("Scene '" + std::string(name) + "' is not in the build list");
    return i;
}
bool ValidIndex(int i) {
    if (i >= 0 && i < SceneManager::sceneCountInBuildSettings()) return true;
    Debug::LogError("Scene index " + std::to_string(i) + " is not in the build list");
    return false;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int i = ResolveIndex(name);
    if (i >= 0) LoadScene(i, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!ValidIndex(buildIndex)) return;
    St().pending.push_back({buildIndex, mode, nullptr, {}});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int i = ResolveIndex(name);
    if (i < 0) return nullptr;
    return LoadSceneAsync(i, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!ValidIndex(buildIndex)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    St().pending.push_back({buildIndex, mode, op, {}});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // Only a scene already loaded counts; one whose load is still queued gives null here.
    if (!GetSceneByName(name)) {
        Debug::LogWarning("UnloadSceneAsync: scene '" + std::string(name) + "' is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The name is queued rather than the pointer, since the scene may be gone by the time the
    // request is handled.
    St().pending.push_back({-1, LoadSceneMode::Additive, op, std::string(name)});
    return op;
}

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    int i = ResolveIndex(name);
    return i >= 0 ? Build(i, mode) : nullptr;
}

Scene* SceneManager::Build(int buildIndex, LoadSceneMode mode) {
    auto& s = St();
    if (mode == LoadSceneMode::Single) {
        // Works on a copy of the list, because Unload erases from s.loaded.
        auto scenes = LoadedScenes();
        for (Scene* sc : scenes) Unload(sc);
    }
    auto scene = std::make_unique<Scene>();
    Scene* raw = scene.get();
    raw->name_ = s.buildList[static_cast<std::size_t>(buildIndex)].name;
    raw->buildIndex_ = buildIndex;
    raw->handle_ = s.nextHandle++;
    // Listed before its builder runs, so lookups by name or index find it during the build, though
    // loaded_ is still false and SetActiveScene refuses it.
    s.loaded.push_back(std::move(scene));
    Scene* previous = s.active;
    // An additive load takes over as active only when there is no active scene.
    if (mode == LoadSceneMode::Single || !s.active) s.active = raw;
    if (previous != s.active) activeSceneChanged(previous, s.active);

    // Copy the builder: a builder may change the build list.
    SceneBuilder builder = s.buildList[static_cast<std::size_t>(buildIndex)].builder;
    {
        BuildScope scope;
        // The previous target is put back afterwards, so a builder that itself loads a scene at
        // once goes on filling its own.
        Scene* before = detail::SetBuildTarget(raw);
        if (builder) builder(*raw);
        detail::SetBuildTarget(before);
    }
    raw->loaded_ = true;
    sceneLoaded(raw, mode);
    return raw;
}

namespace {
// An OnDestroy may create objects in the scene being emptied ("drop a coin when the enemy dies"):
// destroy in rounds until a round leaves no root; after that many, what is left goes without its
// calls. Objects marked to survive loads have moved to the persistent scene by then.
constexpr int kMaxUnloadRounds = 16;

void DestroyRoots(Scene* scene, std::vector<GameObject*>& roots) {
    for (int round = 0; round < kMaxUnloadRounds && !roots.empty(); ++round) {
        // Destroying a root changes the live list, so each round walks a snapshot. The Refs skip
        // an object that went along with an earlier one in the same batch.
        std::vector<Ref<GameObject>> batch(roots.begin(), roots.end());
        for (auto& go : batch)
            if (go) Engine::DestroyNow(go.get());
    }
    if (roots.empty()) return;
    Debug::LogWarning("Scene '" + scene->name() + "': " + std::to_string(roots.size()) +
                      " objects were still being created after " + std::to_string(kMaxUnloadRounds) +
                      " rounds of unloading; destroyed without their calls");
    std::vector<Ref<GameObject>> rest(roots.begin(), roots.end());
    for (auto& go : rest)
        if (go) Engine::DestroySilently(go.get());
}
}  // namespace

// The order matters: the Scene is freed by the erase at the end, so both events still receive a
// valid pointer. With A (active) and B loaded, a single load of C raises activeSceneChanged as A
// to B, B to null, then null to C.
void SceneManager::Unload(Scene* scene) {
    auto& s = St();
    DestroyRoots(scene, scene->roots_);
    scene->loaded_ = false;
    sceneUnloaded(scene);
    if (s.active == scene) {
        Scene* next = nullptr;
        for (auto& l : s.loaded)
            if (l.get() != scene) {
                next = l.get();
                break;
            }
        s.active = next;
        activeSceneChanged(scene, next);
    }
    std::erase_if(s.loaded, [scene](const std::unique_ptr<Scene>& p) { return p.get() == scene; });
}

void SceneManager::ProcessPending() {
    auto& s = St();
    if (s.pending.empty()) return;
    // Taking the queue out first lets builders and listeners add requests to s.pending without
    // disturbing this loop; those wait for the next call.
    auto pending = std::move(s.pending);
    s.pending.clear();
    std::vector<Pending> keep;
    // Plain loads queued behind a waiting async load are held back too, but unloads go ahead
    // regardless.
    bool blocked = false;  // async loads activate in the order they were asked for
    for (auto& p : pending) {
        if (!p.unloadName.empty()) {
            // If the scene has gone in the meantime, the operation still completes.
            if (Scene* sc = GetSceneByName(p.unloadName)) Unload(sc);
            p.op->progress_ = 1;
            p.op->done_ = true;
            p.op->completed(p.op.get());
            continue;
        }
        if (!p.op) {
            if (!blocked) {
                Build(p.buildIndex, p.mode);
            } else {
                keep.push_back(p);
            }
            continue;
        }
        auto& op = *p.op;
        op.framesLoaded_++;
        // With asyncFrames at 3, progress reads 0.3, 0.6, then 0.9, and the scene can be built in
        // that third call. Frames are counted even while an earlier load blocks this one.
        op.progress_ = std::min(0.9f, 0.9f * static_cast<float>(op.framesLoaded_) / static_cast<float>(std::max(1, s.asyncFrames)));
        if (!blocked && op.framesLoaded_ >= s.asyncFrames && op.allowSceneActivation) {
            Build(p.buildIndex, p.mode);
            op.progress_ = 1;
            op.done_ = true;
            op.completed(&op);
        } else {
            blocked = true;
            keep.push_back(p);
        }
    }
    // Loads asked for while building come after the ones still waiting.
    for (auto& p : s.pending) keep.push_back(std::move(p));
    s.pending = std::move(keep);
}

Scene* SceneManager::GetActiveScene() { return St().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& s = St();
    if (!scene || !scene->loaded_ || scene->IsPersistent()) return false;
    if (s.active != scene) {
        Scene* prev = s.active;
        s.active = scene;
        activeSceneChanged(prev, scene);
    }
    return true;
}

// The same scene can be loaded additively more than once; the earliest loaded copy is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& l : St().loaded)
        if (l->name_ == name) return l.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int index) {
    for (auto& l : St().loaded)
        if (l->buildIndex_ == index) return l.get();
    return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(St().loaded.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& l = St().loaded;
    if (index < 0 || index >= static_cast<int>(l.size())) return nullptr;
    return l[static_cast<std::size_t>(index)].get();
}

// Created on first request and kept outside the loaded list, so single loads, counts and lookups
// pass it by. The index -2 is what IsPersistent tests for.
Scene* SceneManager::PersistentScene() {
    auto& s = St();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>();
        s.persistent->name_ = "DontDestroyOnLoad";
        s.persistent->buildIndex_ = -2;
        s.persistent->handle_ = -1;
        s.persistent->loaded_ = true;
    }
    return s.persistent.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& l : St().loaded) out.push_back(l.get());
    return out;
}

void SceneManager::SetAsyncLoadFrames(int frames) { St().asyncFrames = std::max(1, frames); }

// The queue is dropped first, so operations still waiting in it never report done. The build list,
// the handle counter and the persistent Scene itself are kept; only that scene's objects are
// destroyed.
void SceneManager::Reset() {
    auto& s = St();
    s.pending.clear();
    for (Scene* sc : LoadedScenes()) Unload(sc);
    if (s.persistent) DestroyRoots(s.persistent.get(), s.persistent->roots_);
    s.active = nullptr;
    s.asyncFrames = 3;
}

}  // namespace engine
