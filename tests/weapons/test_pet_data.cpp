// The pet list and its file, and the pet manager's equip, offers and stored indexes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "tests/engine/EngineFixture.h"
#include "weapons/PetData.h"
#include "weapons/PetManager.h"

namespace {

using engine::Prefs;

// The authored values of one pet. What follows from the id or the index, such as the sprite name
// and the default flag, is worked out in ExpectRow instead.
struct Expected {
    const char* id;
    int levelToUnlock, damage, muzzles;
    float fireRate;
    int fireRateUi;
    float range;
    int bulletType, price;
    bool rewardable;
};

constexpr Expected kTable[] = {
    {"None", 0, 0, 1, 1, 0, 0, 0, 0, false},        {"Tank", 5, 6, 1, 0.8f, 75, 10, 1, 3000, false},
    {"Drone", 10, 8, 2, 0.5f, 120, 8, 2, 5000, true}, {"Robot", 16, 12, 2, 0.6f, 100, 12, 3, 8000, false},
    {"Turret", 24, 14, 1, 0.7f, 86, 14, 0, 12000, false}, {"Mech", 32, 20, 2, 0.5f, 120, 16, 2, 18000, false},
};

// Compares a pet with its row. Index 0 must be the only default pet and the only one without a
// model.
void ExpectRow(const PetData& p, const Expected& e, int index) {
    SCOPED_TRACE(e.id);
    EXPECT_EQ(p.id, e.id);
    EXPECT_EQ(p.levelToUnlock, e.levelToUnlock);
    EXPECT_EQ(p.isDefault, index == 0);
    EXPECT_EQ(p.damage, e.damage);
    EXPECT_EQ(p.muzzles, e.muzzles);
    EXPECT_FLOAT_EQ(p.fireRate, e.fireRate);
    EXPECT_EQ(p.fireRateUi, e.fireRateUi);
    EXPECT_FLOAT_EQ(p.range, e.range);
    EXPECT_EQ(p.bulletType, e.bulletType);
    EXPECT_EQ(p.price, e.price);
    EXPECT_EQ(p.rewardable, e.rewardable);
    EXPECT_FLOAT_EQ(p.animSpeed, 1);
    EXPECT_EQ(p.modelSprite, "pet_" + std::string(e.id));
    EXPECT_EQ(p.model.empty(), index == 0);
}

class PetTable : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Preferences go to a store in memory, so every test starts without saved values and
        // leaves none behind.
        Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        PetDefinitions::Reload();
    }
    void TearDown() override {
        PetDefinitions::Reload();
        EngineTest::TearDown();
    }
};

TEST_F(PetTable, TheShippedFileReadsCleanAndHoldsTheAuthoredPets) {
    const std::optional<std::string> text = engine::Resources::LoadText(PetDefinitions::File);
    ASSERT_TRUE(text.has_value());
    engine::LogCapture log;
    auto pets = PetDefinitions::Parse(&*text);
    // A clean file logs nothing that names it. The fallback would give the same six pets, so this
    // count is what shows that the file itself was read.
    EXPECT_EQ(log.Count("pets.json"), 0u);
    ASSERT_EQ(pets.size(), 6u);
    for (int i = 0; i < 6; ++i) ExpectRow(*pets[static_cast<std::size_t>(i)], kTable[i], i);
    // The game's own list is the same, one object per pet for the whole process.
    EXPECT_EQ(PetDefinitions::Get(1), PetDefinitions::Get(1));
    // The key is the id followed by isUnlocked. Changing a pet's id therefore loses the unlocks
    // already stored under the old one.
    EXPECT_EQ(PetDefinitions::Get(2)->UnlockedKey(), "DroneisUnlocked");
    // One past the last pet and below the first: both give null, so a caller has to check the
    // result of Get.
    EXPECT_EQ(PetDefinitions::Get(6), nullptr);
    EXPECT_EQ(PetDefinitions::Get(-1), nullptr);
}

// One unusable file and a piece of the line it must log. An unset text stands for a file that is
// not there.
struct BadFile {
    const char* name;
    std::optional<std::string> text;
    const char* logged;  // one line holding this
};

