// The sky of a level after the first, as the window draws it.
#include <memory>

#include "tests/support/GameScenes.h"
#include "FrontendFixture.h"
#include "engine/DataAsset.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "frame/GameManager.h"
#include "platform/publisher/Config.h"
#include "runner/LevelDataExporter.h"
#include "runner/LevelSceneData.h"
#include "scenes/BuildList.h"
#include "scenes/LevelObjects.h"

namespace {

class LevelSky : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        testsupport::SetUpGameScenes();
    }
    void TearDown() override {
        FrontendTest::TearDown();
        testsupport::TearDownGameScenes();
    }
};

int Channel(float v) { return static_cast<int>(v * 255.0f + 0.5f); }

TEST_F(LevelSky, ALevelAfterTheFirstShowsItsThemesSkyAboveTheBuildings) {
    frontend::OffscreenRenderer* r = Offscreen();
    if (!r) GTEST_SKIP() << "no OpenGL context can be created here";
    engine::Prefs::SetInt("Level", 5);
    engine::Prefs::SetInt("sname", 5);
    engine::SceneManager::LoadSceneNow("BaseLevel");
    Frames(6);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    // Seen from high above the start of the track, looking down it: the home screen's board view
    // looks down at the board and shows no buildings.
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->transform()->SetPosition({0, 6, -9});
    cam->transform()->SetEulerAngles({25, 0, 0});
    Frames(1);
    const LevelSceneData* theme = LevelSceneData::Get(LevelDataExporter::Get("5")->environmentIndex);
    ASSERT_NE(theme, nullptr);

    // The run's view, where the environment stands ahead (the home view looks down at the board).
    if (engine::Camera* cam = engine::Camera::main()) {
        cam->transform()->SetPosition({0, 6, -9});
        cam->transform()->SetLocalEulerAngles({25, 0, 0});
    }
    Frames(1);
    const frontend::ImageRGBA img = r->Capture();
    if (const char* out = std::getenv("IRONVALE_SKY_PNG")) frontend::WritePng(out, img);
    auto isSky = [&](const Pixel& p) {
        return std::abs(p.r - Channel(theme->skyColor.r)) <= 3 && std::abs(p.g - Channel(theme->skyColor.g)) <= 3 &&
               std::abs(p.b - Channel(theme->skyColor.b)) <= 3;
    };
    // The top of the picture between the level label and the settings place, right of the coins.
    int sky = 0, samples = 0;
    for (int y = kH - 5; y > kH - 70; y -= 15) {
        for (int x = 322; x <= 367; x += 5) {
            ++samples;
            sky += isSky(At(img, x, y)) ? 1 : 0;
        }
    }
    const Pixel top = At(img, 340, kH - 5);
    EXPECT_EQ(sky, samples) << "sky colour " << Channel(theme->skyColor.r) << "," << Channel(theme->skyColor.g) << ","
                            << Channel(theme->skyColor.b) << "; pixel " << top.r << "," << top.g << "," << top.b;
    // The buildings stand below it at the sides, drawn through the fog.
    int building = 0;
    for (int y = kH - 150; y > kH - 250; y -= 20) building += isSky(At(img, 20, y)) ? 0 : 1;
    EXPECT_GT(building, 0);
}

}  // namespace
