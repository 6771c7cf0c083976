#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ScratchFrame.h"

namespace engine {

namespace {
Scene*& BuildTarget() {
    static Scene* s = nullptr;
    return s;
}

void ActivateComponent(Component* c);
}  // namespace

// ---- Component -------------------------------------------------------------------------------

Component::~Component() {
    if (updateIndex_ >= 0) Engine::ComponentDisabled(this);
}

const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject::TouchActivation();
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on) {
        ActivateComponent(this);
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        Engine::ComponentDisabled(this);
        Engine::HoldDeletes();
        OnDisable();
        Engine::ReleaseDeletes();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle handle) { Routines::Stop(handle); }
void Component::StopAllCoroutines() { Routines::StopAll(this); }

namespace {
Routine InvokeRoutine(std::function<void()> call, float delay, float repeat) {
    co_await WaitForSeconds(delay);
    if (call) call();
    while (repeat > 0) {
        co_await WaitForSeconds(repeat);
        if (call) call();
    }
}
}  // namespace

void Component::Invoke(std::string name, std::function<void()> call, float delaySeconds) {
    Routines::Start(this, InvokeRoutine(std::move(call), delaySeconds, 0), std::move(name));
}
void Component::InvokeRepeating(std::string name, std::function<void()> call, float delaySeconds, float repeatSeconds) {
    if (repeatSeconds <= 0) {
        Debug::LogWarning("InvokeRepeating needs a repeat rate above 0: " + name);
        return;
    }
    Routines::Start(this, InvokeRoutine(std::move(call), delaySeconds, repeatSeconds), std::move(name));
}
void Component::CancelInvoke(const std::string& name) { Routines::StopTagged(this, name); }
void Component::CancelInvoke() { Routines::StopTagged(this, {}); }
bool Component::IsInvoking(const std::string& name) const { return Routines::AnyTagged(this, name); }

// ---- activation ------------------------------------------------------------------------------

namespace {
void ActivateComponent(Component* c) {
    if (Engine::Deferring()) {
        Engine::DeferAwake(c);
        return;
    }
    Ref<Component> ref(c);
    Engine::HoldDeletes();  // an Awake or OnEnable that destroys its own object returns into it
    if (!c->IsAwake()) {
        Engine::MarkAwake(c);
        c->Awake();
    }
    if (ref && c->enabled() && c->gameObject()->activeInHierarchy()) Engine::CallOnEnable(c);
    Engine::ReleaseDeletes();
}

}  // namespace

namespace detail {
void HintDestroyWalk();  // Engine.cpp: memory hints while a destroy walks its tree

namespace {
// The walks below keep what they will visit on these stacks rather than in lists of their own,
// which cost two allocations per object. A callback's nested walk pushes above and pops back.
// Raw pointers are safe: every walk holds deletes, so what a callback destroys keeps its memory
// until the walk is done, and IsRetired answers what a Ref taken at the start would.
std::vector<Component*>& ComponentStack() {
    static std::vector<Component*> s;
    return s;
}
std::vector<GameObject*>& ObjectStack() {
    static std::vector<GameObject*> s;
    return s;
}

void Activate(GameObject* go) {
    auto& comps = ComponentStack();
    ScratchFrame<Component*> cf(comps);
    for (auto& c : go->components()) comps.push_back(c.get());
    const std::size_t cEnd = comps.size();
    for (std::size_t i = cf.base; i < cEnd; ++i) {
        if (go->IsRetired() || !go->activeInHierarchy()) return;
        if (!comps[i]->IsRetired()) ActivateComponent(comps[i]);
    }
    auto& kids = ObjectStack();
    ScratchFrame<GameObject*> kf(kids);
    for (Transform* t : go->transform()->children()) kids.push_back(t->gameObject());
    const std::size_t kEnd = kids.size();
    for (std::size_t i = kf.base; i < kEnd; ++i) {
        if (go->IsRetired() || !go->activeInHierarchy()) return;
        GameObject* k = kids[i];
        if (!k->IsRetired() && k->activeSelf() && k->activeInHierarchy()) Activate(k);
    }
}
}  // namespace

void PropagateActivate(GameObject* go) {
    Engine::HoldDeletes();  // a callback may destroy what the walk still stands on
    Activate(go);
    Engine::ReleaseDeletes();
}

namespace {
// Every step after a call into the game re-checks that the object is still at or below the one
// being switched off and that the switch still holds: an OnDisable may move, reactivate or
// destroy what comes next. Steps that called nothing leave those as they were, and so does the
// engine's own bookkeeping of a component that keeps the empty OnDisable. `placed`: the caller
// found the object in place with nothing called since. True when any call was made (or the walk
// stopped).
template <class Holds>
bool Deactivate(GameObject* root, GameObject* go, Holds holds, bool placed) {
    auto inPlace = [&] {
        return !root->IsRetired() && !go->IsRetired() && holds(root) && go->transform()->IsChildOf(root->transform());
    };
    HintDestroyWalk();
    bool ran = false;
    bool holding = placed;  // inPlace() held, and nothing was called since
    auto& comps = ComponentStack();
    ScratchFrame<Component*> cf(comps);
    for (auto& c : go->components()) comps.push_back(c.get());
    const std::size_t cEnd = comps.size();
    for (std::size_t i = cf.base; i < cEnd; ++i) {
        if (!holding && !inPlace()) return true;
        holding = true;
        Component* c = comps[i];
        if (!c->IsRetired() && Engine::CallOnDisableInWalk(c)) holding = false, ran = true;
    }
    auto& kids = ObjectStack();
    ScratchFrame<GameObject*> kf(kids);
    for (Transform* t : go->transform()->children()) kids.push_back(t->gameObject());
    const std::size_t kEnd = kids.size();
    for (std::size_t i = kf.base; i < kEnd; ++i) {
        if (!holding && !inPlace()) return true;
        holding = true;
        GameObject* k = kids[i];
        // Switched off by an earlier call of this walk, it still has its OnDisable calls due.
        if (!k->IsRetired() && k->transform()->parent() == go->transform() && Deactivate(root, k, holds, true))
            holding = false, ran = true;
    }
    return ran;
}
}  // namespace

void PropagateDeactivate(GameObject* go) {
    Engine::HoldDeletes();
    Deactivate(go, go, [](GameObject* root) { return !root->activeInHierarchy(); }, false);
    Engine::ReleaseDeletes();
}

void PropagateDestroyDeactivate(GameObject* go) {
    // Called inside DestroyNow, which holds deletes.
    Deactivate(go, go, [](GameObject* root) { return root->IsDestroyPending(); }, false);
}
}  // namespace detail

