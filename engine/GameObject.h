#pragma once
// Scene objects: a GameObject carries a Transform and components. Lifecycle rules:
// - Awake and OnEnable run when an active object gets a component, or when an object is first
//   activated; inside a build scope (scene builders, templates) they wait until the scope closes,
//   so a builder can add every component and child before any of them wakes.
// - Start runs once, before the component's first Update.
// - Destroy takes effect at the end of the frame (or after a delay); OnDisable then OnDestroy,
//   each component's OnDestroy exactly once. Then, while the object is still whole, its routine
//   frames are destroyed and its tweens killed, and every Ref to it reads null; its memory goes
//   last (after the running routine's next suspension when that routine destroyed it).
// - Deactivating an object destroys the routine frames of its components; tweens keep running.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;
namespace detail {
struct EngineInternals;
struct RoutineAccess;
}

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // Behaviour's enabled flag; a disabled component gets no Update and no OnEnable.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines stop when the object is deactivated or destroyed: their frames are destroyed then.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls of a method, kept under a name for CancelInvoke / IsInvoking. They run in
    // scaled time and, like routines, stop when the object is deactivated.
    void Invoke(std::string name, std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::string name, std::function<void()> call, float delaySeconds, float repeatSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Lifecycle calls, in the usual order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts, dispatched by physics in the fixed step.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    // Application state.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    bool IsAwake() const { return awoken_; }
    bool IsStarted() const { return started_; }
    // Queued for destruction or being destroyed: starts no routine.
    bool IsDestroying() const { return destroyPending_ || destroying_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    friend struct detail::EngineInternals;
    friend class Routines;
    friend struct detail::RoutineAccess;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool inStartQueue_ = false;
    bool destroying_ = false;      // DestroyNow under way
    bool destroyCalled_ = false;   // OnDestroy ran
    std::int32_t routineRefs_ = 0;  // routines and routine frames it owns
    std::int32_t updateIndex_ = -1;  // 0 while in the update bookkeeping, else -1
    std::int32_t passIndex_[3] = {-1, -1, -1};  // place in the fixed, frame and late pass lists
};

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        TouchPose();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        TouchPose();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        TouchPose();
    }
    void SetLocalEulerAngles(const Vector3& e) {
        localRotation_ = EulerToQuaternion(e);
        TouchPose();
    }

    Vector3 position() const {
        if (worldDirty_) UpdateWorld();
        return worldPosition_;
    }
    Quaternion rotation() const {
        if (worldDirty_) UpdateWorld();
        return worldRotation_;
    }
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    Vector3 lossyScale() const {
        if (worldDirty_) UpdateWorld();
        return worldScale_;
    }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(EulerToQuaternion(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3(0, 1, 0));
    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);

    Matrix4x4 localToWorldMatrix() const {
        if (worldDirty_) UpdateWorld();
        return world_;
    }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (the default); false keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Taken from one counter for every Transform each time its local pose or parent changes. The
    // world pose is unchanged while no stamp up the parent chain exceeds a value read earlier.
    std::uint64_t poseStamp() const { return poseStamp_; }
    // The newest stamp given to any Transform: while it stands still, no pose anywhere changed.
    static std::uint64_t latestPoseStamp() { return poseCounter_; }
    // Bumped when children change order, which the stamps do not cover.
    static std::uint64_t siblingOrderVersion() { return siblingOrderVersion_; }
    // Taken anew each time the world pose goes stale (this Transform's or one up the chain changed).
    // Read after a read of the pose: while it stands, the world pose and parent are as they were.
    std::uint64_t worldStamp() const { return worldStamp_; }

private:
    friend class GameObject;
    friend class Engine;
    friend struct detail::EngineInternals;
    // A stale world pose implies stale world poses below it, so marking stops at a stale child.
    void TouchPose() {
        poseStamp_ = ++poseCounter_;
        if (!worldDirty_) MarkWorldDirty();
    }
    void MarkWorldDirty();
    void UpdateWorld() const;
    static inline std::uint64_t poseCounter_ = 0;
    static inline std::uint64_t siblingOrderVersion_ = 0;
    static inline std::uint64_t worldCounter_ = 0;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::uint64_t poseStamp_ = ++poseCounter_;
    std::vector<Transform*> children_;
    // World pose, computed on first read after a change here or up the chain.
    mutable Matrix4x4 world_{1.0f};
    mutable Matrix4x4 worldInverse_{1.0f};
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    std::uint64_t worldStamp_ = 0;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
};

