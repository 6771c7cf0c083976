#pragma once
// The render quality level, 0 (lowest) to 2. The window draws level 0 at three-quarter render scale.
namespace engine {

class QualitySettings {
public:
    static constexpr int Lowest = 0;
    static constexpr int Highest = 2;
    static constexpr int DefaultLevel = Highest;

    static int GetQualityLevel() { return level_; }
    // Clamped into 0-2.
    static void SetQualityLevel(int level);
    // The fraction of the window's size the scene is rendered at for the current level.
    static float RenderScale();
    static void Reset() { level_ = DefaultLevel; }

private:
    static inline int level_ = DefaultLevel;
};

}  // namespace engine
