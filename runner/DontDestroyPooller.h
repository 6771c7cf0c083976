#pragma once
// The environment pool that survives scene loads: track platforms, side bands and the buildings of
// the current theme, reused from level to level.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "frame/GameManager.h"
#include "runner/LevelSceneData.h"

class DontDestroyPooller : public engine::Component {
public:
    static engine::Ref<DontDestroyPooller> Instance;

    // Track geometry of a level build (the level flow lays the pieces).
    static constexpr float kPlatformLength = GameManager::PlatformLength;
    static constexpr float kSideBandLength = GameManager::SideBandLength;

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

private:
    engine::GameObject* Take(std::vector<engine::Ref<engine::GameObject>>& list, const engine::Template& tpl,
                             bool turn);
    bool environmentCreated_ = false;
};
