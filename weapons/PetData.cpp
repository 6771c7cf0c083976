/*
 * Supplies the pet definitions by laying the JSON file over a compiled table and keeps each pet's
 * unlocked flag in the preferences. The first Get loads the text, and Parse starts each entry from
 * its built-in values, applies the file's fields and repairs unusable ones. The result stays in
 * one static table that owns the objects, so callers hold plain pointers into it. Reload empties
 * that table, and those pointers must not be used afterwards.
 */
#include "weapons/PetData.h"

#include <optional>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

// Only a stored 1 counts as unlocked. The key is built from the id, so changing a pet's id leaves
// its earlier ownership behind.
bool PetData::IsUnlocked() const { return engine::Prefs::GetInt(UnlockedKey(), 0) == 1; }

void PetData::UnLock() const { engine::Prefs::SetInt(UnlockedKey(), 1); }

bool PetData::CanUnlock() const { return engine::Prefs::GetInt("Level", 0) >= levelToUnlock; }

namespace {

// The initializers in kTable follow this field order. BuiltIn derives the name, model and sprite
// from id.
struct Row {
    const char* id;
    int levelToUnlock;
    int damage;
    int muzzles;
    float fireRate;
    int fireRateUi;
    float range;
    int bulletType;
    int price;
    bool rewardable;
};

// A row's position is the pet's index. Change Count together with the rows: a missing row would be
// zero-filled and leave a null id for BuiltIn to read.
constexpr Row kTable[PetDefinitions::Count] = {
    {"None", 0, 0, 1, 1, 0, 0, 0, 0, false},
    {"Tank", 5, 6, 1, 0.8f, 75, 10, 1, 3000, false},
    {"Drone", 10, 8, 2, 0.5f, 120, 8, 2, 5000, true},
    {"Robot", 16, 12, 2, 0.6f, 100, 12, 3, 8000, false},
    {"Turret", 24, 14, 1, 0.7f, 86, 14, 0, 12000, false},
    {"Mech", 32, 20, 2, 0.5f, 120, 16, 2, 18000, false},
};

std::vector<std::unique_ptr<PetData>> BuiltInTable() {
    std::vector<std::unique_ptr<PetData>> out;
    for (int i = 0; i < PetDefinitions::Count; ++i) out.push_back(PetDefinitions::BuiltIn(i));
    return out;
}

// Values the game cannot run with go back to the entry's built-in value.
void Sanitize(PetData& pet, const PetData& builtIn, int index, std::string& fixed) {
    // Joins names with commas, for example "pets[2].id, pets[2].fireRate", so that Parse can
    // report the repairs in one line.
    auto note = [&](const char* field) { fixed += (fixed.empty() ? "" : ", ") + ("pets[" + std::to_string(index) + "]." + field); };
    // An empty id would share one ownership key among pets.
    if (pet.id.empty()) {
        pet.id = builtIn.id;
        note("id");
    }
    // A pet firing every frame, or never.
    if (!(pet.fireRate > 0)) {
        // The negated test also catches NaN. A Drone entry with rate 0 goes back to 0.5.
        pet.fireRate = builtIn.fireRate;
        note("fireRate");
    }
    if (pet.muzzles < 1 || pet.muzzles > 2) {
        pet.muzzles = builtIn.muzzles;
        note("muzzles");
    }
    // Entry 0 stands for no pet whatever the file says; the others are real pets.
    if (pet.isDefault != builtIn.isDefault) {
        pet.isDefault = builtIn.isDefault;
        note("isDefault");
    }
}

// An empty table means nothing has been read yet. Parse returns Count entries on every path, so a
// loaded table is never empty.
std::vector<std::unique_ptr<PetData>>& Table() {
    static std::vector<std::unique_ptr<PetData>> table;
    return table;
}

}  // namespace

