/*
 * Tells outline shaders by the case-sensitive ending of their name.
 */
#include "engine/render/Outline.h"

namespace engine {

bool IsOutlineShader(const std::string& shader) {
    constexpr std::string_view suffix = "Outline";
    // The length test must come first, because the unsigned subtraction would wrap for shorter
    // names.
    return shader.size() >= suffix.size() && shader.compare(shader.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace engine
