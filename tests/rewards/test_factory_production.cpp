/*
 * Checks the production line: an area's belt speed, an arm's speed, and the way parts go from arm
 * to plate. PlateTest builds one plate with six places, and Arm hangs a placer's arm above it.
 * LoadItems shows as many parts as the machine level allows; DropItems hides them, fills places on
 * a plate that is ready for that stage, and pays per part into CoinF. A plate takes its stages in
 * order, which decides whether a drop counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "rewards/factory/BandSystem.h"
#include "rewards/factory/ProductionLine.h"
#include "tests/rewards/FactoryFixture.h"

namespace {

// With three entries, level 7 uses index 2 and gives 6.0 with a plate delay of 6 * 0.045 = 0.27;
// level -2 uses index 0. An empty list leaves the last duration, 10, in place.
TEST_F(FactoryTest, ChangeSpeedClampsTheLevelToTheList) {
    engine::GameObject* go;
    {
        engine::BuildScope scope;
        go = engine::GameObject::Create("Area0");
    }
    auto* area = go->AddComponent<MachineAreaGroup>();
    area->moveDurationByLevel = {10, 8, 6};
    area->ChangeSpeed(7);
    EXPECT_FLOAT_EQ(area->moveDuration, 6.0f);
    EXPECT_NEAR(area->delayToSpawnPlate, 0.27f, 1e-6);
    area->ChangeSpeed(-2);
    EXPECT_FLOAT_EQ(area->moveDuration, 10.0f);
    area->moveDurationByLevel.clear();
    area->ChangeSpeed(1);
    EXPECT_FLOAT_EQ(area->moveDuration, 10.0f);
}

// Two levels at 0.5 each add 1 to a base of 1. The extra speed of 3 multiplies that sum, giving 6,
// and not just the part added by levels.
TEST_F(FactoryTest, ArmSpeedAddsPerLevelAndTheSpeedUpMultipliesTheWhole) {
    FactoryManager* f = MakeHall();
    f->animationSpeedMultiplier = 0.5f;
    EXPECT_FLOAT_EQ(AnimatedPart::SpeedFor(2), 2.0f);
    f->currentExtraSpeed = 3;
    EXPECT_FLOAT_EQ(AnimatedPart::SpeedFor(2), 6.0f);
}

// A plate with six places, each with one product look of three stages.
class PlateTest : public FactoryTest {
protected:
    void SetUp() override {
        FactoryTest::SetUp();
        f = MakeHall();
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Plate");
        go->SetTag("Plate");
        go->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.2f, 0.5f};
        plate = go->AddComponent<Plate>();
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* place = engine::GameObject::Create("Place" + std::to_string(i));
            place->transform()->SetParent(go->transform(), false);
            auto* d = place->AddComponent<PlateItemDisplay>();
            engine::GameObject* look = engine::GameObject::Create("Look");
            look->transform()->SetParent(place->transform(), false);
            for (int s = 0; s < 3; ++s)
                engine::GameObject::Create("Stage" + std::to_string(s))->transform()->SetParent(look->transform(), false);
            // The only look of this place, so index 0 is the one valid choice for SetBulletIndex
            // below.
            d->bullets.emplace_back(look);
            plate->placePoints.emplace_back(d);
        }
        // Both calls follow the loop, when all six places are already in placePoints.
        plate->SetBulletIndex(0);
        plate->OnEnable();
    }
    // Reads the stage object's own active flag, which does not depend on its parents.
    bool Shown(int place, int stage) const {
        return plate->placePoints[static_cast<std::size_t>(place)]->items[static_cast<std::size_t>(stage)]->activeSelf();
    }
    // An arm of a placer at `stage`, 1 above the plate.
    AnimatedPart* Arm(int stage, float money) {
        engine::BuildScope scope;
        engine::GameObject* placerObject = engine::GameObject::Create("Placer");
        auto* placer = placerObject->AddComponent<PlacerSystem>();
        placer->itemIndex = stage;
        placer->moneyGainFromSinglePiece = money;
        placer->item = engine::Template{"Part", [](engine::GameObject&) {}};
        engine::GameObject* armObject = engine::GameObject::Create("Arm");
        armObject->transform()->SetParent(placerObject->transform(), false);
        // The plate's box is 0.2 high around the origin, so its top is at 0.1 and the arm hangs 1
        // above that.
        armObject->transform()->SetPosition({0, 1.1f, 0});
        auto* arm = armObject->AddComponent<AnimatedPart>();
        arm->machineSpawner = placer;
        // Six points, one for each part the arm can carry at most and for each place on the plate.
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* p = engine::GameObject::Create("Point" + std::to_string(i));
            p->transform()->SetParent(armObject->transform(), false);
            arm->points.emplace_back(p);
        }
        return arm;
    }
    FactoryManager* f = nullptr;
    Plate* plate = nullptr;
};

// A repeated stage 0 and a stage 2 that comes too early both change nothing. Once accepted, stage
// 1 replaces the look of stage 0, while stage 2 is shown together with stage 1. lastIndex ends as
// the piece count of the last accepted call.
TEST_F(PlateTest, AStageIsTakenOnceAndOnlyInOrder) {
    plate->Place(4, 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Shown(i, 0), i < 4) << i;
    plate->Place(4, 0);
    EXPECT_EQ(plate->placePoints[0]->currentIndex, 1);
    plate->Place(2, 2);  // out of order: ignored
    EXPECT_FALSE(Shown(0, 2));
    plate->Place(2, 1);
    EXPECT_FALSE(Shown(0, 0));
    EXPECT_TRUE(Shown(0, 1));
    plate->Place(2, 2);
    EXPECT_TRUE(Shown(0, 1));
    EXPECT_TRUE(Shown(0, 2));
    EXPECT_EQ(plate->lastIndex, 2);
}

// A placed of 0 means that lastIndex is not checked, only the money and the hidden parts.
struct DropCase {
    const char* name;
    int stage;
    bool plateFilled;
    int level;
    float earned;
    int placed;
};

class DropRule : public PlateTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRule, DropsOnTheNearestQualifyingPlate) {
    const DropCase& c = GetParam();
    // One piece at stage 0 is enough to make the plate ready for stage 1, even when the arm then
    // brings three.
    if (c.plateFilled) plate->Place(1, 0);
    AnimatedPart* arm = Arm(c.stage, 0.25f);
    // The arm needs a frame before spawnedItems holds the parts indexed below.
    Frames(1);
    // The arm carries level + 1 parts, at most six.
    for (int i = 0; i < std::min(c.level + 1, 6); ++i) arm->spawnedItems[static_cast<std::size_t>(i)]->SetActive(true);
    const float before = engine::Prefs::GetFloat("CoinF");
    arm->DropItems();
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF") - before, c.earned);
    if (c.placed > 0) {
        EXPECT_EQ(plate->lastIndex, c.placed);
    }
    // The parts are hidden in every row, also when no plate took them.
    for (auto& item : arm->spawnedItems) EXPECT_FALSE(item->activeSelf());
}

// Pay is 0.25 per part: level 7 would carry eight, is cut to six and earns 1.5. A second stage
// over a fresh plate earns nothing, and neither does stage 4, which has no look on these plates.
INSTANTIATE_TEST_SUITE_P(Cases, DropRule,
                         ::testing::Values(DropCase{"FirstStageOnAFreshPlate", 0, false, 0, 0.25f, 1},
                                           DropCase{"LevelFiveCarriesSix", 0, false, 7, 1.5f, 6},
                                           DropCase{"SecondStageSkipsAFreshPlate", 1, false, 0, 0.0f, 0},
                                           DropCase{"SecondStageOnAFilledPlate", 1, true, 2, 0.75f, 3},
                                           DropCase{"PackerOnlyHides", 4, true, 0, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlateTest, LoadItemsCarriesOnePartPerLevelUpToSix) {
    AnimatedPart* arm = Arm(0, 1);
    Frames(1);
    engine::GameObject* bandObject;
    {
        engine::BuildScope scope;
        bandObject = engine::GameObject::Create("Band");
    }
    auto* band = bandObject->AddComponent<BandSystem>();
    // Nine entries make level 8 the top of the list, so the highest level tried below is still a
    // valid one.
    band->priceToUpgrade = {0, 1, 1, 1, 1, 1, 1, 1, 0};
    arm->bandSystem = band;
    // The levels give 1, 4 and 6 parts; the last would be 9 without the limit.
    for (int level : {0, 3, 8}) {
        // The band has no area above it, so its key has no area name in front, unlike the keys of
        // machines inside an area.
        engine::Prefs::SetInt(band->machineId + "level", level);
        arm->LoadItems();
        int shown = 0;
        for (auto& item : arm->spawnedItems) shown += item->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, std::min(level + 1, 6)) << level;
        // LoadItems only has to show parts, so they are hidden here to let the next level count
        // from zero.
        for (auto& item : arm->spawnedItems) item->SetActive(false);
    }
}

}  // namespace
