#pragma once
// A rewarded-video shop item: earned by watching MaxAD videos, counted in the tool kit's cached
// preferences. The weapon items double as the weapons' owned state.
#include <string>
#include <vector>

#include "engine/DataAsset.h"

class PurchasableItemSO : public engine::DataAsset {
public:
    enum class PurchasableType { Weapon = 0, NoAd = 1, Money = 2, SkipRv = 3, DualGun = 4, Bundle = 5, BattlePass = 6 };

    std::string productID;
    int MaxAD = 1;
    std::string offerHeader;
    std::string offerBundleName;
    std::string productName;
    std::string productSprite;
    int productAmountOrIndex = 0;
    bool isPurchased = false;
    PurchasableType purchasableType = PurchasableType::Weapon;
    // Product ids of a bundle's items.
    std::vector<std::string> bundleItems;
    bool isTimed = false;
    // String-table keys of the localized texts; empty when none is set.
    std::string offerHeaderString;
    std::string offerBundleNameString;
    std::string productNameString;
    std::string removeAdsString;
    std::string noAdsFor24HoursString;
    std::string dualGunString;
    std::string limitlessString;
    std::string AdCounterKey = "TARNHOLME_2";
    int hour = 0;
    int minute = 0;
    int second = 0;

    std::string OfferHeader() const;
    std::string OfferBundleName() const;
    std::string ProductName() const;

    // The view counter, under productID + AdCounterKey; a write is saved at once.
    int AdCounter() const;
    void SetAdCounter(int value) const;
    std::string AdCounterPrefKey() const { return productID + AdCounterKey; }
    // The inventory's owned test.
    bool IsOwned() const { return AdCounter() >= MaxAD; }

    // Marks the item granted; a timed item also stores when, in the stored date-time form.
    void Purchase();
    // The stored grant flag under productID + "isPurchased".
    bool IsPurchased() const;
    std::string PurchaseDateKey() const { return "purchaseDate" + productID; }
    // False while less than the item's duration has passed since its stored date (1900-01-01 when
    // absent or unreadable); once over, a no-ads item clears "NoAdTimed".
    bool IsTimerEnded() const;
    // The tile's amount text for the item's kind.
    std::string GetAmountText() const;

    template <class V>
    void Fields(V& v) {
        v("productID", productID);
        v("MaxAD", MaxAD);
        v("offerHeader", offerHeader);
        v("offerBundleName", offerBundleName);
        v("productName", productName);
        v("productSprite", productSprite);
        v("productAmountOrIndex", productAmountOrIndex);
        v("isPurchased", isPurchased);
        v("purchasableType", purchasableType);
        v("bundleItems", bundleItems);
        v("isTimed", isTimed);
        v("offerHeaderString", offerHeaderString);
        v("offerBundleNameString", offerBundleNameString);
        v("productNameString", productNameString);
        v("removeAdsString", removeAdsString);
        v("noAdsFor24HoursString", noAdsFor24HoursString);
        v("dualGunString", dualGunString);
        v("limitlessString", limitlessString);
        v("AdCounterKey", AdCounterKey);
        v("hour", hour);
        v("minute", minute);
        v("second", second);
    }
};
