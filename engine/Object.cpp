#include "engine/Object.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace engine {
namespace {
using Slot = detail::ObjectSlot;
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a default Ref names nothing
    // The lowest free slot is reused first, so a scene built after another was freed fills the
    // table front to back instead of scattering over it. One bit per slot, set while free: a
    // scene's worth of slots is freed and taken again in order, which a heap paid log n for.
    std::vector<std::uint64_t> freeBits;
    std::size_t freeCount = 0;
    std::size_t lowestFree = 0;  // no free slot below it
    std::size_t live = 0;

    std::uint32_t TakeLowestFree() {
        std::size_t w = lowestFree / 64;
        std::uint64_t bits = freeBits[w] & (~0ull << (lowestFree % 64));
        while (bits == 0) bits = freeBits[++w];
        const auto slot = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        freeBits[w] &= ~(1ull << (slot % 64));
        --freeCount;
        lowestFree = slot + 1;
        return slot;
    }
    void Free(std::uint32_t slot) {
        if (freeBits.size() <= slot / 64) freeBits.resize(slot / 64 + 1, 0);
        freeBits[slot / 64] |= 1ull << (slot % 64);
        if (freeCount++ == 0 || slot < lowestFree) lowestFree = slot;
    }
};
// Never destroyed: objects held by other statics (data assets) die after it otherwise.
Registry& Reg() {
    static Registry* r = new Registry;
    return *r;
}
}  // namespace

Object::Object() {
    auto& r = Reg();
    if (r.freeCount > 0) {
        slot_ = r.TakeLowestFree();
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
    r.Free(o->slot_);
    --r.live;
}

std::size_t LiveObjectCount() { return Reg().live; }
}  // namespace detail

}  // namespace engine
