/*
 * Checks cached preferences, log and debug switches, singletons and the reading of SDK records.
 * The ToolkitTest fixture puts a counting store under the preferences and a DesktopNative in place
 * of the device; a test sets native answers or stored values, calls a helper, and compares the
 * result with the counters or the recorded calls. Frames lets the engine run components and finish
 * pending destruction. The SdkRecords tests need none of this and work on plain text and structs.
 */
#include <gtest/gtest.h>

#include "ads/platform/AndroidBridge.h"
#include "ads/platform/CallActivity.h"
#include "ads/platform/SdkRecords.h"
#include "ads/platform/ZqPrefsCache.h"
#include "ads/platform/ZqSingleton.h"
#include "engine/Prefs.h"
#include "platform/native/DesktopNative.h"
#include "tests/engine/EngineFixture.h"

using native::DesktopNative;
using ZQTOOL::CallActivity;
using ZQTOOL::GameLog;
using ZQTOOL::ZqPrefsCache;

namespace {

// Counts what reaches the store.
class CountingStore : public engine::MemoryPrefStore {
public:
    // Prefs owns the store once it is installed, so the counts live outside it and are reached
    // through pointers. The integers must outlive the store.
    int* reads;
    int* flushes;
    CountingStore(int* r, int* f) : reads(r), flushes(f) {}
    // The method is const, yet it can count: constness covers the pointer, not the integer it
    // points to.
    int GetInt(std::string_view key, int def) const override { ++*reads; return MemoryPrefStore::GetInt(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        ++*reads;
        return MemoryPrefStore::GetString(key, def);
    }
    // Counts the call without passing it on to the base class.
    void Flush() override { ++*flushes; }
};

class ToolkitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<CountingStore>(&reads, &flushes));
        n = DesktopNative::Install();
    }
    // The store points at this fixture's counters, so it is taken out of Prefs before the fixture
    // is destroyed.
    void TearDown() override {
        native::JavaRuntime::Install(nullptr);
        engine::Prefs::UseStore(nullptr);
        EngineTest::TearDown();
    }
    int reads = 0;
    int flushes = 0;
    std::shared_ptr<DesktopNative> n;
};

// A default is cached like a stored value. The first call finds nothing and keeps 5, so the second
// call returns 5 although it passes 0, and the store is read once.
TEST_F(ToolkitTest, TheCacheReadsThroughOnceAndKeepsTheFirstValue) {
    EXPECT_EQ(ZqPrefsCache::GetInt("tarnholme_self_shop_gun", 5), 5);
    EXPECT_EQ(ZqPrefsCache::GetInt("tarnholme_self_shop_gun", 0), 5);
    EXPECT_EQ(reads, 1);
    // This write goes to Prefs directly, past the cache. It is seen because "name" has not been
    // read through the cache yet.
    engine::Prefs::SetString("name", "stored");
    EXPECT_EQ(ZqPrefsCache::GetStr("name", "x"), "stored");
    EXPECT_EQ(ZqPrefsCache::GetStr("name", "x"), "stored");
    // One read for the integer and one for the text; the repeated GetStr added none.
    EXPECT_EQ(reads, 2);
}

TEST_F(ToolkitTest, WritesReachTheStoreAndTheDiskAtOnce) {
    ZqPrefsCache::SetInt("AmericaLevel", 4);
    EXPECT_EQ(engine::Prefs::GetInt("AmericaLevel", 0), 4);
    EXPECT_EQ(flushes, 1);
    // Taken after the direct Prefs read above, which raises the counter itself.
    const int before = reads;
    EXPECT_EQ(ZqPrefsCache::GetInt("AmericaLevel", 0), 4);
    EXPECT_EQ(reads, before) << "answered from the cache";
    ZqPrefsCache::SetStr("date", "2024-01-02");
    EXPECT_EQ(engine::Prefs::GetString("date"), "2024-01-02");
    EXPECT_EQ(flushes, 2) << "texts are saved at once too";
    EXPECT_EQ(ZqPrefsCache::GetStr("date", ""), "2024-01-02");
}

TEST_F(ToolkitTest, AStoredValueOfAnotherKindReadsTheDefault) {
    // The digits are stored as text and are not converted: the integer read gives the default 3,
    // not 12.
    engine::Prefs::SetString("count", "12");
    EXPECT_EQ(ZqPrefsCache::GetInt("count", 3), 3);
}

TEST_F(ToolkitTest, AnEngineResetForgetsTheCache) {
    // Puts the default 1 into the cache. If it survived the reset, the last read would return 1
    // instead of the stored 9.
    ZqPrefsCache::GetInt("k", 1);
    engine::Engine::Reset();
    engine::Prefs::SetInt("k", 9);
    EXPECT_EQ(ZqPrefsCache::GetInt("k", 1), 9);
}

