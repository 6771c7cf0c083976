#pragma once
// A hot rewarded button on the policy's fixture: the model on its own object, with every state
// and reward it raises recorded. A "suggestion" is one showing of the button (an enable).
#include <memory>
#include <string>
#include <vector>

#include "ads/HotRvButtonModel.h"
#include "engine/GameObject.h"
#include "platform/publisher/Analytics.h"
#include "tests/ads/PolicyFixture.h"

class HotButtonTest : public PolicyTest {
protected:
    struct State {
        bool hot;
        bool available;
    };

    // The ad policy, then a model of type M on "RvButton" that starts on the next frame.
    template <class M>
    M* MakeModel() {
        if (!ads) Build(3);
        M* m = nullptr;
        {
            engine::BuildScope scope;
            button = engine::GameObject::Create("RvButton");
            m = button->AddComponent<M>();
            Listen(m);
        }
        model = m;
        return m;
    }
    void Listen(UI::Rvs::HotRvButtonModel* m) {
        m->OnRvButtonStateChanged.Add(m, [this](bool hot, bool available) { states.push_back({hot, available}); });
        m->OnRvRewarded.Add(m, [this](bool hot) { rewards.push_back(hot); });
    }
    // Hides and shows the button again.
    void Suggest() {
        button->SetActive(false);
        button->SetActive(true);
    }
    // A press whose video ends with the card's current outcome.
    void Press() {
        model->OnRvButtonClicked();
        publisher::AdCard::Tick(0);
        Frames(3);
    }
    // The publisher SDK's availability event, after the card's outcome was changed.
    static void RaiseAvailability(bool status) {
        publisher::Events::onRewardedVideoAvailabilityChangedEvent(
            status, publisher::AdInfo({}, publisher::AdType::RewardedVideo, publisher::AdPlacementType::Default));
    }
    // "F" / "T" per state raised, and the states cleared.
    std::string TakeHotFlags() {
        std::string out;
        for (const State& s : states) out += s.hot ? 'T' : 'F';
        states.clear();
        return out;
    }
    // Placements of the suggestions logged to analytics since the last call.
    static std::vector<std::string> TakeSuggested() {
        std::vector<std::string> out;
        for (const auto& e : publisher::Analytics::TakeEvents())
            if (e.name == "RewardedAdSuggested" && !e.dims.empty()) out.push_back(e.dims[0]);
        return out;
    }

    engine::GameObject* button = nullptr;
    UI::Rvs::HotRvButtonModel* model = nullptr;
    std::vector<State> states;
    std::vector<bool> rewards;
};
