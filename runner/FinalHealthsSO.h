#pragma once
// The authored block healths of the final stage, one table per end weapon: maxIndex blocks whose
// health runs along a two-key linear curve from `starting` to `ending`.
#include <vector>

#include "engine/Curves.h"

class FinalHealthsSO {
public:
    int maxIndex = 0;
    int starting = 0;
    int ending = 0;
    std::vector<int> _tasHealthArray;
    engine::AnimationCurve multiplierCurve;

    // First key (0, starting), last key (maxIndex - 1, ending).
    void CurveButton();
    // maxIndex values, value i = the curve at i truncated.
    void CalculateButton();

    // The shipped table of end weapon e (1..20): maxIndex 15 up to weapon 4, else 20; starting 6e,
    // ending 50e + 10; curve and healths filled.
    static FinalHealthsSO Authored(int endWeapon);
    // The twenty shipped tables, index end weapon - 1.
    static const std::vector<FinalHealthsSO>& AuthoredTables();
};

// The difficulty tables of the final stage and the track: level rows by threshold, one column
// per weapon.
class FinalWeaponTasData {
public:
    static constexpr int kRows = 3;
    static constexpr int kGuns = 18;
    int LevelByLevelIndex[kRows][1] = {{0}, {80}, {160}};
    float DifficultyByLevelForEachGun[kRows][kGuns] = {};
    float DoorMultiplierByLevelForEachGun[kRows][kGuns] = {};

    FinalWeaponTasData();
    // Row = the last row whose threshold is at most `level` (row 0 when the first is above); a
    // weapon outside the columns is clamped to them.
    float GetMultiplier(int tableIndex, int level, int weaponIndex) const;
};
