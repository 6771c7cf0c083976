/*
 * Plays state machines layer by layer: a controller holds parameters, states and transitions,
 * while each animator keeps its own parameter values and one run per layer. Once per frame an
 * engine system calls Advance on the active animators; AdvanceLayer moves the state's time, fires
 * the events passed on the way and then takes at most one transition. Event handlers may play
 * another state, swap the controller or destroy the animator, so the code checks after each call
 * whether it may go on. Rebind, which SetController calls, has to build the runs before a state
 * can play.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

namespace {
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> all;
    return all;
}

void EnsureAnimatorHooks() {
    static bool done = false;
    if (done) return;
    done = true;
    // After the components' Update, so parameters set there act within the same frame.
    Engine::AddSystem(
        EnginePhase::Update,
        [] {
            // Event handlers may create or destroy animators, which changes the registry during
            // the loop. The loop therefore walks a copy and checks each Ref just before use;
            // animators created meanwhile wait for the next frame.
            std::vector<Ref<Animator>> all(Registry().begin(), Registry().end());
            for (auto& ref : all) {
                Animator* a = ref.get();
                if (a && a->gameObject() && !a->gameObject()->IsDestroyPending() && a->isActiveAndEnabled())
                    a->Advance(Time::deltaTime());
            }
        },
        90);
}

constexpr int kMaxPassesPerFrame = 1000;
}  // namespace

AnimatorState& AnimatorState::AddEvent(std::string function, float normalizedTime, std::string stringParameter) {
    AnimationEvent e;
    e.functionName = std::move(function);
    e.normalizedTime = normalizedTime;
    e.stringParameter = std::move(stringParameter);
    events.push_back(std::move(e));
    return *this;
}

const AnimatorState* AnimatorLayer::Find(std::string_view state) const {
    for (const AnimatorState& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

AnimatorController::AnimatorController(std::string name) : Object(std::move(name)) { layers.push_back({"Base Layer", 1, {}, {}, {}}); }

// Adding a name again overwrites its type and default in place, so names stay unique. Animators
// already bound keep their current value until Rebind.
AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    for (auto& p : parameters)
        if (p.name == name) {
            p.type = type;
            p.defaultValue = defaultValue;
            return *this;
        }
    parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorLayer& AnimatorController::AddLayer(std::string name, float weight) {
    layers.push_back({std::move(name), weight, {}, {}, {}});
    return layers.back();
}

// Layers are created up to the index: with only the base layer present, layer 2 adds "Layer 1" and
// "Layer 2". A negative index means the base layer, and the first state added to a layer without a
// default becomes its default.
AnimatorState& AnimatorController::AddState(std::string name, float lengthSeconds, bool loop, float speed, int layer) {
    while (static_cast<int>(layers.size()) <= layer) AddLayer("Layer " + std::to_string(layers.size()));
    AnimatorLayer& l = layers[static_cast<std::size_t>(std::max(layer, 0))];
    AnimatorState s;
    s.name = std::move(name);
    s.length = lengthSeconds;
    s.loop = loop;
    s.speed = speed;
    if (l.defaultState.empty()) l.defaultState = s.name;
    l.states.push_back(std::move(s));
    return l.states.back();
}

// State names are not checked here, so transitions can be added before their states. An unknown
// target is reported in AdvanceLayer when the transition is about to be taken.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to, int layer) {
    while (static_cast<int>(layers.size()) <= layer) AddLayer("Layer " + std::to_string(layers.size()));
    AnimatorLayer& l = layers[static_cast<std::size_t>(std::max(layer, 0))];
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    l.transitions.push_back(std::move(t));
    return l.transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to, int layer) { return AddTransition({}, std::move(to), layer); }

// An unknown layer is ignored. The name is not looked up; Rebind falls back to the layer's first
// state when nothing matches.
void AnimatorController::SetDefaultState(std::string state, int layer) {
    if (layer >= 0 && layer < static_cast<int>(layers.size())) layers[static_cast<std::size_t>(layer)].defaultState = std::move(state);
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AnimatorStateInfo::IsName(std::string_view n) const { return n == name || Animator::StringToHash(n) == shortNameHash; }

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, which would change the hash
        // where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

Animator::Animator() {
    EnsureAnimatorHooks();
    Registry().push_back(this);
}

Animator::~Animator() { std::erase(Registry(), this); }

const std::vector<Animator*>& Animator::All() { return Registry(); }

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    Rebind();
}

// Puts parameters back to their defaults and each layer into its default state, while registered
// event handlers stay. The runs hold pointers to states inside the controller, so those states
// must stay in place while an animator is bound.
void Animator::Rebind() {
    values_.clear();
    runs_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_[p.name] = p.defaultValue;
    for (const AnimatorLayer& l : controller_->layers) {
        LayerRun run;
        run.weight = l.weight;
        run.state = l.Find(l.defaultState);
        if (!run.state && !l.states.empty()) run.state = &l.states.front();
        runs_.push_back(run);
    }
}

void Animator::OnEnable() {
    if (wasDisabled_ && !keepStateOnDisable) Rebind();
    wasDisabled_ = false;
}

void Animator::OnDisable() { wasDisabled_ = true; }

std::string Animator::NameOf(int hash) const {
    if (controller_)
        for (const auto& p : controller_->parameters)
            if (StringToHash(p.name) == hash) return p.name;
    return "#" + std::to_string(hash);
}

// All parameter types share one float store: bools and triggers as 0 or 1, ints as floats, which
// are exact up to 16777216. The declared type has to match, so SetBool cannot set a trigger.
bool Animator::SetParam(std::string_view name, float v, AnimatorParameterType expected) {
    const AnimatorParameter* p = controller_ ? controller_->FindParameter(name) : nullptr;
    if (!p) {
        Debug::LogWarning("Animator: parameter '" + std::string(name) + "' does not exist");
        return false;
    }
    if (p->type != expected) {
        Debug::LogWarning("Animator: parameter '" + std::string(name) + "' is of another type");
        return false;
    }
    values_[p->name] = v;
    return true;
}

// Unknown names read as 0 without a warning, unlike in SetParam.
float Animator::Param(std::string_view name) const {
    auto it = values_.find(name);
    return it != values_.end() ? it->second : 0.0f;
}

void Animator::SetBool(std::string_view name, bool v) { SetParam(name, v ? 1.0f : 0.0f, AnimatorParameterType::Bool); }
void Animator::SetInteger(std::string_view name, int v) { SetParam(name, static_cast<float>(v), AnimatorParameterType::Int); }
void Animator::SetFloat(std::string_view name, float v) { SetParam(name, v, AnimatorParameterType::Float); }
void Animator::SetTrigger(std::string_view name) { SetParam(name, 1.0f, AnimatorParameterType::Trigger); }
void Animator::ResetTrigger(std::string_view name) { SetParam(name, 0.0f, AnimatorParameterType::Trigger); }
bool Animator::GetBool(std::string_view name) const { return Param(name) != 0.0f; }
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(std::lround(Param(name))); }
float Animator::GetFloat(std::string_view name) const { return Param(name); }
bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name); }

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < static_cast<int>(runs_.size()) ? runs_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float w) {
    if (layer >= 0 && layer < static_cast<int>(runs_.size())) runs_[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(w);
}

void Animator::AddEventHandler(std::string name, std::function<void(const AnimationEvent&)> handler) {
    if (handler) handlers_[std::move(name)].push_back(std::move(handler));
}

void Animator::RemoveEventHandlers(std::string_view name) {
    if (auto it = handlers_.find(name); it != handlers_.end()) handlers_.erase(it);
}

// The epoch changes on each entry, even into the same state, so AdvanceLayer can tell that a
// handler restarted the layer. The entered flag lets the next step include an event that sits
// exactly at normalizedTime.
void Animator::Enter(int layer, const AnimatorState* s, float normalizedTime) {
    LayerRun& run = runs_[static_cast<std::size_t>(layer)];
    run.state = s;
    run.normalizedTime = normalizedTime;
    run.entered = true;
    ++run.epoch;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!controller_) {
        Debug::LogWarning("Animator: Play without a controller");
        return;
    }
    for (int i = 0; i < static_cast<int>(controller_->layers.size()); ++i) {
        // A negative layer searches all of them and plays the first match.
        if (layer >= 0 && i != layer) continue;
        if (const AnimatorState* s = controller_->layers[static_cast<std::size_t>(i)].Find(state)) {
            // NaN or infinity would stay in the time for good, since each step adds to the
            // previous value.
            Enter(i, s, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
            return;
        }
    }
    Debug::LogWarning("Animator: no state '" + std::string(state) + "'");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= static_cast<int>(runs_.size())) return info;
    const LayerRun& run = runs_[static_cast<std::size_t>(layer)];
    if (!run.state) return info;
    info.name = run.state->name;
    info.shortNameHash = StringToHash(run.state->name);
    info.fullPathHash = StringToHash(controller_->layers[static_cast<std::size_t>(layer)].name + "." + run.state->name);
    info.normalizedTime = run.normalizedTime;
    info.length = run.state->length;
    info.speed = run.state->speed;
    info.speedMultiplier = run.state->speedParameter.empty() ? 1.0f : Param(run.state->speedParameter);
    info.loop = run.state->loop;
    return info;
}

// A speed parameter that does not exist reads as 0 and stops the state. A negative product runs
// time backwards, and AdvanceLayer then fires no events.
float Animator::StateSpeed(const AnimatorState& s) const {
    float mult = s.speedParameter.empty() ? 1.0f : Param(s.speedParameter);
    return s.speed * mult * speed;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    float v = Param(c.parameter);
    switch (c.mode) {
        case AnimatorConditionMode::If: return v != 0.0f;
        case AnimatorConditionMode::IfNot: return v == 0.0f;
        case AnimatorConditionMode::Greater: return v > c.threshold;
        case AnimatorConditionMode::Less: return v < c.threshold;
        case AnimatorConditionMode::Equals: return v == c.threshold;
        case AnimatorConditionMode::NotEqual: return v != c.threshold;
    }
    return false;
}

// Returns false only when a receiver destroyed the animator; no member may be touched after that,
// so the caller must return at once. Registered handlers run first, then the components on the
// object that implement the receiver interface.
bool Animator::Fire(const AnimationEvent& e, const AnimatorState& s, int layer) {
    AnimationEvent ev = e;
    ev.stateName = s.name;
    ev.layer = layer;
    Ref<Animator> self(this);
    bool received = false;
    if (auto it = handlers_.find(ev.functionName); it != handlers_.end()) {
        auto copy = it->second;  // a handler may add or remove handlers
        for (auto& h : copy) {
            h(ev);
            received = true;
            if (!self) return false;
        }
    }
    if (gameObject()) {
        // Held as Refs because one receiver may destroy another before its turn.
        std::vector<Ref<Component>> receivers;
        for (auto* r : gameObject()->GetComponents<IAnimationEventReceiver>())
            if (auto* c = dynamic_cast<Component*>(r)) receivers.emplace_back(c);
        for (auto& ref : receivers) {
            Component* c = ref.get();
            if (!c) continue;
            if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c)) {
                r->OnAnimationEvent(ev.functionName, ev);
                received = true;
            }
            if (!self) return false;
        }
    }
    if (!received) Debug::LogWarning("Animator: event '" + ev.functionName + "' of state '" + s.name + "' has no receiver");
    return true;
}

void Animator::Advance(float dt) {
    // The size is read again on each round, since a handler may have swapped the controller and
    // with it the runs.
    for (int i = 0; i < static_cast<int>(runs_.size()); ++i) {
        Ref<Animator> self(this);
        AdvanceLayer(i, dt);
        if (!self || !controller_) return;
    }
}

void Animator::AdvanceLayer(int index, float dt) {
    if (index >= static_cast<int>(runs_.size())) return;
    LayerRun& run = runs_[static_cast<std::size_t>(index)];
    const AnimatorState* s = run.state;
    if (!s) return;
    std::shared_ptr<AnimatorController> ctrl = controller_;  // handlers may swap the controller
    // Normalized time per second: a length of 2 s at speed 1 gives 0.5, so a frame of 0.1 s adds
    // 0.05. The lower bound keeps a zero length from dividing by zero.
    const float rate = StateSpeed(*s) / std::max(s->length, 1e-4f);
    const float prev = run.normalizedTime;
    const float next = prev + dt * rate;
    const bool entered = run.entered;
    const std::uint32_t epoch = run.epoch;
    // Both fields are written before any event fires. A handler that calls Play sets them anew,
    // and writing them later would undo that.
    run.normalizedTime = next;
    run.entered = false;

    if (next > prev && !s->events.empty()) {
        struct Hit {
            float t;
            const AnimationEvent* e;
        };
        std::vector<Hit> hits;
        // The whole part of the time counts finished loops. From 1.95 to 2.05 the passes are 1 and
        // 2, so an event at 0 fires at t = 2. A state that does not loop has only pass 0.
        int firstPass = s->loop ? static_cast<int>(std::floor(prev)) : 0;
        int lastPass = s->loop ? static_cast<int>(std::floor(next)) : 0;
        // Bounds the work after a huge step; events in passes beyond the limit are dropped.
        lastPass = std::min(lastPass, firstPass + kMaxPassesPerFrame);
        for (int k = std::max(firstPass, 0); k <= lastPass; ++k)
            for (const AnimationEvent& e : s->events) {
                float t = static_cast<float>(k) + Mathf::Clamp01(e.normalizedTime);
                // The start of the step counts only right after entry. Otherwise an event exactly
                // at the end of one frame would fire again in the next.
                if ((entered ? t >= prev : t > prev) && t <= next) hits.push_back({t, &e});
            }
        // Stable, so events with equal times fire in the order the state lists them.
        std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
        Ref<Animator> self(this);
        for (const Hit& h : hits) {
            if (!Fire(*h.e, *s, index)) return;
            // A handler that plays another state or swaps the controller ends this pass.
            if (!self || controller_ != ctrl || index >= static_cast<int>(runs_.size()) ||
                runs_[static_cast<std::size_t>(index)].epoch != epoch)
                return;
            if (!isActiveAndEnabled()) return;
        }
    }

    // Transitions: Any State first, then those leaving the current state.
    const AnimatorLayer& layer = ctrl->layers[static_cast<std::size_t>(index)];
    // A state that does not loop stays past its exit time, so its transition can wait for
    // conditions. A looping one qualifies only in the frame that crosses it: with exitTime 0.75,
    // 1.7 to 1.8 gives floor(1.05) = 1 > floor(0.95) = 0, but 1.8 to 1.9 gives 1 and 1. The last
    // clause covers a state entered exactly at its exit time.
    auto exitReached = [&](float exitTime) {
        if (!s->loop) return next >= exitTime;
        if (next < exitTime) return false;
        // Some pass k reaches exitTime + k within this frame.
        return std::floor(next - exitTime) > std::floor(prev - exitTime) || (entered && prev == exitTime);
    };
    const AnimatorTransition* take = nullptr;
    for (int pass = 0; pass < 2 && !take; ++pass)
        for (const AnimatorTransition& t : layer.transitions) {
            bool any = t.from.empty();
            if (any != (pass == 0)) continue;
            if (!any && t.from != s->name) continue;
            if (any && !t.canTransitionToSelf && t.to == s->name) continue;
            // Without conditions only an exit time can set off a transition. Any State transitions
            // ignore exit time, so they need at least one condition.
            if (t.conditions.empty() && (any || !t.hasExitTime)) continue;
            if (!any && t.hasExitTime && !exitReached(t.exitTime)) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [this](const AnimatorCondition& c) { return Holds(c); })) continue;
            take = &t;
            break;
        }
    if (!take) return;
    const AnimatorState* target = layer.Find(take->to);
    // Returning here leaves the triggers set, as they are cleared only below.
    if (!target) {
        Debug::LogWarning("Animator: transition to unknown state '" + take->to + "'");
        return;
    }
    // Only the triggers of the transition taken are used up; others stay set until a transition
    // uses them or they are reset.
    for (const AnimatorCondition& c : take->conditions)
        if (const AnimatorParameter* p = ctrl->FindParameter(c.parameter); p && p->type == AnimatorParameterType::Trigger)
            values_[p->name] = 0.0f;
    // The new state starts at 0 and first moves on the next step; time past the exit point is not
    // carried over.
    Enter(index, target, 0.0f);
}

}  // namespace engine
