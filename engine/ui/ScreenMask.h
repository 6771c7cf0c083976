#pragma once
// A dark overlay over the whole screen with cut-out rectangles (a guide's targets stay lit). Only
// the window draws it, on top of the UI; headless it is data.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

class ScreenMask : public Component {
public:
    Color color{0, 0, 0, 0.7f};
    // The elements left uncovered; their screen rects are the holes.
    virtual std::vector<const RectTransform*> CutOuts() const;
    // The holes in screen pixels (origin bottom-left); gone or inactive elements leave none.
    std::vector<Rect> HoleRects() const;
};

}  // namespace engine
