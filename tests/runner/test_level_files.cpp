/*
 * Checks the level files against the rules that keep a level playable, and the loader's handling
 * of numbers that are out of bounds. AllLevelFiles loads the plain and the "ab" files anew for
 * each test that calls it, so tests share no state and can run in any order. The file tests walk
 * the records of each level and compare their kinds, positions and strengths with fixed limits.
 * The number tests need no files: they pass floats to ToInt and small JSON texts to FromText, then
 * read back both the field and the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "runner/LevelDataExporter.h"
#include "runner/LevelNumbers.h"
#include "runner/LevelsDataInGameManager.h"

namespace {

using Type = LevelItemData::LevelItemType;

// The name is kept beside the level because it labels failures and because the station test reads
// the level's index from it.
struct LevelFile {
    std::string name;
    std::unique_ptr<LevelDataExporter> level;
};

// A file that fails to load stays in the list as a null level, so the test that walks the list
// fails with that file's name instead of skipping it.
std::vector<LevelFile> AllLevelFiles() {
    std::vector<LevelFile> files;
    for (int i = 0; i < LevelsDataInGameManager::kLevelCount; ++i)
        files.push_back({std::to_string(i), LevelDataExporter::FromFile(std::to_string(i))});
    for (int i : LevelsDataInGameManager::DefaultAbIntLevels())
        files.push_back({std::to_string(i) + "ab", LevelDataExporter::FromFile(std::to_string(i) + "ab")});
    return files;
}

// The track's three lanes (x intervals) and the widest obstacle's half width (the barrier's).
constexpr float kLanes[3][2] = {{-4.5f, -2.5f}, {-1.0f, 1.0f}, {2.5f, 4.5f}};
// Used for all obstacles, so narrower ones are judged too wide rather than too narrow. An obstacle
// at x 0 covers -3 to 3 and touches all three lanes. One at x -3.5 covers -6.5 to -0.5 and leaves
// the right lane open.
constexpr float kObstacleHalfWidth = 3.0f;
// Obstacles this close in z block the player together.
constexpr float kObstacleReach = 6.0f;

// Collects the lanes covered by the obstacles near the given one, itself included, and returns
// false only if together they cover all three. Edges that merely touch do not block a lane, while
// an obstacle exactly 6 away in z still counts.
bool SomeLaneOpen(const LevelDataExporter& level, const LevelItemData& at) {
    bool blocked[3] = {false, false, false};
    for (const LevelItemData& o : level.allLevelItems) {
        if (o.levelItemType != Type::Obstacle || std::fabs(o.position.z - at.position.z) > kObstacleReach) continue;
        for (int lane = 0; lane < 3; ++lane)
            if (o.position.x - kObstacleHalfWidth < kLanes[lane][1] && o.position.x + kObstacleHalfWidth > kLanes[lane][0])
                blocked[lane] = true;
    }
    return !(blocked[0] && blocked[1] && blocked[2]);
}

TEST(LevelFiles, EveryLevelHasGatesAndAnOpenLane) {
    for (const LevelFile& f : AllLevelFiles()) {
        SCOPED_TRACE(f.name);
        ASSERT_NE(f.level, nullptr);
        int gates = 0;
        for (const LevelItemData& r : f.level->allLevelItems) {
            if (r.levelItemType == Type::RotatableDoor) ++gates;
            if (r.levelItemType == Type::Obstacle) {
                EXPECT_TRUE(SomeLaneOpen(*f.level, r)) << "obstacle at z " << r.position.z;
            }
            EXPECT_LT(r.position.z, f.level->finalPosition.z);
            // The start with the coffee-break trigger, the dummies' reach from the home screen and
            // the finish's approach stay free.
            EXPECT_GE(r.position.z, 25.0f) << "kind " << static_cast<int>(r.levelItemType);
            // Dummies need more room at the start than the other kinds: 70 instead of 25.
            if (r.levelItemType == Type::Dummy) {
                EXPECT_GE(r.position.z, 70.0f);
            }
            EXPECT_LE(r.position.z, f.level->finalPosition.z - 10.0f) << "kind " << static_cast<int>(r.levelItemType);
        }
        // The exact name is compared, so the exception covers level "0" alone and an "ab" file
        // needs two gates.
        EXPECT_GE(gates, f.name == "0" ? 1 : 2);
    }
}

TEST(LevelFiles, StationsStandOnTheirIndicesAndKeepTheirTrackFree) {
    // The bonus stage on every third index from 2; the pipe on 0 and every fourth from 4, one
    // index later where a bonus stage stands.
    auto bonusOn = [](int i) { return i % 3 == 2; };
    // Example: 4 is no bonus index, so its pipe stays there. 8 is one (8 % 3 is 2), so its pipe
    // moves to 9, where i - 1 is 8.
    auto pipeOn = [&](int i) {
        return i == 0 || (i >= 4 && i % 4 == 0 && !bonusOn(i)) || (i >= 5 && (i - 1) % 4 == 0 && bonusOn(i - 1));
    };
    // The track kept free before and after each kind of station. A pipe at z 200 allows other
    // records up to 155 and again from 210, both ends included.
    const struct {
        Type type;
        float before, after;
    } zones[] = {{Type::MiniGame, 50, 50}, {Type::Pipe, 45, 10}};
    for (const LevelFile& f : AllLevelFiles()) {
        SCOPED_TRACE(f.name);
        ASSERT_NE(f.level, nullptr);
        // stoi stops at the first character that is no digit, so an "ab" file follows the same
        // schedule as the plain file of its number.
        const int index = std::stoi(f.name);
        int bonus = 0, pipes = 0;
        for (const LevelItemData& r : f.level->allLevelItems) {
            if (r.levelItemType == Type::MiniGame) ++bonus;
            if (r.levelItemType == Type::Pipe) {
                ++pipes;
                // Set 0 holds 8 targets: a capacity above it could never open the third door.
                EXPECT_LE(r.pipeTotalHealth, 8);
                EXPECT_GE(r.pipeTotalHealth, 6);
                if (index == 0) {
                    EXPECT_EQ(r.pipeTotalHealth, 6);
                }
            }
        }
        EXPECT_EQ(bonus, bonusOn(index) ? 1 : 0);
        EXPECT_EQ(pipes, pipeOn(index) ? 1 : 0);
        for (const auto& zone : zones)
            for (const LevelItemData& station : f.level->allLevelItems) {
                if (station.levelItemType != zone.type) continue;
                const float z = station.position.z;
                // A bonus stage needs 40 more units behind its position. With the finish at 400 it
                // may stand at 350 at most, a pipe at 390.
                EXPECT_LE(z + (zone.type == Type::MiniGame ? 40.0f : 0.0f), f.level->finalPosition.z - 10.0f);
                for (const LevelItemData& other : f.level->allLevelItems) {
                    // Compared by address, so a second record with the same contents is still seen
                    // as a neighbour and fails the distance check.
                    if (&other == &station) continue;
                    EXPECT_TRUE(other.position.z <= z - zone.before || other.position.z >= z + zone.after)
                        << "kind " << static_cast<int>(other.levelItemType) << " at z " << other.position.z << " beside the station at z " << z;
                }
            }
    }
}

TEST(LevelFiles, BeltsNeverStopTheRunnerAndEveryFanAimsAheadWithAnArmOn) {
    for (const LevelFile& f : AllLevelFiles()) {
        SCOPED_TRACE(f.name);
        ASSERT_NE(f.level, nullptr);
        for (const LevelItemData& r : f.level->allLevelItems) {
            if (r.levelItemType == Type::Band) {
                // The sign must match the flag, and the size stays within a band: 3 to 6 for a
                // belt that speeds up, -4 to -2 for one that slows down.
                if (r.BandIsPositive) {
                    EXPECT_GE(r.bandSpeedChange, 3.0f);
                    EXPECT_LE(r.bandSpeedChange, 6.0f);
                } else {
                    EXPECT_GE(r.bandSpeedChange, -4.0f);
                    EXPECT_LE(r.bandSpeedChange, -2.0f);
                }
            }
            if (r.levelItemType == Type::BulletMultiplier) {
                EXPECT_TRUE(r.isFirstEnabled || r.isSecondEnabled || r.isThirdEnabled);
                // The angles of all three arms are checked, including arms that are switched off.
                for (const auto& rot : {r.firstLocalRot, r.secondLocalRot, r.thirdLocalRot}) {
                    // Angles may be stored as 0 to 360, so those above 180 are turned into their
                    // negative equal: 340 becomes -20 and passes, 330 becomes -30 and fails.
                    const float yaw = rot.y > 180 ? rot.y - 360 : rot.y;
                    EXPECT_LE(std::fabs(yaw), 25.0f);
                }
            }
        }
    }
}

TEST(LevelFiles, StonesAndDummiesGetNoWeakerFromBlockToBlock) {
    // Rounded up, so a last block of fewer than ten levels gets its own slot: 45 levels make 5
    // blocks. Level 37 is counted in block 3.
    const int blocks = (LevelsDataInGameManager::kLevelCount + 9) / 10;
    std::vector<double> stoneSum(blocks, 0), dummySum(blocks, 0);
    std::vector<int> stones(blocks, 0), dummies(blocks, 0);
    for (int i = 0; i < LevelsDataInGameManager::kLevelCount; ++i) {
        auto level = LevelDataExporter::FromFile(std::to_string(i));
        ASSERT_NE(level, nullptr) << i;
        for (const LevelItemData& r : level->allLevelItems) {
            // The comma joins the sum and the count into one statement, so both depend on the
            // condition. Splitting them without braces would count every record.
            if (r.levelItemType == Type::Tas) stoneSum[i / 10] += r.tasHealth, ++stones[i / 10];
            // Piggy banks and cash machines are their own kind with double health; they would make
            // a stretch's average hang on how many of them fall in it.
            if (r.levelItemType == Type::Dummy && !r.dummyIsPiggy && !r.dummyIsAtm) dummySum[i / 10] += r.dummyMaxHealth, ++dummies[i / 10];
        }
    }
    double lastStone = 0, lastDummy = 0;
    for (int b = 0; b < blocks; ++b) {
        SCOPED_TRACE("levels " + std::to_string(b * 10) + " to " + std::to_string(b * 10 + 9));
        // These have to stop the test, as the averages below divide by the counts.
        ASSERT_GT(stones[b], 0);
        ASSERT_GT(dummies[b], 0);
        const double stone = stoneSum[b] / stones[b], dummy = dummySum[b] / dummies[b];
        // Equal averages are allowed. Only a block weaker than the one before it fails.
        EXPECT_GE(stone, lastStone);
        EXPECT_GE(dummy, lastDummy);
        lastStone = stone;
        lastDummy = dummy;
    }
}

// Converting a float that does not fit into an int is undefined in C++, so ToInt has to catch NaN,
// infinities and large values before the cast. 2147483520 is the largest float below the int limit
// and must come through exactly instead of being saturated.
TEST(LevelNumbers, FloatToIntTruncatesAndSaturates) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        int expected;
    } cases[] = {{12.9f, 12}, {-12.9f, -12}, {0.0f, 0}, {nan, 0}, {3e9f, std::numeric_limits<int>::max()},
                 {-3e9f, std::numeric_limits<int>::min()}, {inf, std::numeric_limits<int>::max()},
                 {-inf, std::numeric_limits<int>::min()}, {2147483520.0f, 2147483520}};
    for (const auto& c : cases) EXPECT_EQ(LevelNumbers::ToInt(c.value), c.expected) << c.value;
}

TEST(LevelNumbers, OutOfBoundsValuesReadAsTheirDefaults) {
    using R = const LevelItemData&;
    // The rows sit on both sides of the limits: a health of 1000000 is kept and 1000001 is not,
    // and positions are good up to 10000 either way. Negative numbers are refused for health and
    // counts but kept for doorValue and belt speed. A default need not be 0: a bad scale reads as
    // 1.
    const struct {
        const char* record;    // one record of allLevelItems
        const char* badField;  // the path named in the log line, or "" when all is in bounds
        // Returning double lets one table hold int and float fields. The expected values are exact
        // in both types, so no precision is lost.
        std::function<double(R)> field;
        double expected;
    } cases[] = {
        {R"({"levelItemType":5,"dummyMaxHealth":1000001})", "allLevelItems[0].dummyMaxHealth", [](R r) { return r.dummyMaxHealth; }, 0},
        {R"({"levelItemType":5,"dummyMaxHealth":-1})", "allLevelItems[0].dummyMaxHealth", [](R r) { return r.dummyMaxHealth; }, 0},
        {R"({"levelItemType":5,"dummyMaxHealth":3e38})", "allLevelItems[0].dummyMaxHealth", [](R r) { return r.dummyMaxHealth; }, 0},
        {R"({"levelItemType":5,"dummyMaxHealth":1000000})", "", [](R r) { return r.dummyMaxHealth; }, 1e6},
        {R"({"levelItemType":4,"tasHealth":2000000000})", "allLevelItems[0].tasHealth", [](R r) { return r.tasHealth; }, 0},
        {R"({"levelItemType":4,"tasMoneyCount":-3})", "allLevelItems[0].tasMoneyCount", [](R r) { return r.tasMoneyCount; }, 0},
        {R"({"levelItemType":13,"varilHealth":1000001})", "allLevelItems[0].varilHealth", [](R r) { return r.varilHealth; }, 0},
        {R"({"levelItemType":3,"pipeTotalHealth":-1})", "allLevelItems[0].pipeTotalHealth", [](R r) { return r.pipeTotalHealth; }, 0},
        {R"({"levelItemType":12,"flagRightHealth":5000000})", "allLevelItems[0].flagRightHealth", [](R r) { return r.flagRightHealth; }, 0},
        {R"({"levelItemType":0,"leftDoorData":{"doorBlockHealth":1e7}})", "allLevelItems[0].leftDoorData.doorBlockHealth",
         [](R r) { return r.leftDoorData.doorBlockHealth; }, 0},
        {R"({"levelItemType":0,"leftDoorData":{"doorHitCountToBreakRock":-1}})", "allLevelItems[0].leftDoorData.doorHitCountToBreakRock",
         [](R r) { return r.leftDoorData.doorHitCountToBreakRock; }, 0},
        {R"({"levelItemType":0,"leftDoorData":{"doorValue":2000000}})", "allLevelItems[0].leftDoorData.doorValue",
         [](R r) { return r.leftDoorData.doorValue; }, 0},
        {R"({"levelItemType":0,"leftDoorData":{"doorValue":-20}})", "", [](R r) { return r.leftDoorData.doorValue; }, -20},
        {R"({"levelItemType":2,"bandSpeedChange":-3.5})", "", [](R r) { return r.bandSpeedChange; }, -3.5},
        {R"({"levelItemType":2,"bandSpeedChange":1e30})", "allLevelItems[0].bandSpeedChange", [](R r) { return r.bandSpeedChange; }, 0},
        {R"({"levelItemType":9,"position":{"x":1,"y":0,"z":10001}})", "allLevelItems[0].position.z", [](R r) { return r.position.z; }, 0},
        {R"({"levelItemType":9,"position":{"x":-10000,"y":0,"z":10000}})", "", [](R r) { return r.position.x; }, -10000},
        {R"({"levelItemType":9,"scale":{"x":1,"y":1e20,"z":1}})", "allLevelItems[0].scale.y", [](R r) { return r.scale.y; }, 1},
        {R"({"levelItemType":15,"thirdLocalRot":{"x":0,"y":-1e5,"z":0}})", "allLevelItems[0].thirdLocalRot.y",
         [](R r) { return r.thirdLocalRot.y; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // A new capture for each row, so a line logged by an earlier row cannot satisfy or spoil
        // this one.
        engine::LogCapture log;
        // The numbers around the record are in bounds, so whatever the log names comes from the
        // record itself.
        const std::string text =
            std::string(R"({"environmentIndex":1,"finalPosition":{"x":0,"y":0,"z":90},"allLevelItems":[)") + c.record + "]}";
        auto level = LevelDataExporter::FromText(text, "t");
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->allLevelItems.size(), 1u);
        EXPECT_DOUBLE_EQ(c.field(level->allLevelItems[0]), c.expected);
        if (*c.badField == '\0') {
            EXPECT_FALSE(log.Contains("read as defaults"));
        } else {
            // The path is joined directly to the prefix, so it must be the first field that the
            // line names.
            EXPECT_TRUE(log.Contains(std::string("read as defaults: ") + c.badField));
        }
    }
    // Values in bounds beside a bad one are kept, and the level-wide numbers are checked too.
    engine::LogCapture log;
    // Three numbers are bad here: the negative index, the far finish and the negative rock health.
    // The doorValue of -20 sits in the same door data as a bad field and must survive.
    auto level = LevelDataExporter::FromText(
        R"({"environmentIndex":-4,"finalPosition":{"x":0,"y":0,"z":1e9},"allLevelItems":[{"levelItemType":0,"rightDoorData":{"doorValue":-20,"doorRockHealth":-2}}]})",
        "t");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->environmentIndex, 0);
    EXPECT_EQ(level->finalPosition.z, 0.0f);
    EXPECT_EQ(level->allLevelItems[0].rightDoorData.doorValue, -20);
    EXPECT_EQ(level->allLevelItems[0].rightDoorData.doorRockHealth, 0.0f);
    // All bad fields are expected in a single line, joined by commas, with the level-wide ones
    // ahead of the records.
    EXPECT_TRUE(log.Contains("environmentIndex, finalPosition.z, allLevelItems[0].rightDoorData.doorRockHealth"));
}

}  // namespace
