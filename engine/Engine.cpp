#include "engine/Engine.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/ScratchFrame.h"
#include "engine/StartupHooks.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace engine {

namespace detail {
void PropagateDestroyDeactivate(GameObject* go);

// The loop's bookkeeping reaches into objects' private state through here.
struct EngineInternals {
    static void CompactUpdates();
    static void CompactPass(int k);
    static void CompactObjects();
    static void DeleteTree(GameObject* go);
    static void MarkTreeDestroyPending(GameObject* go);
    static void MarkTreeDestroying(GameObject* go, std::vector<GameObject*>& marked);
    static void CallOnDestroyTree(GameObject* go);
    static void Detach(GameObject* go);
    static void HintNode(GameObject* go, int stage);
};
// The walks after the marking visit the tree in the marked order while no callback changes it:
// one step per visited object hints the memory of those a few places ahead.
void HintDestroyWalk();
}  // namespace detail
using detail::EngineInternals;
using detail::ScratchFrame;

namespace {
struct System {
    int id;
    EnginePhase phase;
    int order;
    std::function<void()> fn;
};
struct DelayedDestroy {
    Ref<GameObject> go;
    Ref<Component> comp;
    double due;
};
struct World {
    std::vector<GameObject*> objects;  // creation order; nulls are compacted at the end of a frame
    std::size_t objectHoles = 0;
    std::size_t firstObjectHole = 0;  // entries before it keep their places in a compaction
    // Active and enabled components, one list per update call (fixed, frame, late) holding only
    // those whose type has that call of its own, each in enabling order; a pass then visits no
    // component it would skip. Disabling leaves a hole, closed after the passes.
    std::vector<Component*> passes[3];
    std::size_t passHoles[3] = {0, 0, 0};
    std::size_t firstPassHole[3] = {0, 0, 0};
    std::size_t updating = 0;  // components in the bookkeeping (with or without update calls)
    int iterating = 0;
    std::vector<Ref<Component>> starts;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<DelayedDestroy> delayed;
    std::vector<Ref<Component>> deferred;
    int deferDepth = 0;
    // Copied on change, so a phase runs over a stable list without copying it every frame.
    std::shared_ptr<const std::vector<System>> systems = std::make_shared<const std::vector<System>>();
    int nextSystemId = 1;
    std::vector<std::pair<int, std::function<void()>>> resetHooks;
    double fixedAccumulator = 0;
    bool inFrame = false;
    // Destroyed objects wait here while a destroy, an update pass or a routine step is under way,
    // so code still running on them never reads freed memory.
    int holdDeletes = 0;
    std::vector<GameObject*> graveObjects;
    std::vector<std::unique_ptr<Component>> graveComponents;
};
World& W() {
    static World w;
    return w;
}

}  // namespace

void EngineInternals::CompactPass(int k) {
    auto& w = W();
    if (w.passHoles[k] == 0) return;
    auto& list = w.passes[k];
    std::size_t j = w.firstPassHole[k];
    for (std::size_t i = j; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        c->passIndex_[k] = static_cast<std::int32_t>(j);
        list[j++] = c;
    }
    list.resize(j);
    w.passHoles[k] = 0;
}

void EngineInternals::CompactUpdates() {
    auto& w = W();
    if (w.iterating > 0) return;
    for (int k = 0; k < 3; ++k) CompactPass(k);
}

void EngineInternals::CompactObjects() {
    auto& w = W();
    if (w.objectHoles == 0) return;
    std::size_t j = w.firstObjectHole;
    for (std::size_t i = j; i < w.objects.size(); ++i) {
        GameObject* go = w.objects[i];
        if (!go) continue;
        go->storeIndex_ = static_cast<std::int32_t>(j);
        w.objects[j++] = go;
    }
    w.objects.resize(j);
    w.objectHoles = 0;
}

namespace {
enum UpdateKind : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllUpdates = 7 };
// The pass list of each kind.
constexpr int PassOf(std::uint8_t kind) { return kind == kFixedUpdate ? 0 : kind == kUpdate ? 1 : 2; }

