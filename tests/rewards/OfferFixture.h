#pragma once
// The real "BaseLevel" for the level-start offers: the scheduler under "Canvas/Offers" and its
// panels, with the remote tables ready and a settable wall clock.
#include <memory>
#include <string>

#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "frame/KelmoValuesManager.h"
#include "rewards/OfferManager.h"
#include "rewards/OfferPanels.h"
#include "tests/rewards/RewardsSceneFixture.h"
#include "weapons/PetManager.h"
#include "weapons/SpawnManager.h"

class OfferScene : public RewardsScene {
protected:
    static constexpr const char* kPanels[] = {"DoubleWeaponOffer", "TripleWeaponOffer", "FullWeaponOffer",
                                              "MoneyOffer",        "FullPieceOffer",    "PetOffer",
                                              "UpgradeDoorOffer",  "UpgradePipeOffer"};

    void SetUp() override {
        RewardsScene::SetUp();
        KelmoValuesManager::IsInitialized = true;
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
    }
    void TearDown() override {
        RewardsScene::TearDown();
        KelmoValuesManager::IsInitialized = false;
        engine::WallClock::ResetForTests();
        pet_.reset();
        placeholder_.reset();
    }
    void LoadLevel(int level) {
        engine::Prefs::SetInt("Level", level);
        Load();
    }
    OfferManager* Manager() const { return OfferManager::Instance.get(); }
    // The panel shown now, or "".
    std::string Shown() const {
        std::string out;
        for (const char* name : kPanels) {
            engine::GameObject* go = Find(std::string("Offers/") + name);
            if (go && go->activeSelf()) out += out.empty() ? name : std::string("+") + name;
        }
        return out;
    }
    std::string Panel(const std::string& name) const { return "Offers/" + name; }
    // A pet unlocking at `level`, kept across the scene load.
    void PetAt(int level) {
        placeholder_ = std::make_unique<PetData>();
        placeholder_->id = "NoPet";
        placeholder_->isDefault = true;
        pet_ = std::make_unique<PetData>();
        pet_->id = "Tank";
        pet_->levelToUnlock = level;
        pet_->modelSprite = "TankIcon";
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("PetManager");
        auto* pets = go->AddComponent<PetManager>();
        pets->pets.emplace_back(placeholder_.get());
        pets->pets.emplace_back(pet_.get());
        for (const char* model : {"NoPetModel", "TankModel"}) {
            engine::GameObject* m = engine::GameObject::Create(model);
            m->transform()->SetParent(go->transform());
            pets->tanks.emplace_back(m);
        }
        engine::DontDestroyOnLoad(go);
    }
    // Past the open tween, the close tween and the 0.3 s that follow a hide.
    static void Settle() { Frames(90); }

    std::unique_ptr<PetData> placeholder_, pet_;
};