class PetFileFallback : public PetTable, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PetFileFallback, TheBuiltInTableServesWithOneLine) {
    const BadFile& c = GetParam();
    engine::LogCapture log;
    // Parse takes a null pointer as a missing file, which is a different case from text it cannot
    // read.
    auto pets = PetDefinitions::Parse(c.text ? &*c.text : nullptr);
    // One line names the file, and one line holds the reason. Further lines about the same file
    // would break the first count.
    EXPECT_EQ(log.Count("pets.json"), 1u);
    EXPECT_EQ(log.Count(c.logged), 1u);
    ASSERT_EQ(pets.size(), 6u);
    for (int i = 0; i < 6; ++i) ExpectRow(*pets[static_cast<std::size_t>(i)], kTable[i], i);
}

// The last three cases are valid JSON of the wrong shape: no pets list, a list at the top, and
// pets as an object. They fall back just like text that is not JSON.
INSTANTIATE_TEST_SUITE_P(Pets, PetFileFallback,
                         ::testing::Values(BadFile{"NoFile", std::nullopt, "missing"},
                                           BadFile{"NotJson", "not json", "does not parse"},
                                           BadFile{"NoList", R"({"pet": []})", "does not parse"},
                                           BadFile{"ListNotObject", R"([{"id": "Tank"}])", "does not parse"},
                                           BadFile{"PetsNotAList", R"({"pets": {"id": "Tank"}})", "does not parse"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetTable, AMissingOrWrongFieldKeepsItsEntrysBuiltInValue) {
    // Entries are matched by position, not by id. The second one has only a damage and is still
    // the Tank, with the Tank's other values.
    const std::string text = R"({"pets": [
        {},
        {"damage": 9},
        {"id": "Drone", "levelToUnlock": "ten", "price": 4000},
        "not a pet"
    ]})";
    engine::LogCapture log;
    auto pets = PetDefinitions::Parse(&text);
    ASSERT_EQ(pets.size(), 6u);
    ExpectRow(*pets[0], kTable[0], 0);
    EXPECT_EQ(pets[1]->damage, 9);
    EXPECT_EQ(pets[1]->id, "Tank");
    EXPECT_EQ(pets[1]->levelToUnlock, 5);
    // The text "ten" is refused for a number and the built-in 10 stays, while the price in the
    // same entry is still taken.
    EXPECT_EQ(pets[2]->levelToUnlock, 10);
    EXPECT_EQ(pets[2]->price, 4000);
    ExpectRow(*pets[3], kTable[3], 3);
    // Entries the file does not reach are the built-in ones.
    ExpectRow(*pets[5], kTable[5], 5);
    // Everything that was not taken is gathered in a single line. A bad field is named by its path
    // and an entry that is no object by its index alone. Fields that are simply absent are not
    // listed.
    EXPECT_EQ(log.Count("built-in values kept for pets[2].levelToUnlock, pets[3]"), 1u);
}

TEST_F(PetTable, ValuesThePetCannotRunWithAreReplaced) {
    // These values have the right type but cannot be used: an empty id, a fire rate of 0 or below,
    // and muzzle counts other than 1 or 2. The seventh entry has no model to go with it.
    const std::string text = R"({"pets": [
        {"isDefault": false},
        {"id": "", "fireRate": 0},
        {"muzzles": 3, "isDefault": true},
        {"fireRate": -1, "muzzles": 0},
        {}, {}, {"id": "Extra"}
    ]})";
    engine::LogCapture log;
    auto pets = PetDefinitions::Parse(&text);
    ASSERT_EQ(pets.size(), 6u);
    // The default flag follows the position whatever the file says: false on entry 0 is turned
    // back to true, and true on entry 2 back to false.
    EXPECT_TRUE(pets[0]->isDefault);
    EXPECT_EQ(pets[1]->id, "Tank");
    EXPECT_FLOAT_EQ(pets[1]->fireRate, 0.8f);
    // Replaced by the pet's own built-in value, not by the nearest allowed one. For entry 3 this
    // means that 0 muzzles becomes 2, not 1.
    EXPECT_EQ(pets[2]->muzzles, 2);
    EXPECT_FALSE(pets[2]->isDefault);
    EXPECT_FLOAT_EQ(pets[3]->fireRate, 0.6f);
    EXPECT_EQ(pets[3]->muzzles, 2);
    EXPECT_EQ(log.Count("unusable values replaced"), 1u);
    EXPECT_EQ(log.Count("1 entries past the pet models are ignored"), 1u);
}

