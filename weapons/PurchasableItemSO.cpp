/*
 * Resolves a shop item's display texts and records its grant in the preferences. Purchase writes
 * the flag, and for timed items the date that IsTimerEnded later measures from. Preference keys
 * contain productID, so items need distinct ids to keep separate records.
 */
#include "weapons/PurchasableItemSO.h"

#include "engine/DateTime.h"
#include "engine/Prefs.h"
#include "engine/StoredTime.h"
#include "engine/WallClock.h"
#include "frame/LocalizationManager.h"

namespace {
std::string LocalizedOr(const std::string& key, const std::string& plain) {
    // A set key takes priority over the plain text.
    return key.empty() ? plain : LocalizationManager::GetLocalizadText(key);
}
std::string Localized(const std::string& key) { return LocalizedOr(key, ""); }
}  // namespace

std::string PurchasableItemSO::OfferHeader() const { return LocalizedOr(offerHeaderString, offerHeader); }
std::string PurchasableItemSO::OfferBundleName() const { return LocalizedOr(offerBundleNameString, offerBundleName); }
std::string PurchasableItemSO::ProductName() const { return LocalizedOr(productNameString, productName); }

// Doesn't touch the ad counter, which IsOwned tests separately.
void PurchasableItemSO::Purchase() {
    isPurchased = true;
    engine::Prefs::SetInt(productID + "isPurchased", 1);
    if (isTimed) engine::Prefs::SetString(PurchaseDateKey(), engine::ToStoredText(engine::WallClock::Now()));
}

// Reads the preference, not the isPurchased field, so a grant from an earlier session counts.
bool PurchasableItemSO::IsPurchased() const { return engine::Prefs::GetInt(productID + "isPurchased", 0) == 1; }

bool PurchasableItemSO::IsTimerEnded() const {
    const std::optional<engine::DateTime> stored = engine::FromStoredText(engine::Prefs::GetString(PurchaseDateKey(), ""));
    // With no readable date the elapsed time is more than a century, so an ordinary duration
    // counts as over.
    const engine::DateTime since = stored ? *stored : engine::DateTime(1900, 1, 1);
    // For example, 1 hour, 30 minutes and 0 seconds make 5400. The 3600.0 keeps the sum in
    // floating point.
    const double duration = hour * 3600.0 + minute * 60.0 + second;
    if ((engine::WallClock::Now() - since).TotalSeconds() < duration) return false;
    // This query also writes: each call after the end of a no-ads item stores 0 again.
    if (purchasableType == PurchasableType::NoAd) engine::Prefs::SetInt("NoAdTimed", 0);
    return true;
}

std::string PurchasableItemSO::GetAmountText() const {
    switch (purchasableType) {
        case PurchasableType::NoAd: return Localized(isTimed ? noAdsFor24HoursString : removeAdsString);
        case PurchasableType::Money: return std::to_string(productAmountOrIndex);
        case PurchasableType::SkipRv:
            // 998 reads "x998"; from 999 up the limitless text is shown, or nothing when its key
            // is empty.
            return productAmountOrIndex < 999 ? "x" + std::to_string(productAmountOrIndex) : Localized(limitlessString);
        case PurchasableType::DualGun: return Localized(dualGunString);
        default: return "";
    }
}
