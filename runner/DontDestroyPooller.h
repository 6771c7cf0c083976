#pragma once
// The environment pool that survives scene loads: track platforms, side bands and the buildings of
// the current theme, reused from level to level.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "runner/LevelSceneData.h"

class DontDestroyPooller : public engine::Component {
public:
    static engine::Ref<DontDestroyPooller> Instance;

    // Track geometry of a level build.
    static constexpr float kPlatformLength = 11.25f;
    static constexpr float kPlatformY = -9.299824f;
    static constexpr float kSideBandLength = 9.725f;
    static constexpr float kSideBandX = -8.74f;
    static constexpr float kSideBandY = -9.0f;

    std::vector<engine::Ref<LevelSceneData>> levelSceneDataArray;
    engine::Template singlePlatform;
    engine::Template singleSideBand;
    // One building template per theme, indexed as the themes.
    std::vector<engine::Template> singleEnvoirmentItem;
    std::vector<engine::Ref<engine::GameObject>> singlePlatformList;
    std::vector<engine::Ref<engine::GameObject>> singleSideBandList;
    std::vector<engine::Ref<engine::GameObject>> singleEnvoirmentList;
    int envoirmentOffset = -1;

    bool EnvironmentCreated() const { return environmentCreated_; }
    void SetEnvironmentCreated(bool on) { environmentCreated_ = on; }

    // The first copy registers and survives scene loads; a later copy destroys its own object.
    void Awake() override;

    // A free pooled object switched on, or a new one from the template. Null only when the
    // template is missing (logged).
    engine::GameObject* GetPlatform();
    engine::GameObject* GetSingleSideBand();
    engine::GameObject* GetEnvoirmentItem();
    // Every platform and side band off; buildings stay.
    void CloseAll();
    // Every building off and the building pool emptied.
    void DestroyAllEnvoirment();
    // Theme of the stored "sname": max(0, ((sname mod 141) - 1) / 10).
    void AdjustEnvoirmentOffset();
    static int ThemeForLevelIndex(int levelDataIndex);
    // Builds the buildings when the theme changed, then sets EnvironmentCreated.
    void CreateEnvoirment();

    // Track of a level ending at endZ: (end + 15) / 11.25 platforms at (0, -9.299824, i * 11.25) and
    // end / 9.725 side bands at (-8.74, -9, i * 9.725), truncated (negative ends lay nothing).
    static int PlatformCountFor(float endZ);
    static int SideBandCountFor(float endZ);
    void LayTrack(float endZ);

private:
    engine::GameObject* Take(std::vector<engine::Ref<engine::GameObject>>& list, const engine::Template& tpl,
                             bool turn);
    bool environmentCreated_ = false;
};