// A manager over its own copies of the built-in pets, with one plain model per pet.
class PetManagerTest : public PetTable {
protected:
    // Takes unlock levels by index. A negative level, or a list that ends early, keeps the
    // built-in one.
    void Make(const std::vector<int>& levels = {}) {
        for (int i = 0; i < PetDefinitions::Count; ++i) {
            // BuiltIn hands out a new object, so changing its unlock level here does not touch the
            // shared list.
            owned.push_back(PetDefinitions::BuiltIn(i));
            if (i < static_cast<int>(levels.size()) && levels[static_cast<std::size_t>(i)] >= 0)
                owned.back()->levelToUnlock = levels[static_cast<std::size_t>(i)];
        }
        // The manager is added before its lists are filled, and the scope holds back its start
        // until the function returns. By then pets and models are complete, so tests can check the
        // shown pet right after Make, without stepping a frame.
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Pets");
        manager = go->AddComponent<PetManager>();
        for (auto& p : owned) {
            manager->pets.emplace_back(p.get());
            engine::GameObject* m = engine::GameObject::Create(p->id);
            m->transform()->SetParent(go->transform());
            manager->tanks.emplace_back(m);
        }
    }
    // One digit per model in index order, 1 for active: "010000" means that only the Tank is
    // shown.
    std::string Shown() const {
        std::string out;
        for (auto& m : manager->tanks) out += m->activeSelf() ? '1' : '0';
        return out;
    }
    PetData* Pet(int i) const { return owned[static_cast<std::size_t>(i)].get(); }

    // The manager only points at these pets, so they are kept here for as long as the fixture
    // lives.
    std::vector<std::unique_ptr<PetData>> owned;
    PetManager* manager = nullptr;
};

TEST_F(PetManagerTest, OffersFindTheFirstLockedPetOfTheLevelAndTheLastReachedOne) {
    Prefs::SetInt("Level", 5);
    // At level 5 pets 2 and 3 unlock exactly now, pet 1 was reached earlier, and pets 4 and 5 are
    // still ahead. With pet 2 unlocked, pet 3 is the first locked one of this level.
    Make({-1, 3, 5, 5, 8, 40});
    Pet(2)->UnLock();
    EXPECT_TRUE(manager->CanShowOffer());
    EXPECT_EQ(manager->lastPetOffer.get(), Pet(3));
    EXPECT_EQ(manager->GetNextUnlockablePet(), Pet(3));
    EXPECT_EQ(manager->CanShowOfferOnlyLast(), Pet(3));
    Pet(3)->UnLock();
    // Only the last reached pet counts. Pet 1 is reached and still locked, but it is not offered
    // in place of pet 3.
    EXPECT_EQ(manager->CanShowOfferOnlyLast(), nullptr);
    // Nothing unlocks at 5 any more: the last find stays.
    EXPECT_FALSE(manager->CanShowOffer());
    EXPECT_EQ(manager->lastPetOffer.get(), Pet(3));
    // Below every unlock level the placeholder is never offered.
    Prefs::SetInt("Level", 0);
    // The placeholder's own unlock level is 0, so it would match level 0 if it were not left out.
    EXPECT_FALSE(manager->CanShowOffer());
    EXPECT_EQ(manager->CanShowOfferOnlyLast(), nullptr);
}

TEST_F(PetManagerTest, TheEarlierTankFlagEquipsTheTankOnce) {
    Prefs::SetInt("IsTankOpen", 1);
    Make();
    EXPECT_EQ(Prefs::GetInt("SelectedPet", 0), 1);
    // This flag marks the hand-over as done. IsTankOpen stays set, so without the mark every later
    // enable would equip the Tank again.
    EXPECT_EQ(Prefs::GetInt("IsNewPetSet", 0), 1);
    EXPECT_EQ(Shown(), "010000");
    // A later start leaves a later choice alone.
    manager->EquipPet(3, false);
    // Switching the object off and on runs the manager's enable step again, as a later start
    // would.
    manager->gameObject()->SetActive(false);
    manager->gameObject()->SetActive(true);
    EXPECT_EQ(Prefs::GetInt("SelectedPet", 0), 3);
    EXPECT_EQ(Shown(), "000100");
}