// The update calls c's type has its own. The defaults are empty, so a component that keeps one
// need not be visited for it. GCC gives the function a virtual call on c lands on; the Transform
// (final, no update calls) gives the defaults'.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
std::uint8_t UpdateKindsOf(Component* c) {
    Component* base = c->transform();
    if (!base) return kAllUpdates;
    using Fn = void (*)(Component*);
    std::uint8_t kinds = 0;
    if ((Fn)(c->*(&Component::FixedUpdate)) != (Fn)(base->*(&Component::FixedUpdate))) kinds |= kFixedUpdate;
    if ((Fn)(c->*(&Component::Update)) != (Fn)(base->*(&Component::Update))) kinds |= kUpdate;
    if ((Fn)(c->*(&Component::LateUpdate)) != (Fn)(base->*(&Component::LateUpdate))) kinds |= kLateUpdate;
    return kinds;
}

bool OwnOnDisable(Component* c) {
    Component* base = c->transform();
    if (!base) return true;
    using Fn = void (*)(Component*);
    return (Fn)(c->*(&Component::OnDisable)) != (Fn)(base->*(&Component::OnDisable));
}

enum class AppCall { Pause, Focus, Quit };
// Whether c's type has its own handler of the application call.
bool OwnAppHandler(Component* c, AppCall call) {
    Component* base = c->transform();
    if (!base) return true;
    using Fn = void (*)(Component*, bool);
    using Fn0 = void (*)(Component*);
    switch (call) {
        case AppCall::Pause: return (Fn)(c->*(&Component::OnApplicationPause)) != (Fn)(base->*(&Component::OnApplicationPause));
        case AppCall::Focus: return (Fn)(c->*(&Component::OnApplicationFocus)) != (Fn)(base->*(&Component::OnApplicationFocus));
        case AppCall::Quit: return (Fn0)(c->*(&Component::OnApplicationQuit)) != (Fn0)(base->*(&Component::OnApplicationQuit));
    }
    return true;
}
#pragma GCC diagnostic pop
#else
std::uint8_t UpdateKindsOf(Component*) { return kAllUpdates; }
bool OwnOnDisable(Component*) { return true; }
enum class AppCall { Pause, Focus, Quit };
bool OwnAppHandler(Component*, AppCall) { return true; }
#endif

// Components enabled during the pass wait for the next one; those disabled before their turn are
// skipped.
template <class F>
void ForEachUpdating(std::uint8_t kind, F&& f) {
    auto& w = W();
    Engine::HoldDeletes();
    ++w.iterating;
    const auto& list = w.passes[PassOf(kind)];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->IsStarted()) f(c);
    }
    --w.iterating;
    EngineInternals::CompactUpdates();
    Engine::ReleaseDeletes();
}

}  // namespace

namespace {
// A large tree is cold in the cache by the time it is destroyed: asking for the next sibling's
// memory while this one is handled overlaps the misses. A hint only; nothing is read here.
inline void PrefetchObject(const void* p) {
    const char* b = static_cast<const char*>(p);
    __builtin_prefetch(b);
    __builtin_prefetch(b + 64);
    __builtin_prefetch(b + 128);
}

// The running destroy's marked objects (preorder) and the walk's place in them. A callback's own
// destroy saves and restores it; a wrong guess after a callback changed the tree costs a hint.
struct WalkHints {
    const std::vector<GameObject*>* list = nullptr;  // indexed: a nested destroy may grow it
    std::size_t at = 0;
    std::size_t end = 0;
};
WalkHints& Hints() {
    static WalkHints h;
    return h;
}
constexpr std::size_t kHintFar = 12;  // the object itself
constexpr std::size_t kHintMid = 6;   // its transform and component list
constexpr std::size_t kHintNear = 3;  // its components and child list

// Scratch stacks for the recursive destroy walks (see ScratchFrame). Raw pointers are safe: every
// destroy holds deletes, so what a callback destroys keeps its memory until the destroy is done,
// and IsRetired answers what a Ref taken at the start would without a lookup per entry.
std::vector<Component*>& DestroyCompStack() {
    static std::vector<Component*> s;
    return s;
}
std::vector<GameObject*>& DestroyKidStack() {
    static std::vector<GameObject*> s;
    return s;
}
std::vector<GameObject*>& MarkedStack() {
    static std::vector<GameObject*> s;
    return s;
}
std::vector<Transform*>& DeleteKidStack() {
    static std::vector<Transform*> s;
    return s;
}
}  // namespace

