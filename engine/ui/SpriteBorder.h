#pragma once
// Nine-slice borders of sprites, in sprite pixels. A sprite's border comes from the resources'
// "sprites/borders" table ({"NAME": {"left":L,"bottom":B,"right":R,"top":T}}); a sprite not listed
// has none and draws whole.
#include <string>
#include <string_view>

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    bool operator==(const SpriteBorder&) const = default;
};

class SpriteBorders {
public:
    // The border of a sprite; zero when the table does not list it or lists it badly.
    static SpriteBorder Get(std::string_view sprite);
    static void Set(std::string sprite, SpriteBorder border);
    // Forgets the table, so the next Get reads it again.
    static void Reset();
};

}  // namespace engine
