#pragma once
// The publisher data library's observable values: a value that may be unset and raises Changed
// with the new value whenever a set changes it.
#include "engine/Event.h"

namespace publisher {

class IntDataValue {
public:
    bool HasValue() const { return hasValue_; }
    // 0 while unset.
    int Value() const { return value_; }
    void Set(int v) {
        const bool changed = !hasValue_ || v != value_;
        value_ = v;
        hasValue_ = true;
        if (changed) Changed.Invoke(v);
    }
    void Clear() {
        hasValue_ = false;
        value_ = 0;
    }

    engine::Event<int> Changed;

private:
    int value_ = 0;
    bool hasValue_ = false;
};

}  // namespace publisher
