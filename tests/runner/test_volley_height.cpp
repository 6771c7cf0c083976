// The volley in a run of the real "BaseLevel" meets every obstacle it must break: a stone or a
// barrel it flies over would bar its lane (a barrel pushes the runner back at every touch).
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "frame/UIManager.h"
#include "runner/BulletController.h"
#include "runner/PlayerController.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"

namespace {

class VolleyHeight : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        testsupport::TearDownGameScenes();
    }
};

TEST_F(VolleyHeight, StonesAndBarrelsReachTheHeightTheBulletsFlyAt) {
    engine::Prefs::SetInt("Level", 3);
    engine::Prefs::SetInt("sname", 3);
    engine::SceneManager::LoadSceneNow("BaseLevel");
    Frames(6);
    ASSERT_TRUE(UIManager::Instance);
    UIManager::Instance->ClickGoBattle();
    float bulletY = -1;
    for (int i = 0; i < 600 && bulletY < 0; ++i) {
        Frames(1);
        for (BulletController* b : engine::FindObjectsOfType<BulletController>())
            if (b->gameObject()->activeInHierarchy()) bulletY = b->transform()->position().y;
    }
    ASSERT_GE(bulletY, 0) << "no bullet flew";
    // The level's records stand on the track at y 0.
    for (const char* name : {"Tas", "Varil"}) {
        const engine::Template* tpl = engine::Resources::Load(name);
        ASSERT_TRUE(tpl) << name;
        engine::GameObject* go = engine::Instantiate(*tpl, engine::Vector3(0, 0, 500), engine::Quaternion(1, 0, 0, 0));
        auto* box = go->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box) << name;
        const float scale = go->transform()->lossyScale().y;
        const float bottom = (box->center.y - box->size.y / 2) * scale, top = (box->center.y + box->size.y / 2) * scale;
        EXPECT_LE(bottom, bulletY) << name;
        EXPECT_GE(top, bulletY) << name << " stands " << top << " high, the bullets fly at " << bulletY;
    }
}

}  // namespace