// Calls OnDestroy on every woken component of the tree, children after their parent; each
// component gets it once, whoever destroys it again meanwhile.
void EngineInternals::CallOnDestroyTree(GameObject* go) {
    detail::HintDestroyWalk();
    auto& comps = DestroyCompStack();
    ScratchFrame<Component*> cf(comps);
    for (auto& c : go->components()) comps.push_back(c.get());
    const std::size_t cEnd = comps.size();
    for (std::size_t i = cf.base; i < cEnd; ++i) {
        Component* p = comps[i];
        if (p->IsRetired() || !p->IsAwake() || p->destroyCalled_) continue;
        p->destroyCalled_ = true;
        p->OnDestroy();
    }
    if (go->IsRetired()) return;
    auto& kids = DestroyKidStack();
    ScratchFrame<GameObject*> kf(kids);
    for (Transform* t : go->transform()->children()) kids.push_back(t->gameObject());
    const std::size_t kEnd = kids.size();
    for (std::size_t i = kf.base; i < kEnd; ++i) {
        if (GameObject* k = kids[i]; !k->IsRetired()) CallOnDestroyTree(k);
    }
}

void EngineInternals::HintNode(GameObject* go, int stage) {
    if (stage == 0) {
        PrefetchObject(go);
        __builtin_prefetch(reinterpret_cast<const char*>(go) + sizeof(GameObject) - 1);
        return;
    }
    Transform* t = go->transform_;
    if (stage == 1) {
        if (!t) return;
        __builtin_prefetch(&t->gameObject_);
        __builtin_prefetch(&t->children_);
        __builtin_prefetch(go->components_.data());
        return;
    }
    if (t) __builtin_prefetch(t->children_.data());
    for (const auto& c : go->components_)
        if (Component* p = c.get()) {
            __builtin_prefetch(p);
            __builtin_prefetch(&p->passIndex_);
        }
}

void detail::HintDestroyWalk() {
    auto& h = Hints();
    if (h.at >= h.end) return;
    const std::size_t i = h.at++;
    const auto& list = *h.list;
    if (i + kHintFar < h.end) EngineInternals::HintNode(list[i + kHintFar], 0);
    if (i + kHintMid < h.end) EngineInternals::HintNode(list[i + kHintMid], 1);
    if (i + kHintNear < h.end) EngineInternals::HintNode(list[i + kHintNear], 2);
}

namespace {
// Starts a walk's hints at the first marked object (warming the first few), or turns them off.
void RestartHints(const std::vector<GameObject*>& marked, std::size_t base, std::size_t end) {
    auto& h = Hints();
    h.list = &marked;
    h.at = base;
    h.end = end;
    for (std::size_t i = base; i < end && i < base + kHintNear; ++i) {
        EngineInternals::HintNode(marked[i], 0);
        EngineInternals::HintNode(marked[i], 1);
    }
}
}  // namespace

void EngineInternals::Detach(GameObject* go) {
    Transform* t = go->transform();
    if (t->parent_)
        std::erase(t->parent_->children_, t);
    else if (go->scene_)
        std::erase(go->scene_->roots_, go);
    t->parent_ = nullptr;
    t->TouchPose();
    GameObject::TouchHierarchy();
}

// Children first: each component's routine frames go and its tweens are killed while the whole
// tree is still in memory, then every Ref to the tree reads null; the memory follows once no
// destroy, update pass or routine step is under way.
void EngineInternals::DeleteTree(GameObject* go) {
    detail::HintDestroyWalk();
    auto& kids = DeleteKidStack();
    ScratchFrame<Transform*> kf(kids);
    kids.insert(kids.end(), go->transform()->children().begin(), go->transform()->children().end());
    const std::size_t kEnd = kids.size();
    for (std::size_t i = kf.base; i < kEnd; ++i) EngineInternals::DeleteTree(kids[i]->gameObject());
    auto& w = W();
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        c->destroyPending_ = true;
        if (c->updateIndex_ >= 0) Engine::ComponentDisabled(c);
        if (c->routineRefs_ > 0) Routines::StopAll(c);
        detail::RetireObject(c);
    }
    detail::RetireObject(go);
    if (go->storeIndex_ >= 0 && static_cast<std::size_t>(go->storeIndex_) < w.objects.size() &&
        w.objects[static_cast<std::size_t>(go->storeIndex_)] == go) {
        const auto at = static_cast<std::size_t>(go->storeIndex_);
        w.objects[at] = nullptr;
        if (w.objectHoles++ == 0 || at < w.firstObjectHole) w.firstObjectHole = at;
    }
    go->storeIndex_ = -1;
    w.graveObjects.push_back(go);
}

