// The hub's floating evolve texts, on the scene's own pool of eight.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "frame/UIManager.h"
#include "scenes/RunHud.h"
#include "scenes/SceneUi.h"
#include "tests/engine/EngineFixture.h"

namespace {

class EvolveText : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        scenes::RegisterRunHudTemplates();
        engine::BuildScope scope;
        canvas = scenes::ui::MakeCanvas("Canvas", 0);
        hub = canvas->AddComponent<UIManager>();
        scenes::AddEvolveTexts(canvas);
    }
    // The base teardown runs first, while the templates and the pref store are still in place.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Resources::ClearTemplates();
        engine::Prefs::UseStore(nullptr);
    }
    // Passes over empty pool slots and counts a text as shown while its object is active. The set
    // holds a text once, so its size is the number of different texts in use.
    std::set<engine::Text*> Shown() const {
        std::set<engine::Text*> out;
        for (auto& t : hub->evolveTextPool)
            if (t && t->gameObject()->activeSelf()) out.insert(t.get());
        return out;
    }
    // Matches the whole string and returns null if no active text has it. The set is ordered by
    // address, so equal strings would make the pick arbitrary; the test gives its messages
    // different wording.
    engine::Text* ShownWith(const std::string& s) const {
        for (engine::Text* t : Shown())
            if (t->text() == s) return t;
        return nullptr;
    }
    engine::GameObject* canvas = nullptr;
    UIManager* hub = nullptr;
};

TEST_F(EvolveText, TextsAtOnceTakeTheirOwnTextAndANinthGrowsThePool) {
    Frames(1);
    ASSERT_EQ(hub->evolveTextPool.size(), 8u);
    EXPECT_TRUE(Shown().empty());
    hub->ShowEvolveText("+ DUAL WEAPON", true);
    // Raised in the same frame as the first: if it took the same text, one message would overwrite
    // the other.
    hub->ShowEvolveText("-3 RATE", false);
    ASSERT_EQ(Shown().size(), 2u);
    engine::Text* good = ShownWith("+ DUAL WEAPON");
    engine::Text* bad = ShownWith("-3 RATE");
    ASSERT_TRUE(good && bad);
    EXPECT_EQ(good->color(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(bad->color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(good->transform()->localPosition().y, -200.0f);

    // Risen and shrunk, and faded out and back in the pool after 2 s.
    Frames(60);
    EXPECT_GT(good->transform()->localPosition().y, -200.0f);
    EXPECT_LT(good->transform()->localScale().x, 1.0f);
    Frames(62);
    EXPECT_TRUE(Shown().empty());
    // A finished text is switched off, not destroyed, so its end position can still be read, 300
    // units above its start.
    EXPECT_NEAR(good->transform()->localPosition().y, 100.0f, 1e-3f);

    // Labels run from +0 to +8. The eight idle texts serve the first eight calls, and the ninth
    // finds none free and adds one.
    for (int i = 0; i < 9; ++i) hub->ShowEvolveText("+" + std::to_string(i), true);
    EXPECT_EQ(hub->evolveTextPool.size(), 9u);
    EXPECT_EQ(Shown().size(), 9u);
    engine::Text* ninth = ShownWith("+8");
    ASSERT_NE(ninth, nullptr);
    EXPECT_EQ(ninth->transform()->parent(), canvas->transform());
    Frames(122);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
