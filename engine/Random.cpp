/*
 * Turns raw 32-bit draws from one generator, made on first use, into integers, floats and points;
 * some calls draw again until a value fits, so how far they move the sequence depends on the
 * values drawn.
 */
#include "engine/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Source() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Source().seed(seed); }

std::uint32_t Random::Next() { return static_cast<std::uint32_t>(Source()()); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Taken in 64 bits because the difference can exceed int: from -2147483648 to 2147483647 it is
    // 4294967295, which still fits the unsigned span.
    const std::uint32_t span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Reject the low values that would make the modulo uneven.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
    // For a span of 10 the threshold is 6 (2^32 mod 10): draws 0 to 5 are thrown away and the
    // 4294967290 left split evenly over ten remainders.
    std::uint32_t r = Next();
    while (r < threshold) r = Next();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Random::Range(float min, float max) {
    const double t = static_cast<double>(Next()) / 4294967295.0;
    const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    // Rounding to float must not step past either bound.
    const float lo = std::min(min, max), hi = std::max(min, max);
    return std::clamp(static_cast<float>(v), lo, hi);
}

Vector2 Random::insideUnitCircle() {
    // Draws from the enclosing square until a point falls inside, about 79% of tries, which keeps
    // the density even over the disc.
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        const float len2 = glm::dot(p, p);
        // Points near the centre have no reliable direction.
        if (len2 > 1e-6f) return p / std::sqrt(len2);
    }
}

}  // namespace engine