void EngineInternals::MarkTreeDestroying(GameObject* go, std::vector<GameObject*>& marked) {
    go->destroyPending_ = true;
    go->destroying_ = true;
    marked.push_back(go);
    // Nothing is marked yet beyond this object, so the hints go by the children in hand.
    const auto& kids = go->transform()->children();
    const std::size_t n = kids.size();
    for (Transform* k : kids) {
        __builtin_prefetch(&k->gameObject_);
        __builtin_prefetch(&k->children_);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 1 < n) {
            HintNode(kids[i + 1]->gameObject(), 0);
            __builtin_prefetch(kids[i + 1]->children_.data());
        }
        MarkTreeDestroying(kids[i]->gameObject(), marked);
    }
}

void EngineInternals::MarkTreeDestroyPending(GameObject* go) {
    go->destroyPending_ = true;
    GameObject::TouchActivation();
    for (Transform* k : go->transform()->children()) MarkTreeDestroyPending(k->gameObject());
}

const std::vector<GameObject*>& AllGameObjects() { return W().objects; }

void Engine::RegisterObject(GameObject* go) {
    auto& w = W();
    go->storeIndex_ = static_cast<std::int32_t>(w.objects.size());
    w.objects.push_back(go);
}

void Engine::MarkAwake(Component* c) { c->awoken_ = true; }

void Engine::CallOnEnable(Component* c) {
    if (c->onEnableCalled_ || c->destroyPending_) return;
    c->onEnableCalled_ = true;
    ComponentEnabled(c);
    c->OnEnable();
}

bool Engine::CallOnDisable(Component* c, bool stopRoutines) {
    bool ran = false;
    if (stopRoutines && c->routineRefs_ > 0) {
        Routines::StopAll(c);
        ran = true;
    }
    if (!c->onEnableCalled_) return ran;
    c->onEnableCalled_ = false;
    ComponentDisabled(c);
    c->OnDisable();
    return true;
}

bool Engine::CallOnDisableInWalk(Component* c) {
    const bool calls = c->routineRefs_ > 0 || (c->onEnableCalled_ && OwnOnDisable(c));
    return CallOnDisable(c, true) && calls;
}

void Engine::ComponentEnabled(Component* c) {
    auto& w = W();
    // A Transform has no calls of its own: it needs neither the update passes nor the start queue.
    if (typeid(*c) == typeid(Transform)) {
        c->started_ = true;
        return;
    }
    if (c->updateIndex_ < 0) {
        c->updateIndex_ = 0;
        ++w.updating;
        const std::uint8_t kinds = UpdateKindsOf(c);
        for (int k = 0; k < 3; ++k) {
            if (!(kinds & (1u << k))) continue;
            c->passIndex_[k] = static_cast<std::int32_t>(w.passes[k].size());
            w.passes[k].push_back(c);
        }
    }
    if (!c->started_ && !c->inStartQueue_) {
        c->inStartQueue_ = true;
        w.starts.emplace_back(c);
    }
}

void Engine::ComponentDisabled(Component* c) {
    auto& w = W();
    if (c->updateIndex_ >= 0) {
        c->updateIndex_ = -1;
        --w.updating;
        for (int k = 0; k < 3; ++k) {
            if (c->passIndex_[k] < 0) continue;
            auto& list = w.passes[k];
            auto i = static_cast<std::size_t>(c->passIndex_[k]);
            if (i < list.size() && list[i] == c) {
                list[i] = nullptr;
                if (w.passHoles[k]++ == 0 || i < w.firstPassHole[k]) w.firstPassHole[k] = i;
            }
            c->passIndex_[k] = -1;
            // The passes skip holes and close them after they run; closing them at every disable
            // made switching off a large tree cost the list's length per component.
            if (w.iterating == 0 && w.passHoles[k] * 2 > list.size()) EngineInternals::CompactPass(k);
        }
    }
}

std::size_t Engine::UpdateListSize() { return W().updating; }

void Engine::MoveToScene(GameObject* root, Scene* scene) {
    root->scene_ = scene;
    for (Transform* k : root->transform()->children()) MoveToScene(k->gameObject(), scene);
}

// ---- build scopes ----------------------------------------------------------------------------

void Engine::DeferAwake(Component* c) { W().deferred.emplace_back(c); }
bool Engine::Deferring() { return W().deferDepth > 0; }
void Engine::BeginBuild() { ++W().deferDepth; }

