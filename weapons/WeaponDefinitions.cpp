/*
 * Turns the weapon and curve JSON into objects kept in one process-wide catalog. Get fills a
 * weapon's slot on first use by passing the file text to Parse, which sets defaults, lays the
 * file's sections over them, clamps the level limit and builds the materials last. Skills, Data
 * and Item go through Get and return pointers into the catalog, which keeps ownership. The two
 * stat curves are loaded together on the first request for either. Reload empties the catalog, so
 * pointers and references obtained earlier must not be used after it.
 */
#include "weapons/WeaponDefinitions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/render/Material.h"

namespace {

// One entry of the "skinMaterials" list; an entry without a color stays white.
struct StoredSkin {
    std::string name;
    engine::Color color{1, 1, 1, 1};
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("color", color);
    }
};

// An empty slot or curve means not read yet, which is the test the loaders use.
struct Catalog {
    std::array<std::unique_ptr<WeaponDefinition>, WeaponDefinitions::Count> weapons;
    std::optional<engine::AnimationCurve> multiplier;
    std::optional<engine::AnimationCurve> multiplierFake;
};

// A function-local static is built on first call, so other static objects can use the catalog
// during start-up.
Catalog& TheCatalog() {
    static Catalog c;
    return c;
}

std::string FileName(int index) { return "weapons/" + std::to_string(index) + ".json"; }

// Reads one named section over the values already in out. A missing section changes nothing and
// logs nothing; a bad one logs the fields that keep their defaults, or the general error if no
// field is named.
template <class T>
void ReadPart(const nlohmann::json& root, const char* name, T& out, int index) {
    auto it = root.find(name);
    if (it == root.end()) return;
    engine::JsonResult r = engine::FromJsonValue(*it, out);
    if (!r.ok) {
        std::string fields;
        for (const auto& f : r.badFields) fields += (fields.empty() ? "" : ", ") + f;
        engine::Debug::LogWarning(FileName(index) + ": " + name + " keeps defaults for " +
                                  (fields.empty() ? r.error : fields));
    }
}

// Needs def.colors already read. Slot 0 is the weapon's base look and always exists: an empty list
// gets a "Base" entry.
void BuildMaterials(WeaponDefinition& def, int index, const std::vector<StoredSkin>& skins) {
    const WeaponData& data = *def.data;
    std::vector<StoredSkin> list = skins;
    if (list.empty()) list.push_back({"Base", def.colors.main});
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string& shader = k == 0 ? data.defaultNormal : data.othersNormal;
        // A nameless skin is named by its position: the second one of weapon 3 becomes
        // "Weapon3_Skin1".
        auto m = std::make_shared<engine::Material>(
            "Weapon" + std::to_string(index) + "_" + (list[k].name.empty() ? "Skin" + std::to_string(k) : list[k].name),
            shader);
        // The first material takes colors.main even when its entry in the file has a color; later
        // ones use their own.
        m->SetColor(k == 0 ? def.colors.main : list[k].color);
        if (k == 0) {
            m->SetColor("_HColor", def.colors.hColor);
            m->SetColor("_SColor", def.colors.sColor);
        }
        def.data->skinMaterials.push_back(std::move(m));
    }
}

// A missing, unreadable or empty key list all lead to the fallback, so the result has at least one
// key whenever the fallback has.
engine::AnimationCurve ReadCurve(const nlohmann::json& root, const char* name, const engine::AnimationCurve& fallback,
                                 const std::string& file) {
    auto it = root.find(name);
    std::vector<CurveKey> keys;
    if (it == root.end() || !engine::FromJsonValue(*it, keys).ok || keys.empty()) {
        engine::Debug::LogWarning(file + ": no usable " + std::string(name) + ", using a flat curve");
        return fallback;
    }
    return CurveFromKeys(keys);
}

}  // namespace

engine::AnimationCurve CurveFromKeys(const std::vector<CurveKey>& keys) {
    std::vector<engine::Keyframe> frames;
    frames.reserve(keys.size());
    for (const CurveKey& k : keys) frames.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
    return engine::AnimationCurve(std::move(frames));
}

