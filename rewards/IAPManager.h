#pragma once
// The shop's grant dispatcher: one persistent object. The grants themselves need no state, so
// they run even when no dispatcher object is in the game: an earned item is never lost.
#include "engine/GameObject.h"

class PurchasableItemSO;

class IAPManager : public engine::Component {
public:
    static engine::Ref<IAPManager> Instance;

    // The first copy stays, detached from its parent so that it survives scene loads.
    void Awake() override;

    // The grant table. A Weapon grant keeps the highest weapon, fills the item's counter and,
    // unless onlyUpdatePrefs, goes home and rebuilds the weapon, the prices and the final stage.
    static void PurchaseDone(PurchasableItemSO* item, bool onlyUpdatePrefs);
    // Grants an item, or each item of a bundle, then refreshes the shop screen.
    static void OnPurchaseSuccessForProduct(PurchasableItemSO* item);
    // Hides the shop's loading picture; a run in progress moves and fires again.
    static void OnPurchaseFinishedForProduct();
};