void Engine::EndBuild() {
    auto& w = W();
    if (--w.deferDepth > 0) return;
    HoldDeletes();
    // Components added while waking are handled in the same pass.
    for (std::size_t i = 0; i < w.deferred.size(); ++i) {
        Ref<Component> ref = w.deferred[i];
        Component* c = ref.get();
        if (!c) continue;
        // Awake done and no OnEnable due: nothing happens, active or not. Asked before the active
        // walk because a build closed inside an OnEnable (an instantiate) runs the whole list again.
        if (c->awoken_ && (c->onEnableCalled_ || c->destroyPending_ || !c->enabled())) continue;
        if (!c->gameObject()->activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (!ref) continue;
        }
        if (c->enabled() && c->gameObject()->activeInHierarchy()) CallOnEnable(c);
    }
    w.deferred.clear();
    ReleaseDeletes();
}

// ---- destruction -----------------------------------------------------------------------------

void Engine::QueueDestroy(GameObject* go) {
    if (go->destroyPending_) return;
    EngineInternals::MarkTreeDestroyPending(go);
    W().destroyObjects.emplace_back(go);
}

void Engine::QueueDestroy(Component* c) {
    if (c->destroyPending_) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogWarning("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    c->destroyPending_ = true;
    GameObject::TouchActivation();
    W().destroyComponents.emplace_back(c);
}

void Engine::QueueDelayedDestroy(GameObject* go, float delay) {
    W().delayed.push_back({Ref<GameObject>(go), {}, Time::timeAsDouble() + delay});
}
void Engine::QueueDelayedDestroy(Component* c, float delay) {
    W().delayed.push_back({{}, Ref<Component>(c), Time::timeAsDouble() + delay});
}

void Engine::HoldDeletes() { ++W().holdDeletes; }

void Engine::ReleaseDeletes() {
    auto& w = W();
    if (--w.holdDeletes > 0) return;
    while (!w.graveComponents.empty() || !w.graveObjects.empty()) {
        auto comps = std::move(w.graveComponents);
        w.graveComponents.clear();
        auto objs = std::move(w.graveObjects);
        w.graveObjects.clear();
        comps.clear();
        // Staged hints: an object three ahead, its component list two ahead, the components
        // one ahead, so each delete finds its memory on hand.
        const std::size_t n = objs.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 3 < n) PrefetchObject(objs[i + 3]);
            if (i + 2 < n) __builtin_prefetch(objs[i + 2]->components_.data());
            if (i + 1 < n)
                for (const auto& c : objs[i + 1]->components_) PrefetchObject(c.get());
            delete objs[i];
        }
    }
}

void Engine::DestroyNow(GameObject* go) {
    // Already being destroyed (itself or an ancestor): the running destroy takes care of it.
    if (!go || go->destroying_) return;
    HoldDeletes();
    auto& marked = MarkedStack();
    ScratchFrame<GameObject*> mf(marked);
    EngineInternals::MarkTreeDestroying(go, marked);
    const std::size_t mEnd = marked.size();
    const WalkHints outerHints = Hints();
    GameObject::TouchActivation();
    if (go->activeInHierarchy()) {
        RestartHints(marked, mf.base, mEnd);
        detail::PropagateDestroyDeactivate(go);
    }
    if (!go->IsRetired()) {
        RestartHints(marked, mf.base, mEnd);
        EngineInternals::CallOnDestroyTree(go);
    }
    // A nested destroy of an ancestor may have taken the whole tree meanwhile.
    if (!go->IsRetired()) {
        EngineInternals::Detach(go);
        // The deletion works children first but enters the objects in the marked order.
        RestartHints(marked, mf.base, mEnd);
        EngineInternals::DeleteTree(go);
    }
    Hints() = WalkHints{};
    // What a callback moved out of the tree was doomed already: it goes too.
    for (std::size_t i = mf.base; i < mEnd; ++i) {
        if (GameObject* left = marked[i]; !left->IsRetired()) {
            EngineInternals::Detach(left);
            EngineInternals::DeleteTree(left);
        }
    }
    Hints() = outerHints;
    ReleaseDeletes();
}

void Engine::DestroySilently(GameObject* go) {
    if (!go || go->destroying_) return;
    HoldDeletes();
    auto& marked = MarkedStack();
    ScratchFrame<GameObject*> mf(marked);
    EngineInternals::MarkTreeDestroying(go, marked);
    EngineInternals::Detach(go);
    EngineInternals::DeleteTree(go);
    ReleaseDeletes();
}

