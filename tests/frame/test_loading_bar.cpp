// The loading bar's three stages, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "frame/KelmoValuesManager.h"
#include "frame/Kontrol.h"
#include "frame/LoadingScreen.h"
#include "platform/publisher/Config.h"
#include "tests/engine/EngineFixture.h"

namespace {

class LoadingBar : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::Application::ResetForTests();
        publisher::Config::Reset();
        KelmoValuesManager::ResetStatics();
        Kontrol::BeginLoading.Clear();
        Kontrol::FinishedLoading.Clear();
        engine::SceneManager::ClearBuildList();
        engine::SceneManager::AddToBuildList("Start", BuildStart);
        engine::SceneManager::AddToBuildList("BaseLevel", [](engine::Scene&) {});
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::SceneManager::SetAsyncLoadFrames(1);
        Kontrol::BeginLoading.Clear();
        Kontrol::FinishedLoading.Clear();
        KelmoValuesManager::ResetStatics();
        publisher::Config::Reset();
        engine::Application::ResetForTests();
        engine::Prefs::UseStore(nullptr);
    }
    static void BuildStart(engine::Scene&) {
        engine::BuildScope scope;
        engine::GameObject::Create("Kelmo")->AddComponent<KelmoValuesManager>();
        auto* kontrol = engine::GameObject::Create("Kontrol")->AddComponent<Kontrol>();
        kontrol->nextLevel = true;
        engine::GameObject* canvas = engine::GameObject::Create("BarCanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasGroup>();
        kontrol->barParentCanvas = canvas->transform();
        engine::GameObject* go = engine::GameObject::Create("Variant0");
        go->transform()->SetParent(canvas->transform(), false);
        kontrol->loadingScreenVariants.push_back(go->AddComponent<UI::UILoadingScreenVariant>());
    }
};

double InQuint(double t) { return t * t * t * t * t; }

// The bar, sampled once per frame from the frame its first stage begins: 0.005 a frame up to 0.15,
// then one 2.5 s in-quint tween to 0.85, and after the main scene has loaded 0.01 a frame up to 1.
TEST_F(LoadingBar, StagesFollowTheirStepsAndTheTween) {
    publisher::Config::MakeReady();
    // The main scene takes longer than the tween, so the tween's own values are seen to its end.
    engine::SceneManager::SetAsyncLoadFrames(200);
    engine::SceneManager::LoadSceneNow("Start");
    Kontrol* k = Kontrol::Instance.get();
    ASSERT_NE(k, nullptr);
    std::vector<double> bar;
    for (int i = 0; i < 60 * 8 && (bar.empty() || bar.back() < 1.0 || k->IsLoading); ++i) {
        Frames(1);
        if (k->LoadingScreen && k->LoadingScreen->LoadingProgress() > 0) bar.push_back(k->LoadingScreen->LoadingProgress());
    }
    ASSERT_GT(bar.size(), 200u);

    // 0.005f added 30 times stays a hair under 0.15 in float, so the first stage takes 31 frames.
    const double from = 0.155;
    auto tween = [from](int frame) { return from + (0.85 - from) * InQuint((frame - 30) / 150.0); };
    const struct {
        int frame;  // frames since the first stage began (0 = its first value)
        double value;
    } table[] = {
        {0, 0.005},       {9, 0.05},        {19, 0.10},       {29, 0.15},       {30, 0.155},
        // The tween runs from there over the next 150 frames (2.5 s).
        {60, tween(60)},  {105, tween(105)}, {150, tween(150)}, {165, tween(165)}, {179, tween(179)},
        {180, 0.85},
    };
    for (const auto& row : table) {
        ASSERT_LT(static_cast<std::size_t>(row.frame), bar.size());
        EXPECT_NEAR(bar[static_cast<std::size_t>(row.frame)], row.value, 1e-4) << "frame " << row.frame;
    }
    // The tween's end holds until the main scene is in; then the last stage adds 0.01 a frame.
    const std::size_t held = 180;
    std::size_t last = held;
    while (last + 1 < bar.size() && std::fabs(bar[last + 1] - 0.85) < 1e-6) ++last;
    ASSERT_LT(last + 15, bar.size());
    for (int i = 1; i <= 15; ++i)
        EXPECT_NEAR(bar[last + static_cast<std::size_t>(i)], 0.85 + 0.01 * i, 1e-4) << "last stage frame " << i;
    EXPECT_GE(bar.back(), 1.0);
    EXPECT_LT(bar.back(), 1.01);
    EXPECT_FALSE(k->IsLoading);
}

}  // namespace
