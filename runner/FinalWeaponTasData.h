#pragma once
// The final stage's difficulty tables: three level rows, one column per weapon. Stored as JSON
// (resources/FinalWeaponTasData.json); the two-dimensional tables are lists of rows.
#include <string>
#include <vector>

class FinalWeaponTasData {
public:
    struct WeaponAndHealth {
        int Offset = 0;
        std::string WeaponName;
        int Length = 0;
        template <class V>
        void Fields(V& v) {
            v("Offset", Offset);
            v("WeaponName", WeaponName);
            v("Length", Length);
        }
    };

    std::vector<WeaponAndHealth> weaponAndHealths;
    std::vector<int> _tasHealthArray;
    // 3 x 1: the first level of each difficulty row.
    std::vector<std::vector<int>> LevelByLevelIndex;
    // 3 x 18: row, weapon.
    std::vector<std::vector<float>> DifficultyByLevelForEachGun;
    std::vector<std::vector<float>> DoorMultiplierByLevelForEachGun;

    template <class V>
    void Fields(V& v) {
        v("weaponAndHealths", weaponAndHealths);
        v("_tasHealthArray", _tasHealthArray);
        v("LevelByLevelIndex", LevelByLevelIndex);
        v("DifficultyByLevelForEachGun", DifficultyByLevelForEachGun);
        v("DoorMultiplierByLevelForEachGun", DoorMultiplierByLevelForEachGun);
    }

    // Table 1 reads the door table, any other the difficulty table, at the row of `level` and the
    // weapon's column. A weapon beyond the last column reads the last one; a missing table or row
    // gives 1.
    float GetMultiplier(int tableIndex, int level, int weaponIndex) const;

    // The authored tables from resources/; a missing or broken file leaves them empty (logged).
    static FinalWeaponTasData LoadDefault();
};