void Engine::DestroyNow(Component* c) {
    if (!c || c->destroying_) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogWarning("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    GameObject* go = c->gameObject();
    if (go && go->destroying_) return;
    Ref<Component> ref(c);
    HoldDeletes();
    c->destroying_ = true;
    c->destroyPending_ = true;
    GameObject::TouchActivation();
    CallOnDisable(c, true);
    if (ref && c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
    }
    // Its object may have been destroyed meanwhile, taking the component along.
    if (ref) {
        if (c->routineRefs_ > 0) Routines::StopAll(c);
        if (c->updateIndex_ >= 0) ComponentDisabled(c);
        detail::RetireObject(c);
        auto& list = go->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        if (it != list.end()) {
            W().graveComponents.push_back(std::move(*it));
            list.erase(it);
            ++go->componentsVersion_;
            GameObject::TouchActivation();
        }
    }
    ReleaseDeletes();
}

void Engine::ProcessDestroys() {
    auto& w = W();
    double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < w.delayed.size();) {
        if (w.delayed[i].due <= now) {
            auto d = w.delayed[i];
            w.delayed.erase(w.delayed.begin() + static_cast<std::ptrdiff_t>(i));
            if (d.go) QueueDestroy(d.go.get());
            if (d.comp) QueueDestroy(d.comp.get());
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!w.destroyComponents.empty() || !w.destroyObjects.empty()) {
        auto comps = std::move(w.destroyComponents);
        w.destroyComponents.clear();
        for (auto& c : comps)
            if (c) DestroyNow(c.get());
        auto objs = std::move(w.destroyObjects);
        w.destroyObjects.clear();
        for (auto& o : objs)
            if (o) DestroyNow(o.get());
    }
}

// ---- the frame -------------------------------------------------------------------------------

int Engine::AddSystem(EnginePhase phase, std::function<void()> fn, int order) {
    auto& w = W();
    int id = w.nextSystemId++;
    auto next = std::make_shared<std::vector<System>>(*w.systems);
    System s{id, phase, order, std::move(fn)};
    auto it = std::upper_bound(next->begin(), next->end(), s, [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    next->insert(it, std::move(s));
    w.systems = std::move(next);
    return id;
}

int Engine::AddResetHook(std::function<void()> fn) {
    auto& w = W();
    int id = w.nextSystemId++;
    w.resetHooks.emplace_back(id, std::move(fn));
    return id;
}

void Engine::RemoveSystem(int id) {
    auto& w = W();
    auto next = std::make_shared<std::vector<System>>(*w.systems);
    std::erase_if(*next, [id](const System& s) { return s.id == id; });
    w.systems = std::move(next);
}

void Engine::RunSystems(EnginePhase phase) {
    // Holds this version alive: a system may add or remove systems while it runs.
    auto systems = W().systems;
    for (const auto& s : *systems)
        if (s.phase == phase && s.fn) s.fn();
}

void Engine::RunStarts() {
    auto& w = W();
    auto starts = std::move(w.starts);
    w.starts.clear();
    for (auto& ref : starts) {
        Component* c = ref.get();
        if (!c) continue;
        c->inStartQueue_ = false;
        if (c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
        c->started_ = true;
        c->Start();
    }
}

bool Engine::InFrame() { return W().inFrame; }

void Engine::Step(float dt) {
    auto& w = W();
    auto& t = Time::s;
    if (dt < 0) dt = 0;
    w.inFrame = true;
    t.frameCount++;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    float scaled = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.deltaTime = scaled;
    t.time += scaled;
    WallClock::Tick(dt);
    // What the frame destroys keeps its memory until the frame ends: a callback that destroyed
    // its own object (at once, or through a scene load) returns into it safely.
    HoldDeletes();

    RunSystems(EnginePhase::EarlyUpdate);
    RunStarts();

    w.fixedAccumulator += scaled;
    int steps = 0;
    const int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime)) + 1;
    while (w.fixedAccumulator + 1e-7 >= t.fixedDeltaTime && steps < maxSteps) {
        w.fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        ForEachUpdating(kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        RunSystems(EnginePhase::FixedUpdate);
        Routines::TickFixed();
        t.inFixedStep = false;
        t.deltaTime = scaled;
    }
    if (w.fixedAccumulator > t.fixedDeltaTime) w.fixedAccumulator = 0;

    ForEachUpdating(kUpdate, [](Component* c) { c->Update(); });
    Routines::TickFrame();
    RunSystems(EnginePhase::Update);
    ForEachUpdating(kLateUpdate, [](Component* c) { c->LateUpdate(); });
    RunSystems(EnginePhase::LateUpdate);
    RunSystems(EnginePhase::Render);
    Routines::TickEndOfFrame();
    RunSystems(EnginePhase::EndOfFrame);
    ProcessDestroys();
    SceneManager::ProcessPending();
    ProcessDestroys();
    EngineInternals::CompactObjects();
    w.inFrame = false;
    ReleaseDeletes();
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::Advance(double seconds, float frameSeconds) {
    double target = Time::unscaledTimeAsDouble() + seconds - 1e-9;
    while (Time::unscaledTimeAsDouble() < target) Step(frameSeconds);
}

void Engine::Boot(const std::string& firstScene) {
    // Wired afresh on every boot: a restart may have cleared the application's handlers.
    static int handlers[3] = {0, 0, 0};
    for (int id : handlers)
        if (id) Application::RemoveHandler(id);
    handlers[0] = Application::AddPauseHandler([](bool p) { SendApplicationPause(p); });
    handlers[1] = Application::AddFocusHandler([](bool f) { SendApplicationFocus(f); });
    handlers[2] = Application::AddQuitHandler([] { SendApplicationQuit(); });
    RunStartupHooks(StartupPhase::AfterAssembliesLoaded);
    RunStartupHooks(StartupPhase::BeforeSplashScreen);
    RunStartupHooks(StartupPhase::BeforeSceneLoad);
    if (!firstScene.empty())
        SceneManager::LoadSceneNow(firstScene);
    else if (SceneManager::sceneCountInBuildSettings() > 0)
        SceneManager::LoadSceneNow(SceneManager::SceneNameByBuildIndex(0));
    else
        Debug::LogWarning("The build list is empty: nothing to load");
    RunStartupHooks(StartupPhase::AfterSceneLoad);
}

namespace {
// Refs taken before any call: a handler may destroy or add components and objects. Only
// components whose type has a handler of its own: the rest would get the empty default.
std::vector<Ref<Component>> SnapshotComponents(bool activeOnly, AppCall call) {
    std::vector<Ref<Component>> out;
    for (GameObject* go : W().objects) {
        if (!go || (activeOnly && !go->activeInHierarchy())) continue;
        for (auto& c : go->components())
            if (OwnAppHandler(c.get(), call)) out.emplace_back(c.get());
    }
    return out;
}
}  // namespace

void Engine::SendApplicationPause(bool paused) {
    HoldDeletes();
    for (auto& ref : SnapshotComponents(true, AppCall::Pause))
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    ReleaseDeletes();
}

void Engine::SendApplicationFocus(bool focused) {
    HoldDeletes();
    for (auto& ref : SnapshotComponents(true, AppCall::Focus))
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    ReleaseDeletes();
}

void Engine::SendApplicationQuit() {
    HoldDeletes();
    for (auto& ref : SnapshotComponents(false, AppCall::Quit))
        if (Component* c = ref.get(); c && c->IsAwake()) c->OnApplicationQuit();
    ReleaseDeletes();
}

void Engine::Reset() {
    auto& w = W();
    // Inside a frame the caller's own task or object would be freed under it.
    if (w.inFrame || w.holdDeletes > 0 || Routines::Executing()) {
        Debug::LogWarning("Engine.Reset refused: a reset is only allowed between frames");
        return;
    }
    while (w.deferDepth > 0) EndBuild();
    SceneManager::Reset();  // destroys the scenes' objects
    std::vector<Ref<GameObject>> left;
    for (GameObject* go : w.objects)
        if (go && !go->transform()->parent()) left.emplace_back(go);
    for (auto& go : left)
        if (go) DestroyNow(go.get());
    ProcessDestroys();
    Routines::Clear();
    for (auto& [id, fn] : std::vector(w.resetHooks)) fn();
    w.objects.clear();
    w.objectHoles = 0;
    for (int k = 0; k < 3; ++k) {
        w.passes[k].clear();
        w.passHoles[k] = 0;
    }
    w.updating = 0;
    w.starts.clear();
    w.destroyObjects.clear();
    w.destroyComponents.clear();
    w.delayed.clear();
    w.deferred.clear();
    w.fixedAccumulator = 0;
    w.inFrame = false;
    Time::s = detail::TimeState{};
}

}  // namespace engine
