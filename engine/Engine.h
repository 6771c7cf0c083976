#pragma once
// The main loop. The window, the headless driver and tests all drive the same Step(): one frame
// of the given unscaled length. Order within a frame:
//   early systems (input) -> Start of new components -> fixed steps (FixedUpdate, physics,
//   fixed-step routine waits) -> Update -> routines and delayed calls -> update systems (tweens)
//   -> LateUpdate -> late systems (UI layout, rendering) -> end-of-frame routines
//   -> destruction -> scene loads.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;

enum class EnginePhase { EarlyUpdate, FixedUpdate, Update, LateUpdate, Render, EndOfFrame };

class Engine {
public:
    static void Step(float unscaledDeltaSeconds);
    static void StepFrames(int frames, float unscaledDeltaSeconds = 1.0f / 60.0f);
    // Advances whole frames of the given length until at least `seconds` of unscaled time passed.
    static void Advance(double seconds, float frameSeconds = 1.0f / 60.0f);
    static bool InFrame();

    // Engine subsystems (physics, input, tweens, UI, the window) hook into the loop here.
    static int AddSystem(EnginePhase phase, std::function<void()> fn, int order = 0);
    static void RemoveSystem(int id);

    // Loads the first scene of the build list (or the named one) with the start-up hooks around it.
    static void Boot(const std::string& firstScene = {});

    // Destroys every object and scene and resets time; systems stay registered, and each
    // subsystem's reset hook clears its own state. Refused (one log line) inside a frame or a
    // routine step: the caller would be freed under itself.
    static void Reset();
    static int AddResetHook(std::function<void()> fn);

    // Application state dispatched to every active component.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();

    // Bookkeeping used by GameObject and Component.
    static void RegisterObject(GameObject* go);
    static void ComponentEnabled(Component* c);
    static void ComponentDisabled(Component* c);
    static void QueueDestroy(GameObject* go);
    static void QueueDestroy(Component* c);
    static void QueueDelayedDestroy(GameObject* go, float delay);
    static void QueueDelayedDestroy(Component* c, float delay);
    static void DestroyNow(GameObject* go);
    static void DestroyNow(Component* c);
    // Without OnDisable / OnDestroy: for what a scene unload leaves behind.
    static void DestroySilently(GameObject* go);
    // While held, destroyed objects keep their memory (their Refs read null already); the last
    // release frees them.
    static void HoldDeletes();
    static void ReleaseDeletes();
    static void DeferAwake(Component* c);
    static bool Deferring();
    static void BeginBuild();
    static void EndBuild();
    static std::size_t UpdateListSize();
    static void MarkAwake(Component* c);
    static void CallOnEnable(Component* c);
    // True when it called into the component (its OnDisable) or stopped its routines.
    static bool CallOnDisable(Component* c, bool stopRoutines);
    // CallOnDisable(c, true), but true only when game code may have run: an OnDisable of the
    // component's own type, or routine frames destroyed. The kept empty OnDisable changes nothing.
    static bool CallOnDisableInWalk(Component* c);
    static void MoveToScene(GameObject* root, class Scene* scene);

private:
    static void RunStarts();
    static void ProcessDestroys();
    static void RunSystems(EnginePhase phase);
};

}  // namespace engine
