#pragma once
// The persistent idle timer of the main scene. The level flow hands it its settings and the ad
// tests once per load of the main scene; the counting itself joins it with the idle timer's
// behaviour.
//
// Kept in this header so the level flow, which calls it, needs no link to this folder.
#include <functional>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "metagame/PlayerAFKParameters.h"

class PlayerAFKManager : public engine::Component {
public:
    static inline engine::Ref<PlayerAFKManager> Instance;

    // The first copy is kept across scene loads; later copies remove themselves.
    void Awake() override { engine::ClaimFirst(Instance, this); }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
    }

    // canShowInterstitial: whether an interstitial may show now; canCount: whether idle time may
    // count now; showInterstitial: shows one for a placement name.
    void Initialize(PlayerAFKParameters parameters, std::function<bool()> canShowInterstitial,
                    std::function<bool()> canCount, std::function<void(const std::string&)> showInterstitial) {
        parameters_ = parameters;
        canShowInterstitial_ = std::move(canShowInterstitial);
        canCount_ = std::move(canCount);
        showInterstitial_ = std::move(showInterstitial);
        initialized_ = true;
        ++initializeCount_;
    }

    bool IsInitialized() const { return initialized_; }
    int InitializeCount() const { return initializeCount_; }
    const PlayerAFKParameters& Parameters() const { return parameters_; }
    bool CanShowInterstitial() const { return canShowInterstitial_ && canShowInterstitial_(); }
    bool CanCount() const { return canCount_ && canCount_(); }
    // False when no action was given.
    bool ShowInterstitial(const std::string& placement) const {
        if (!showInterstitial_) return false;
        showInterstitial_(placement);
        return true;
    }

private:
    PlayerAFKParameters parameters_;
    std::function<bool()> canShowInterstitial_;
    std::function<bool()> canCount_;
    std::function<void(const std::string&)> showInterstitial_;
    bool initialized_ = false;
    int initializeCount_ = 0;
};
