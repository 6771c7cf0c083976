#pragma once
// Every engine object (game objects, components, data assets) is registered under an id and a
// generation. A Ref<T> holds both and reads null once the object is gone, so code that reaches an
// object from elsewhere can always tell "missing" from "there" without dangling pointers.
// A Ref reads null from the moment its object's destruction begins (for scene objects: once its
// OnDestroy has run), not only once its memory is released.
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object;
namespace detail {
// Frees the object's registry slot early: every Ref reads null from here on. Tweens owned by the
// object are killed first, while it is still whole. Runs at the latest in ~Object.
void RetireObject(Object* o);
// Marks the object as the owner of tweens, so its retirement tells the tween layer.
void MarkTweenOwner(Object* o);
using RetireHook = void (*)(Object*);
void SetTweenRetireHook(RetireHook hook);
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint32_t InstanceSlot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }
    // A stable, never reused number for this object (slot and generation together).
    std::uint64_t InstanceId() const { return (static_cast<std::uint64_t>(generation_) << 32) | slot_; }

    // Its destruction has begun: every Ref to it reads null. Only for memory known to be held
    // (a walk under Engine::HoldDeletes); elsewhere a Ref is the safe question.
    bool IsRetired() const { return retired_; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

protected:
    Object();
    explicit Object(std::string name);

private:
    friend void detail::RetireObject(Object* o);
    friend void detail::MarkTweenOwner(Object* o);
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool retired_ = false;
    bool tweenOwner_ = false;
    std::string name_;
};

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// The registry's table of slots, kept in step by Object.cpp: every Ref lookup reads it, so the
// lookup is inline.
inline const ObjectSlot* objectSlots = nullptr;
inline std::uint32_t objectSlotCount = 0;
inline Object* LookupObject(std::uint32_t slot, std::uint32_t generation) {
    if (slot == 0 || slot >= objectSlotCount) return nullptr;
    const ObjectSlot& s = objectSlots[slot];
    return s.generation == generation ? s.object : nullptr;
}
std::size_t LiveObjectCount();
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, a Ref is assigned from a pointer all the time
        if (p) {
            const Object* o = p;
            slot_ = o->InstanceSlot();
            generation_ = o->Generation();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        Object* o = detail::LookupObject(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { slot_ = generation_ = 0; }

    // Two refs are equal when they name the same object (both null counts as equal).
    bool operator==(const Ref& o) const {
        return (get() == nullptr && o.get() == nullptr) || (slot_ == o.slot_ && generation_ == o.generation_);
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