// ---- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = BuildTarget();
    if (!scene) scene = SceneManager::GetActiveScene();
    if (!scene) scene = SceneManager::PersistentScene();
    auto* go = new GameObject(std::move(name));
    go->scene_ = scene;
    scene->roots_.push_back(go);
    Engine::RegisterObject(go);
    go->AddComponent<Transform>();
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    if (!transform_) transform_ = dynamic_cast<Transform*>(raw);
    if (transform_ == raw) TouchMovedTree();
    else TouchActivation();
    // Deferring first: in a build scope the answer is the same and the walk up is skipped.
    if (Engine::Deferring() || activeInHierarchy()) ActivateComponent(raw);
}

void GameObject::TouchMovedTree() {
    TouchActivation();
    activeAt_ = ~0ull;
    if (transform_)
        for (Transform* k : transform_->children()) k->gameObject()->TouchMovedTree();
}

bool GameObject::ComputeActiveInHierarchy() const {
    bool on = activeSelf_;
    if (on) {
        Transform* p = transform_ ? transform_->parent() : nullptr;
        const GameObject* up = p ? p->gameObject() : nullptr;
        on = !up || up->activeInHierarchy();
    }
    activeCached_ = on;
    activeAt_ = hierarchyVersion_;
    return on;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    TouchMovedTree();  // only this tree's answers change
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now)
        detail::PropagateActivate(this);
    else
        detail::PropagateDeactivate(this);
}

GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* go : AllGameObjects())
            if (go && !go->destroyPending_ && go->name() == path && go->activeInHierarchy()) return go;
        return nullptr;
    }
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    auto scenes = SceneManager::LoadedScenes();
    scenes.push_back(SceneManager::PersistentScene());
    for (Scene* s : scenes) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (root->name() != rootName || !root->activeSelf()) continue;
            if (Transform* t = root->transform()->Find(rest); t && t->gameObject()->activeInHierarchy())
                return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : AllGameObjects())
        if (go && !go->destroyPending_ && go->tag_ == tag && go->activeInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : AllGameObjects())
        if (go && !go->destroyPending_ && go->tag_ == tag && go->activeInHierarchy()) out.push_back(go);
    return out;
}

// ---- destruction -----------------------------------------------------------------------------

void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (delaySeconds > 0)
            Engine::QueueDelayedDestroy(go, delaySeconds);
        else
            Engine::QueueDestroy(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (delaySeconds > 0)
            Engine::QueueDelayedDestroy(c, delaySeconds);
        else
            Engine::QueueDestroy(c);
    } else {
        Debug::LogWarning("Destroy: only game objects and components can be destroyed");
    }
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        Engine::DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        Engine::DestroyNow(c);
}

void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* root = go->transform()->root();
    if (root != go->transform())
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping its root " + root->gameObject()->name());
    GameObject* r = root->gameObject();
    Scene* persistent = SceneManager::PersistentScene();
    if (r->scene() == persistent) return;
    std::erase(r->scene_->roots_, r);
    persistent->roots_.push_back(r);
    Engine::MoveToScene(r, persistent);
}

BuildScope::BuildScope() { Engine::BeginBuild(); }
BuildScope::~BuildScope() { Engine::EndBuild(); }

namespace detail {
Scene* SetBuildTarget(Scene* s) { return std::exchange(BuildTarget(), s); }
}  // namespace detail

}  // namespace engine
