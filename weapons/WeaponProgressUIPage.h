#pragma once
// The charm progress: after each won level the bar of the charm in progress fills by one step
// (`WeaponProgress`, "CharmBar" on the win page); a full bar opens the charm page
// (`WeaponProgressUIPage`, "CharmPage"), which unlocks and reveals the charm and offers it for a
// video.
//
// Keys: "CurrentProgressLevel" L (read as min(L, 18)) and "CurrentProgress" (0-100). The charm in
// progress is sorted entry min(L, 18). Once the page has opened L + 1 is stored, so the charm it
// revealed is sorted entry L' - 1 of the stored L'; its claim keys use that charm's number.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class WeaponProgressUIPage : public engine::Component {
public:
    static constexpr int MaxProgressLevel = 18;
    static constexpr int FullProgress = 100;

    engine::Ref<engine::ParticleSystem> confetti;
    engine::Ref<engine::Image> charmIcon;
    engine::Ref<engine::Text> charmNameText;
    // The icons' tints by project index (scene data).
    std::vector<engine::Color> iconColors;

    // min("CurrentProgressLevel", 18), at least 0.
    static int ProgressLevel();
    // "CurrentProgress" within 0-100.
    static int Progress();
    // The project index of the charm in progress; -1 without a charm manager.
    static int CharmInProgress();
    // The step of a won level: false (and nothing written) once the charm in progress is unlocked;
    // else "CurrentProgress" rises by ceil(100 / its steps), at most 100, and at 100 (or with the
    // hub's alwaysShowNewSkinUi) the coin burst's OpenSkinUI is set. True when the page is due.
    static bool AddLevelStep();
    // The charm number of the charm the page revealed (the stored level's entry L - 1), or -1.
    static int RevealedCharmNumber();

    void OnEnable() override;

    void ClickClaim();
    void ClickNoThanks();

private:
    void Open();
    bool opened_ = false;
    bool closing_ = false;
};

// The win page's bar of the charm in progress; it takes the level's step the first time it shows.
class WeaponProgress : public engine::Component {
public:
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Image> darkIcon;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> percentText;
    std::vector<engine::Color> iconColors;

    void OnEnable() override;
    void Refresh();

private:
    bool stepped_ = false;
};
