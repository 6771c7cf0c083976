/*
 * Checks that analytics events become JSON lines in a file under the data folder and also stay in
 * memory. Each test points the data path at its own temporary folder, raises events, then parses
 * the file from disk. Lines raised outside an engine frame are written at once, while lines raised
 * inside one wait for the frame's end or a change of folder. The folder tests remove, replace or
 * block that folder to show that events still reach memory or the file now at the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "platform/AnalyticsLog.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Pelora.h"

using namespace publisher;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running side by side do not share a file.
        // The folder is removed first to clear what an aborted run may have left.
        dir_ = std::filesystem::temp_directory_path() /
               ("ironvale-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::SetDataPath(dir_.string());
        platform::AnalyticsLog::ResetForTests();
        Analytics::ResetForTests();
    }
    void TearDown() override {
        engine::Application::ResetForTests();
        std::filesystem::remove_all(dir_);
    }
    // Reads the file afresh on each call; a file that does not exist gives an empty list. Parsing
    // runs with exceptions off, so a bad line is reported with its text and the reading goes on.
    std::vector<nlohmann::json> FileLines() {
        std::ifstream in(dir_ / "analytics.jsonl");
        std::vector<nlohmann::json> out;
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << line;
            out.push_back(j);
        }
        return out;
    }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(AnalyticsTest, EveryKindIsOneJsonLineInTheArchitectureForm) {
    // Seven calls through three entry points must end up in one log, in call order and with the
    // same source. The table below lists the type and name expected for each.
    Analytics::DesignEvent("EndOfLevel", DesignDimensions("Level3", "BlockReached", "5"));
    Analytics::Checkpoint("ConsentAccepted");
    Analytics::LevelStarted(4);
    DefaultAnalytics::LevelCompleted();
    Analytics::MenuOpened("Shop");
    Analytics::RewardedAdSuggested("Revive", AdPlacementType::HighValue);
    Pelora::Instance().TrackDesignEvent("Factory_Enter", 2.5f);

    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 7u);
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"design", "EndOfLevel"}, {"checkpoint", "ConsentAccepted"}, {"level", "started"}, {"level", "completed"},
        {"menu", "Shop"},         {"offer", "RewardedAdSuggested"},   {"design", "Factory_Enter"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["source"], "publisher");
        EXPECT_EQ(lines[i]["type"], kinds[i].first);
        EXPECT_EQ(lines[i]["name"], kinds[i].second);
        EXPECT_TRUE(lines[i]["time"].is_number());
    }
    EXPECT_EQ(lines[0]["dims"], nlohmann::json({"Level3", "BlockReached", "5"}));
    // An event without a number leaves the field out instead of writing zero, so a reader can tell
    // no value from a value of 0.
    EXPECT_FALSE(lines[0].contains("value"));
    // The level number travels as the value, while the name says what happened to the level.
    EXPECT_EQ(lines[2]["value"], 4);
    EXPECT_EQ(lines[5]["dims"], nlohmann::json({"Revive", "HighValue"}));
    EXPECT_DOUBLE_EQ(lines[6]["value"].get<double>(), 2.5);

    // Memory keeps the same events; TakeEvents gives each once.
    EXPECT_EQ(Analytics::TakeEvents().size(), 7u);
    EXPECT_TRUE(Analytics::TakeEvents().empty());
    // The typed events and the text lines are separate stores; emptying the first leaves the
    // second full.
    EXPECT_EQ(platform::AnalyticsLog::TakeLines().size(), 7u);
}

TEST_F(AnalyticsTest, TextsAreEscapedAndBrokenUtf8NeverThrows) {
    const std::string tricky = "quote\" back\\slash\nnew line\ttab \x01 ü";
    // The byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one. A JSON dump with
    // nlohmann's default strict handling would throw on it.
    const std::string broken = std::string("bad \xC3\x28 byte");
    Analytics::DesignEvent(tricky, DesignDimensions(broken));
    Analytics::Checkpoint(" Weapon_Scope_Upgraded:3");
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], tricky);
    // Just the type is checked, so the way the broken byte gets replaced is left open.
    EXPECT_TRUE(lines[0]["dims"][0].is_string());
    // The leading space must survive, as names are written without trimming.
    EXPECT_EQ(lines[1]["name"], " Weapon_Scope_Upgraded:3");
    // Exactly one line per event: the new line in the name was escaped.
    std::ifstream in(dir_ / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2);
}

TEST_F(AnalyticsTest, AbsentKeysKeepTheirPlaces) {
    // Only the second key is set. The first is written as an empty string so that "second" keeps
    // its position, and the unset keys after it are left out. The score goes to the value field,
    // not into the list.
    DesignDimensions d;
    d.Key2 = "second";
    d.Score = 1;
    Analytics::DesignEvent("Gap", d);
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["dims"], nlohmann::json({"", "second"}));
    EXPECT_EQ(lines[0]["value"], 1);
}

TEST_F(AnalyticsTest, AnUnwritableFolderKeepsTheEventInMemory) {
    // A file where the data folder should be: the log cannot be opened.
    std::ofstream(dir_ / "file-not-dir") << "x";
    engine::Application::SetDataPath((dir_ / "file-not-dir").string());
    Analytics::Checkpoint("Kept");
    EXPECT_EQ(Analytics::AllEvents().size(), 1u);
    EXPECT_EQ(platform::AnalyticsLog::AllLines().size(), 1u);
}

TEST_F(AnalyticsTest, ALineAfterTheFolderWasRemovedMakesItAgain) {
    Analytics::Checkpoint("First");
    // The first line is lost with the folder. The second call has to create the folder again
    // before it can write, so the file holds one line.
    std::filesystem::remove_all(dir_);
    Analytics::Checkpoint("Second");
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "Second");
}

TEST_F(AnalyticsTest, EachLineLandsInTheFileNowAtThePath) {
    Analytics::Checkpoint("First");
    // The folder is removed and made again: the next line starts a new file there.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // On POSIX systems a stream still open on the deleted file would keep accepting writes that no
    // path leads to. The line must land in a file that can be found at the path.
    Analytics::Checkpoint("Second");
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "Second");
    // Another data folder gets the following lines; the first keeps its own.
    const std::filesystem::path other = dir_ / "other";
    std::filesystem::create_directories(other);
    engine::Application::SetDataPath(other.string());
    Analytics::Checkpoint("Third");
    // The helper reads from the fixture's folder, not from the current data path, so this still
    // counts the lines of the first folder.
    EXPECT_EQ(FileLines().size(), 1u);
    std::ifstream in(other / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["name"], "Third");
    EXPECT_FALSE(std::getline(in, line));
}

namespace {

// Lines of one frame reach the file at the frame's end, in order; a folder changed within the
// frame still gets only the lines appended after the change.
TEST_F(AnalyticsTest, LinesOfAFrameReachTheFileAtItsEndEachInItsFolder) {
    const std::filesystem::path other = dir_ / "other";
    std::filesystem::create_directories(other);
    std::vector<std::size_t> seenInFrame;
    const int id = engine::Engine::AddSystem(engine::EnginePhase::Update, [&] {
        // Limits the body to its first run, whatever number of updates one step makes.
        if (!seenInFrame.empty()) return;
        Analytics::Checkpoint("A");
        Analytics::Checkpoint("B");
        // Expected to be 0: A and B are still held back in the middle of the frame.
        seenInFrame.push_back(FileLines().size());
        engine::Application::SetDataPath(other.string());
        Analytics::Checkpoint("C");
        seenInFrame.push_back(FileLines().size());  // the change wrote the first folder's lines
    });
    engine::Engine::Step(1.0f / 60);
    engine::Engine::RemoveSystem(id);
    // None before the change of folder, then both A and B after it. C is held for the new folder
    // until the frame ends.
    ASSERT_EQ(seenInFrame, (std::vector<std::size_t>{0, 2}));
    // Points back to the first folder, so that D joins A and B there and makes three lines.
    engine::Application::SetDataPath(dir_.string());
    auto first = FileLines();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["name"], "A");
    EXPECT_EQ(first[1]["name"], "B");
    std::ifstream in(other / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["name"], "C");
    EXPECT_FALSE(std::getline(in, line));
    // Outside a frame a line is written at once.
    Analytics::Checkpoint("D");
    EXPECT_EQ(FileLines().size(), 3u);
}

}  // namespace