std::unique_ptr<PetData> PetDefinitions::BuiltIn(int index) {
    if (index < 0 || index >= Count) return nullptr;
    const Row& r = kTable[index];
    auto p = std::make_unique<PetData>();
    p->SetName(std::string("Pet") + r.id);
    p->id = r.id;
    p->levelToUnlock = r.levelToUnlock;
    p->isDefault = index == 0;
    // Entry 0 gets no model name. Entry 1 becomes "PetModelTank", with the sprite "pet_Tank".
    p->model = index == 0 ? "" : std::string("PetModel") + r.id;
    p->modelSprite = "pet_" + p->id;
    p->fireRate = r.fireRate;
    p->fireRateUi = r.fireRateUi;
    p->range = r.range;
    p->animSpeed = 1;
    p->damage = r.damage;
    p->muzzles = r.muzzles;
    p->bulletType = r.bulletType;
    p->price = r.price;
    p->rewardable = r.rewardable;
    return p;
}

std::vector<std::unique_ptr<PetData>> PetDefinitions::Parse(const std::string* text) {
    if (!text) {
        engine::Debug::LogWarning(std::string(File) + " is missing; the built-in pets serve");
        return BuiltInTable();
    }
    std::string error;
    const std::optional<nlohmann::json> root = engine::ParseJson(*text, &error);
    // Points into root, which must stay alive until the loop below is done.
    const nlohmann::json* list = nullptr;
    if (root && root->is_object())
        if (auto it = root->find("pets"); it != root->end() && it->is_array()) list = &*it;
    if (!list) {
        engine::Debug::LogWarning(std::string(File) + " does not parse (" +
                                  (error.empty() ? "no list \"pets\"" : error) + "); the built-in pets serve");
        return BuiltInTable();
    }
    std::vector<std::unique_ptr<PetData>> out;
    std::string kept, fixed;
    // Runs over the built-in count, not the file's. A list of two entries sets pets 0 and 1, and
    // pets 2 to 5 stay built in.
    for (int i = 0; i < Count; ++i) {
        auto pet = BuiltIn(i);
        if (i < static_cast<int>(list->size())) {
            // Reads onto the built-in object, which is how a field absent from the file keeps its
            // value.
            engine::JsonResult e = engine::FromJsonValue((*list)[static_cast<std::size_t>(i)], *pet);
            for (const std::string& f : e.badFields) kept += (kept.empty() ? "" : ", ") + ("pets[" + std::to_string(i) + "]." + f);
            if (!e.parsed) kept += (kept.empty() ? "" : ", ") + ("pets[" + std::to_string(i) + "]");
            // Compares with a fresh built-in copy, since the file may have overwritten any field
            // of this one.
            Sanitize(*pet, *BuiltIn(i), i, fixed);
            // The name follows an id changed by the file. The model and sprite don't: they keep
            // their built-in names unless the file sets them too.
            pet->SetName("Pet" + pet->id);
        }
        out.push_back(std::move(pet));
    }
    if (!kept.empty()) engine::Debug::LogWarning(std::string(File) + ": built-in values kept for " + kept);
    if (!fixed.empty()) engine::Debug::LogWarning(std::string(File) + ": unusable values replaced for " + fixed);
    // This test also keeps the unsigned subtraction below from wrapping. Eight entries report 2
    // ignored.
    if (list->size() > static_cast<std::size_t>(Count))
        engine::Debug::LogWarning(std::string(File) + ": " + std::to_string(list->size() - Count) +
                                  " entries past the pet models are ignored");
    return out;
}

PetData* PetDefinitions::Get(int index) {
    if (index < 0 || index >= Count) return nullptr;
    auto& table = Table();
    // A missing file also fills the table with built-in pets, so it isn't looked for again until
    // Reload.
    if (table.empty()) {
        const std::optional<std::string> text = engine::Resources::LoadText(File);
        table = Parse(text ? &*text : nullptr);
    }
    return table[static_cast<std::size_t>(index)].get();
}

std::vector<PetData*> PetDefinitions::All() {
    std::vector<PetData*> out;
    for (int i = 0; i < Count; ++i) out.push_back(Get(i));
    return out;
}

// Destroys the definitions, so pointers from Get or All are dangling after this call.
void PetDefinitions::Reload() { Table().clear(); }
