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
        PetDefinitions::Reload();
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
    }
    void TearDown() override {
        RewardsScene::TearDown();
        KelmoValuesManager::IsInitialized = false;
        engine::WallClock::ResetForTests();
        pet_ = nullptr;
        petsOnOffer_ = false;
        PetDefinitions::Reload();
    }
    // Unless a test put a pet on offer, every pet is owned: the pets' unlock levels would
    // otherwise take the level start from the scheduled panels.
    void LoadLevel(int level) {
        engine::Prefs::SetInt("Level", level);
        if (!petsOnOffer_)
            for (PetData* p : PetDefinitions::All())
                if (p) p->UnLock();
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
    // The list's tank unlocking at `level`, the other pets owned, so the scene's pet manager offers
    // only the tank there.
    void PetAt(int level) {
        petsOnOffer_ = true;
        for (PetData* p : PetDefinitions::All())
            if (p && p->id != "Tank") p->UnLock();
        pet_ = PetDefinitions::Get(1);
        pet_->levelToUnlock = level;
    }
    // Past the open tween, the close tween and the 0.3 s that follow a hide.
    static void Settle() { Frames(90); }

    PetData* pet_ = nullptr;
    bool petsOnOffer_ = false;
};
