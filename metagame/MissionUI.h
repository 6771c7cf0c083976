/*
 * Declares the views of a single mission and the settings that price skipping and replacing it.
 * The views share one base: whoever owns them calls SetMission, and each reacts in its own
 * OnMissionChanged. The button view reads its settings through an abstract class, so it does not
 * depend on the type of the remote configuration, which a template supplies. Prices travel from
 * that configuration, or from the mission's own cost, to the currency buttons, and presses come
 * back as events.
 */
#pragma once
// Small components that show one mission (name and icon, reward, progression) and its skip and
// replace buttons; the currency reward handler that flies an amount into its wallet.
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "metagame/Missions.h"
#include "metagame/UIRewardVideoButton.h"
#include "metagame/Wallets.h"

namespace VorlaGames::Internal::MetaSystems {

// Sends an amount through the currency's shown wallet, from the source's screen point (or the
// screen's centre); without a shown wallet the amount is added at once.
class SendCurrencyToWallet : public ICurrencyRewardHandler {
public:
    void Get(engine::Object* source, const std::shared_ptr<CurrencyData>& currency, int amount) override;
};

// Holds the mission for a view. Derived classes read _mission but leave assigning it to
// SetMission, so that the change hook runs.
class MissionSubjectBase : public engine::Component {
public:
    const MissionPtr& Mission() const { return _mission; }
    void SetMission(MissionPtr mission) {
        // The local keeps hold of the old mission until the hook returns, so a view can still
        // unsubscribe from it. By then _mission is already the new one, and either may be null.
        // The hook also runs when the same mission is assigned again.
        MissionPtr previous = std::move(_mission);
        _mission = std::move(mission);
        OnMissionChanged(previous, _mission);
    }

protected:
    virtual void OnMissionChanged(const MissionPtr& previous, const MissionPtr& mission) = 0;
    MissionPtr _mission;
};

class UIMissionInfoDisplay : public MissionSubjectBase {
public:
    // Either reference may be left unset; the other is still updated.
    engine::Ref<engine::Text> missionName;
    engine::Ref<engine::Image> icon;

protected:
    void OnMissionChanged(const MissionPtr& previous, const MissionPtr& mission) override;
};

class UIMissionRewardDisplay : public MissionSubjectBase {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> amount;
    bool hideAmountIfOne = false;

protected:
    void OnMissionChanged(const MissionPtr& previous, const MissionPtr& mission) override;
};

class UIMissionProgressionDisplay : public MissionSubjectBase {
public:
    enum class Mode { FillAmount = 0, Slider = 1 };
    static constexpr float AnimationDuration = 0.25f;
    // Selects which widget is read and written, the gauge or the slider; the other is ignored even
    // when assigned.
    Mode mode = Mode::FillAmount;
    engine::Ref<engine::Image> gauge;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressionText;
    engine::Event<> onCompleted;
    engine::Event<> onNotCompleted;

    float DisplayedValue() const;
    void OnDestroy() override;

protected:
    void OnMissionChanged(const MissionPtr& previous, const MissionPtr& mission) override;

private:
    void OnProgressionChanged(IMission* mission);
    void SetValue(float v);
    void RaiseState();
    engine::Routine Animate(float from, float to);
    // Kept so that a new value, a new mission or destruction can stop the running animation.
    engine::RoutineHandle animation_;
};

// The package's mission settings: remote cost overrides over a remote configuration.
class MissionSettings : public engine::DataAsset {
public:
    // The gate for the rest: callers check this before they let the other remote values count.
    virtual bool UseMissionsRemoteConfig() const = 0;
    virtual int GetReplaceCostFromRemoteConfig(const IMission& mission) const = 0;
    virtual int GetSkipCostFromRemoteConfig(const IMission& mission) const = 0;
    // Concerns amounts only. While it is false, the permissions still apply but costs come from
    // the mission.
    virtual bool IsOverridingCurrencyCosts() const = 0;
    virtual bool AllowReplaceWithCurrency() const = 0;
    virtual RemoteConfigCurrencyCostType ReplaceWithCurrencyType() const = 0;
    virtual int ReplaceWithCurrencyCostFixed() const = 0;
    virtual int GetReplaceCostForDifficulty(const MissionTier* difficulty) const = 0;
    virtual bool AllowSkipWithCurrency() const = 0;
    virtual RemoteConfigCurrencyCostType SkipWithCurrencyType() const = 0;
    virtual int SkipWithCurrencyCostFixed() const = 0;
    virtual int GetSkipCostForDifficulty(const MissionTier* difficulty) const = 0;

    // Design events through the publisher bridge.
    static std::string AnalyticsText(const std::string& action, const IMission& mission);
    static std::string AnalyticsCurrencyText(const std::string& action, const CurrencyData* currency, int cost,
                                             const IMission& mission);
    static void Analytics(MissionSkipMode action, const IMission& mission);
    static void AnalyticsRV(MissionSkipMode action, const IMission& mission);
    static void AnalyticsCurrency(MissionSkipMode action, const CurrencyData* currency, int cost, const IMission& mission);
};

// A pointer to TRemoteConfig must convert to IMissionRemoteConfig*.
template <class TRemoteConfig>
class MissionSettingsOver : public MissionSettings {
public:
    bool useMissionsRemoteConfig = false;
    std::shared_ptr<TRemoteConfig> remoteConfig;
    // All the getters below go through this call, so overriding it redirects them together.
    virtual IMissionRemoteConfig* MissionsRemoteConfig() const { return remoteConfig.get(); }

