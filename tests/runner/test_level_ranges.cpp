// Every record of every level file keeps within the generator's ranges, so levels stay playable
// and runs bounded: nothing on the track stops the runner for long.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runner/LevelDataExporter.h"
#include "runner/LevelsDataInGameManager.h"

namespace {

using Type = LevelItemData::LevelItemType;
using Door = LevelItemData::DoorData;

struct LevelFile {
    std::string name;
    // For a variant this is the number of its normal level, so "7ab" has index 7 and is held to
    // the same limits as level 7.
    int index = 0;
    std::unique_ptr<LevelDataExporter> level;
};

const std::vector<LevelFile>& Files() {
    // Read from disk once, on the first call, and shared by both tests. The list is const and
    // lives until the program ends, so pointers into its records stay valid.
    static const std::vector<LevelFile> files = [] {
        std::vector<LevelFile> out;
        for (int i = 0; i < LevelsDataInGameManager::kLevelCount; ++i)
            out.push_back({std::to_string(i), i, LevelDataExporter::FromFile(std::to_string(i))});
        for (int i : LevelsDataInGameManager::DefaultAbIntLevels())
            out.push_back({std::to_string(i) + "ab", i, LevelDataExporter::FromFile(std::to_string(i) + "ab")});
        return out;
    }();
    return files;
}

// The pointers lead into the given record and are valid only as long as it is. A single gate uses
// just its left side, so whatever stands in the right side is not checked.
std::vector<const Door*> Gates(const LevelItemData& r) {
    if (r.levelItemType != Type::RotatableDoor) return {};
    if (r.isDoubleDoor) return {&r.leftDoorData, &r.rightDoorData};
    return {&r.leftDoorData};
}

// Only power, rate and range gates can be negative, and an amount of exactly 0 does not count as
// positive. The other kinds always count as positive.
bool Positive(const Door& g) {
    if (g.doorType == DoorType::Power) return g.doorPowerFloat > 0;
    if (g.doorType == DoorType::Rate || g.doorType == DoorType::Range) return g.doorValue > 0;
    return true;
}

// The small tolerance accepts a whole number that picked up a rounding error as a float.
bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-4f; }

// Half widths on the track, and its usable edges.
float HalfWidth(const LevelItemData& r) {
    // A width of 0 means that the kind does not narrow the lane beside a barrel, and the lane test
    // skips such records.
    switch (r.levelItemType) {
        case Type::Tas: return 1.25f;
        case Type::Varil: return 0.7f;
        case Type::Dummy: return 0.6f;
        case Type::Obstacle: return 3.0f;
        default: return 0.0f;
    }
}
constexpr float kTrackEdge = 6.0f;

