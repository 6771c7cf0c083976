// Writes the level files (resources/levels/<index>.json and <index>ab.json) and the environment
// themes (resources/themes.json). Deterministic: the same seed writes the same files on every
// machine (the random source and its ranges are computed here, not by library distributions).
//
//   ironvale_levelgen [RESOURCES_DIR] [--seed N]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "runner/DontDestroyPooller.h"
#include "runner/LevelDataExporter.h"
#include "runner/LevelSceneData.h"
#include "runner/LevelsDataInGameManager.h"

namespace {

using Type = LevelItemData::LevelItemType;
using engine::Vector3;

class Rng {
public:
    explicit Rng(std::uint32_t seed) : mt_(seed) {}
    // [lo, hi] inclusive.
    int Int(int lo, int hi) {
        std::uint32_t span = static_cast<std::uint32_t>(hi - lo + 1);
        return lo + static_cast<int>(mt_() % span);
    }
    float Float(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(mt_() >> 8) / 16777216.0f; }
    bool Chance(float p) { return Float(0, 1) < p; }
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(Int(0, static_cast<int>(v.size()) - 1))];
    }

private:
    std::mt19937 mt_;
};

float Round1(float v) { return std::round(v * 10.0f) / 10.0f; }

LevelItemData Item(Type type, float x, float z) {
    LevelItemData item;
    item.levelItemType = type;
    item.position = {x, 0, z};
    return item;
}

// What a level may hold at most once, and from which level-data index on.
struct LevelLimits {
    int index = 0;
    bool multiplierUsed = false;
    bool hiddenUsed = false;
    bool chestUsed = false;
};

// One gate's settings for level-data index L (difficulty d in 0..1). Amounts and steps keep
// within the ranges the level files are checked against; walls and towers stay breakable.
LevelItemData::DoorData Gate(Rng& rng, float d, bool allowNegative, bool single, LevelLimits& limits) {
    LevelItemData::DoorData g;
    const int L = limits.index;
    static const std::vector<DoorType> kinds = {DoorType::Power, DoorType::Rate, DoorType::Rate,
                                                DoorType::Range, DoorType::Range, DoorType::BulletSize,
                                                DoorType::Power, DoorType::Multiplier};
    g.doorType = rng.Pick(kinds);
    if (g.doorType == DoorType::Multiplier) {
        if (L < 3 || limits.multiplierUsed) g.doorType = DoorType::Rate;
        else limits.multiplierUsed = true;
    }
    const bool negative = allowNegative && g.doorType != DoorType::Multiplier && g.doorType != DoorType::BulletSize &&
                          rng.Chance(0.15f + 0.35f * d);
    switch (g.doorType) {
        case DoorType::Power:
            g.doorPowerFloat = Round1(negative ? -rng.Float(1.0f, 3.0f) : rng.Float(1.0f, 4.0f));
            g.doorIncreaseValue = rng.Chance(0.5f) ? 0.1f : 0.2f;
            g.doorValue = negative ? -10 : 10;
            break;
        case DoorType::Rate:
            g.doorValue = negative ? -rng.Int(10, 30) : rng.Int(10, 40);
            g.doorIncreaseValue = static_cast<float>(rng.Int(1, 3));
            break;
        case DoorType::Range:
            g.doorValue = negative ? -rng.Int(5, 20) : rng.Int(10, 30);
            g.doorIncreaseValue = static_cast<float>(rng.Int(1, 3));
            break;
        case DoorType::BulletSize:
            g.doorScaleValue = Round1(rng.Float(0.1f, 0.3f));
            g.doorValue = rng.Int(10, 30);
            g.doorIncreaseValue = static_cast<float>(rng.Int(1, 3));
            break;
        default:
            g.doorValue = 1;
            g.doorIncreaseValue = 1;
            break;
    }
    g.doorCanIncreaseWhenHit = true;
    if (L >= 15 && !limits.hiddenUsed && rng.Chance(0.15f)) {
        g.doorSoruIsareti = true;
        limits.hiddenUsed = true;
    }
    if (single && rng.Chance(0.1f + 0.3f * d)) {
        g.doorCanMove = true;
        g.doorMoveTime = Round1(rng.Float(2.0f, 4.0f));
        (rng.Chance(0.5f) ? g.doorLeftStart : g.doorRightStart) = true;
    }
    if (rng.Chance(0.1f + 0.4f * d)) {
        g.doorTowerType = static_cast<DoorTowerTypes>(rng.Int(1, 3));
        g.doorRockHealth = static_cast<float>(rng.Int(1, 3));
        g.doorHitCountToBreakRock = rng.Int(2, 4);
    } else if (rng.Chance(0.1f + 0.3f * d)) {
        g.doorBlockType = static_cast<DoorBlockTypes>(rng.Int(1, 4));
        g.doorBlockHealth = static_cast<float>(10 * rng.Int(2, 2 + L / 10));
    }
    return g;
}

