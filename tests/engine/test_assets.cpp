#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/DataAsset.h"
#include "engine/Format.h"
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
        Assets::UnloadAll();
        Assets::Register<LevelRecord>("Level1");
        SceneManager::AddToBuildList("Level", [](Scene&) { GameObject::Create("Track"); });
    }
};

TEST_F(Assets_, SharedAcrossReloadsAndSceneRefsReadNull) {
    SceneManager::LoadSceneNow("Level");
    LevelRecord* rec = Assets::Get<LevelRecord>("Level1");
    ASSERT_NE(rec, nullptr);
    rec->gates = 7;  // changed in place at run time
    rec->spawned = GameObject::Find("Track");
    ASSERT_TRUE(rec->spawned);

    SceneManager::LoadScene("Level");
    Frames(1);
    LevelRecord* again = Assets::Get<LevelRecord>("Level1");
    EXPECT_EQ(again, rec);
    EXPECT_EQ(again->gates, 7);
    EXPECT_FALSE(again->spawned);  // the old scene's object is gone
    EXPECT_NE(GameObject::Find("Track"), nullptr);
}

TEST_F(Assets_, UnknownOrWrongTypeIsNullAndLogged) {
    LogCapture log;
    EXPECT_EQ(Assets::Get<LevelRecord>("Nope"), nullptr);
    struct Other : DataAsset {};
    Assets::Register<Other>("Other");
    EXPECT_EQ(Assets::Get<LevelRecord>("Other"), nullptr);
    EXPECT_EQ(log.Count("Assets:"), 2u);
}

TEST(Resources_, DataFilesStayInsideTheResourcesFolder) {
    Debug::SetEcho(false);
    const char* refused[] = {"../CMakeLists.txt", "/etc/passwd", "strings/../../README.md", ""};
    for (const char* name : refused) EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
}

TEST(Format_, IndexedHolesAndMissingArguments) {
    struct Case {
        const char* fmt;
        std::string expected;
    };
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