// L is the level index, and single is false for either gate of a pair. The checks are EXPECTs, so
// one call reports every broken limit of a gate and not just the first.
void CheckGate(const Door& g, int L, bool single) {
    switch (g.doorType) {
        case DoorType::Power: {
            const float p = g.doorPowerFloat;
            // Amounts between -1 and 1 are refused, so a power gate always makes a visible
            // difference: 0.5 fails, while 1 and -1 pass. The 1e-4 margins allow for float
            // rounding at the ends.
            EXPECT_TRUE((p >= 1.0f - 1e-4f && p <= 4.0f + 1e-4f) || (p <= -1.0f + 1e-4f && p >= -3.0f - 1e-4f)) << "power " << p;
            EXPECT_GE(g.doorIncreaseValue, 0.1f - 1e-4f);
            EXPECT_LE(g.doorIncreaseValue, 0.2f + 1e-4f);
            break;
        }
        case DoorType::Rate:
            EXPECT_TRUE((g.doorValue >= 10 && g.doorValue <= 40) || (g.doorValue <= -10 && g.doorValue >= -30)) << "rate " << g.doorValue;
            EXPECT_GE(g.doorIncreaseValue, 1);
            EXPECT_LE(g.doorIncreaseValue, 3);
            break;
        case DoorType::Range:
            EXPECT_TRUE((g.doorValue >= 10 && g.doorValue <= 30) || (g.doorValue <= -5 && g.doorValue >= -20)) << "range " << g.doorValue;
            EXPECT_GE(g.doorIncreaseValue, 1);
            EXPECT_LE(g.doorIncreaseValue, 3);
            break;
        case DoorType::Money:
            EXPECT_GE(g.doorValue, 10);
            EXPECT_LE(g.doorValue, 50);
            break;
        case DoorType::BulletSize:
            EXPECT_GE(g.doorScaleValue, 0.1f - 1e-4f);
            EXPECT_LE(g.doorScaleValue, 0.3f + 1e-4f);
            break;
        // This kind has no amount to check here, only the first level at which it may appear.
        case DoorType::Multiplier: EXPECT_GE(L, 3); break;
    }
    if (g.doorBlockType != DoorBlockTypes::None) {
        EXPECT_TRUE(Whole(g.doorBlockHealth / 10)) << "wall " << g.doorBlockHealth;
        EXPECT_GE(g.doorBlockHealth, 20);
        // The division drops the remainder, so the upper limit rises once every ten levels: up to
        // level 9 a wall has exactly 20, and at level 25 it has at most 20 + 10 * 2 = 40.
        EXPECT_LE(g.doorBlockHealth, 20 + 10 * (L / 10));
    }
    if (g.doorTowerType != DoorTowerTypes::None) {
        EXPECT_TRUE(Whole(g.doorRockHealth));
        EXPECT_GE(g.doorRockHealth, 1);
        EXPECT_LE(g.doorRockHealth, 3);
        EXPECT_GE(g.doorHitCountToBreakRock, 2);
        EXPECT_LE(g.doorHitCountToBreakRock, 4);
    }
    if (g.doorCanMove) {
        EXPECT_TRUE(single) << "a gate of a pair moves";
        EXPECT_GE(g.doorMoveTime, 2.0f - 1e-4f);
        EXPECT_LE(g.doorMoveTime, 4.0f + 1e-4f);
    }
    if (g.doorSoruIsareti) {
        EXPECT_GE(L, 15);
    }
}

TEST(LevelRanges, EveryRecordKeepsWithinTheGeneratorsRanges) {
    for (const LevelFile& f : Files()) {
        SCOPED_TRACE("level " + f.name);
        ASSERT_NE(f.level, nullptr);
        const int L = f.index;
        const auto& items = f.level->allLevelItems;
        // Counted afresh for each level file, because the limits after the loop hold per level.
        int chests = 0, multipliers = 0, hidden = 0, dummies = 0, strafing = 0;
        for (const LevelItemData& r : items) {
            switch (r.levelItemType) {
                case Type::Tas: {
                    const double base = 8 + 1.2 * L;
                    // The health may lie a quarter either side of the base, widened to whole
                    // numbers. At level 10 the base is 20 and the range 15 to 25; at level 1 it is
                    // 9.2, so 6.9 to 11.5 becomes 6 to 12.
                    EXPECT_GE(r.tasHealth, std::floor(base * 0.75)) << r.tasHealth;
                    EXPECT_LE(r.tasHealth, std::ceil(base * 1.25)) << r.tasHealth;
                    EXPECT_GE(r.tasMoneyCount, 0);
                    EXPECT_LE(r.tasMoneyCount, 4);
                    if (r.tasKasaliTas) {
                        ++chests;
                        EXPECT_GE(L, 2);
                    }
                    break;
                }
                // Whole division again: levels 4 to 7 all give a barrel 5 health.
                case Type::Varil: EXPECT_EQ(r.varilHealth, 4 + L / 4); break;
                case Type::Dummy: {
                    ++dummies;
                    strafing += r.dummyCanStrafe ? 1 : 0;
                    const bool bank = r.dummyIsPiggy || r.dummyIsAtm;
                    if (bank) {
                        EXPECT_GE(L, 5);
                    }
                    if (r.dummyCanStrafe) {
                        EXPECT_GE(L, 10);
                    }
                    // A piggy or ATM has twice the health of a plain dummy: at level 10 that is 12
                    // against 6. The margin of 0.051 leaves room for a health rounded to one
                    // decimal.
                    EXPECT_NEAR(r.dummyMaxHealth, (bank ? 2 : 1) * (3 + 0.3 * L), 0.051);
                    break;
                }
                case Type::Flag: {
                    const int strong = std::max(r.flagLeftHealth, r.flagRightHealth);
                    const int weak = std::min(r.flagLeftHealth, r.flagRightHealth);
                    // Either side may be the strong one, but its health is fixed. At level 5 it is
                    // 20, and the weak side then lies between 10 and 15, a quarter to a half below
                    // it. The 0.01 covers the weak side being a whole number.
                    EXPECT_EQ(strong, 10 + 2 * L);
                    const double apart = 1.0 - static_cast<double>(weak) / strong;
                    EXPECT_GE(apart, 0.25 - 0.01);
                    EXPECT_LE(apart, 0.5 + 0.01);
                    break;
                }
                case Type::Target: EXPECT_GE(L, 3); break;
                case Type::Cannon: EXPECT_GE(L, 6); break;
                case Type::RotatableDoor: {
                    int negatives = 0;
                    bool anyPositive = false;
                    for (const Door* g : Gates(r)) {
                        CheckGate(*g, L, !r.isDoubleDoor);
                        multipliers += g->doorType == DoorType::Multiplier ? 1 : 0;
                        hidden += g->doorSoruIsareti ? 1 : 0;
                        negatives += Positive(*g) ? 0 : 1;
                        anyPositive = anyPositive || Positive(*g);
                    }
                    if (r.isDoubleDoor) {
                        // The runner must not be forced to take a loss, so at least one gate of a
                        // pair has to be positive. Single gates may be negative.
                        EXPECT_TRUE(anyPositive) << "gate pair at z " << r.position.z;
                        if (L < 10) {
                            EXPECT_LT(negatives, 2);
                        }
                    }
                    break;
                }
                default: break;
            }
        }
        EXPECT_LE(chests, 1);
        EXPECT_LE(multipliers, 1);
        EXPECT_LE(hidden, 1);
        // A third of the dummies, rounded up, may strafe: 4 dummies allow 2, and none allow 0.
        EXPECT_LE(strafing, (dummies + 2) / 3);
    }
}