// A pair's second gate: never negative, so every pair offers a positive side.
LevelItemData::DoorData PositiveGate(Rng& rng, float d, LevelLimits& limits) { return Gate(rng, d, false, false, limits); }

// The stations' free track: no other record this close before or after a station's record.
constexpr float kMiniGameFreeBefore = 50.0f;
constexpr float kMiniGameFreeAfter = 50.0f;
constexpr float kPipeFreeBefore = 45.0f;
constexpr float kPipeFreeAfter = 10.0f;
// The furthest a plain section puts a record past its start (the coin row's last coin).
constexpr float kSectionReach = 8.0f;

// A bonus stage on every third level-data index from 2.
bool MiniGameOn(int index) { return index % 3 == 2; }

// A pipe on index 0 (the tutorial pipe) and every fourth from 4; a bonus stage on the same index
// pushes it to the next one.
bool PipeOn(int index) {
    if (index == 0) return true;
    if (index >= 4 && index % 4 == 0) return !MiniGameOn(index);
    return index >= 5 && (index - 1) % 4 == 0 && MiniGameOn(index - 1);
}

// 6 on index 0, whose tutorial set holds 6 targets; never more than set 0's 8 targets, so breaking
// every target opens all three doors.
int PipeHealth(int index) { return index == 0 ? 6 : std::min(8, 6 + index / 20); }

// Dummies from level 5 on, over every level written so far.
int bankCounter = 0;

struct Builder {
    Rng& rng;
    float d;
    int index;
    std::vector<LevelItemData>& items;
    std::vector<bool>& used;
    LevelLimits limits{index};
    int dummiesPlaced = 0;

    void Add(LevelItemData item) {
        used[static_cast<std::size_t>(item.levelItemType)] = true;
        items.push_back(std::move(item));
    }
    // 8 + 1.2 L, give or take a quarter.
    int StoneHealth() {
        const float base = 8.0f + 1.2f * static_cast<float>(index);
        return std::max(1, static_cast<int>(std::lround(base * rng.Float(0.75f, 1.25f))));
    }
    float DummyHealth() { return Round1(3.0f + 0.3f * static_cast<float>(index)); }
    int BarrelHealth() const { return 4 + index / 4; }

