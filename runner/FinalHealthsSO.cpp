/*
 * Builds block-health tables by laying a line and sampling it at whole indexes. CurveButton must
 * run before CalculateButton, which reads its curve.
 */
#include "runner/FinalHealthsSO.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"

void FinalHealthsSO::CurveButton() {
    // Keeps the last key at 0 or above when maxIndex is 0.
    const float last = static_cast<float>(std::max(maxIndex - 1, 0));
    multiplierCurve = engine::AnimationCurve::Linear(0, static_cast<float>(starting), last, static_cast<float>(ending));
}

void FinalHealthsSO::CalculateButton() {
    _tasHealthArray.clear();
    for (int i = 0; i < maxIndex; ++i) {
        const float v = multiplierCurve.Evaluate(static_cast<float>(i));
        // A whole value the float line lands just under still counts as that value.
        _tasHealthArray.push_back(static_cast<int>(v + std::copysign(1e-3f, v)));
    }
}

// Weapon 1 runs from 6 to 60 over 15 blocks, so index 7 gets 33.
FinalHealthsSO FinalHealthsSO::Authored(int endWeapon) {
    FinalHealthsSO so;
    so.maxIndex = endWeapon <= 4 ? 15 : 20;
    so.starting = 6 * endWeapon;
    so.ending = 50 * endWeapon + 10;
    so.CurveButton();
    so.CalculateButton();
    return so;
}

const std::vector<FinalHealthsSO>& FinalHealthsSO::AuthoredTables() {
    // Built on the first call and shared afterwards.
    static const std::vector<FinalHealthsSO> tables = [] {
        std::vector<FinalHealthsSO> t;
        for (int e = 1; e <= 20; ++e) t.push_back(Authored(e));
        return t;
    }();
    return tables;
}
