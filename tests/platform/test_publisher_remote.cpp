/*
 * Checks how remote settings replace built-in defaults: when they arrive, how typed reads convert
 * them, and what happens if they are absent or malformed. The fixture writes a small JSON file,
 * and each test then calls Start with a mode that says when the values become ready. Entries
 * obtained from Config hold their default until that moment and change in place afterwards. The
 * last test needs no engine and covers the conversion to int by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "platform/publisher/Config.h"
#include "platform/publisher/Pelora.h"
#include "platform/publisher/StandIn.h"
#include "tests/engine/EngineFixture.h"

using namespace publisher;

namespace {

class RemoteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::ResetForTests();
        Events::ClearForTests();
        dir_ = std::filesystem::temp_directory_path() / ("ironvale-remote-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        file_ = (dir_ / "remote.json").string();
        // Holds one value for each type the tests read, an object under a text key, and a word
        // under an integer key that must not convert.
        std::ofstream(file_) << R"({"I_FIRST_IS": 9, "F_BUY_PIECE_RV_DELAY": 0.5, "B_ENABLE_BANNER": false,
                                    "S_RV_GATE_LEVELS": {"gates": [3]}, "S_TEXT": "hi", "I_BAD": "many"})";
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Events::ClearForTests();
        engine::Application::ResetForTests();
        EngineTest::TearDown();
    }
    // A test that needs other file contents has to write them before this call, as the
    // malformed-file test does.
    void Start(RemoteReady mode, double seconds = 0.3) {
        StandInSettings s;
        s.remoteConfigFile = file_;
        s.ready = mode;
        s.readySeconds = seconds;
        StandIn::Start(s);
    }
    std::filesystem::path dir_;
    std::string file_;
};

}  // namespace

TEST_F(RemoteTest, ValuesArriveAfterTheDelayOfUnscaledTime) {
    Start(RemoteReady::AfterDelay, 0.3);
    // The entry is taken before the values arrive and the reference is kept, so the test shows
    // that the same entry changes from 6 to 9.
    auto& first = Config::Ints().GetOrCreate("I_FIRST_IS", 6);
    int inits = 0;
    auto sub = Events::onInitialized.Subscribe([&] { ++inits; });
    std::vector<int> changes;
    auto changed = first.onChanged.Subscribe([&](int v) { changes.push_back(v); });
    // Time scale 0 must not hold the remote side back.
    engine::Time::SetTimeScale(0);
    Frames(12);  // 0.2 s
    EXPECT_FALSE(Config::initialized());
    EXPECT_EQ(first.value(), 6);
    Frames(7);  // past 0.3 s
    EXPECT_TRUE(Config::initialized());
    EXPECT_TRUE(Pelora::Instance().IsInitialized());
    EXPECT_EQ(first.value(), 9);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(changes, std::vector<int>{9});
    // Another second of frames must not raise the event again.
    Frames(60);
    EXPECT_EQ(inits, 1);
}

TEST_F(RemoteTest, NeverAndOfflineStayOnDefaultsUntilMadeReady) {
    struct Case {
        RemoteReady mode;
        bool reachable;
    };
    for (Case c : {Case{RemoteReady::Never, true}, Case{RemoteReady::Offline, false}}) {
        engine::Application::ResetForTests();
        Start(c.mode);
        // Ten seconds of frames, far beyond the 0.3 s delay, so a mode that was merely slow would
        // be caught.
        Frames(600);
        EXPECT_FALSE(Config::initialized());
        // The first round ends with 9, yet the second expects 6 here again, so a new Start must
        // put entries back to their defaults.
        EXPECT_EQ(Config::Ints().GetOrCreate("I_FIRST_IS", 6).value(), 6);
        EXPECT_EQ(engine::Application::internetReachability() != engine::NetworkReachability::NotReachable, c.reachable);
        Config::MakeReady();  // the driver's `remote ready`
        EXPECT_EQ(Config::Ints().GetOrCreate("I_FIRST_IS", 6).value(), 9);
    }
}

TEST_F(RemoteTest, TypedReadsFallBackToDefaults) {
    // Even with no delay the values arrive with a frame, not inside Start.
    Start(RemoteReady::AfterDelay, 0);
    Frames(1);
    ASSERT_TRUE(Config::initialized());
    EXPECT_DOUBLE_EQ(Config::Doubles().GetOrCreate("F_BUY_PIECE_RV_DELAY", 2.0).value(), 0.5);
    EXPECT_FALSE(Config::Booleans().GetOrCreate("B_ENABLE_BANNER", true).value());
    EXPECT_EQ(Config::Strings().GetOrCreate("S_TEXT", "x").value(), "hi");
    // An object given for a text key reads as its JSON text.
    EXPECT_EQ(Config::Strings().GetOrCreate("S_RV_GATE_LEVELS", "{\"gates\":[]}").value(), "{\"gates\":[3]}");
    // Absent keys and values of the wrong type read as the default.
    EXPECT_EQ(Config::Ints().GetOrCreate("I_BAD", 4).value(), 4);
    EXPECT_EQ(Config::Ints().GetOrCreate("I_ABSENT", -1).value(), -1);
    // The text "hi" is no boolean, so the default is returned.
    EXPECT_EQ(Config::Booleans().GetOrCreate("S_TEXT", true).value(), true);
    // The same key gives the same entry; the first default stays.
    EXPECT_EQ(&Config::Ints().GetOrCreate("I_ABSENT", 5), &Config::Ints().GetOrCreate("I_ABSENT", -1));
    // The entry was created with -1, so the 5 passed here has no effect.
    EXPECT_EQ(Config::Ints().GetOrCreate("I_ABSENT", 5).value(), -1);
}

TEST_F(RemoteTest, SetBeforeReadyWaitsAndAfterReadyAppliesAtOnce) {
    Start(RemoteReady::Never);
    auto& v = Config::Ints().GetOrCreate("I_COFFEE_BREAK", 0);
    Config::Set("I_COFFEE_BREAK", 2);
    // The value is held back until ready. The key is not in the file, so the 2 read after
    // MakeReady can come just from the earlier Set.
    EXPECT_EQ(v.value(), 0);
    Config::MakeReady();
    EXPECT_EQ(v.value(), 2);
    Config::Set("I_COFFEE_BREAK", 3);
    EXPECT_EQ(v.value(), 3);
}

TEST_F(RemoteTest, MalformedFileGivesAnEmptyTable) {
    std::ofstream(file_, std::ios::trunc) << "{ not json";
    Start(RemoteReady::AfterDelay, 0);
    Frames(1);
    // A file that fails to parse still counts as ready; code that waits for the settings goes on
    // with defaults.
    EXPECT_TRUE(Config::initialized());
    EXPECT_TRUE(Config::Table().empty());
    EXPECT_EQ(Config::Ints().GetOrCreate("I_FIRST_IS", 6).value(), 6);
}

TEST(RemoteConversion, IntsRefuseFractionsAndOverflow) {
    struct Case {
        const char* json;
        bool ok;
        int value;
    };
    // 2.0 converts because it has no fraction, and 2.5 is refused instead of rounded. 4294967296
    // is 2 to the power 32, which would wrap to 0 in a 32-bit int. A string must be a number to
    // its end, so "12x" fails.
    for (Case c : {Case{"7", true, 7}, Case{"-3", true, -3}, Case{"\"12\"", true, 12}, Case{"2.0", true, 2},
                   Case{"2.5", false, 0}, Case{"4294967296", false, 0}, Case{"\"12x\"", false, 0},
                   Case{"true", false, 0}, Case{"null", false, 0}}) {
        int out = 0;
        EXPECT_EQ(RemoteAs(nlohmann::json::parse(c.json), out), c.ok) << c.json;
        // After a refusal the output is left unchecked, so callers should rely on the returned
        // flag.
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.json;
        }
    }
}
