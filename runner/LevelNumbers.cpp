/*
 * Walks a level's records through their Fields visitors and puts numbers that break their bounds
 * back to defaults. CheckRecord builds a default record of the same type, Collect lists the
 * addresses of its fields, and Check then visits the real record in step with that list, recursing
 * into door data and item lists. A field's name decides its bound. The paths of reset fields
 * gather in one vector, passed by reference through the whole recursion.
 */
#include "runner/LevelNumbers.h"

#include <cmath>
#include <string_view>
#include <type_traits>

#include "engine/Math.h"
#include "runner/LevelDataExporter.h"

namespace LevelNumbers {

// Truncation differs from flooring below zero: -2.9 gives -2, not -3.
int ToInt(float value) { return engine::Mathf::SaturateToInt(std::trunc(static_cast<double>(value))); }

namespace {

enum class Bound { Count, Position, Other };

// Matches the exact, case-sensitive field name. A name in neither list, such as doorValue, falls
// to Other, where negative numbers pass; a new count or health field must be listed here to be
// held at 0 or above.
Bound BoundOf(std::string_view field) {
    static constexpr std::string_view counts[] = {
        "environmentIndex", "dummyMaxHealth", "varilHealth", "tasMoneyCount", "tasHealth",
        "pipeTotalHealth", "flagLeftHealth", "flagRightHealth", "doorBlockHealth",
        "doorHitCountToBreakRock", "doorRockHealth"};
    static constexpr std::string_view vectors[] = {"position", "finalPosition", "localEulerAngle", "scale",
                                                   "firstLocalRot", "secondLocalRot", "thirdLocalRot"};
    for (std::string_view c : counts)
        if (c == field) return Bound::Count;
    for (std::string_view v : vectors)
        if (v == field) return Bound::Position;
    return Bound::Other;
}

bool Within(double v, Bound bound) {
    if (!std::isfinite(v)) return false;
    switch (bound) {
        case Bound::Count: return v >= 0 && v <= kMaxCount;
        case Bound::Position: return std::fabs(v) <= kMaxPosition;
        case Bound::Other: return std::fabs(v) <= kMaxOther;
    }
    return false;
}

// The fields of a default record, in their listed order, so a checked record can take a
// field's default by its position in the list.
struct Collect {
    // Untyped addresses into the default record, which must outlive this list; Check casts them
    // back to the field's type.
    std::vector<void*> fields;
    template <class T>
    void operator()(std::string_view, T& field) {
        fields.push_back(&field);
    }
};

// Declared ahead because Check and CheckRecord call each other.
template <class R>
void CheckRecord(R& record, const std::string& path, std::vector<std::string>& reset);

struct Check {
    std::vector<void*> defaults;
    std::size_t next = 0;
    std::string path;
    std::vector<std::string>& reset;

    template <class T>
    void operator()(std::string_view name, T& field) {
        // next advances for enums, bools and strings too, although they go unchecked. Skipping one
        // would pair later fields with the wrong default and make this cast read the wrong type.
        const T& fallback = *static_cast<const T*>(defaults[next++]);
        const std::string at = path.empty() ? std::string(name) : path + "." + std::string(name);
        const Bound bound = BoundOf(name);
        if constexpr (std::is_same_v<T, engine::Vector3>) {
            const char* axis[] = {"x", "y", "z"};
            // Axes are judged one by one: an item position of (5, 20000, 3) becomes (5, 0, 3) and
            // reports only its y.
            for (int i = 0; i < 3; ++i)
                if (!Within(field[i], bound)) {
                    field[i] = fallback[i];
                    reset.push_back(at + "." + axis[i]);
                }
        } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (!Within(static_cast<double>(field), bound)) {
                field = fallback;
                reset.push_back(at);
            }
        } else if constexpr (std::is_same_v<T, LevelItemData::DoorData>) {
            CheckRecord(field, at, reset);
        } else if constexpr (std::is_same_v<T, std::vector<LevelItemData>>) {
            // Items are compared with a fresh default item made in CheckRecord, not with the
            // default level's own list, so the two lists' lengths need not agree.
            for (std::size_t i = 0; i < field.size(); ++i) CheckRecord(field[i], at + "[" + std::to_string(i) + "]", reset);
        }
        // Enums, bools and names are not numbers: the loader handles an unknown kind itself.
    }
};

template <class R>
void CheckRecord(R& record, const std::string& path, std::vector<std::string>& reset) {
    R defaults{};
    Collect collect;
    defaults.Fields(collect);
    Check check{std::move(collect.fields), 0, path, reset};
    record.Fields(check);
}

}  // namespace

std::vector<std::string> ResetOutOfBounds(LevelDataExporter& level) {
    std::vector<std::string> reset;
    CheckRecord(level, std::string(), reset);
    return reset;
}

}  // namespace LevelNumbers
