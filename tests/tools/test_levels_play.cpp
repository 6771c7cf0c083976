// Every level file, and every A/B file, played by autoplay at the strength the economy gives at that
// level: the run must end in the final stage (the revive page, the high-score road or the
// new-weapon sequence) within the end line's z / 10 + 40 game seconds. Prints the block reached.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/LevelRun.h"
#include "runner/LevelsDataInGameManager.h"
#include "tools/strength/PlayerStrength.h"

namespace {

struct LevelCase {
    int level = 0;
    bool ab = false;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level << (c.ab ? " A/B" : ""); }

std::vector<LevelCase> AllLevels() {
    std::vector<LevelCase> out;
    for (int L = 0; L < LevelsDataInGameManager::kLevelCount; ++L) out.push_back({L, false});
    for (int L : LevelsDataInGameManager::DefaultAbIntLevels()) out.push_back({L, true});
    return out;
}

std::string NameOf(const testing::TestParamInfo<LevelCase>& info) {
    return "Level" + std::to_string(info.param.level) + (info.param.ab ? "ab" : "");
}

class LevelPlay : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelPlay, EndsInTheFinalStageInTime) {
    const LevelCase c = GetParam();
    app::LevelRunSetup setup;
    setup.level = c.level;
    setup.abVariant = c.ab;
    setup.beforeBoot = [&c] { strength::StoreStrength(strength::StrengthAt(c.level)); };
    app::LevelRun run(setup);
    ASSERT_TRUE(run.WaitForHome()) << "the home screen never became ready";
    ASSERT_TRUE(run.StartRun()) << "the run did not start";
    const float endLine = run.EndLineZ();
    ASSERT_GT(endLine, 0) << "no final stage";
    const double limit = app::LevelRun::TimeLimitFor(endLine);
    const app::RunOutcome out = run.PlayToEnd(limit);
    const strength::PlayerStrength s = strength::StrengthAt(c.level);
    std::printf("level %d%s: weapon %d parts %s, end line %.1f, %s at %.1f s of %.1f, block %d of %d\n", c.level,
                c.ab ? "ab" : "", s.weapon, s.partLevels().c_str(), static_cast<double>(endLine), app::RunEndName(out.end),
                out.seconds, limit, out.block, out.blocks);
    EXPECT_TRUE(out.end == app::RunEnd::Revive || out.end == app::RunEnd::HighScore || out.end == app::RunEnd::NewWeapon)
        << "the run ended as " << app::RunEndName(out.end) << " after " << out.seconds << " s";
    EXPECT_TRUE(out.inFinalStage) << "the run ended before the final stage";
    EXPECT_LE(out.seconds, limit);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlay, testing::ValuesIn(AllLevels()), NameOf);

}  // namespace
