/*
 * Keeps a static list of live WorldText components, appended on construction and erased on
 * destruction, so All() returns them in construction order.
 */
#include "engine/render/WorldText.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::vector<WorldText*>& Registry() {
    static std::vector<WorldText*> all;
    return all;
}
}  // namespace

WorldText::WorldText() {
    detail::EnsureRenderHooks();
    Registry().push_back(this);
}
WorldText::~WorldText() { std::erase(Registry(), this); }
const std::vector<WorldText*>& WorldText::All() { return Registry(); }

}  // namespace engine
