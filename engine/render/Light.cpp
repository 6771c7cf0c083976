/*
 * Lists lights in creation order; All returns the registry itself, disabled lights included, and
 * it changes as lights come and go.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> all;
    return all;
}
}  // namespace

Light::Light() {
    detail::EnsureRenderHooks();
    Registry().push_back(this);
}
Light::~Light() { std::erase(Registry(), this); }
const std::vector<Light*>& Light::All() { return Registry(); }

}  // namespace engine
