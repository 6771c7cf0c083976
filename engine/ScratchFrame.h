#pragma once
// A recursive walk's share of a shared scratch stack: each level pushes what it will visit above
// what the outer levels hold and drops it on the way out, so a large tree costs no allocation
// per node. Entries are reached by index, never by reference, as a nested level may grow the
// vector.
#include <cstddef>
#include <vector>

namespace engine::detail {

template <class T>
struct ScratchFrame {
    std::vector<T>& stack;
    std::size_t base;
    explicit ScratchFrame(std::vector<T>& s) : stack(s), base(s.size()) {}
    ~ScratchFrame() { stack.resize(base); }
    ScratchFrame(const ScratchFrame&) = delete;
    ScratchFrame& operator=(const ScratchFrame&) = delete;
};

}  // namespace engine::detail
