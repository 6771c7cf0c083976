#pragma once
// The shop's item assets by product id: the weapon items come from the weapon catalog, every
// other item from resources/shop/<productID>.json, read once. A missing or broken file logs one
// line and gives no item.
#include <memory>
#include <string>
#include <vector>

class PurchasableItemSO;

namespace ShopItems {

// The item, or null (logged once per id).
PurchasableItemSO* Get(const std::string& productID);
// A bundle's items in list order; an entry naming no item is skipped and logged.
std::vector<PurchasableItemSO*> BundleItems(const PurchasableItemSO& bundle);
// Parses one item file; null when it does not parse or names an unknown kind.
std::unique_ptr<PurchasableItemSO> Parse(const std::string& productID, const std::string& text);
// Ids that may name a file: lower-case letters, digits and '_'.
bool IsSafeId(const std::string& productID);
// Puts an item in the catalog in place of its file (fixtures).
PurchasableItemSO* Add(std::unique_ptr<PurchasableItemSO> item);
void ResetForTests();

}  // namespace ShopItems
