#pragma once
// The package's city map: buildings bought one by one with a currency or through a rewarded video,
// each with its saved flag, its locked and unlocked looks, and a screen label that follows it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "metagame/CurrencyData.h"
#include "platform/publisher/SavedData.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace VorlaGames::Internal::MetaSystems {

class CityMapItemData : public publisher::IdentifiedDataAsset {
public:
    std::shared_ptr<CurrencyData> currency;
    int currencyPrice = 0;
    publisher::SavedValue<bool> isUnlocked;
    engine::Event<> OnItemUnlocked;

    const std::shared_ptr<CurrencyData>& Currency() const { return currency; }
    int CurrencyPrice() const { return currencyPrice; }
    bool IsUnlocked() const { return isUnlocked.Value(); }
    bool IsEnoughCurrency() const { return currency && currencyPrice <= currency->Value(); }

    // Writes false and registers, so registration puts a stored flag back; once registered the
    // flag is left as it is (a second call would otherwise write false into the store).
    void Initialize();
    void Unlock();
    void UnlockByCurrency();

    // "MetaSystems/CityMap/<name>".
    static std::shared_ptr<CityMapItemData> Load(const std::string& name);
};

class CityMapItem : public engine::Component {
public:
    std::shared_ptr<CityMapItemData> cityMapItemData;
    engine::Ref<engine::Transform> uiTargetPoint;
    engine::Ref<engine::GameObject> lockedItem;
    engine::Ref<engine::GameObject> unlockedItem;

    const std::shared_ptr<MetaSystems::CityMapItemData>& Data() const { return cityMapItemData; }
    engine::Vector3 UITargetPosition() const;

    void OnEnable() override;
    void OnDisable() override;
    void Initialize();
    void UnlockItem() { SetItemState(true); }
    void SetItemState(bool unlocked);
};

class CityMap : public engine::Component {
public:
    std::vector<engine::Ref<CityMapItem>> cityMapItems;
    const std::vector<engine::Ref<CityMapItem>>& CityMapItems() const { return cityMapItems; }
    void InitializeMapItems();
    void ReferenceCityMapItems();
};

class CityMapManager : public engine::Component {
public:
    engine::Ref<CityMap> cityMap;
    float showMapDelay = 0.5f;
    float hideMapDelay = 0.5f;
    publisher::DataEvent* onMapShownEvent = nullptr;
    publisher::DataEvent* onMapHiddenEvent = nullptr;

    void Start() override;
    void ShowMap();
    void HideMap();
};

class UICityMapItem;

class UICityMap : public engine::Component {
public:
    engine::Template uiCityMapItemTemplate;  // authoring data
    engine::Ref<engine::Transform> uiCityMapItemContainer;  // authoring data
    engine::Ref<CityMap> cityMap;  // authoring data
    std::vector<engine::Ref<UICityMapItem>> uiCityMapItems;

    void UpdateItemsScreenPosition();
};

class UICityMapItem : public engine::Component {
public:
    engine::Ref<CityMapItem> cityMapItem;
    engine::Ref<engine::GameObject> currencyUnlock;
    engine::Ref<engine::Image> currencyImage;
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::GameObject> adsUnlock;

    void Start() override { SetupUI(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetupUI();
    void SetCurrencyState(bool enough);
    void OnCurrencyChanged(int value);
    void OnItemUnlocked();
    void UnlockByCurrency();
    void UnlockByRewardedAds();
    void UpdateScreenPosition(const engine::Camera* camera);

private:
    MetaSystems::CityMapItemData* Data() const;
    engine::Subscription currencySub_;
    std::shared_ptr<MetaSystems::CityMapItemData> subscribedData_;
};

}  // namespace VorlaGames::Internal::MetaSystems
