#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a default Ref names nothing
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
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[slot_].object = this;
    generation_ = r.slots[slot_].generation;
    ++r.live;
}

Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::~Object() {
    auto& r = Reg();
    auto& s = r.slots[slot_];
    s.object = nullptr;
    ++s.generation;  // every Ref to this object now reads null
    r.free.push_back(slot_);
    --r.live;
}

namespace detail {
Object* LookupObject(std::uint32_t slot, std::uint32_t generation) {
    auto& r = Reg();
    if (slot == 0 || slot >= r.slots.size()) return nullptr;
    const auto& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
std::size_t LiveObjectCount() { return Reg().live; }
}  // namespace detail

}  // namespace engine
