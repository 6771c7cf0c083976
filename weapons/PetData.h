#pragma once
// A pet's definition (the first one is the tank). Ownership lives in the preference
// `id` + "isUnlocked". The definitions come from resources/collection/pets.json (PetDefinitions);
// entry 0 is the placeholder for no pet.
#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"

class PetData : public engine::DataAsset {
public:
    std::string id;
    // The level from which the pet may be offered or bought.
    int levelToUnlock = 0;
    // The placeholder entry that stands for no pet.
    bool isDefault = false;
    // The model's template name; empty for no model.
    std::string model;
    // The shop and offer picture, by sprite name.
    std::string modelSprite;
    // Seconds between shots.
    float fireRate = 1;
    // The rate and range figures the shop shows.
    int fireRateUi = 0;
    float range = 0;
    float animSpeed = 1;
    // Damage per shot, before the per-bullet split and clamp.
    int damage = 0;
    // The model's authoring: 1 or 2 muzzles, and the bullet colour index.
    int muzzles = 1;
    int bulletType = 0;
    // The shop's offer: coins, and whether a video (or a pet ticket) also buys it.
    int price = 0;
    bool rewardable = false;

    std::string UnlockedKey() const { return id + "isUnlocked"; }
    bool IsUnlocked() const;
    void UnLock() const;
    // "Level" has reached levelToUnlock.
    bool CanUnlock() const;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("levelToUnlock", levelToUnlock);
        v("isDefault", isDefault);
        v("model", model);
        v("modelSprite", modelSprite);
        v("fireRate", fireRate);
        v("fireRateUi", fireRateUi);
        v("range", range);
        v("animSpeed", animSpeed);
        v("damage", damage);
        v("muzzles", muzzles);
        v("bulletType", bulletType);
        v("price", price);
        v("rewardable", rewardable);
    }
};

// The pet list of the game, read once per process. A missing field keeps the built-in value of
// its entry; a file that does not parse logs one line and the built-in table serves.
class PetDefinitions {
public:
    static constexpr int Count = 6;
    static constexpr const char* File = "collection/pets.json";

    // Index 0 is the placeholder; null outside 0 .. Count - 1.
    static PetData* Get(int index);
    static std::vector<PetData*> All();
    // The built-in entry of an index (a fresh copy); null outside the table.
    static std::unique_ptr<PetData> BuiltIn(int index);
    // Reads a file's text into the table (null: no file); exposed for tests.
    static std::vector<std::unique_ptr<PetData>> Parse(const std::string* text);
    // Forgets what was read, so the next call reads the file again (tests).
    static void Reload();
};
