#pragma once
// The package's rewarded-video button: a video face that opens a rewarded ad through the
// platform ad layer and grants on success, or, while the player holds skip tickets, a ticket face
// that spends one and grants at once. It reports to the analytics when a video is offered.
#include <string>

#include "ads/PeloraProxy.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "metagame/Products.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace VorlaGames::Internal::MetaSystems {

enum class ButtonDisableMode { None = 0, SetInteractable = 1, SetObjectActive = 2, Spinner = 3 };

class UIRewardVideoButton : public ProductContainer<RewardVideoProductData> {
public:
    engine::Ref<engine::Button> _button;
    bool _started = false;
    std::string placement;
    ButtonDisableMode buttonDisableMode = ButtonDisableMode::SetInteractable;
    engine::Event<> onRewardedVideoAdRewardedCallback;
    engine::Ref<engine::GameObject> rvMode;
    engine::Ref<engine::GameObject> skipWithTicketsMode;
    engine::Ref<engine::GameObject> spinner;
    engine::Ref<engine::Image> rvTicketsIcon;
    // The placement of the video requested last by any such button: only that one grants.
    static inline std::string CurrentPlacementName;
    bool InformedOffered = true;
    bool PrevButtonState = false;

    void OnProductChanged() override;
    void OnProductChangedInEditor() override { OnProductChanged(); }
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    virtual void OnCanvasGroupChanged();
    virtual void OnButtonClicked();
    virtual void EventsOnRewardedVideoAdClosedEvent(PeloraExtension::AdInfo info);
    virtual void EventsOnRewardedVideoAvailabilityChangedEvent(bool available, PeloraExtension::AdInfo info);
    virtual void EventsOnRewardedVideoAdStartedEvent(PeloraExtension::AdInfo info);
    virtual void EventsOnRewardedVideoAdRewardedEvent(PeloraExtension::VideoAdReward reward,
                                                      PeloraExtension::AdInfo info);
    virtual void UpdateButtonStatus();

private:
    engine::Button* GetButton();
    void OnTicketsChanged(int value);
    void AddPeloraHandlers();
    void RemovePeloraHandlers();

    engine::Subscription tickets_;
    engine::GroupState group_;
    bool groupKnown_ = false;
};

}  // namespace VorlaGames::Internal::MetaSystems