    // Each section fills about `length` units of track starting at z; answers its length.
    float Gates(float z) {
        if (rng.Chance(0.55f)) {
            LevelItemData it = Item(Type::RotatableDoor, 0, z);
            it.isDoubleDoor = true;
            it.leftDoorData = Gate(rng, d, true, false, limits);
            it.rightDoorData = PositiveGate(rng, d, limits);
            Add(it);
        } else {
            bool money = rng.Chance(0.2f);
            float x = rng.Pick(std::vector<float>{-2.1f, 0.0f, 2.1f});
            LevelItemData it = Item(Type::RotatableDoor, x, z);
            it.leftDoorData = Gate(rng, d, false, true, limits);
            if (money) {
                it.leftDoorData.doorType = DoorType::Money;
                it.leftDoorData.doorValue = 10 + rng.Int(0, 8) * 5;
            }
            Add(it);
        }
        return 16;
    }
    float Stones(float z) {
        int n = rng.Int(1, 3);
        std::vector<float> xs = n == 1 ? std::vector<float>{rng.Pick(std::vector<float>{-3.5f, 0, 3.5f})}
                                : n == 2 ? std::vector<float>{-3.0f, 3.0f}
                                         : std::vector<float>{-4.5f, 0, 4.5f};
        // A barrel only in a row of two: a stone beside it in reach, a wide lane between them.
        const int barrelAt = n == 2 && rng.Chance(0.3f) ? rng.Int(0, 1) : -1;
        for (int i = 0; i < n; ++i) {
            const float x = xs[static_cast<std::size_t>(i)];
            if (i == barrelAt) {
                LevelItemData b = Item(Type::Varil, x, z);
                b.varilHealth = BarrelHealth();
                Add(b);
                continue;
            }
            LevelItemData s = Item(Type::Tas, x, z);
            s.tasHealth = StoneHealth();
            s.tasKasaliTas = index >= 2 && !limits.chestUsed && rng.Chance(0.12f);
            if (s.tasKasaliTas) limits.chestUsed = true;
            s.tasMoneyCount = s.tasKasaliTas ? 0 : rng.Int(0, 4);
            Add(s);
        }
        return 14;
    }
    float Dummies(float z) {
        int n = rng.Int(1, 2 + static_cast<int>(d * 2.0f));
        for (int i = 0; i < n; ++i) {
            float x = -4.5f + 9.0f * (n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1));
            LevelItemData it = Item(Type::Dummy, x, z + static_cast<float>(i % 2) * 2.0f);
            it.localEulerAngle = {0, 180, 0};
            it.dummyMaxHealth = DummyHealth();
            // From level 10 every third dummy strafes.
            it.dummyCanStrafe = index >= 10 && dummiesPlaced % 3 == 2;
            ++dummiesPlaced;
            // Every tenth dummy from level 5 on, counted over all levels, is a piggy bank or a
            // cash machine, so their double health weighs the same in every stretch of levels.
            if (index >= 5 && ++bankCounter % 10 == 0) (bankCounter / 10 % 2 ? it.dummyIsPiggy : it.dummyIsAtm) = true;
            if (it.dummyIsPiggy || it.dummyIsAtm) it.dummyMaxHealth = Round1(2.0f * (3.0f + 0.3f * static_cast<float>(index)));
            Add(it);
        }
        if (index >= 6 && rng.Chance(0.2f)) {
            Add(Item(Type::Cannon, 0, z + 5));
        }
        return 15;
    }
    float Obstacle(float z) {
        // Never more than one side blocked, so a lane stays open.
        LevelItemData it = Item(Type::Obstacle, rng.Chance(0.5f) ? -3.5f : 3.5f, z);
        it.ObstacleType = rng.Chance(0.4f + 0.3f * d) ? ObstacleDisplay::ObstacleType::SpikeTriangle
                                                     : ObstacleDisplay::ObstacleType::NormalBarrier;
        Add(it);
        return 12;
    }
    float Bands(float z) {
        LevelItemData it = Item(Type::Band, rng.Pick(std::vector<float>{-2.0f, 0.0f, 2.0f}), z);
        it.BandIsPositive = rng.Chance(0.8f - 0.4f * d);
        it.bandIsDouble = rng.Chance(0.3f);
        // Within +3..+6 and -2..-4, so the runner never stops or runs backwards.
        it.bandSpeedChange = it.BandIsPositive ? Round1(rng.Float(3, 6)) : -Round1(rng.Float(2, 4));
        Add(it);
        return 12;
    }
    float Flags(float z) {
        static const std::vector<std::string> cloth = {"FlagRed", "FlagBlue", "FlagYellow", "FlagGreen"};
        LevelItemData it = Item(Type::Flag, 0, z);
        // One side 25-50 % weaker, so the weaker side is a choice.
        const int strong = 10 + 2 * index;
        const int weak = static_cast<int>(std::lround(static_cast<float>(strong) * (1.0f - rng.Float(0.25f, 0.5f))));
        const bool leftStrong = rng.Chance(0.5f);
        it.flagLeftHealth = leftStrong ? strong : weak;
        it.flagRightHealth = leftStrong ? weak : strong;
        it.flagLeftMaterial = rng.Pick(cloth);
        it.flagRightMaterial = rng.Pick(cloth);
        Add(it);
        return 14;
    }
    float Coins(float z) {
        float x = rng.Pick(std::vector<float>{-3.0f, 0.0f, 3.0f});
        for (int i = 0; i < 5; ++i) Add(Item(Type::Money, x, z + 2.0f * static_cast<float>(i)));
        return 14;
    }
    float Multiplier(float z) {
        LevelItemData it = Item(Type::BulletMultiplier, rng.Pick(std::vector<float>{-2.5f, 2.5f}), z);
        it.isFirstEnabled = true;
        it.isSecondEnabled = rng.Chance(0.7f);
        it.isThirdEnabled = rng.Chance(0.5f);
        it.firstLocalRot = {0, 0, 0};
        it.secondLocalRot = {0, -20, 0};
        it.thirdLocalRot = {0, 20, 0};
        Add(it);
        return 10;
    }
    float Pickup(float z) {
        Add(Item(Type::BonusPickup, rng.Pick(std::vector<float>{-3.0f, 0.0f, 3.0f}), z));
        return 10;
    }
    float Targets(float z) {
        Add(Item(Type::Target, -6.5f, z));
        Add(Item(Type::Target, 6.5f, z + 3));
        return 10;
    }
    // The record stands on the doors' line; the station reaches 40 back from it (the pipe's mouth).
    float Pipe(float z) {
        LevelItemData it = Item(Type::Pipe, 0, z + kPipeFreeBefore);
        it.pipeTotalHealth = PipeHealth(index);
        Add(it);
        return kPipeFreeBefore + kPipeFreeAfter;
    }
    void MiniGame(float z) { Add(Item(Type::MiniGame, 0, z)); }
    float Tank(float z) {
        Add(Item(Type::TankCollectable, rng.Pick(std::vector<float>{-3.0f, 3.0f}), z));
        return 10;
    }
    float DualWeapon(float z) {
        Add(Item(Type::DualWeaponDoor, rng.Pick(std::vector<float>{-2.1f, 2.1f}), z));
        return 12;
    }
};

