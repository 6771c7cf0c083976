/*
 * Checks how the driver reads command lines, at two levels. The table cases call the static
 * functions CommandOf, which cuts a comment off a line, and WordsOf, which splits a command into
 * words, without any game running. The other tests start a headless game on a small scene whose
 * object names hold blanks, send whole commands through Execute and read the JSON that comes back.
 * The tests for ads and for autoplay use the same fixture under other names, so they share its
 * scene and its teardown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/Game.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/StartupHooks.h"
#include "engine/WallClock.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/native/DesktopNative.h"
#include "platform/native/JavaInterop.h"

namespace {

using engine::GameObject;
using engine::Vector2;

struct WordsCase {
    std::string command;
    std::vector<std::string> words;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the type. A
// failed case then shows its command instead of raw bytes.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.command; }

class DriverWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(DriverWordsTest, SplitsOnBlanksAndKeepsQuotedBlanks) {
    EXPECT_EQ(app::Driver::WordsOf(GetParam().command), GetParam().words);
}

// Quotes group blanks and then vanish: the two blanks inside "Drop  Zone" survive while runs of
// blanks between words do not. A quoted part joins the text right behind it, as in the path to
// BuyButton, and an empty pair of quotes still makes a word. An unclosed quote groups nothing, so
// it stays in the text and the blank after it splits.
INSTANTIATE_TEST_SUITE_P(
    Commands, DriverWordsTest,
    ::testing::Values(WordsCase{"drag Board/Slot0 Weapon", {"drag", "Board/Slot0", "Weapon"}},
                      WordsCase{"drag \"Main Camera\" Board/Slot1", {"drag", "Main Camera", "Board/Slot1"}},
                      WordsCase{"drag  \"Main Camera\"   \"Drop  Zone\" ", {"drag", "Main Camera", "Drop  Zone"}},
                      WordsCase{"tap \"Canvas/Home Page\"/BuyButton", {"tap", "Canvas/Home Page/BuyButton"}},
                      WordsCase{"until \"\" inactive", {"until", "", "inactive"}},
                      // Quotes inside a word, and one never closed, are ordinary characters.
                      WordsCase{"remote set Key {\"a\":1}", {"remote", "set", "Key", "{\"a\":1}"}},
                      WordsCase{"tap \"Main Camera", {"tap", "\"Main", "Camera"}}));

// No command means that the line holds nothing to run, which is different from an empty command.
struct CommentCase {
    std::string line;
    std::optional<std::string> command;
};

void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.line; }

class DriverCommentTest : public ::testing::TestWithParam<CommentCase> {};

TEST_P(DriverCommentTest, ACommentStartsAtAWordThatBeginsWithAHash) {
    EXPECT_EQ(app::Driver::CommandOf(GetParam().line), GetParam().command);
}

// A hash inside a word or inside quotes belongs to the command. The blanks around the command are
// cut off, but its quotes stay, since WordsOf needs them afterwards.
INSTANTIATE_TEST_SUITE_P(
    Lines, DriverCommentTest,
    ::testing::Values(CommentCase{"# only a comment", std::nullopt}, CommentCase{"   ", std::nullopt},
                      CommentCase{"  wait 2.5   # two and a half", "wait 2.5"},
                      CommentCase{"tap a#b", "tap a#b"},
                      CommentCase{"tap \"Slot #1\" # the first", "tap \"Slot #1\""},
                      CommentCase{"set-pref string Note \"a # b\"", "set-pref string Note \"a # b\""}));

// A drop zone that records what was dropped on it.
class DropRecorder final : public engine::Component, public engine::IDropHandler {
public:
    void OnDrop(engine::PointerEventData& e) override {
        // Keeps the name of the object that was dragged, and not of the zone, so the test can tell
        // what arrived.
        if (e.pointerDrag) dropped = e.pointerDrag->name();
    }
    // Static, so a test can read it without looking up the component. It therefore outlives the
    // scene, and SetUp clears it.
    static inline std::string dropped;
};

// Something to drag: a drop goes only to an object that takes drags.
class DragSource final : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}
};

GameObject* Element(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = engine::EnsureRectTransform(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

// UI elements whose names hold blanks.
void BuildSpacedNames(engine::Scene&) {
    engine::BuildScope scope;
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = GameObject::Create("Main Canvas");
    engine::EnsureRectTransform(canvas);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    // Chip and zone are 150 wide with 600 between their positions, so they do not overlap and a
    // drop on the zone cannot land on the chip.
    GameObject* chip = Element("Drag Chip", canvas, Vector2(-300, 0), Vector2(150, 150));
    chip->AddComponent<engine::Image>();
    chip->AddComponent<DragSource>();
    GameObject* zone = Element("Drop Zone", canvas, Vector2(300, 0), Vector2(150, 150));
    zone->AddComponent<engine::Image>();
    zone->AddComponent<DropRecorder>();
    GameObject* label = Element("Score Label", canvas, Vector2(0, 500), Vector2(400, 100));
    label->AddComponent<engine::Text>()->SetText("42 coins");
}

class DriverQuotedPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The test's name in the path keeps tests from sharing a folder, and whatever an earlier
        // run left there is removed before the game starts.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("ironvale-driver-words-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        app::Options options;
        options.headless = true;
        options.dataDir = dataDir_.string();
        // Must be the name that the callback below adds to the build list.
        options.scene = "Spaced";
        game_.emplace(options, [] {
            engine::SceneManager::ClearBuildList();
            engine::SceneManager::AddToBuildList("Spaced", BuildSpacedNames);
        });
        std::string error;
        // A failure here ends SetUp before the driver is made, and GoogleTest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(game_->Start(&error)) << error;
        // The driver is built on a game that has already started. Its output goes to a function
        // that drops it, as the tests read the returned JSON.
        driver_.emplace(*game_, [](const std::string&) {});
        DropRecorder::dropped.clear();
    }
    void TearDown() override {
        // Taken down in reverse: the driver first, as it was built from the game, then the game.
        // After that the state shared by the whole process is reset, so the next test can start a
        // game of its own. The folder goes last, when no game is left to write to it.
        driver_.reset();
        if (game_) game_->Stop(false);
        game_.reset();
        engine::Prefs::UseStore(nullptr);
        engine::Application::ResetForTests();
        engine::RearmStartupHooks();
        engine::WallClock::ResetForTests();
        engine::SceneManager::ClearBuildList();
        std::filesystem::remove_all(dataDir_);
    }
    nlohmann::ordered_json Run(const std::string& command) { return driver_->Execute(command).json; }

    std::filesystem::path dataDir_;
    std::optional<app::Game> game_;
    std::optional<app::Driver> driver_;
};

TEST_F(DriverQuotedPathTest, QuotedPathsHoldBlanksInEveryCommand) {
    // One end is given by its bare name and the other by a path from the canvas; both forms take
    // quotes.
    auto drag = Run("drag \"Drag Chip\" \"Main Canvas/Drop Zone\"");
    EXPECT_EQ(drag["ok"], true) << drag.dump();
    EXPECT_EQ(DropRecorder::dropped, "Drag Chip");

    EXPECT_EQ(Run("text \"Main Canvas/Score Label\"")["value"], "42 coins");
    EXPECT_EQ(Run("active \"Drop Zone\"")["value"], true);
    EXPECT_EQ(Run("tree \"Drop Zone\" 0")["value"]["name"], "Drop Zone");
    EXPECT_EQ(Run("until \"Drag Chip\" active 1")["ok"], true);
    // Unquoted, a name that takes the rest of the line may still hold blanks.
    EXPECT_EQ(Run("active Main Canvas/Drop Zone")["value"], true);
}

TEST_F(DriverQuotedPathTest, AQuotedPathIsOneWordNotTheRestOfTheLine) {
    // This command takes the rest of the line as one name. With text after the closing quote the
    // quotes are ordinary characters, so the error names them as part of the object looked for.
    auto missing = Run("text \"Score Label\" extra");
    EXPECT_EQ(missing["ok"], false);
    EXPECT_EQ(missing["error"], "no object \"Score Label\" extra");
    // Here the line is split into words: drag, Drag Chip, Drop and Zone. That is one more than a
    // drag takes, so it is refused instead of guessing where the second name starts.
    auto drag = Run("drag \"Drag Chip\" Drop Zone");
    EXPECT_EQ(drag["ok"], false);
    EXPECT_EQ(drag["error"], "usage: drag FROM TO");
}

TEST_F(DriverQuotedPathTest, UntilInactivePassesAtOnceForAnObjectNotThereYet) {
    auto wait = Run("until \"Not There Yet\" inactive 5");
    EXPECT_EQ(wait["ok"], true);
    // An object that does not exist counts as inactive, so the condition holds at the first look
    // and none of the 5 seconds allowed is spent.
    EXPECT_EQ(wait["real"], 0.0);
}

// A native ad is listed with the rectangle the native side was given; other ads carry none.
using DriverAdsShownTest = DriverQuotedPathTest;

TEST_F(DriverAdsShownTest, ANativeAdIsListedWithItsRectangle) {
    using native::JavaValue;
    native::IJavaRuntime* java = native::JavaRuntime::Current();
    ASSERT_NE(java, nullptr);
    // This answer is not used; the one after the call must list exactly the ad opened in between.
    Run("ads shown");
    // The numbers go in as width, height, x and y, while the listing gives x and y first: 450,
    // 175, 45, 750 comes back as x 45, y 750, w 450, h 175.
    java->CallStatic(native::DesktopNative::kBridgeClass, "openYsAd",
                     {JavaValue::String("load_msg"), JavaValue::Integer(450), JavaValue::Integer(175),
                      JavaValue::Integer(45), JavaValue::Integer(750), JavaValue::Integer(1)},
                     native::JavaResult::Void);
    auto shown = Run("ads shown");
    ASSERT_EQ(shown["ok"], true) << shown.dump();
    // Compared as text, so the order of the keys counts as well; the ordered JSON type keeps them
    // as they were added.
    EXPECT_EQ(shown["value"].dump(),
              R"([{"sdk":"platform","kind":"native","placement":"load_msg","outcome":"shown",)"
              R"("rect":{"x":45,"y":750,"w":450,"h":175}}])");
}

}  // namespace

// The scripted player's command: on with a difficulty (medium unless given), off, and refusals.
using DriverAutoplayTest = DriverQuotedPathTest;

TEST_F(DriverAutoplayTest, AutoplayAnswersOkAndRefusesAnUnknownDifficulty) {
    auto on = Run("autoplay on");
    // A success carries the command and the ok flag and nothing else.
    EXPECT_EQ(on.dump(), R"({"cmd":"autoplay on","ok":true})");
    EXPECT_EQ(Run("autoplay on hard")["ok"], true);
    EXPECT_EQ(Run("autoplay off")["ok"], true);
    auto fast = Run("autoplay on fast");
    EXPECT_EQ(fast["ok"], false);
    EXPECT_EQ(fast["error"], "unknown difficulty 'fast' (easy, medium or hard)");
    // The word on or off is required, and a difficulty goes with on alone, so both of these lines
    // are refused.
    EXPECT_EQ(Run("autoplay")["ok"], false);
    EXPECT_EQ(Run("autoplay off hard")["ok"], false);
}
