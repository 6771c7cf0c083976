/*
 * Keeps a rewarded-video button in step with ad availability and the player's tickets, and carries
 * out its press. Ad events, ticket changes and canvas group changes lead to UpdateButtonStatus,
 * which picks the face, sets the button's state and reports a new offer once. A press either
 * spends a ticket and grants at once, or opens an ad whose success callback ends in
 * EventsOnRewardedVideoAdRewardedEvent. The static CurrentPlacementName is shared by all these
 * buttons and ties a finished ad to the button that asked. Ticket changes are followed only while
 * the button is enabled, ad events from Start to OnDestroy.
 */
#include "metagame/UIRewardVideoButton.h"

#include "ads/platform/AdManager.h"
#include "ads/platform/AdName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "metagame/MetaServices.h"

namespace VorlaGames::Internal::MetaSystems {

namespace {

using PeloraExtension::AdInfoHandler;
using PeloraExtension::AvailabilityHandler;
using PeloraExtension::RewardedHandler;

// The ticket currency while ticket skipping is on and one is named; skipping is off without one.
CurrencyData* Tickets() {
    MetaRewardVideoService* service = MetaServices::RewardVideoService();
    if (!service || !service->skipRewardedVideoWithTickets) return nullptr;
    return service->rvTickets.get();
}

bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

}  // namespace

engine::Button* UIRewardVideoButton::GetButton() {
    // Looked up on first use and kept; a button already assigned is left as it is.
    if (!_button) _button = GetComponent<engine::Button>();
    return _button.get();
}

void UIRewardVideoButton::OnProductChanged() {
    // The product's placement replaces the one set on the button; without a product that one
    // stays.
    if (product) placement = product->placementId;
}

// The rewarded event is not added here: the grant comes through the callback that OnButtonClicked
// hands to OpenAd.
void UIRewardVideoButton::AddPeloraHandlers() {
    auto& events = PeloraExtension::PeloraProxy::Events();
    events.add_onRewardedVideoAdStartedEvent(
        AdInfoHandler(this, &UIRewardVideoButton::EventsOnRewardedVideoAdStartedEvent));
    events.add_onRewardedVideoAvailabilityChangedEvent(
        AvailabilityHandler(this, &UIRewardVideoButton::EventsOnRewardedVideoAvailabilityChangedEvent));
    events.add_onRewardedVideoAdClosedEvent(AdInfoHandler(this, &UIRewardVideoButton::EventsOnRewardedVideoAdClosedEvent));
}

// Must name the same object and method pairs as AddPeloraHandlers. An event added there but left
// out here could still call a destroyed button.
void UIRewardVideoButton::RemovePeloraHandlers() {
    auto& events = PeloraExtension::PeloraProxy::Events();
    events.remove_onRewardedVideoAdStartedEvent(
        AdInfoHandler(this, &UIRewardVideoButton::EventsOnRewardedVideoAdStartedEvent));
    events.remove_onRewardedVideoAvailabilityChangedEvent(
        AvailabilityHandler(this, &UIRewardVideoButton::EventsOnRewardedVideoAvailabilityChangedEvent));
    events.remove_onRewardedVideoAdClosedEvent(
        AdInfoHandler(this, &UIRewardVideoButton::EventsOnRewardedVideoAdClosedEvent));
}

void UIRewardVideoButton::Start() {
    if (engine::Button* b = GetButton()) b->onClick.Add(this, &UIRewardVideoButton::OnButtonClicked);
    // Removing first keeps a handler from being registered twice, which would run each update
    // twice.
    RemovePeloraHandlers();
    AddPeloraHandlers();
    UpdateButtonStatus();
    _started = true;
}

void UIRewardVideoButton::OnDestroy() {
    tickets_.Reset();
    // Uses the cached reference, not GetButton, so that no component is looked up during
    // destruction.
    if (engine::Button* b = _button.get()) b->onClick.Remove(this, &UIRewardVideoButton::OnButtonClicked);
    RemovePeloraHandlers();
    PeloraExtension::PeloraProxy::Events().remove_onRewardedVideoAdRewardedEvent(
        RewardedHandler(this, &UIRewardVideoButton::EventsOnRewardedVideoAdRewardedEvent));
}

void UIRewardVideoButton::OnEnable() {
    tickets_.Reset();
    // The callback holds a bare this, so the subscription has to end in OnDisable and OnDestroy
    // before the button goes.
    if (CurrencyData* tickets = Tickets()) tickets_ = tickets->Changed().Subscribe([this](int v) { OnTicketsChanged(v); });
    // The first OnEnable comes before Start, which makes the first update itself; later ones
    // refresh what changed while the button was disabled.
    if (_started) UpdateButtonStatus();
    if (engine::GameObject* video = rvMode.get()) {
        const ZQTOOL::ADNAME slot = ZQTOOL::AdNameHelp::GetAdName(CurrentPlacementName);
        video->SetActive(ZQTOOL::AdManager::Instance().IsAdReady(slot));
    }
}

// Forgets the offer, so a button shown again can report a new one. The ad handlers stay on: in
// SetObjectActive mode the object is inactive while no video is there, and the availability event
// is what brings it back.
void UIRewardVideoButton::OnDisable() {
    tickets_.Reset();
    InformedOffered = false;
    PrevButtonState = false;
    groupKnown_ = false;
}

// Canvas groups have no change event: the button compares the groups' state above it each frame.
void UIRewardVideoButton::Update() {
    const engine::GroupState now = engine::ResolveGroups(gameObject());
    // The first frame after enabling only records the state; without groupKnown_ it would be
    // compared with an old or default one.
    const bool changed = groupKnown_ && (now.alpha != group_.alpha || now.interactable != group_.interactable ||
                                         now.blocksRaycasts != group_.blocksRaycasts);
    group_ = now;
    groupKnown_ = true;
    if (changed) OnCanvasGroupChanged();
}

void UIRewardVideoButton::OnCanvasGroupChanged() {
    // Only these two modes set the button's interactable state, so the others need no refresh
    // here.
    if (buttonDisableMode == ButtonDisableMode::SetInteractable || buttonDisableMode == ButtonDisableMode::Spinner)
        UpdateButtonStatus();
}

void UIRewardVideoButton::OnTicketsChanged(int value) {
    // With the last ticket gone the video face returns, and that counts as a new offer: both flags
    // are cleared before the update so it can be reported.
    if (value == 0) {
        InformedOffered = false;
        PrevButtonState = false;
    }
    UpdateButtonStatus();
}

void UIRewardVideoButton::UpdateButtonStatus() {
    CurrencyData* tickets = Tickets();
    // Has to come first, since the ticket face and the video branch below both read whether this
    // face is active. With 2 tickets it goes off and the ticket face on; with 0 it is the other
    // way round.
    if (engine::GameObject* video = rvMode.get()) video->SetActive(!tickets || tickets->Value() == 0);
    if (engine::GameObject* ticketFace = skipWithTicketsMode.get()) {
        // Without an rvMode object the ticket face stays off and the button works as a video
        // button only.
        const bool show = rvMode && !rvMode->activeSelf();
        ticketFace->SetActive(show);
        if (show) InformedOffered = false;
    }
    engine::Button* button = GetButton();
    if (!rvMode || rvMode->activeSelf()) {
        const bool available = PeloraExtension::PeloraProxy::Instance().IsRewardedVideoAdAvailable();
        switch (buttonDisableMode) {
            case ButtonDisableMode::SetInteractable:
                if (button) button->SetInteractable(available);
                // Clearing this on each pass leaves PrevButtonState as the only brake: a video
                // that goes away and comes back is reported again, while repeated updates with it
                // available are not.
                InformedOffered = false;
                break;
            case ButtonDisableMode::SetObjectActive:
                if (gameObject()->activeSelf() != available) gameObject()->SetActive(available);
                break;
            case ButtonDisableMode::Spinner:
                if (button) button->SetInteractable(available);
                InformedOffered = false;
                if (engine::GameObject* s = spinner.get()) s->SetActive(!available);
                break;
            case ButtonDisableMode::None:
                break;
        }
        const bool offered = gameObject()->activeInHierarchy() && button && button->IsInteractable();
        // Reports the change from not offered to offered. In the modes that do not clear
        // InformedOffered above, it also holds back a repeat until OnDisable, the ticket face or a
        // ticket count of 0 clears it.
        if (offered && !PrevButtonState && !InformedOffered) {
            MetaRewardVideoService::SuggestRewardVideo(placement, publisher::AdPlacementType::Default);
            InformedOffered = true;
        }
        PrevButtonState = offered;
    }
    if (Shown(skipWithTicketsMode)) {
        // A ticket needs no video, so this undoes an earlier SetInteractable(false) from a time
        // without one.
        if (button) button->SetInteractable(true);
        if (engine::Image* icon = rvTicketsIcon.get())
            if (tickets) {
                icon->sprite = tickets->icon;
                icon->SetColor(tickets->iconColor);
            }
    }
}

void UIRewardVideoButton::OnButtonClicked() {
    CurrencyData* tickets = Tickets();
    // The ticket road needs a ticket to spend; otherwise the press asks for a video.
    if (rvMode && tickets && tickets->Value() >= 1) {
        tickets->Add(-1);
        onRewardedVideoAdRewardedCallback.Invoke();
        if (product) product->Apply(this);
        UpdateButtonStatus();
        return;
    }
    // Set before OpenAd because the callback reads it. If another button with a different
    // placement asks before this ad ends, the name no longer matches and this button does not
    // grant.
    CurrentPlacementName = placement;
    const PeloraExtension::AdInfo ad({}, publisher::AdType::RewardedVideo, publisher::AdPlacementType::Default);
    // The ad can outlast the button, so the callback holds a Ref and gives up when the button is
    // gone.
    engine::Ref<UIRewardVideoButton> self = this;
    ZQTOOL::AdManager::Instance().OpenAd(ZQTOOL::AdNameHelp::GetAdName(CurrentPlacementName), [self, ad](bool ok) {
        if (!ok) return;
        UIRewardVideoButton* button = self.get();
        if (!button) return;
        button->EventsOnRewardedVideoAdRewardedEvent(
            PeloraExtension::VideoAdReward(CurrentPlacementName, CurrentPlacementName, 1), ad);
    });
}

void UIRewardVideoButton::EventsOnRewardedVideoAdRewardedEvent(PeloraExtension::VideoAdReward, PeloraExtension::AdInfo) {
    if (placement != CurrentPlacementName) return;
    onRewardedVideoAdRewardedCallback.Invoke();
    if (product) product->Apply(this);
    // Cleared after the grant, so a repeated callback for the same named placement finds no match
    // and does not grant twice.
    CurrentPlacementName.clear();
}

void UIRewardVideoButton::EventsOnRewardedVideoAdClosedEvent(PeloraExtension::AdInfo) {
    PeloraExtension::PeloraProxy::Events().remove_onRewardedVideoAdRewardedEvent(
        RewardedHandler(this, &UIRewardVideoButton::EventsOnRewardedVideoAdRewardedEvent));
}

// The passed value is ignored; UpdateButtonStatus asks the proxy itself, so each caller gets the
// same answer.
void UIRewardVideoButton::EventsOnRewardedVideoAvailabilityChangedEvent(bool, PeloraExtension::AdInfo) {
    UpdateButtonStatus();
}

void UIRewardVideoButton::EventsOnRewardedVideoAdStartedEvent(PeloraExtension::AdInfo) { UpdateButtonStatus(); }

}  // namespace VorlaGames::Internal::MetaSystems