// Always returns a complete definition, also for null or broken text. The caller owns it, and
// nothing enters the catalog here. Defaults are set before the file is read, so the file can
// replace them.
std::unique_ptr<WeaponDefinition> WeaponDefinitions::Parse(int index, const std::string* text) {
    auto def = std::make_unique<WeaponDefinition>();
    def->skills = std::make_unique<WeaponSkillsSO>();
    def->data = std::make_unique<WeaponData>();
    def->item = std::make_unique<PurchasableItemSO>();
    def->skills->SetName("WeaponSkills" + std::to_string(index));
    def->data->SetName("WeaponData" + std::to_string(index));
    // Defaults that keep a weapon without a file apart from the others.
    def->item->productID = "weapon_" + std::to_string(index);
    def->item->productAmountOrIndex = index;
    def->item->purchasableType = PurchasableItemSO::PurchasableType::Weapon;
    def->skills->weaponName = "WeaponName" + std::to_string(index + 1);
    // A plain pointer to the item held by the same definition. It stays right when the definition
    // is moved, since the item itself stays where it is on the heap.
    def->skills->purchasableItemSO = def->item.get();

    std::vector<StoredSkin> skins;
    std::optional<nlohmann::json> root;
    std::string error;
    if (!text) {
        engine::Debug::LogWarning(FileName(index) + " is missing; weapon " + std::to_string(index) +
                                  " takes built-in defaults");
    } else if (!(root = engine::ParseJson(*text, &error)) || !root->is_object()) {
        engine::Debug::LogWarning(FileName(index) + " does not parse (" + (error.empty() ? "not an object" : error) +
                                  "); weapon " + std::to_string(index) + " takes built-in defaults");
        root.reset();
    }
    if (root) {
        ReadPart(*root, "skills", *def->skills, index);
        ReadPart(*root, "item", *def->item, index);
        ReadPart(*root, "colors", def->colors, index);
        ReadPart(*root, "skinMaterials", skins, index);
        // The curve is stored as a list of keys and is converted here. An absent curve keeps its
        // default without a message, while an empty or unreadable list logs one.
        if (auto s = root->find("skills"); s != root->end() && s->is_object()) {
            if (auto c = s->find("damageMultiplierByDistance"); c != s->end()) {
                std::vector<CurveKey> keys;
                if (engine::FromJsonValue(*c, keys).ok && !keys.empty())
                    def->skills->damageMultiplierByDistance = CurveFromKeys(keys);
                else
                    engine::Debug::LogWarning(FileName(index) + ": damageMultiplierByDistance keeps its flat default");
            }
        }
    }
    // A reference, so the clamp writes into the skills object: 0 becomes 1 and 12 becomes 9. The
    // check also covers a definition made of defaults only.
    int& levels = def->skills->maxPieceLevel;
    if (levels < 1 || levels > MaxPieceLevelLimit) {
        const int clamped = std::clamp(levels, 1, MaxPieceLevelLimit);
        engine::Debug::LogWarning(FileName(index) + ": maxPieceLevel " + std::to_string(levels) + " clamped to " +
                                  std::to_string(clamped));
        levels = clamped;
    }
    BuildMaterials(*def, index, skins);
    return def;
}

const WeaponDefinition* WeaponDefinitions::Get(int index) {
    if (index < 0 || index >= Count) return nullptr;
    auto& slot = TheCatalog().weapons[static_cast<std::size_t>(index)];
    // The result is kept even when the file was missing, so the defaults stay and the file isn't
    // tried again until Reload.
    if (!slot) {
        std::optional<std::string> text = engine::Resources::LoadText(FileName(index));
        slot = Parse(index, text ? &*text : nullptr);
    }
    return slot.get();
}

// The pointer is not const and leads to the shared object, so a change made through it is seen by
// each later caller.
WeaponSkillsSO* WeaponDefinitions::Skills(int index) {
    const WeaponDefinition* d = Get(index);
    return d ? d->skills.get() : nullptr;
}
WeaponData* WeaponDefinitions::Data(int index) {
    const WeaponDefinition* d = Get(index);
    return d ? d->data.get() : nullptr;
}
PurchasableItemSO* WeaponDefinitions::Item(int index) {
    const WeaponDefinition* d = Get(index);
    return d ? d->item.get() : nullptr;
}

namespace {
void LoadCurves() {
    Catalog& c = TheCatalog();
    // One curve is enough as the mark, because each path below sets both. That is also why the two
    // getters can dereference without a test.
    if (c.multiplier) return;
    // Stands at 1 from time 1 to 20, so multiplying by it changes nothing.
    const engine::AnimationCurve flat = engine::AnimationCurve::Constant(1, 20, 1);
    const std::string file = "weapons/curves.json";
    std::optional<std::string> text = engine::Resources::LoadText(file);
    std::optional<nlohmann::json> root;
    if (text) root = engine::ParseJson(*text);
    if (!root || !root->is_object()) {
        engine::Debug::LogWarning(file + " is missing or does not parse; the stat curves are flat at 1");
        c.multiplier = flat;
        c.multiplierFake = flat;
        return;
    }
    c.multiplier = ReadCurve(*root, "multiplierCurve", flat, file);
    c.multiplierFake = ReadCurve(*root, "multiplierFakeCurve", flat, file);
}
}  // namespace

const engine::AnimationCurve& WeaponDefinitions::MultiplierCurve() {
    LoadCurves();
    return *TheCatalog().multiplier;
}
const engine::AnimationCurve& WeaponDefinitions::MultiplierFakeCurve() {
    LoadCurves();
    return *TheCatalog().multiplierFake;
}

void WeaponDefinitions::Reload() { TheCatalog() = Catalog{}; }
