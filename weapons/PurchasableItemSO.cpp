#include "weapons/PurchasableItemSO.h"

#include "frame/LocalizationManager.h"

namespace {
std::string LocalizedOr(const std::string& key, const std::string& plain) {
    return key.empty() ? plain : LocalizationManager::GetLocalizadText(key);
}
}  // namespace

std::string PurchasableItemSO::OfferHeader() const { return LocalizedOr(offerHeaderString, offerHeader); }
std::string PurchasableItemSO::OfferBundleName() const { return LocalizedOr(offerBundleNameString, offerBundleName); }
std::string PurchasableItemSO::ProductName() const { return LocalizedOr(productNameString, productName); }