// Every level offers at least this many gate records (the tutorial level 0 may have one).
constexpr int kMinGates = 2;
// The run's start and the coffee-break trigger keep the first units free.
constexpr float kFirstRecordZ = 25.0f;
// Dummies fire from the home screen on and their bullets fly 60 units: none this close to the start.
constexpr float kFirstDummyZ = 70.0f;
// The finish line's approach stays free.
constexpr float kClearBeforeFinish = 10.0f;

// The free track a station keeps before and after its record (none for other kinds).
struct FreeZone {
    float before = 0, after = 0;
};
FreeZone FreeZoneOf(Type type) {
    if (type == Type::MiniGame) return {kMiniGameFreeBefore, kMiniGameFreeAfter};
    if (type == Type::Pipe) return {kPipeFreeBefore, kPipeFreeAfter};
    return {};
}

// The placement rules above, as the level-file test checks them; answers the first broken one.
std::string BrokenPlacement(const LevelDataExporter& level) {
    for (const LevelItemData& station : level.allLevelItems) {
        const FreeZone zone = FreeZoneOf(station.levelItemType);
        if (zone.before <= 0 && zone.after <= 0) continue;
        const float sz = station.position.z;
        for (const LevelItemData& other : level.allLevelItems)
            if (&other != &station && other.position.z > sz - zone.before && other.position.z < sz + zone.after)
                return "a record at z " + std::to_string(other.position.z) + " inside the free track of the station at z " +
                       std::to_string(sz);
    }
    for (const LevelItemData& it : level.allLevelItems) {
        const float z = it.position.z;
        if (z < kFirstRecordZ) return "a record at z " + std::to_string(z) + " inside the start";
        if (it.levelItemType == Type::Dummy && z < kFirstDummyZ) return "a dummy at z " + std::to_string(z);
        if (z > level.finalPosition.z - kClearBeforeFinish) return "a record at z " + std::to_string(z) + " before the finish";
    }
    return {};
}

int GateCount(const std::vector<LevelItemData>& items) {
    int n = 0;
    for (const LevelItemData& it : items) n += it.levelItemType == Type::RotatableDoor ? 1 : 0;
    return n;
}

// Gate sections from z on until the level has kMinGates; answers the z after them. A level
// without the room grows: its finish is placed behind them.
float AddMissingGates(Builder& b, float z) {
    while (GateCount(b.items) < kMinGates) z += b.Gates(z) + static_cast<float>(b.rng.Int(0, 4));
    return z;
}

