#pragma once
// The package's products and the containers (buttons) that hold one. A product's Apply does
// nothing itself: what a product gives is wired on its container's events in the scene.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "platform/publisher/IdentifiedDataAsset.h"

namespace VorlaGames::Internal::MetaSystems {

class ProductContainerBase : public engine::Component {};

class ProductBase : public publisher::IdentifiedDataAsset {
public:
    std::string displayName;
    std::string icon;  // a sprite name
    virtual void Apply(ProductContainerBase* /*container*/) {}
};

template <class TProduct>
class ProductContainer : public ProductContainerBase {
public:
    std::shared_ptr<TProduct> product;

    void SetProduct(std::shared_ptr<TProduct> p) {
        product = std::move(p);
        OnProductChanged();
    }
    virtual void OnProductChanged() {}
    virtual void OnProductChangedInEditor() {}
};

class RewardVideoProductData : public ProductBase {
public:
    std::string placementId;
    // "MetaSystems/Products/<name>".
    static std::shared_ptr<RewardVideoProductData> Load(const std::string& name);
};

}  // namespace VorlaGames::Internal::MetaSystems
