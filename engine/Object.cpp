#include "engine/Object.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {
namespace {
using Slot = detail::ObjectSlot;
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a default Ref names nothing
    // A min-heap: the lowest free slot is reused first, so a scene built after another was freed
    // fills the table front to back instead of scattering over it.
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};
// Never destroyed: objects held by other statics (data assets) die after it otherwise.
Registry& Reg() {
    static Registry* r = new Registry;
    return *r;
}
}  // namespace

Object::Object() {
    auto& r = Reg();
    if (!r.free.empty()) {
        std::pop_heap(r.free.begin(), r.free.end(), std::greater<>{});
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back({});
        detail::objectSlots = r.slots.data();
        detail::objectSlotCount = static_cast<std::uint32_t>(r.slots.size());
    }
    r.slots[slot_].object = this;
    generation_ = r.slots[slot_].generation;
    ++r.live;
}

Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::~Object() { detail::RetireObject(this); }

namespace detail {
namespace {
RetireHook& TweenHook() {
    static RetireHook h = nullptr;
    return h;
}
}  // namespace

void SetTweenRetireHook(RetireHook hook) { TweenHook() = hook; }

void MarkTweenOwner(Object* o) {
    if (o) o->tweenOwner_ = true;
}

void RetireObject(Object* o) {
    if (!o || o->retired_) return;
    if (o->tweenOwner_ && TweenHook()) {
        o->tweenOwner_ = false;
        TweenHook()(o);  // its tweens die while Refs to it still resolve
    }
    if (o->retired_) return;  // a kill callback may have destroyed it
    o->retired_ = true;
    auto& r = Reg();
    auto& s = r.slots[o->slot_];
    s.object = nullptr;
    ++s.generation;  // every Ref to this object now reads null
    r.free.push_back(o->slot_);
    std::push_heap(r.free.begin(), r.free.end(), std::greater<>{});
    --r.live;
}

std::size_t LiveObjectCount() { return Reg().live; }
}  // namespace detail

}  // namespace engine