std::unique_ptr<LevelDataExporter> MakeLevel(int index, std::uint32_t seed, float length) {
    Rng rng(seed);
    auto level = std::make_unique<LevelDataExporter>();
    level->environmentIndex = DontDestroyPooller::ThemeForLevelIndex(index);
    float d = static_cast<float>(index) / 140.0f;
    std::vector<bool> used(16, false);
    Builder b{rng, d, index, level->allLevelItems, used};

    float z = kFirstRecordZ;
    float end = length - 12;
    // A few stations per level, each at most once: the upgrade pipe, the bonus stage, and the rare
    // pickups; they come early enough to fit before the finish.
    bool pipe = PipeOn(index);
    bool mini = MiniGameOn(index);
    // The bonus stage stands at 55-70 % of the track, or further when the records before it need
    // its free track.
    const float miniZ = mini ? std::round(length * rng.Float(0.55f, 0.70f)) : 0.0f;
    float lastRecordZ = 0;
    bool tank = index >= 8 && index % 9 == 8;
    bool dual = index >= 4 && index % 7 == 4;

    if (index == 0) {
        // The first level teaches: gates, a stone row, the tutorial pipe.
        z += b.Gates(z);
        z += b.Stones(z);
        z += b.Coins(z);
        z += b.Pipe(z);
        z += b.Gates(z);
        level->finalPosition = {0, 0, std::max(z + 12, length)};
        return level;
    }
    int section = 0;
    bool owedDummies = false;
    while (z < end) {
        float room = end - z;
        float used_len = 0;
        for (const LevelItemData& it : level->allLevelItems) lastRecordZ = std::max(lastRecordZ, it.position.z);
        if (mini && z + kSectionReach > miniZ - kMiniGameFreeBefore) {
            const float at = std::max(miniZ, lastRecordZ + kMiniGameFreeBefore);
            b.MiniGame(at);
            mini = false;
            z = at + kMiniGameFreeAfter + 1;
            ++section;
            continue;
        }
        if (pipe && section == 2 && room > kPipeFreeBefore + kPipeFreeAfter + 5) {
            used_len = b.Pipe(z);
            pipe = false;
        } else if (tank && section == 3) {
            used_len = b.Tank(z);
            tank = false;
        } else if (dual && section == 1) {
            used_len = b.DualWeapon(z);
            dual = false;
        } else if (owedDummies && z >= kFirstDummyZ) {
            // Dummies rolled too near the start stand at the first place far enough out.
            used_len = b.Dummies(z);
            owedDummies = false;
        } else {
            int r = rng.Int(0, 99);
            if (r < 26) used_len = b.Gates(z);
            else if (r < 42) used_len = b.Stones(z);
            else if (r < 56 && z >= kFirstDummyZ) used_len = b.Dummies(z);
            else if (r < 56) {
                used_len = b.Stones(z);
                owedDummies = true;
            }
            else if (r < 63) used_len = b.Obstacle(z);
            else if (r < 70) used_len = b.Bands(z);
            else if (r < 76) used_len = b.Flags(z);
            else if (r < 84) used_len = b.Coins(z);
            else if (r < 89) used_len = b.Multiplier(z);
            else if (r < 94 || index < 3) used_len = b.Pickup(z);
            else used_len = b.Targets(z);
        }
        z += used_len + static_cast<float>(rng.Int(0, 4));
        ++section;
    }
    z = AddMissingGates(b, z);
    level->finalPosition = {0, 0, std::max(z + 10, length)};
    return level;
}

float LengthFor(int index, Rng& rng) { return 130.0f + static_cast<float>(index) * 1.1f + static_cast<float>(rng.Int(0, 20)); }

// One record per line keeps the files small and their diffs readable.
std::string LevelText(const LevelDataExporter& level) {
    nlohmann::ordered_json j = engine::ToJsonValue(level);
    std::string out = "{\"environmentIndex\":" + engine::DumpJson(j["environmentIndex"]) +
                      ",\"finalPosition\":" + engine::DumpJson(j["finalPosition"]) + ",\"allLevelItems\":[";
    const auto& items = j["allLevelItems"];
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ",\n" : "\n") + engine::DumpJson(items[i]);
    out += "\n]}";
    return out;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text << '\n';
}