TEST(LevelRanges, EveryBarrelHasAStoneOrDummyInReachAndAWideLaneBesideIt) {
    for (const LevelFile& f : Files()) {
        SCOPED_TRACE("level " + f.name);
        const auto& items = f.level->allLevelItems;
        for (const LevelItemData& b : items) {
            if (b.levelItemType != Type::Varil) continue;
            bool inReach = false;
            // Each lane starts as the space from the barrel's side to the track edge. For a barrel
            // at x = 1 that is 6.3 on the left and 4.3 on the right. Neighbours can only make it
            // smaller.
            float leftFree = b.position.x - 0.7f + kTrackEdge, rightFree = kTrackEdge - (b.position.x + 0.7f);
            for (const LevelItemData& o : items) {
                // Compared by address, so only the barrel itself is skipped and another barrel
                // with equal values still counts.
                if (&o == &b) continue;
                // Reach is the straight distance between the two centres, with exactly 10 still
                // inside.
                if ((o.levelItemType == Type::Tas || o.levelItemType == Type::Dummy) && glm::length(o.position - b.position) <= 10)
                    inReach = true;
                const float w = HalfWidth(o);
                // Only things within 2 along the track narrow the lane, since the runner passes
                // those further away before or after the barrel.
                if (w == 0 || std::fabs(o.position.z - b.position.z) > 2) continue;
                // The gap runs from side to side. A stone at x = -2 ends at -0.75, and a barrel at
                // x = 1 begins at 0.3, which leaves 1.05 on the left. An object at the same x
                // counts towards the right lane.
                if (o.position.x < b.position.x) leftFree = std::min(leftFree, (b.position.x - 0.7f) - (o.position.x + w));
                else rightFree = std::min(rightFree, (o.position.x - w) - (b.position.x + 0.7f));
            }
            EXPECT_TRUE(inReach) << "barrel at " << b.position.x << ", " << b.position.z;
            // One lane at least 3 wide is enough, and the other may be blocked completely.
            EXPECT_GE(std::max(leftFree, rightFree), 3.0f) << "barrel at " << b.position.x << ", " << b.position.z;
        }
    }
}

}  // namespace
