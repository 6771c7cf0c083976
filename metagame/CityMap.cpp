/*
 * Holds the unlock state of the city map's buildings and keeps their looks and labels in step with
 * it. CityMapItemData owns the flag, the price and the OnItemUnlocked event; the building and its
 * label both subscribe while enabled, so either way of unlocking reaches both through that event.
 * CityMapManager::Start passes initialization down through the map to each item's data, and only
 * then does a flag carry its stored value.
 */
#include "metagame/CityMap.h"

#include <cstdint>

#include "engine/Debug.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "metagame/PackageAssets.h"

namespace VorlaGames::Internal::MetaSystems {

// ---- CityMapItemData ----

void CityMapItemData::Initialize() {
    if (isUnlocked.IsRegistered()) return;
    isUnlocked.SetValue(false);
    publisher::Persistence::Register(isUnlocked);
}

// The flag is set before the event goes out, so a handler that asks IsUnlocked already gets true.
void CityMapItemData::Unlock() {
    isUnlocked.SetValue(true);
    if (!OnItemUnlocked.Empty()) OnItemUnlocked.Invoke();
}

void CityMapItemData::UnlockByCurrency() {
    // Also false when the item has no currency at all, so the pointer below is valid. A balance
    // equal to the price is enough.
    if (!IsEnoughCurrency()) return;
    // The subtraction is done in 64 bits so it can't overflow an int. With a balance of 500 and a
    // price of 300, 200 is stored before the item unlocks.
    currency->SetValue(
        publisher::IntValueAsset::Saturate(static_cast<std::int64_t>(currency->Value()) - currencyPrice));
    Unlock();
}

std::shared_ptr<CityMapItemData> CityMapItemData::Load(const std::string& name) {
    const std::string path = "MetaSystems/CityMap/" + name;
    return PackageAssets::Load<CityMapItemData>(path, [&](const nlohmann::json* file) {
        auto d = std::make_shared<CityMapItemData>();
        d->SetName(name);
        // Without a file the caller still gets an asset with its name, but no currency and a price
        // of 0; UnlockByCurrency does nothing on it, while Unlock works.
        if (!file) {
            d->ReadId(nlohmann::json::object());
            return d;
        }
        d->ReadId(*file);
        std::string currency, key;
        PackageAssets::Field(*file, "currency", currency, path);
        // With no currency named the pointer stays null, and the label then offers the rewarded
        // video.
        if (!currency.empty()) d->currency = CurrencyData::Load(currency);
        PackageAssets::Field(*file, "currencyPrice", d->currencyPrice, path);
        PackageAssets::Field(*file, "key", key, path);
        d->isUnlocked.SetKey(key);
        return d;
    });
}

// ---- CityMapItem ----

engine::Vector3 CityMapItem::UITargetPosition() const {
    // The target point is optional; without it the label follows the building's own position.
    const engine::Transform* t = uiTargetPoint.get();
    return t ? t->position() : transform()->position();
}

void CityMapItem::OnEnable() {
    // The data has to be assigned before the component is enabled, otherwise nothing is subscribed
    // here.
    if (!cityMapItemData) return;
    cityMapItemData->OnItemUnlocked.Add(this, &CityMapItem::UnlockItem);
    // A purchase made while the map was hidden raised no handler here.
    if (cityMapItemData->isUnlocked.IsRegistered()) SetItemState(cityMapItemData->IsUnlocked());
}

void CityMapItem::OnDisable() {
    // Undoes the subscription from OnEnable, so the data, which may outlive this item, doesn't
    // call into it once disabled.
    if (cityMapItemData) cityMapItemData->OnItemUnlocked.Remove(this, &CityMapItem::UnlockItem);
}

void CityMapItem::Initialize() {
    if (!cityMapItemData) {
        engine::Debug::LogWarning("CityMapItem " + gameObject()->name() + " has no data");
        return;
    }
    // Registration brings back the stored flag, so it must come before the flag is read for the
    // looks. Calling this again only refreshes them.
    cityMapItemData->Initialize();
    SetItemState(cityMapItemData->IsUnlocked());
}

void CityMapItem::SetItemState(bool unlocked) {
    // The two objects are always switched to opposite states; either may be missing.
    if (engine::GameObject* locked = lockedItem.get()) locked->SetActive(!unlocked);
    if (engine::GameObject* open = unlockedItem.get()) open->SetActive(unlocked);
}

// ---- CityMap ----

void CityMap::InitializeMapItems() {
    for (auto& item : cityMapItems)
        if (CityMapItem* i = item.get()) i->Initialize();
}

void CityMap::ReferenceCityMapItems() {
    // Cleared first, so calling it again rebuilds the list instead of doubling it.
    cityMapItems.clear();
    for (CityMapItem* item : gameObject()->GetComponentsInChildren<CityMapItem>(false)) cityMapItems.push_back(item);
}

// ---- CityMapManager ----

void CityMapManager::Start() {
    if (CityMap* map = cityMap.get()) map->InitializeMapItems();
}

// The map appears at once and only the event waits for the delay.
void CityMapManager::ShowMap() {
    if (CityMap* map = cityMap.get()) map->gameObject()->SetActive(true);
    Invoke("InvokeMapShown", [this] {
        if (onMapShownEvent) onMapShownEvent->Raise();
    }, showMapDelay);
}

// Here both wait: the map stays visible until the delay is over. The reference is resolved again
// when the call runs, as the map may be gone by then.
void CityMapManager::HideMap() {
    Invoke("HideMapDelayed", [this] {
        if (CityMap* map = cityMap.get()) map->gameObject()->SetActive(false);
        if (onMapHiddenEvent) onMapHiddenEvent->Raise();
    }, hideMapDelay);
}

// ---- UICityMap ----

void UICityMap::UpdateItemsScreenPosition() {
    // Looked up once for all labels; without a main camera they stay where they are.
    const engine::Camera* camera = engine::Camera::main();
    for (auto& label : uiCityMapItems)
        if (UICityMapItem* l = label.get()) l->UpdateScreenPosition(camera);
}

// ---- UICityMapItem ----

CityMapItemData* UICityMapItem::Data() const {
    const CityMapItem* item = cityMapItem.get();
    return item ? item->cityMapItemData.get() : nullptr;
}

void UICityMapItem::SetupUI() {
    MetaSystems::CityMapItemData* data = Data();
    if (!data) {
        engine::Debug::LogWarning("UICityMapItem " + gameObject()->name() + " has no map item");
        return;
    }
    if (engine::Text* text = currencyText.get()) text->SetText(std::to_string(data->CurrencyPrice()));
    if (engine::Image* image = currencyImage.get())
        if (data->currency) {
            image->sprite = data->currency->icon;
            image->SetColor(data->currency->iconColor);
        }
    // An unlocked item shows neither button. Otherwise the balance decides: at a price of 300, a
    // balance of 300 shows the currency button and 299 the video button.
    if (data->IsUnlocked())
        OnItemUnlocked();
    else
        SetCurrencyState(data->IsEnoughCurrency());
}

void UICityMapItem::OnEnable() {
    CityMapItem* item = cityMapItem.get();
    if (!item || !item->cityMapItemData) return;
    // Kept so OnDisable unsubscribes from this same data even if the item has been destroyed or
    // given other data meanwhile.
    subscribedData_ = item->cityMapItemData;
    subscribedData_->OnItemUnlocked.Add(this, &UICityMapItem::OnItemUnlocked);
    if (subscribedData_->currency)
        currencySub_ = subscribedData_->currency->Changed().Subscribe([this](int v) { OnCurrencyChanged(v); });
}

void UICityMapItem::OnDisable() {
    currencySub_.Reset();
    if (subscribedData_) subscribedData_->OnItemUnlocked.Remove(this, &UICityMapItem::OnItemUnlocked);
    subscribedData_.reset();
}

// Harmless after a normal disable, since OnDisable leaves the subscription reset and the pointer
// null.
void UICityMapItem::OnDestroy() { OnDisable(); }

void UICityMapItem::SetCurrencyState(bool enough) {
    if (engine::GameObject* face = currencyUnlock.get()) face->SetActive(enough);
    if (engine::GameObject* face = adsUnlock.get()) face->SetActive(!enough);
}

void UICityMapItem::OnCurrencyChanged(int) {
    MetaSystems::CityMapItemData* data = Data();
    // Once unlocked, a change of balance must not bring a button back. The new value passed in
    // isn't used; the data compares the current balance itself.
    if (!data || data->IsUnlocked()) return;
    SetCurrencyState(data->IsEnoughCurrency());
}

void UICityMapItem::OnItemUnlocked() {
    if (engine::GameObject* face = currencyUnlock.get()) face->SetActive(false);
    if (engine::GameObject* face = adsUnlock.get()) face->SetActive(false);
}

// Doesn't touch the buttons: if the purchase goes through, the data's event calls OnItemUnlocked,
// which hides them.
void UICityMapItem::UnlockByCurrency() {
    if (MetaSystems::CityMapItemData* data = Data()) data->UnlockByCurrency();
}

// Takes no currency and plays no video itself; the caller decides when the reward is due.
void UICityMapItem::UnlockByRewardedAds() {
    if (MetaSystems::CityMapItemData* data = Data()) data->Unlock();
}

void UICityMapItem::UpdateScreenPosition(const engine::Camera* camera) {
    if (!camera) return;
    const CityMapItem* item = cityMapItem.get();
    if (!item) return;
    // The screen point is used directly as a position, which fits as long as the label's canvas
    // measures in screen pixels.
    transform()->SetPosition(camera->WorldToScreenPoint(item->UITargetPosition()));
}

}  // namespace VorlaGames::Internal::MetaSystems