// The 14 themes: a sky and fog colour per theme, linear fog, and buildings on both sides.
std::string Themes(std::uint32_t seed) {
    struct Palette {
        engine::Color sky, fog, building, ground;
    };
    static const Palette p[LevelSceneData::kThemeCount] = {
        {{0.55f, 0.75f, 0.95f, 1}, {0.70f, 0.82f, 0.95f, 1}, {0.75f, 0.72f, 0.68f, 1}, {0.35f, 0.38f, 0.42f, 1}},
        {{0.95f, 0.75f, 0.55f, 1}, {0.98f, 0.82f, 0.65f, 1}, {0.85f, 0.60f, 0.45f, 1}, {0.45f, 0.35f, 0.30f, 1}},
        {{0.60f, 0.85f, 0.70f, 1}, {0.72f, 0.90f, 0.78f, 1}, {0.40f, 0.65f, 0.45f, 1}, {0.30f, 0.40f, 0.32f, 1}},
        {{0.30f, 0.30f, 0.50f, 1}, {0.40f, 0.38f, 0.60f, 1}, {0.55f, 0.50f, 0.75f, 1}, {0.25f, 0.25f, 0.35f, 1}},
        {{0.90f, 0.90f, 0.95f, 1}, {0.92f, 0.94f, 0.98f, 1}, {0.85f, 0.90f, 0.95f, 1}, {0.55f, 0.60f, 0.66f, 1}},
        {{0.95f, 0.60f, 0.45f, 1}, {0.90f, 0.55f, 0.40f, 1}, {0.60f, 0.30f, 0.25f, 1}, {0.40f, 0.25f, 0.22f, 1}},
        {{0.50f, 0.80f, 0.90f, 1}, {0.60f, 0.88f, 0.95f, 1}, {0.30f, 0.60f, 0.70f, 1}, {0.28f, 0.38f, 0.45f, 1}},
        {{0.85f, 0.80f, 0.55f, 1}, {0.90f, 0.85f, 0.65f, 1}, {0.80f, 0.70f, 0.40f, 1}, {0.50f, 0.45f, 0.30f, 1}},
        {{0.20f, 0.25f, 0.35f, 1}, {0.28f, 0.32f, 0.45f, 1}, {0.35f, 0.40f, 0.55f, 1}, {0.22f, 0.24f, 0.30f, 1}},
        {{0.95f, 0.70f, 0.80f, 1}, {0.98f, 0.80f, 0.88f, 1}, {0.85f, 0.55f, 0.70f, 1}, {0.45f, 0.35f, 0.42f, 1}},
        {{0.65f, 0.65f, 0.65f, 1}, {0.72f, 0.72f, 0.72f, 1}, {0.50f, 0.50f, 0.52f, 1}, {0.32f, 0.32f, 0.34f, 1}},
        {{0.55f, 0.90f, 0.55f, 1}, {0.70f, 0.95f, 0.65f, 1}, {0.55f, 0.80f, 0.30f, 1}, {0.35f, 0.45f, 0.25f, 1}},
        {{0.40f, 0.20f, 0.45f, 1}, {0.50f, 0.30f, 0.55f, 1}, {0.75f, 0.40f, 0.80f, 1}, {0.28f, 0.20f, 0.32f, 1}},
        {{1.00f, 0.85f, 0.40f, 1}, {1.00f, 0.90f, 0.60f, 1}, {0.95f, 0.75f, 0.25f, 1}, {0.55f, 0.45f, 0.25f, 1}},
    };
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (int t = 0; t < LevelSceneData::kThemeCount; ++t) {
        Rng rng(seed * 31u + static_cast<std::uint32_t>(t) * 7919u + 17u);
        LevelSceneData theme;
        theme.fogColor = p[t].fog;
        theme.fogMode = 1;
        theme.fogStart = 40.0f + 5.0f * static_cast<float>(t % 3);
        theme.fogEnd = 220.0f + 10.0f * static_cast<float>(t % 4);
        theme.fogDensity = 0.01f;
        theme.skyColor = p[t].sky;
        theme.skyboxMaterial = "Sky" + std::to_string(t);
        theme.cubemap = "Reflection" + std::to_string(t);
        theme.buildingColor = p[t].building;
        theme.groundColor = p[t].ground;
        for (float side : {-1.0f, 1.0f}) {
            for (float z = -20; z < 420; z += rng.Float(14, 22)) {
                float w = rng.Float(5, 10), h = rng.Float(10, 26 + 3.0f * static_cast<float>(t)), dep = rng.Float(5, 10);
                float x = side * (14.0f + w * 0.5f + rng.Float(0, 8));
                theme.environmentObjectPositions.push_back({x, -9.3f, z});
                theme.environmentObjectScales.push_back({w, h, dep});
                theme.environmentObjectRotations.push_back({0, rng.Float(-12, 12), 0});
            }
        }
        all.push_back(engine::ToJsonValue(theme));
    }
    return engine::DumpJson(all, true);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = "resources";
    std::uint32_t seed = 20240611u;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
        else root = a;
    }
    std::filesystem::path levels = root / "levels";
    std::filesystem::create_directories(levels);

    std::vector<int> counts(16, 0);
    int gateless = 0;
    auto write = [&](const LevelDataExporter& level, const std::string& name) {
        if (GateCount(level.allLevelItems) < (name == "0" ? 1 : kMinGates)) {
            std::fprintf(stderr, "level %s has too few gates\n", name.c_str());
            ++gateless;
        }
        if (std::string broken = BrokenPlacement(level); !broken.empty()) {
            std::fprintf(stderr, "level %s has %s\n", name.c_str(), broken.c_str());
            ++gateless;
        }
        WriteText(levels / (name + ".json"), LevelText(level));
    };
    const std::vector<int>& abIndices = LevelsDataInGameManager::DefaultAbIntLevels();
    for (int index = 0; index < LevelsDataInGameManager::kLevelCount; ++index) {
        Rng lengthRng(seed ^ (static_cast<std::uint32_t>(index) * 2654435761u));
        float length = LengthFor(index, lengthRng);
        auto level = MakeLevel(index, seed + static_cast<std::uint32_t>(index) * 101u, length);
        for (const LevelItemData& it : level->allLevelItems) ++counts[static_cast<std::size_t>(it.levelItemType)];
        if (std::find(abIndices.begin(), abIndices.end(), index) != abIndices.end()) {
            // The variant keeps the normal level's finish (the finish line comes from the normal one)
            // and lays out its own records; gates it lacks after the cut go behind its last record,
            // and the finish of both moves out when they need the room.
            auto variant = MakeLevel(index, seed + static_cast<std::uint32_t>(index) * 101u + 0x5bd1e995u, length);
            std::erase_if(variant->allLevelItems,
                          [&](const LevelItemData& it) { return it.position.z > level->finalPosition.z - kClearBeforeFinish; });
            if (GateCount(variant->allLevelItems) < kMinGates) {
                Rng gateRng(seed * 7u + static_cast<std::uint32_t>(index));
                std::vector<bool> used(16, false);
                Builder vb{gateRng, static_cast<float>(index) / 140.0f, index, variant->allLevelItems, used};
                // The added gates stay plain: the once-per-level kinds may already be in the cut.
                vb.limits.multiplierUsed = vb.limits.hiddenUsed = true;
                // Past the longest section and every station's free track, so nothing stands inside
                // another.
                float from = 0;
                for (const LevelItemData& it : variant->allLevelItems)
                    from = std::max(from, it.position.z + std::max(40.0f, FreeZoneOf(it.levelItemType).after + 1));
                float z = AddMissingGates(vb, from);
                level->finalPosition.z = std::max(level->finalPosition.z, z + 10);
            }
            variant->finalPosition = level->finalPosition;
            write(*variant, std::to_string(index) + "ab");
        }
        write(*level, std::to_string(index));
    }
    WriteText(root / "themes.json", Themes(seed));

    int missing = 0;
    for (int k = 0; k < 16; ++k) {
        std::printf("kind %2d: %d records\n", k, counts[static_cast<std::size_t>(k)]);
        if (counts[static_cast<std::size_t>(k)] == 0) ++missing;
    }
    if (missing > 0) {
        std::fprintf(stderr, "%d record kinds never placed\n", missing);
        return 1;
    }
    return gateless > 0 ? 1 : 0;
}
