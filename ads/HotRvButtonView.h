#pragma once
// Views of a hot rewarded button: each switches between its regular, hot and unavailable button
// as the model tells it. The scene binds the regular and hot buttons' clicks to OnRvButtonClicked.
#include <string>
#include <vector>

#include "ads/HotRvButtonModel.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace UI::Rvs {

class HotRvButtonView : public engine::Component {
public:
    // Taken from this object when the scene leaves it unset.
    engine::Ref<HotRvButtonModel> model;

    virtual void OnRvButtonClicked();
    virtual void OnRvButtonStateChanged(bool isHotRv, bool isAvailable) = 0;
    virtual void OnRvRewarded(bool isHotRv) = 0;

    // The model's current placement; "" without a model.
    std::string AdName() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    static void Show(const engine::Ref<engine::GameObject>& button, bool on);

private:
    // The model the handlers were added to, so they come off it even if `model` is changed.
    engine::Ref<HotRvButtonModel> subscribed_;
};

// The multiplied claim of the level-complete screen. After its video it stays as it was, with the
// used button no longer interactable.
class EoLMultiplierRvButtonView : public HotRvButtonView {
public:
    engine::Ref<engine::GameObject> regularRvButton, hotRvButton, unavailableRvButton;

    bool CanUpdateButtonState() const { return _canUpdateButtonState; }

    void OnRvButtonStateChanged(bool isHotRv, bool isAvailable) override;
    void OnRvRewarded(bool isHotRv) override;

private:
    bool _canUpdateButtonState = true;
};

// The rewarded piece purchase of the main screen; the hot button shows the piece it would give.
class GunMergePieceRvButtonView : public HotRvButtonView {
public:
    engine::Ref<engine::GameObject> regularRvButton, hotRvButton, unavailableRvButton;
    engine::Ref<engine::Image> hotRvRewardIcon;
    // Sprite names by piece level.
    std::vector<std::string> pieceIcons;

    // The piece level the hot reward gives: one above the current weapon's starting piece,
    // at most the board's highest piece level.
    static int HotRewardPieceLevel(int startingMergePartLevel, int itemMaxLevel);
    // Puts that level's icon on hotRvRewardIcon; a level without an icon, or no image, is skipped
    // with a log line.
    void ShowHotRewardIcon(int startingMergePartLevel, int itemMaxLevel);
    // ShowHotRewardIcon for the current weapon and the board; skipped with a log line without them.
    void ShowCurrentHotRewardIcon();

    void OnRvButtonStateChanged(bool isHotRv, bool isAvailable) override;
    void OnRvRewarded(bool isHotRv) override;
};

}  // namespace UI::Rvs