TEST_F(PetManagerTest, EnablingShowsTheSavedPetWithoutWritingIt) {
    Prefs::SetInt("SelectedPet", 4);
    Make();
    EXPECT_EQ(Shown(), "000010");
    // A run's pick-up is for that run only: the next enable shows the saved pet again.
    manager->EquipPet(Pet(1), true);
    EXPECT_EQ(Shown(), "010000");
    EXPECT_EQ(Prefs::GetInt("SelectedPet", 0), 4);
    manager->gameObject()->SetActive(false);
    manager->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "000010");
}

// A stored number and whether it is a usable index.
struct StoredIndex {
    int value;
    bool valid;
};

class PetStoredIndex : public PetManagerTest, public ::testing::WithParamInterface<StoredIndex> {};

TEST_P(PetStoredIndex, AnIndexOutsideTheListCountsAsNoPetWithOneLine) {
    const StoredIndex c = GetParam();
    Prefs::SetInt("SelectedPet", c.value);
    Prefs::SetInt("LastPetIndex", c.value);
    // The capture has to start before Make, because the manager reads SelectedPet, and logs about
    // it, while it is being enabled.
    engine::LogCapture log;
    Make();
    EXPECT_EQ(log.Count("\"SelectedPet\""), c.valid ? 0u : 1u);
    // For a usable index the matching digit becomes 1, so 5 gives "000001". Index 0 is usable too
    // but shows no model, so its string stays all zeros, the same as for a refused index.
    EXPECT_EQ(Shown(), c.valid ? std::string("000000").replace(static_cast<std::size_t>(c.value), 1, c.value ? "1" : "0")
                               : std::string("000000"));
    // The stored value is not rewritten.
    EXPECT_EQ(Prefs::GetInt("SelectedPet", 0), c.value);
    EXPECT_EQ(manager->GetNonPurchasedPet(), c.valid ? Pet(c.value) : nullptr);
    EXPECT_EQ(log.Count("\"LastPetIndex\""), c.valid ? 0u : 1u);
    // False both for a pet that is still locked and for an index that names no pet.
    EXPECT_FALSE(manager->IsLastOfferPurchased());
    if (c.valid) {
        Pet(c.value)->UnLock();
        EXPECT_TRUE(manager->IsLastOfferPurchased());
    }
}

// Both edges are covered: 0 and 5 are the first and last pet, and -1 and 6 lie just outside.
INSTANTIATE_TEST_SUITE_P(Pets, PetStoredIndex,
                         ::testing::Values(StoredIndex{0, true}, StoredIndex{5, true}, StoredIndex{6, false},
                                           StoredIndex{-1, false}, StoredIndex{99, false}));

TEST_F(PetManagerTest, EquippingAPetFromOutsideTheListChangesNothing) {
    Make();
    manager->EquipPet(2, false);
    // Has the same id and values as the equipped pet but is a separate object. Pets are found by
    // pointer, so it is refused.
    auto stranger = PetDefinitions::BuiltIn(2);
    engine::LogCapture log;
    manager->EquipPet(stranger.get(), false);
    manager->EquipPet(nullptr, false);
    manager->EquipPet(6, false);
    EXPECT_EQ(Shown(), "001000");
    EXPECT_EQ(Prefs::GetInt("SelectedPet", 0), 2);
    // A strange pet, a null pointer and an index past the end each log one line, and the Drone
    // stays equipped.
    EXPECT_EQ(log.Count("nothing changes"), 3u);
    // The placeholder shows no model and is stored like any choice.
    manager->EquipPet(Pet(0), false);
    EXPECT_EQ(Shown(), "000000");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("SelectedPet", -1), 0);
    manager->UnlockPet(Pet(4));
    manager->UnlockPet(5);
    EXPECT_EQ(Prefs::GetInt("TurretisUnlocked", 0), 1);
    EXPECT_EQ(Prefs::GetInt("MechisUnlocked", 0), 1);
    EXPECT_EQ(manager->IndexOf(Pet(4)), 4);
    EXPECT_EQ(manager->IndexOf(stranger.get()), -1);
}

}  // namespace
