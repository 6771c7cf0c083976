#pragma once
// Text placed in the world (gate values, block numbers), facing along the object's -forward so a
// camera looking along +z reads it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class WorldText : public Component {
public:
    WorldText();
    ~WorldText() override;

    std::string text;  // UTF-8
    float fontSize = 1.0f;  // world height of a line
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    int sortingOrder = 0;

    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    static const std::vector<WorldText*>& All();
};

}  // namespace engine
