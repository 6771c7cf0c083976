/*
 * Keeps the one shared level in range: a request for 7 is stored as 2.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

void QualitySettings::SetQualityLevel(int level) { level_ = std::clamp(level, Lowest, Highest); }

float QualitySettings::RenderScale() { return level_ == Lowest ? 0.75f : 1.0f; }

}  // namespace engine
