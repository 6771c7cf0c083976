#pragma once
// The game's random source: one process-wide Mersenne Twister behind static calls. The number
// mapping is written here (not left to <random>'s distributions), so a seed gives the same
// sequence with any standard library.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Random {
public:
    // Until the first InitState the source is seeded from the machine.
    static void InitState(std::uint32_t seed);

    // [min, max); min when max <= min.
    static int Range(int min, int max);
    // [min, max] inclusive; the bounds may come in either order.
    static float Range(float min, float max);
    // [0, 1] inclusive.
    static float value();

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

private:
    static std::uint32_t Next();
};

}  // namespace engine
