// The platform edition's loading scene as its builder authors it: the bar and percent text while
// the first game scene loads with its activation held, the hand-over two frames after 95 %, the
// tool kit started from it, and the persistent services and sounds of the scene "UI".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/platform/AutoPlaque.h"
#include "ads/platform/LoadingScene.h"
#include "ads/platform/ToolKitAudio.h"
#include "ads/platform/YuansHTPanel.h"
#include "ads/platform/ZqUIManager.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UI.h"
#include "scenes/PlaceholderScenes.h"
#include "tests/ads/AdLayerFixture.h"

namespace {

// Runs the loading scene against a small build list and samples the screen after each frame. The
// tests start the capture after loading the scene and hand it to Run, which needs it to tell when
// the hand-over was logged.
class LoadingSceneTest : public AdLayerTest {
protected:
    void SetUp() override {
        AdLayerTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        // The order of the list matters as much as the names. Start is the third entry, position 2
        // counted from zero, the number in the hand-over's log line, and Spare keeps UI in fifth
        // place.
        engine::SceneManager::ClearBuildList();
        engine::SceneManager::AddToBuildList("Loading", scenes::BuildLoadingScene);
        engine::SceneManager::AddToBuildList("Main", [](engine::Scene&) {});
        engine::SceneManager::AddToBuildList("Start", [](engine::Scene&) {
            engine::BuildScope scope;
            engine::GameObject::Create("StartMarker");
        });
        engine::SceneManager::AddToBuildList("Spare", [](engine::Scene&) {});
        engine::SceneManager::AddToBuildList("UI", scenes::BuildUiScene);
    }
    void TearDown() override {
        // The base class takes its objects down first, while the screen still has this test's
        // size; the size is then reset so that it does not reach other tests.
        AdLayerTest::TearDown();
        engine::Screen::Reset();
    }
    static std::vector<std::string> SceneNames() {
        std::vector<std::string> out;
        for (engine::Scene* s : engine::SceneManager::LoadedScenes()) out.push_back(s->name());
        return out;
    }
    // Returns null once the loading scene and its text are gone, which happens during a normal
    // run. Callers have to check it, as Run does.
    static engine::Text* ProgressText() {
        engine::GameObject* go = engine::GameObject::Find("ProgressText");
        return go ? go->GetComponent<engine::Text>() : nullptr;
    }
    static engine::Slider* Bar() {
        engine::GameObject* go = engine::GameObject::Find("Progress");
        return go ? go->GetComponent<engine::Slider>() : nullptr;
    }
    // What one frame showed. An empty text marks a frame in which the loading scene was already
    // gone; its bar then reads 0 and must not be taken for progress.
    struct Seen {
        std::string text;
        float bar = 0;
        bool goto2 = false;
    };
    // Frames until "Start" is loaded (at most 30), what the screen showed after each.
    std::vector<Seen> Run(const engine::LogCapture& log) {
        std::vector<Seen> seen;
        // The limit of 30 turns a load that never finishes into a failed check instead of an
        // endless loop. The frame in which Start appears is still recorded, because the condition
        // is tested before the next frame.
        for (int i = 0; i < 30 && !engine::SceneManager::GetSceneByName("Start"); ++i) {
            Frames(1);
            Seen s;
            if (engine::Text* t = ProgressText()) s.text = t->text();
            if (engine::Slider* b = Bar()) s.bar = b->value();
            // The capture keeps its lines, so this stays true from the hand-over on. The frame of
            // the hand-over is the first one where it is true.
            s.goto2 = log.Contains("GOTO SCENE 2");
            seen.push_back(s);
        }
        return seen;
    }
};

TEST_F(LoadingSceneTest, ASceneLoadedInOneFrameGoesInTwoFramesAfterNinetyFivePercent) {
    engine::SceneManager::SetAsyncLoadFrames(1);
    engine::SceneManager::LoadSceneNow("Loading");
    ASSERT_NE(ProgressText(), nullptr);
    EXPECT_EQ(ProgressText()->text(), "加载中：0%") << "as authored";
    engine::LogCapture log;
    const std::vector<Seen> seen = Run(log);
    ASSERT_FALSE(seen.empty());
    // The frame that first shows 95 %, and the first one that has logged the hand-over.
    int at95 = -1, atGoto = -1;
    for (int i = 0; i < static_cast<int>(seen.size()); ++i) {
        // Both indexes keep the first match only, since the text may stay at 95% for several
        // frames. If the hand-over comes two frames later, index 4 for the text means 6 for the
        // log line; a hand-over that was not logged leaves -1 and fails the difference.
        if (at95 < 0 && seen[i].text == "加载中：95%") at95 = i;
        if (atGoto < 0 && seen[i].goto2) atGoto = i;
    }
    // Has to stop the test here, because at95 is used as an index below and -1 would read far
    // outside the vector.
    ASSERT_GE(at95, 0);
    EXPECT_EQ(atGoto - at95, 2);
    EXPECT_EQ(seen[static_cast<std::size_t>(at95)].bar, 0.95f);
    EXPECT_EQ(log.Count("GOTO SCENE 2"), 1u);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Start", "UI"})) << "Start activated, UI added";
    EXPECT_NE(engine::GameObject::Find("StartMarker"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Start");
}

TEST_F(LoadingSceneTest, TheBarStaysBetweenFiveAndNinetyFivePercentWhileLoading) {
    // Twelve frames spread the load out, so that the values between the two ends can be seen. With
    // one frame the bar could jump and the checks on its course would mean little.
    engine::SceneManager::SetAsyncLoadFrames(12);
    engine::SceneManager::LoadSceneNow("Loading");
    engine::LogCapture log;
    const std::vector<Seen> seen = Run(log);
    float last = 0;
    int steps = 0;
    for (const Seen& s : seen) {
        // Without this skip a frame after the hand-over would count as a bar at 0 and fail the
        // lower limit.
        if (s.text.empty()) continue;  // the loading scene is gone
        EXPECT_GE(s.bar, 0.05f);
        EXPECT_LE(s.bar, 0.95f);
        EXPECT_GE(s.bar, last) << "never goes back";
        // The percent is the bar's value with the fraction dropped.
        EXPECT_EQ(s.text, "加载中：" + std::to_string(static_cast<int>(std::floor(s.bar * 100))) + "%");
        // Standing still is allowed, going back is not, so just the true increases are counted.
        // The check after the loop asks for at least six of them; a bar that went straight from 5
        // to 95 percent would pass the other checks.
        if (s.bar > last) ++steps;
        last = s.bar;
    }
    EXPECT_GT(steps, 5) << "the bar moves with the load";
    EXPECT_EQ(last, 0.95f);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Start", "UI"}));
}

TEST_F(LoadingSceneTest, TheToolKitStartsFromTheLoadingSceneAndLivesOnAfterIt) {
    engine::SceneManager::LoadSceneNow("Loading");
    engine::LogCapture log;
    Run(log);
    // Run returns as soon as Start is loaded. The extra frames let the services brought in by the
    // scene UI do their first work, on which the loop count at the end depends.
    Frames(2);
    // The panel manager and the anchors outlive the loading scene, one of each.
    EXPECT_EQ(engine::FindObjectsOfType<ZQTOOL::ZqUIManager>(true).size(), 1u);
    // The search includes inactive objects, so a hidden second copy would be found as well.
    EXPECT_EQ(engine::FindObjectsOfType<YuansHTPanel>(true).size(), 1u);
    EXPECT_EQ(OpenCallsFor("banner"), 1u);
    EXPECT_TRUE(native::DesktopNative::BannerShown());
    std::vector<std::string> events;
    for (const auto& c : n->CallsOf("TJCustomEvent")) events.push_back(c.args[0].text);
    // The whole list is compared, so the order counts and a repeated event would fail too.
    EXPECT_EQ(events, (std::vector<std::string>{"app_loading_show", "app_home_show"}));
    EXPECT_EQ(AutoPlaqueManager::Instance()->Loops(), 1) << "one loop for the one configuration answer";
}

TEST_F(LoadingSceneTest, TheUiSceneHoldsTheConfigurationAndTheToolKitsSoundsForGood) {
    engine::SceneManager::LoadSceneNow("Loading");
    engine::LogCapture log;
    Run(log);
    Frames(2);
    ASSERT_NE(HttpConfig::Instance.get(), nullptr);
    EXPECT_TRUE(log.Contains("CoreADManager,result: True,hthd:5"));
    ZQTOOL::AudioManager* audio = ZQTOOL::AudioManager::Instance.get();
    ASSERT_NE(audio, nullptr);
    using ZQTOOL::AudioType;
    for (AudioType type : {AudioType::CLICK_BTN, AudioType::SOTRE_BUY, AudioType::MONEY_COLLECT, AudioType::LEVEL_WIN,
                           AudioType::LEVEL_LOSE}) {
        auto it = audio->audioSource.find(type);
        // The assertions stop at the first gap, because the lines after it dereference the entry,
        // its source and its clip in turn.
        ASSERT_NE(it, audio->audioSource.end()) << ZQTOOL::ToString(type);
        engine::AudioSource* source = it->second.get();
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip, nullptr);
        EXPECT_GT(source->clip->length(), 0.0f);
        EXPECT_FALSE(source->clip->samples().empty()) << "generated, not silent";
    }
    // Together with the loop this shows that the map holds the five sounds and no others.
    EXPECT_EQ(audio->audioSource.size(), 5u);
    // A single load of another scene leaves them.
    engine::SceneManager::LoadSceneNow("Main");
    Frames(1);
    EXPECT_NE(HttpConfig::Instance.get(), nullptr);
    EXPECT_NE(ZQTOOL::AudioManager::Instance.get(), nullptr);
    ASSERT_NE(ZQTOOL::ZqUIManager::Inst.get(), nullptr);
}

}  // namespace