TEST_F(ToolkitTest, TheLogWritesOnlyWhileTheActivitySaysSoAndAsksEveryTime) {
    engine::LogCapture log;
    GameLog::Log("shown");
    // Changed between two log calls: the new answer takes effect at the next call because the
    // switch is not remembered.
    ASSERT_TRUE(n->SetAnswer("LOGENABLE", "false"));
    GameLog::Log("hidden");
    EXPECT_TRUE(log.Contains("<color=yellow>shown</color>"));
    EXPECT_FALSE(log.Contains("hidden"));
    // The suppressed line asked as well, hence two calls.
    EXPECT_EQ(n->CallsOf("LOGENABLE").size(), 2u);
}

// The rows agree with one rule: pingce alone is enough, while the menu counts only together with
// video. Video without the menu gives false.
TEST_F(ToolkitTest, AdDebugFollowsTheMenuAndTheTesterSwitchOrTheReviewFlag) {
    struct Case {
        const char* menu;
        const char* pingce;
        bool video;
        bool adDebug;
    };
    const std::vector<Case> cases{
        {"false", "false", true, false},
        {"true", "false", true, true},
        {"true", "false", false, false},
        {"false", "true", false, true},
        {"false", "true", true, true},
    };
    for (const auto& c : cases) {
        // All three inputs are set in every row, since answers and the video flag last beyond the
        // row that set them.
        n->SetAnswer("ISDEBGMENU", c.menu);
        n->SetAnswer("IsPingCe", c.pingce);
        CallActivity::SetAdVideo(c.video);
        EXPECT_EQ(CallActivity::IsAdDebug(), c.adDebug) << c.menu << " " << c.pingce << " " << c.video;
    }
    CallActivity::SetAdVideo(false);
    // The default -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::Prefs::GetInt("DEBUGVIDEO", -1), 0);
    EXPECT_GT(flushes, 0);
    EXPECT_EQ(CallActivity::DebugVersions(), "1.1.1.1.1.1");
}

TEST_F(ToolkitTest, TheContactLineComesFromThePlatformConfiguration) {
    EXPECT_EQ(CallActivity::GetEmial(), "");
    n->SetAnswer("GetEmailOppo", "true");
    // With three arguments the answer belongs to one call argument, here the key "QQ".
    n->SetAnswer("getConfigPlexaValue", "QQ", "12345");
    EXPECT_EQ(CallActivity::GetEmial(), "客服QQ:12345");
    // The Oppo answer is still "true" at this point, so the result also shows that Vivo takes
    // precedence.
    n->SetAnswer("GetEmailVivo", "true");
    n->SetAnswer("getConfigPlexaValue", "Email", "help@example.com");
    EXPECT_EQ(CallActivity::GetEmial(), "客服邮箱:help@example.com");
}

TEST_F(ToolkitTest, DebugActiveHidesItsObjectWhileTheMenuIsOff) {
    auto* go = engine::GameObject::Create("DebugButton");
    go->AddComponent<ZQTOOL::DebugActive>();
    Frames(2);
    EXPECT_FALSE(go->activeSelf());
    // A second object is used for the other answer, so this covers a start with the menu on, not
    // the return of an object already hidden.
    n->SetAnswer("ISDEBGMENU", "true");
    auto* shown = engine::GameObject::Create("DebugLabel");
    shown->AddComponent<ZQTOOL::DebugActive>();
    Frames(2);
    EXPECT_TRUE(shown->activeSelf());
}

}  // namespace
namespace bridge_test {
// These types live in a named namespace because the expected object names and the tag contain
// "bridge_test".
struct Clock : ZQTOOL::MonoSingleton<Clock> {};
struct FacadeBase {
    // Virtual, so that an implementation derived from this base can be deleted through a base
    // pointer.
    virtual ~FacadeBase() = default;
    virtual void init() {}
};
struct FacadeManager : Zq::Extend::MonoSingleton<FacadeManager, FacadeBase> {
    int inits = 0;
    // The counter rises on each run, while the check keeps an implementation that is already
    // there, so pointers obtained from Interface() stay valid if init runs again.
    void init() override {
        ++inits;
        if (!mInterface) mInterface = std::make_unique<FacadeBase>();
    }
};
}  // namespace bridge_test
namespace {
using bridge_test::Clock;
using bridge_test::FacadeManager;

TEST_F(ToolkitTest, ToolKitSingletonsAreFoundOrCreatedAndKept) {
    Clock* a = Clock::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "(singleton)bridge_test.Clock");
    EXPECT_EQ(Clock::Instance(), a);
    engine::Engine::Reset();
    // Two instances now exist. Instance() returns the one placed first and logs that there should
    // not be several.
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<Clock>();
    engine::GameObject::Create("Second")->AddComponent<Clock>();
    engine::LogCapture log;
    EXPECT_EQ(Clock::Instance(), placed);
    EXPECT_TRUE(log.Contains("不应该存在多个单例！"));
}