    // Needs both the flag and a configuration. The other getters test only the configuration and
    // would answer even with the flag off, which is why callers ask this one first.
    bool UseMissionsRemoteConfig() const override { return useMissionsRemoteConfig && MissionsRemoteConfig(); }
    // Without a configuration the getters fall back to false, Fixed or 0, so none of them needs a
    // null check by the caller.
    bool IsOverridingCurrencyCosts() const override { return R() && R()->IsOverridingCurrencyCosts(); }
    bool AllowReplaceWithCurrency() const override { return R() && R()->AllowReplaceWithCurrency(); }
    RemoteConfigCurrencyCostType ReplaceWithCurrencyType() const override {
        return R() ? R()->ReplaceWithCurrencyType() : RemoteConfigCurrencyCostType::Fixed;
    }
    int ReplaceWithCurrencyCostFixed() const override { return R() ? R()->ReplaceWithCurrencyCostFixed() : 0; }
    int GetReplaceCostForDifficulty(const MissionTier* d) const override { return R() ? R()->GetReplaceCostForDifficulty(d) : 0; }
    bool AllowSkipWithCurrency() const override { return R() && R()->AllowSkipWithCurrency(); }
    RemoteConfigCurrencyCostType SkipWithCurrencyType() const override {
        return R() ? R()->SkipWithCurrencyType() : RemoteConfigCurrencyCostType::Fixed;
    }
    int SkipWithCurrencyCostFixed() const override { return R() ? R()->SkipWithCurrencyCostFixed() : 0; }
    int GetSkipCostForDifficulty(const MissionTier* d) const override { return R() ? R()->GetSkipCostForDifficulty(d) : 0; }
    int GetSkipCostFromRemoteConfig(const IMission& m) const override {
        // Both the fixed and the tier cost are fetched up front; Cost then uses the one its type
        // calls for.
        return Cost(SkipWithCurrencyType(), SkipWithCurrencyCostFixed(), GetSkipCostForDifficulty(m.Tier()), m);
    }
    int GetReplaceCostFromRemoteConfig(const IMission& m) const override {
        return Cost(ReplaceWithCurrencyType(), ReplaceWithCurrencyCostFixed(), GetReplaceCostForDifficulty(m.Tier()), m);
    }

    // Remaining forms: (1 - progress) x cost, halves to even.
    static int Cost(RemoteConfigCurrencyCostType type, int fixed, int tierCost, const IMission& m);

private:
    IMissionRemoteConfig* R() const { return MissionsRemoteConfig(); }
};

// Declared ahead of the template below, whose body calls it with arguments that do not depend on
// the template parameter and so needs the name in view.
int RemainingCost(float progress, int cost);

template <class TRemoteConfig>
int MissionSettingsOver<TRemoteConfig>::Cost(RemoteConfigCurrencyCostType type, int fixed, int tierCost, const IMission& m) {
    // With fixed 100, tier cost 40 and progress 0.75, the four types give 100, 40, 25 and 10.
    switch (type) {
        case RemoteConfigCurrencyCostType::Fixed: return fixed;
        case RemoteConfigCurrencyCostType::Difficulty: return tierCost;
        case RemoteConfigCurrencyCostType::RemainingFixed: return RemainingCost(m.ProgressionAmount(), fixed);
        case RemoteConfigCurrencyCostType::RemainingDifficulty: return RemainingCost(m.ProgressionAmount(), tierCost);
    }
    // Reached only by a value outside the four types, which costs nothing.
    return 0;
}

class UIMissionSkipAndReplaceButtons : public MissionSubjectBase {
public:
    // May be null; the mission's own costs and skip type then decide alone.
    std::shared_ptr<MissionSettings> settings;
    engine::Ref<UIRewardVideoButton> skipWithRvButton;
    engine::Ref<UIRewardVideoButton> replaceWithRvButton;
    engine::Ref<UIUseCurrencyButton> skipWithCurrencyButton;
    engine::Ref<UIUseCurrencyButton> replaceWithCurrencyButton;
    // Raised after the matching event below that names the means. Subscribe to this one when only
    // the fact of the skip matters, and to one of those when the currency and cost are needed too.
    engine::Event<MissionSkipType> Skipped;
    engine::Event<> SkippedWithRV;
    engine::Event<CurrencyData*, int> SkippedWithCurrency;
    engine::Event<MissionReplaceType> Replaced;
    engine::Event<> ReplacedWithRV;
    engine::Event<CurrencyData*, int> ReplacedWithCurrency;

    void Awake() override;
    // Catches up with changes made while the object was disabled.
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;
    // The component does not subscribe to the mission, so whoever changes its progress or state
    // must call this to renew prices and buttons.
    void Refresh();

protected:
    void OnMissionChanged(const MissionPtr& previous, const MissionPtr& mission) override;

private:
    // The reported flag is ignored, because the choice between video and currency needs a full
    // pass.
    void OnUsabilityChanged(bool) { Refresh(); }
    void RefreshNow();
    // True while a pass is running, so a usability report caused by that pass does not start
    // another.
    bool refreshing_ = false;
    void OnSkipRv();
    void OnSkipCurrency();
    void OnReplaceRv();
    void OnReplaceCurrency();
    void SetCurrency(UIUseCurrencyButton* button, IMissionCurrencyCost* cost, bool skip);
    static void Show(engine::Component* c, bool on);
};

}  // namespace VorlaGames::Internal::MetaSystems
