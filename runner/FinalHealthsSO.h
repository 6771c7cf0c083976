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
