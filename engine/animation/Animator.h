#pragma once
// State machines built in code. An AnimatorController (shared data) lists parameters and, per
// layer, states with a length, transitions and events at normalized times; an Animator runs one
// on an object. Nothing moves bones headless: what matters to the game is the timing of states,
// the transitions and the events, and those match what it would see on the phone.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimationEvent {
    std::string functionName;
    float normalizedTime = 0;  // 0..1 of the state's length
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stateName;  // filled in when it fires
    int layer = 0;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    float speed = 1;
    bool loop = false;
    std::string speedParameter;  // a float parameter multiplying the speed, or empty
    std::vector<AnimationEvent> events;

    AnimatorState& AddEvent(std::string function, float normalizedTime, std::string stringParameter = {});
    AnimatorState& SetSpeedParameter(std::string p) {
        speedParameter = std::move(p);
        return *this;
    }
};

struct AnimatorTransition {
    std::string from;  // empty: Any State
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized
    float duration = 0;  // the switch is instant; kept for the record
    bool canTransitionToSelf = true;  // Any State transitions only

    AnimatorTransition& If(std::string p) { return When(AnimatorConditionMode::If, std::move(p)); }
    AnimatorTransition& IfNot(std::string p) { return When(AnimatorConditionMode::IfNot, std::move(p)); }
    AnimatorTransition& Greater(std::string p, float v) { return When(AnimatorConditionMode::Greater, std::move(p), v); }
    AnimatorTransition& Less(std::string p, float v) { return When(AnimatorConditionMode::Less, std::move(p), v); }
    AnimatorTransition& Equals(std::string p, float v) { return When(AnimatorConditionMode::Equals, std::move(p), v); }
    AnimatorTransition& NotEqual(std::string p, float v) { return When(AnimatorConditionMode::NotEqual, std::move(p), v); }
    AnimatorTransition& When(AnimatorConditionMode mode, std::string p, float threshold = 0) {
        conditions.push_back({mode, std::move(p), threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::string defaultState;  // the first state added unless set
    std::deque<AnimatorState> states;  // a deque keeps references from the builder valid
    std::deque<AnimatorTransition> transitions;

    const AnimatorState* Find(std::string_view state) const;
};

class AnimatorController : public Object {
public:
    explicit AnimatorController(std::string name = "AnimatorController");

    std::vector<AnimatorParameter> parameters;
    std::deque<AnimatorLayer> layers;  // layer 0 ("Base Layer") exists from the start

    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorLayer& AddLayer(std::string name, float weight = 1);
    AnimatorState& AddState(std::string name, float lengthSeconds, bool loop = false, float speed = 1, int layer = 0);
    AnimatorTransition& AddTransition(std::string from, std::string to, int layer = 0);
    AnimatorTransition& AddAnyStateTransition(std::string to, int layer = 0);
    void SetDefaultState(std::string state, int layer = 0);
    const AnimatorParameter* FindParameter(std::string_view name) const;
};

struct AnimatorStateInfo {
    std::string name;
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0;  // grows past 1: the integer part counts passes
    float length = 0;          // seconds
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;
    bool IsName(std::string_view n) const;
};

// Components that take animation events by name.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name, const AnimationEvent& event) = 0;
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    static int StringToHash(std::string_view name);

    std::shared_ptr<AnimatorController> controller() const { return controller_; }
    // Starts every layer in its default state with the parameters at their defaults.
    void SetController(std::shared_ptr<AnimatorController> c);

    float speed = 1;
    // When false (the default) disabling the animator or its object returns it to the default state.
    bool keepStateOnDisable = false;

    void SetBool(std::string_view name, bool v);
    void SetInteger(std::string_view name, int v);
    void SetFloat(std::string_view name, float v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // The same by hash (StringToHash of the name).
    void SetBool(int id, bool v) { SetBool(NameOf(id), v); }
    void SetInteger(int id, int v) { SetInteger(NameOf(id), v); }
    void SetFloat(int id, float v) { SetFloat(NameOf(id), v); }
    void SetTrigger(int id) { SetTrigger(NameOf(id)); }
    void ResetTrigger(int id) { ResetTrigger(NameOf(id)); }

    // layer -1: the first layer holding that state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void CrossFade(std::string_view state, float /*duration*/, int layer = -1, float normalizedTime = 0) {
        Play(state, layer, normalizedTime);
    }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int) const { return false; }
    int layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float w);
    // Back to the default states and parameter values.
    void Rebind();

    // Handlers of events by name; several may share a name.
    void AddEventHandler(std::string name, std::function<void(const AnimationEvent&)> handler);
    void RemoveEventHandlers(std::string_view name);

    // Moves every layer on; the engine calls it each frame with the scaled frame time.
    void Advance(float dt);
    static const std::vector<Animator*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRun {
        const AnimatorState* state = nullptr;
        float normalizedTime = 0;
        bool entered = true;  // events at the entry time itself still fire
        float weight = 1;
        std::uint32_t epoch = 0;
    };
    void AdvanceLayer(int index, float dt);
    bool Fire(const AnimationEvent& e, const AnimatorState& s, int layer);
    bool Holds(const AnimatorCondition& c) const;
    void Enter(int layer, const AnimatorState* s, float normalizedTime);
    float Param(std::string_view name) const;
    bool SetParam(std::string_view name, float v, AnimatorParameterType expected);
    std::string NameOf(int hash) const;
    float StateSpeed(const AnimatorState& s) const;

    std::shared_ptr<AnimatorController> controller_;
    std::map<std::string, float, std::less<>> values_;
    std::vector<LayerRun> runs_;
    std::map<std::string, std::vector<std::function<void(const AnimationEvent&)>>, std::less<>> handlers_;
    bool wasDisabled_ = false;
};

}  // namespace engine
