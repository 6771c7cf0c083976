#pragma once
// The start-up controller of the first scene: it shows a loading screen, waits at most 5 s for
// the remote configuration, makes the tuned values ready, loads "BaseLevel" behind a staged bar
// and announces the start and the end of loading. The first copy lives for the whole process.
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "frame/LoadingScreen.h"

class Kontrol : public engine::Component {
public:
    static engine::Ref<Kontrol> Instance;

    // Raised once when loading starts, and once after the bar canvas is gone.
    static inline engine::Event<> BeginLoading;
    static inline engine::Event<> FinishedLoading;
    // Raised once when the bar is full.
    engine::Event<> OnLoadingFinished;

    static constexpr const char* MainSceneName = "BaseLevel";
    // Longest wait for the remote configuration, in game seconds.
    static constexpr float RemoteConfigWait = 5.0f;
    // "sname" above this becomes SnameRestart at start-up.
    static constexpr int SnameStartupLimit = 120;
    static constexpr int SnameRestart = 11;

    // Scene-set: the array position is the variant number.
    std::vector<engine::Ref<UI::UILoadingScreenVariant>> loadingScreenVariants;
    // The variant chosen at wake; may be unset.
    engine::Ref<UI::UILoadingScreenVariant> LoadingScreen;
    // The canvas holding the bar: kept across the scene change, destroyed when loading ends.
    engine::Ref<engine::Transform> barParentCanvas;
    // False stops the start routine before the main scene is loaded.
    bool nextLevel = true;
    bool IsLoading = false;

    // Scene-set test fields no code reads.
    struct LevelTester {
        int normalLevel = 0;
        std::string abLevel;
    };
    bool levelDataActive = false;
    std::vector<LevelTester> levelTesters;
    std::vector<int> ablevels;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Kills every running tween and advances the level.
    void NextLevel();

    // The routine's own progress value (what it last wrote to the screen).
    float Progress() const { return progress_; }

    // The variant number a stored value gives with `count` variants: 0 when out of range.
    static int ClampVariant(int stored, int count);

    engine::Routine StartRoutine();
    engine::Routine SetLocaleAfterOxbrin();

private:
    void OnTunedValuesInitialized();
    void StartLocaleRoutine();

    float progress_ = 0;
    bool live_ = false;
    engine::Subscription localizationSub_;
};
