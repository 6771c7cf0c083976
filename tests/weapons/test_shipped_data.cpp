/*
 * Checks the weapon data WeaponDefinitions hands out, from the table down to the built model. One
 * test walks every weapon index, compares skills and item with formulas on that index, then builds
 * the model and counts its parts against the same skills. Another samples the damage curves of
 * three shell weapons. The last feeds Parse a missing text, faulty texts and a valid one, and
 * expects usable defaults plus a fixed number of log lines.
 */
#include <set>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "scenes/WeaponModels.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/PurchasableItemSO.h"

namespace {

// The merge board's top box level + 1 per weapon: a gold box never exceeds the weapon's top.
int ItemMaxLevelPlusOne(int w) { return w == 0 ? 5 : w == 1 ? 6 : 7; }

TEST_F(WeaponTest, EveryShippedWeaponMeetsTheConstraintsAndBuilds) {
    std::set<std::string> ids;
    for (int w = 0; w < WeaponDefinitions::Count; ++w) {
        SCOPED_TRACE(w);
        const WeaponSkillsSO* s = WeaponDefinitions::Skills(w);
        const PurchasableItemSO* item = WeaponDefinitions::Item(w);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(item, nullptr);
        EXPECT_LE(s->maxPieceLevel, 9);
        // With the line above, this leaves 5 to 9 levels for weapon 0, 6 to 9 for weapon 1 and 7
        // to 9 for the rest.
        EXPECT_GE(s->maxPieceLevel, ItemMaxLevelPlusOne(w));
        EXPECT_LT(s->startingMergePartLevel, s->maxPieceLevel - 1);
        EXPECT_GT(s->bulletScale, 0.0f);
        EXPECT_EQ(s->firePower, w + 1);
        EXPECT_EQ(s->fireRate, 20 + 8 * w);
        EXPECT_EQ(s->fireRange, 10 + 3 * w);
        EXPECT_EQ(s->singleBurstBulletCount, 1);
        EXPECT_EQ(s->useShellShot, s->shellCount > 1);
        EXPECT_EQ(item->productAmountOrIndex, w);
        EXPECT_EQ(item->purchasableType, PurchasableItemSO::PurchasableType::Weapon);
        // Integer division steps the value every five weapons: 2 for weapons 1 to 4, 3 from weapon
        // 5.
        EXPECT_EQ(item->MaxAD, w == 0 ? 0 : 2 + w / 5);
        // The insert reports false for an ID already in the set, so a duplicate product ID fails
        // here.
        EXPECT_TRUE(ids.insert(item->productID).second);
        // Holds both ways: 99999 or more from weapon 13 on, and less than that before it.
        EXPECT_EQ(s->priceToBuy >= 99999, w >= 13);
        EXPECT_EQ(WeaponDefinitions::Data(w)->skinMaterials.size(), 12u);

        engine::GameObject* go = engine::GameObject::Create("W");
        go->SetActive(false);
        scenes::BuildWeaponModel(*go, w);
        auto* c = go->GetComponent<WeaponController>();
        for (engine::Transform* holder : {c->NamluParent.get(), c->SarjorParent.get(), c->ScopeParent.get(), c->BombsParent.get()}) {
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(holder->childCount(), s->maxPieceLevel);
            for (engine::Transform* model : holder->children()) EXPECT_GE(model->childCount(), 1);
        }
        EXPECT_EQ(static_cast<int>(c->_bulletExitPos.size()), s->maxPieceLevel + 1);
    }
    EXPECT_EQ(WeaponDefinitions::MultiplierCurve().length(), 20);
    EXPECT_NEAR(WeaponDefinitions::MultiplierCurve().Evaluate(6), 0.5f, 1e-5f);
    // The mean of 0.5 and 5/11, about 0.477, is what a straight segment gives midway.
    EXPECT_NEAR(WeaponDefinitions::MultiplierCurve().Evaluate(6.5f), (0.5f + 5.0f / 11) / 2, 1e-5f);
    EXPECT_EQ(WeaponDefinitions::MultiplierFakeCurve().Evaluate(13), 1.0f);
}

TEST_F(WeaponTest, ShellWeaponsStartTheirDamageCurveAtThreePointTwo) {
    for (int w : {4, 9, 17}) {
        const WeaponSkillsSO* s = WeaponDefinitions::Skills(w);
        EXPECT_TRUE(s->canDamageDecreaseByTime) << w;
        EXPECT_FLOAT_EQ(s->damageMultiplierByDistance.Evaluate(0), 3.2f) << w;
    }
    // The values 3.2, 2.4 and 1.6 at 0, 0.2 and 0.4 lie on one straight line.
    EXPECT_NEAR(WeaponDefinitions::Skills(4)->damageMultiplierByDistance.Evaluate(0.2f), 2.4f, 1e-4f);
    EXPECT_FLOAT_EQ(WeaponDefinitions::Skills(4)->damageMultiplierByDistance.Evaluate(0.4f), 1.6f);
}

struct BadFile {
    const char* text;  // null: the file is missing
    int maxPieceLevel;
    int price;
    std::size_t logLines;
};

class BadWeaponFile : public WeaponTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadWeaponFile, FallsBackToDefaults) {
    const BadFile& c = GetParam();
    engine::LogCapture log;
    std::string text = c.text ? c.text : "";
    auto def = WeaponDefinitions::Parse(3, c.text ? &text : nullptr);
    EXPECT_EQ(def->skills->maxPieceLevel, c.maxPieceLevel);
    EXPECT_EQ(def->skills->priceToBuy, c.price);
    EXPECT_FLOAT_EQ(def->skills->bulletScale, 0.3f);
    EXPECT_EQ(def->item->productAmountOrIndex, 3);
    EXPECT_FALSE(def->data->skinMaterials.empty());
    EXPECT_EQ(log.Lines().size(), c.logLines);
}

// Levels are clamped to 1..9, so 12 gives 9 and 0 gives 1. A bad field leaves its neighbours
// alone: the price 700 survives the level 12. Each faulty case logs one line, the valid price 1200
// none.
INSTANTIATE_TEST_SUITE_P(Files, BadWeaponFile,
                         ::testing::Values(BadFile{nullptr, 9, 99999, 1}, BadFile{"{ not json", 9, 99999, 1},
                                           BadFile{R"({"skills":{"maxPieceLevel":12,"priceToBuy":700}})", 9, 700, 1},
                                           BadFile{R"({"skills":{"maxPieceLevel":0}})", 1, 99999, 1},
                                           BadFile{R"({"skills":{"priceToBuy":"cheap","firePower":4}})", 9, 99999, 1},
                                           BadFile{R"({"skills":{"priceToBuy":1200}})", 9, 1200, 0}));

}  // namespace
