#pragma once
// The twenty weapons' authored data, read once per process from resources/weapons/<index>.json
// (skills, colours, skin materials and shop item) and resources/weapons/curves.json (the part
// stat curves). A missing or broken file logs one line and that weapon takes built-in defaults.
#include <memory>
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/Math.h"
#include "weapons/PurchasableItemSO.h"
#include "weapons/WeaponSkillsSO.h"

// The colours the weapon's model and display materials take.
struct WeaponColors {
    engine::Color main{0.45f, 0.45f, 0.45f, 1};
    engine::Color hColor{0.75f, 0.75f, 0.75f, 1};
    engine::Color sColor{0.25f, 0.25f, 0.25f, 1};
    // The part skins: "Skin1" in the accent, "Skin2" in its complement.
    engine::Color accent{0.5f, 0.5f, 0.5f, 1};
    engine::Color complement{0.5f, 0.5f, 0.5f, 1};
    template <class V>
    void Fields(V& v) {
        v("main", main);
        v("hColor", hColor);
        v("sColor", sColor);
        v("accent", accent);
        v("complement", complement);
    }
};

struct WeaponDefinition {
    std::unique_ptr<WeaponSkillsSO> skills;
    std::unique_ptr<WeaponData> data;
    std::unique_ptr<PurchasableItemSO> item;
    WeaponColors colors;
};

class WeaponDefinitions {
public:
    static constexpr int Count = 20;
    static constexpr int MaxPieceLevelLimit = 9;

    // Null outside 0-19.
    static const WeaponDefinition* Get(int index);
    static WeaponSkillsSO* Skills(int index);
    static WeaponData* Data(int index);
    static PurchasableItemSO* Item(int index);

    static const engine::AnimationCurve& MultiplierCurve();
    static const engine::AnimationCurve& MultiplierFakeCurve();

    // Reads one weapon file's text (the bad-data rules included); exposed for tests.
    static std::unique_ptr<WeaponDefinition> Parse(int index, const std::string* text);
    // Forgets what was read, so the next call reads the files again (tests).
    static void Reload();
};