namespace detail {
// dynamic_cast for GetComponent, which mostly asks components of other types: a final type is
// matched by its exact type, and every other answer "not a T" is kept per dynamic type (a type's
// bases never change), so only components that are a T pay for the cast.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        struct Slot {
            const std::type_info* type;
            bool castable;
        };
        static thread_local Slot slots[32];
        const std::type_info* type = &typeid(*c);
        Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 31];
        if (slot.type == type && !slot.castable) return nullptr;
        T* t = dynamic_cast<T*>(c);
        slot = Slot{type, t != nullptr};
        return t;
    }
}
}  // namespace detail

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene (or of the given scene).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    // Inline while the cached answer holds: physics, rendering and UI ask it of every entry.
    bool activeInHierarchy() const { return activeAt_ == hierarchyVersion_ ? activeCached_ : ComputeActiveInHierarchy(); }
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_->children()) {
            GameObject* go = ch->gameObject();
            if (!includeInactive && !go->activeSelf()) continue;
            if (auto* t = go->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->transform_->parent() ? go->transform_->parent()->gameObject() : nullptr) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (auto* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Bumped by everything that may change what is active and enabled (SetActive, SetEnabled,
    // SetParent, adding, destroying or removing components and objects), so a cached
    // isActiveAndEnabled answer holds while it stands still.
    static std::uint64_t activationVersion() { return activationVersion_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Bumped whenever a component is added or removed, so callers can cache per-object lists.
    std::uint32_t componentsVersion() const { return componentsVersion_; }

    // An active object by name, or by a path of names from a scene root ("Canvas/Home/Coin").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    friend class Component;
    friend struct detail::EngineInternals;
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> c);
    bool ComputeActiveInHierarchy() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_->children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    static void TouchActivation() { ++activationVersion_; }
    // A change of parent, a new object's Transform or SetActive changes activeInHierarchy only in
    // this object's own tree: those cached answers are dropped and all others stay good, so a build's
    // new leaves do not make every later question walk up to its root again.
    void TouchMovedTree();
    // Also bumped by what may change activeInHierarchy: SetActive and any change of parent.
    static void TouchHierarchy() {
        ++hierarchyVersion_;
        ++activationVersion_;
    }
    static inline std::uint64_t activationVersion_ = 0;
    static inline std::uint64_t hierarchyVersion_ = 0;
    // activeInHierarchy as of hierarchyVersion_ == activeAt_: asked thousands of times a frame,
    // while the hierarchy changes a few times.
    mutable std::uint64_t activeAt_ = ~0ull;
    mutable bool activeCached_ = false;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentsVersion_ = 0;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;  // DestroyNow under way: a nested destroy of it or below is a no-op
    std::int32_t storeIndex_ = -1;
};

// Inline: the update passes, physics and UI ask these of thousands of components a frame.
inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

// Destroy at the end of this frame, or after a delay in scaled seconds.
void Destroy(Object* object, float delaySeconds = 0);
// Destroy now. Safe from the object's own callbacks: a nested destroy of an object already being
// destroyed (or of anything below it) does nothing, and its memory outlives the running routine
// or update pass that destroyed it.
void DestroyImmediate(Object* object);
// Moves the object's root to the persistent scene, where it survives scene loads.
void DontDestroyOnLoad(GameObject* object);
inline void DontDestroyOnLoad(Component* c) {
    if (c) DontDestroyOnLoad(c->gameObject());
}

// Every live object of the loaded scenes (and the persistent one), in creation order.
const std::vector<GameObject*>& AllGameObjects();

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllGameObjects()) {
        if (!go || go->IsDestroyPending()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (auto* t = go->GetComponent<T>()) {
            if (includeInactive || t->enabled()) return t;
        }
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllGameObjects()) {
        if (!go || go->IsDestroyPending()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto* t : go->GetComponents<T>())
            if (includeInactive || t->enabled()) out.push_back(t);
    }
    return out;
}

// While a BuildScope is open, new components wait to wake until the outermost scope closes.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
