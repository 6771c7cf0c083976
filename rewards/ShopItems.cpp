/*
 * Looks up shop items by product id and keeps the loaded ones for the rest of the run. Get asks
 * the weapon definitions first, then the catalog, and only then reads and parses a JSON file,
 * whose result is stored even when it is null. The catalog owns its items and callers get raw
 * pointers, which stay valid until the item is replaced through Add or the catalog is cleared.
 * BundleItems builds on Get to turn a bundle's ids into items.
 */
#include "rewards/ShopItems.h"

#include <map>
#include <optional>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "weapons/PurchasableItemSO.h"
#include "weapons/WeaponDefinitions.h"

namespace ShopItems {

namespace {

struct Catalog {
    // A null entry remembers a failed read, so it is logged once.
    std::map<std::string, std::unique_ptr<PurchasableItemSO>> items;
};

// Built on first use. The reset hook sits in a static initialiser, so it is registered once
// however often this is called.
Catalog& TheCatalog() {
    static Catalog c;
    // An engine reset starts the items again from their files.
    static const int resetHook = engine::Engine::AddResetHook([] { c.items.clear(); });
    (void)resetHook;
    return c;
}

// A linear search over the weapon definitions; slots without an item are passed over.
PurchasableItemSO* WeaponItem(const std::string& productID) {
    for (int i = 0; i < WeaponDefinitions::Count; ++i)
        if (PurchasableItemSO* item = WeaponDefinitions::Item(i); item && item->productID == productID) return item;
    return nullptr;
}

}  // namespace

bool IsSafeId(const std::string& productID) {
    // The id becomes part of a file path. Since '/' and '.' are refused, a name cannot lead out of
    // the shop folder.
    if (productID.empty() || productID.size() > 64) return false;
    for (char c : productID)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::unique_ptr<PurchasableItemSO> Parse(const std::string& productID, const std::string& text) {
    const std::string file = "shop/" + productID + ".json";
    std::string error;
    std::optional<nlohmann::json> root = engine::ParseJson(text, &error);
    // Valid JSON that is not an object, such as a list, is refused too, with its own wording
    // because the parser reports no error for it.
    if (!root || !root->is_object()) {
        engine::Debug::LogWarning(file + " does not parse (" + (error.empty() ? "not an object" : error) +
                                  "); its panel is left out");
        return nullptr;
    }
    auto item = std::make_unique<PurchasableItemSO>();
    item->productID = productID;
    engine::JsonResult r = engine::FromJsonValue(*root, *item);
    const int kind = static_cast<int>(item->purchasableType);
    // The kind is read as a number, so a value outside the enum is possible and is refused here.
    // The upper bound relies on BattlePass being the last kind.
    if (!r.ok || kind < 0 || kind > static_cast<int>(PurchasableItemSO::PurchasableType::BattlePass)) {
        engine::Debug::LogWarning(file + " has bad fields (" + (r.ok ? "purchasableType" : r.error) +
                                  "); its panel is left out");
        return nullptr;
    }
    // The file's name wins, so the item's own id agrees with the key that Get stores it under.
    if (item->productID != productID) {
        engine::Debug::LogWarning(file + " names " + item->productID + "; it keeps its file's id");
        item->productID = productID;
    }
    item->SetName(productID);
    return item;
}

PurchasableItemSO* Get(const std::string& productID) {
    // Weapons come first, so a file or an added item with a weapon's id is not reached.
    if (PurchasableItemSO* w = WeaponItem(productID)) return w;
    Catalog& c = TheCatalog();
    // A stored null is returned as it is, without another read or log line.
    if (auto it = c.items.find(productID); it != c.items.end()) return it->second.get();
    std::unique_ptr<PurchasableItemSO> item;
    if (!IsSafeId(productID)) {
        engine::Debug::LogWarning("shop: \"" + productID + "\" is not an item id; no item");
    } else if (std::optional<std::string> text = engine::Resources::LoadText("shop/" + productID + ".json")) {
        item = Parse(productID, *text);
    } else {
        engine::Debug::LogWarning("shop/" + productID + ".json is missing; its panel is left out");
    }
    // Taken before the move, which leaves `item` empty.
    PurchasableItemSO* raw = item.get();
    c.items[productID] = std::move(item);
    return raw;
}

std::vector<PurchasableItemSO*> BundleItems(const PurchasableItemSO& bundle) {
    std::vector<PurchasableItemSO*> out;
    for (const std::string& id : bundle.bundleItems) {
        // A bundle that lists itself is treated like an unknown id. Nested bundles are skipped
        // below, so the result is flat; an id listed twice gives two entries.
        PurchasableItemSO* item = id == bundle.productID ? nullptr : Get(id);
        if (!item || item->purchasableType == PurchasableItemSO::PurchasableType::Bundle) {
            engine::Debug::LogWarning("shop: bundle " + bundle.productID + " entry \"" + id + "\" names no item; skipped");
            continue;
        }
        out.push_back(item);
    }
    return out;
}

PurchasableItemSO* Add(std::unique_ptr<PurchasableItemSO> item) {
    if (!item) return nullptr;
    PurchasableItemSO* raw = item.get();
    // std::move is only a cast, so the key is still read from the item before ownership passes to
    // the map. An earlier item with that id is destroyed, and pointers to it become invalid.
    TheCatalog().items[item->productID] = std::move(item);
    return raw;
}

void ResetForTests() { TheCatalog().items.clear(); }

}  // namespace ShopItems
