#include "engine/Object.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace engine {
namespace {
using Slot = detail::ObjectSlot;

// The free slots as a bitmap with a summary of its non-empty words: the lowest free slot comes out
// in a few word scans. A heap gave the same answer, but its sift-down over the thousands of slots a
// freed scene leaves was most of the cost of creating an object in the next scene's build.
class FreeSlots {
public:
    bool empty() const { return count_ == 0; }
    void Add(std::uint32_t slot) {
        const std::size_t w = slot >> 6;
        if (w >= words_.size()) {
            words_.resize(w + 1, 0);
            summary_.resize((w >> 6) + 1, 0);
        }
        words_[w] |= std::uint64_t{1} << (slot & 63);
        summary_[w >> 6] |= std::uint64_t{1} << (w & 63);
        if (w >> 6 < low_) low_ = w >> 6;
        ++count_;
    }
    // The lowest free slot, taken out; only when not empty.
    std::uint32_t TakeLowest() {
        while (summary_[low_] == 0) ++low_;  // every summary word below low_ is empty
        const std::size_t w = (low_ << 6) + static_cast<std::size_t>(std::countr_zero(summary_[low_]));
        const int bit = std::countr_zero(words_[w]);
        words_[w] &= words_[w] - 1;
        if (words_[w] == 0) summary_[low_] &= summary_[low_] - 1;
        --count_;
        return static_cast<std::uint32_t>((w << 6) + static_cast<std::size_t>(bit));
    }

private:
    std::vector<std::uint64_t> words_;    // bit set: that slot is free
    std::vector<std::uint64_t> summary_;  // bit set: that word of words_ has a free slot
    std::size_t low_ = 0;                 // no free slot in summary words below it
    std::size_t count_ = 0;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a default Ref names nothing
    // The lowest free slot is reused first, so a scene built after another was freed fills the
    // table front to back instead of scattering over it.
    FreeSlots free;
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
        slot_ = r.free.TakeLowest();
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
    r.free.Add(o->slot_);
    --r.live;
}

std::size_t LiveObjectCount() { return Reg().live; }
}  // namespace detail

}  // namespace engine