TEST_F(ToolkitTest, FacadesAreCreatedOnceWithTheirTagAndYieldNothingAfterTheirEnd) {
    FacadeManager* f = FacadeManager::Instance();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->gameObject()->name(), "bridge_test.FacadeManager");
    // The tag is the type name without its "Manager" ending.
    EXPECT_EQ(f->Tag(), "bridge_test.Facade");
    EXPECT_NE(f->Interface(), nullptr);
    EXPECT_EQ(FacadeManager::Instance(), f);
    EXPECT_EQ(f->inits, 1);
    // The object goes away during the next frame. From then on Instance() gives null instead of
    // building a replacement, so late callers have to check the pointer.
    engine::Destroy(f->gameObject());
    Frames(1);
    EXPECT_EQ(FacadeManager::Instance(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<FacadeManager>(true), nullptr) << "no new facade";
}

TEST(SdkRecords, AreReadTolerantly) {
    // A number where text is expected leaves the field empty, and the null entry does no harm to
    // the others.
    Zq::UpdateInfo u = Zq::UpdateInfo::Read("{\"server\":\"s\",\"tips\":5,\"flag\":null}");
    EXPECT_EQ(u.server, "s");
    EXPECT_EQ(u.tips, "");
    EXPECT_EQ(Zq::UpdateInfo::Read("not json").server, "");
    EXPECT_EQ(Zq::UpdateInfo::Read("  ").server, "");

    // Types are not converted: the quoted "0" does not become status 0, which would read as
    // granted. The second list entry is kept although its grantResult is mistyped.
    Zq::Permission p = Zq::Permission::Read(
        "{\"requestCode\":2,\"status\":\"0\",\"list\":[{\"permission\":\"cam\",\"grantResult\":0},{\"grantResult\":\"x\"}]}");
    EXPECT_EQ(p.requestCode, 2);
    EXPECT_EQ(p.status, -1) << "a mistyped status keeps its default";
    ASSERT_TRUE(p.list);
    ASSERT_EQ(p.list->size(), 2u);
    EXPECT_EQ((*p.list)[0].permission, "cam");
    EXPECT_EQ((*p.list)[1].grantResult, -1);
    // An absent list is no value at all, which differs from an empty list.
    EXPECT_FALSE(Zq::Permission::Read("{\"status\":0}").list);

    // Whole numbers are taken; 1.5 is not one, so bottom keeps 0.
    Zq::SafeArea s = Zq::SafeArea::Read("{\"left\":10,\"top\":80,\"right\":1070,\"bottom\":1.5}");
    EXPECT_EQ(s.left, 10);
    EXPECT_EQ(s.bottom, 0);
    EXPECT_EQ(Zq::SafeArea::Read(s.ToString()).right, 1070);
}

TEST(SdkRecords, ErrorAndSocialHelpers) {
    Zq::Error e;
    e.errCode = "12";
    EXPECT_EQ(e.GetErrCode(), "12");
    // err_code wins once it is filled, and errCode serves as the fallback.
    e.err_code = "34";
    EXPECT_EQ(e.GetErrCode(), "34");

    Zq::SocialUserInfo info;
    EXPECT_EQ(info.GetValueByKey("sex"), "");
    info.userInfo = "{\"sex\":\"f\",\"age\":30}";
    EXPECT_EQ(info.GetValueByKey("sex"), "f");
    // Numbers come back as text, so 30 reads as "30".
    EXPECT_EQ(info.GetValueByKey("age"), "30");
    EXPECT_EQ(info.GetValueByKey("city"), "");
    info.userInfo = "{oops";
    EXPECT_EQ(info.GetValueByKey("sex"), "");

    Zq::PushBody body;
    body.msg.title = "t";
    body.extra["k"] = "v";
    // Compared as exact text, so the key order and the empty fields written out are part of the
    // expectation.
    EXPECT_EQ(body.ToJson(), "{\"msg\":{\"title\":\"t\",\"subtitle\":\"\",\"body\":\"\",\"img\":\"\"},\"extra\":{\"k\":\"v\"}}");
    EXPECT_EQ(Zq::PrivacyConfig{}.title, "隐私政策");
}

}  // namespace
