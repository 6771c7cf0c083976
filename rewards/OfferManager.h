#pragma once
// The level-start offer scheduler: at most one rewarded offer panel per level, chosen from the
// remote schedule's pending flags, then the level's start steps (gold box, pass points, the mark).
#include <array>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "frame/BalancingTables.h"

class OfferManager : public engine::Component {
public:
    static inline engine::Ref<OfferManager> Instance;

    // The pending flags, by the schedule list's position.
    static constexpr std::array<const char*, 7> kFlags{"TripleWeaponOfferOpen", "DoubleWeaponOfferOpen",
                                                       "FullyItemOpen",         "MoneyOfferOpen",
                                                       "FullLevelPieceOpen",    "UpgradeDoorOpen",
                                                       "UpgradePipeOpen"};

    engine::Ref<engine::GameObject> _newTankOffer, _fullyItemOffer, _moneyOffer, _doubleWeaponOffer,
        _tripleWeaponOffer, _upgradeDoorOffer, _upgradePipeOffer, _upgradeFullLv1Offer;
    bool OpennedOffer = false;

    // The shop's timed no-ads item, as its grant stores it.
    std::string noAdsTimedProductID = "no_ads_24h";
    int noAdsTimedHours = 24;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine StartDelay();
    void OfferPanelEnabled();
    void OfferPanelDisabled();

    // Sets "OpenedOffer" and the pending flags of the lists that match level `level`.
    static void ScanSchedule(const balancing::OfferList& list, int level);
    // The timed no-ads grant's clock: true once its time is over, which clears "NoAdTimed".
    bool NoAdsTimedEnded() const;

private:
    // The panel of the first due offer, its flag cleared; null when none is due.
    engine::GameObject* ChoosePanel();
    void ShowPanel(engine::GameObject* panel);

    engine::Subscription loadingFinished_;
};
