#pragma once
// Numbers of level data, checked at one place. A level file is outside input: a value that is not
// finite or lies outside the validity bounds reads as its field's default. The bounds are what the
// game can take, not the generator's content ranges:
//   counts and healths 0 .. 1,000,000; positions, rotations and scales within +-10,000;
//   every other number finite and within +-1,000,000.
#include <string>
#include <vector>

class LevelDataExporter;

namespace LevelNumbers {

inline constexpr double kMaxCount = 1'000'000;
inline constexpr double kMaxPosition = 10'000;
inline constexpr double kMaxOther = 1'000'000;

// Float to int for level data: truncated toward zero, NaN gives 0, values beyond the int range
// give its limits.
int ToInt(float value);

// Puts every out-of-bounds number of the level back to its field's default; answers the paths of
// the fields it reset ("allLevelItems[3].dummyMaxHealth", "finalPosition.z").
std::vector<std::string> ResetOutOfBounds(LevelDataExporter& level);

}  // namespace LevelNumbers
