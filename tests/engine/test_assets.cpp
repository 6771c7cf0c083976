/*
 * Checks the asset registry, the loader for text resources, the Format and ToText helpers and the
 * float to int conversions. The asset tests need the engine fixture because they load scenes and
 * run frames, and they share one registered record and one scene that are set up anew for each
 * test. The rest are mostly tables of input and expected result, with the failing input or
 * expected text added to the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "engine/DataAsset.h"
#include "engine/Format.h"
#include "engine/Math.h"
#include "engine/Resources.h"

using namespace engine;

namespace {
class LevelRecord : public DataAsset {
public:
    int gates = 3;
    Ref<GameObject> spawned;  // a scene object the record points at
};
}  // namespace

class Assets_ : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Assets outlive scene loads, so a record changed by an earlier test, say with gates at 7,
        // would still be there without this.
        Assets::UnloadAll();
        Assets::Register<LevelRecord>("Level1");
        SceneManager::AddToBuildList("Level", [](Scene&) { GameObject::Create("Track"); });
    }
};

TEST_F(Assets_, SharedAcrossReloadsAndSceneRefsReadNull) {
    SceneManager::LoadSceneNow("Level");
    LevelRecord* rec = Assets::Get<LevelRecord>("Level1");
    ASSERT_NE(rec, nullptr);
    // Get hands out the shared record itself, not a copy, so this write is visible to later
    // callers.
    rec->gates = 7;  // changed in place at run time
    rec->spawned = GameObject::Find("Track");
    ASSERT_TRUE(rec->spawned);

    SceneManager::LoadScene("Level");
    // LoadScene is carried out during a frame, unlike LoadSceneNow, so the old scene has to be
    // given this frame to go away.
    Frames(1);
    LevelRecord* again = Assets::Get<LevelRecord>("Level1");
    EXPECT_EQ(again, rec);
    EXPECT_EQ(again->gates, 7);
    // The reloaded scene has a new object also called Track. The Ref follows the object and not
    // the name, so it reads null and does not switch to the new one.
    EXPECT_FALSE(again->spawned);  // the old scene's object is gone
    EXPECT_NE(GameObject::Find("Track"), nullptr);
}

TEST_F(Assets_, UnknownOrWrongTypeIsNullAndLogged) {
    LogCapture log;
    EXPECT_EQ(Assets::Get<LevelRecord>("Nope"), nullptr);
    struct Other : DataAsset {};
    Assets::Register<Other>("Other");
    // The name exists but holds another type, which gives null and a log line of its own. With the
    // unknown name above that makes the two lines counted next.
    EXPECT_EQ(Assets::Get<LevelRecord>("Other"), nullptr);
    EXPECT_EQ(log.Count("Assets:"), 2u);
}

TEST(Resources_, DataFilesStayInsideTheResourcesFolder) {
    Debug::SetEcho(false);
    // The third name starts in a subfolder, but its two steps up end above the resources folder,
    // so a test of the first characters alone would miss it. An empty name is refused too.
    const char* refused[] = {"../CMakeLists.txt", "/etc/passwd", "strings/../../README.md", ""};
    for (const char* name : refused) EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
}

TEST(Format_, IndexedHolesAndMissingArguments) {
    struct Case {
        const char* fmt;
        std::string expected;
    };
    // The arguments are 5 and "b". A hole whose index has no argument stays as written, as {2}
    // does, and so does a brace without a number. A doubled opening brace gives one literal brace.
    const Case cases[] = {
        {"Kucuk {0} Power verdi", "Kucuk 5 Power verdi"},
        {"{1}-{0}", "b-5"},
        {"{2} stays", "{2} stays"},
        {"{{0}} is literal", "{0} is literal"},
        {"{x} and {", "{x} and {"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.fmt, 5, "b"), c.expected) << c.fmt;
    EXPECT_EQ(Format("{0} {1}", 1.5f, true), "1.5 True");
}

TEST(Format_, FloatsReadAsPlainDigitsBetween1e5thAnd1e15) {
    // The switch to exponents lies between 0.00001 and 0.000001 at the low end, and between
    // 999999999999999 and 1e15 at the high end. Exponents have a sign and at least two digits, as
    // in 1E-06.
    const struct {
        double value;
        const char* expected;
    } doubles[] = {
        {100000.0, "100000"}, {200000.0, "200000"}, {0.0001, "0.0001"}, {0.00001, "0.00001"},
        {1.5, "1.5"}, {0.1, "0.1"}, {2.0, "2"}, {0.0, "0"}, {-0.0, "-0"}, {-250000.5, "-250000.5"},
        {123456789012345.0, "123456789012345"}, {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"}, {1.5e15, "1.5E+15"}, {-2e20, "-2E+20"}, {1e300, "1E+300"},
        {0.000001, "1E-06"}, {1.25e-7, "1.25E-07"}, {1.0 / 3.0, "0.3333333333333333"},
        {std::nan(""), "NaN"}, {HUGE_VAL, "Infinity"}, {-HUGE_VAL, "-Infinity"},
    };
    for (const auto& c : doubles) EXPECT_EQ(Format("{0} coins", c.value), std::string(c.expected) + " coins") << c.expected;
    // Floats are shortened by their own precision: 0.1f must read 0.1, where its value widened to
    // double would need many more digits.
    const struct {
        float value;
        const char* expected;
    } floats[] = {
        {100000.0f, "100000"}, {0.0001f, "0.0001"}, {0.1f, "0.1"}, {3e9f, "3000000000"},
        {16777216.0f, "16777216"}, {1e15f, "1E+15"}, {1e-7f, "1E-07"}, {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& c : floats) EXPECT_EQ(ToText(c.value), c.expected) << c.expected;
}

TEST(Mathf_, WholeNumberConversionsSaturateAtTheIntLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Casting a float outside the int range is undefined in C++, so such values are clamped first
    // and NaN becomes 0. 2147483520 is the largest float below the upper limit and must pass
    // unchanged. Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const struct {
        float value;
        int round, floor, ceil;
    } cases[] = {
        {3e9f, kMax, kMax, kMax},         {-3e9f, kMin, kMin, kMin},     {inf, kMax, kMax, kMax},
        {-inf, kMin, kMin, kMin},         {nan, 0, 0, 0},                {2147483520.0f, 2147483520, 2147483520, 2147483520},
        {-2147483648.0f, kMin, kMin, kMin}, {2.5f, 2, 2, 3},             {-2.5f, -2, -3, -2},
        {3.5f, 4, 3, 4},                  {-0.4f, 0, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}
