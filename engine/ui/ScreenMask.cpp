/*
 * Turns the elements from CutOuts into screen rectangles; the base list is empty, so holes appear
 * only when a subclass overrides it.
 */
#include "engine/ui/ScreenMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<const RectTransform*> ScreenMask::CutOuts() const { return {}; }

std::vector<Rect> ScreenMask::HoleRects() const {
    std::vector<Rect> out;
    for (const RectTransform* rt : CutOuts()) {
        if (!rt || !rt->gameObject() || !rt->gameObject()->activeInHierarchy()) continue;
        out.push_back(rt->GetScreenRect());
    }
    return out;
}

}  // namespace engine
