/*
 * Checks ToolManager's requests through transfers to a loopback server, then the text, digest,
 * cipher and signing helpers of SdkUtils, the shared TimerTask list and a child search by name. A
 * transfer runs on a worker while the test steps engine frames, so the request tests wait with
 * StepUntil. The timer tests call InitTimer by hand, one call for each beat, which makes the
 * firing order exact. The network switch, the request timeout and the app key are static state:
 * the fixture restores the first two, and the signing test clears the key itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/platform/SdkTools.h"
#include "ads/platform/SdkUtils.h"
#include "ads/platform/ToolManager.h"
#include "engine/Prefs.h"
#include "engine/PrefStore.h"
#include "platform/http/HttpClient.h"
#include "platform/native/DesktopNative.h"
#include "tests/support/LoopbackServer.h"
#include "tests/engine/EngineFixture.h"

using native::DesktopNative;
using platform::HttpClient;
using Zq::SdkUtils;
using Zq::StringPairs;
using Zq::TimerTask;
using Zq::ToolManager;

namespace {

class ToolFacadeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        n = DesktopNative::Install();
        HttpClient::SetNetworkEnabled(true);
    }
    void TearDown() override {
        // Has to come first, so that no transfer is still running when the network switch, the
        // native runtime and the store are taken away.
        EngineTest::TearDown();  // joins the client's worker
        HttpClient::SetNetworkEnabled(false);
        // The form post test shortens this static setting, and later tests would inherit the short
        // value.
        ToolManager::SetRequestTimeout(10);
        native::JavaRuntime::Install(nullptr);
        n.reset();
        engine::Prefs::UseStore(nullptr);
    }
    // Steps frames while the transfer runs on its worker, up to a generous bound.
    template <class Pred>
    static bool StepUntil(Pred done, double maxSeconds = 8) {
        // The limit is wall-clock time because the transfer runs in real time. Each step advances
        // the engine by 1/60 s but sleeps only about 2 ms, so engine time can run up to about
        // eight times faster than the clock.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::shared_ptr<DesktopNative> n;
    test_support::LoopbackServer server;
};

// Counters instead of flags, so that a callback that runs twice, or a success followed by an
// error, shows up. The text is that of the last callback.
struct Outcome {
    int successes = 0;
    int errors = 0;
    std::string text;
};

TEST_F(ToolFacadeTest, TheFormPostSucceedsOnlyFor200WithABody) {
    // Short enough for the /hang case to end by timeout well inside the 5 seconds that StepUntil
    // is given below.
    ToolManager::SetRequestTimeout(0.3);
    struct Case {
        const char* path;
        bool success;
        const char* text;  // "*" for any non-empty error text
    };
    // An answer without a body is a failure whose error text is empty, so an empty error does not
    // mean success. The wording of the timeout error is left open.
    const std::vector<Case> cases{
        {"/ok", true, "hello"},
        {"/empty", false, ""},
        {"/nocontent", false, ""},
        {"/missing", false, "HTTP 404"},
        {"/hang", false, "*"},
    };
    ToolManager* tool = ToolManager::Instance();
    ASSERT_NE(tool, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome out;
        tool->HttpRequest(
            server.Url(c.path), "a=1",
            [&](const std::string& body) { ++out.successes; out.text = body; },
            [&](const std::string& error) { ++out.errors; out.text = error; });
        ASSERT_TRUE(StepUntil([&] { return out.successes + out.errors > 0; }, 5));
        // Two more frames give a wrongly repeated callback the chance to arrive before the count
        // is checked.
        Frames(2);
        EXPECT_EQ(out.successes + out.errors, 1) << "one callback, once";
        EXPECT_EQ(out.successes, c.success ? 1 : 0);
        if (std::string(c.text) == "*")
            EXPECT_FALSE(out.text.empty());
        else
            EXPECT_EQ(out.text, c.text);
    }
}

TEST_F(ToolFacadeTest, TheContentTypeFollowsTheUrlAndTheBodyIsTheParameterText) {
    ToolManager* tool = ToolManager::Instance();
    int done = 0;
    // Serves as both success and error callback, so done == 2 means both requests were answered,
    // whatever the outcome. The test judges only what the server received.
    auto count = [&](const std::string&) { ++done; };
    tool->HttpRequest(server.Url("/ok"), "x=1&y=%E4%B8%AD", count, count);
    // The r after \x02 is not a hex digit, so the escape ends there. A letter from a to f in its
    // place would be swallowed into the escape.
    tool->HttpRequest(server.Url("/postLittleGameData"), "\x01\x02raw", count, count);
    ASSERT_TRUE(StepUntil([&] { return done == 2; }));
    auto seen = server.Seen();
    ASSERT_EQ(seen.size(), 2u);
    // Requests are told apart by path, so the order in which they arrive does not matter.
    for (const auto& r : seen) {
        EXPECT_EQ(r.method, "POST");
        if (r.path == "/ok") {
            EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
            EXPECT_EQ(r.body, "x=1&y=%E4%B8%AD");
        } else {
            EXPECT_EQ(r.Header("Content-Type"), "application/octet-stream");
            EXPECT_EQ(r.body, "\x01\x02raw");
        }
    }
}

TEST_F(ToolFacadeTest, TheRequestLogsNoQueryParameterOrBodyContent) {
    engine::LogCapture log;
    bool done = false;
    ToolManager::Instance()->HttpRequest(server.Url("/ok?token=TOKEN-77"), "appKey=KEY-XYZ&openid=user-42",
                                         [&](const std::string&) { done = true; },
                                         [&](const std::string&) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    std::string logged;
    // Both channels are searched, the native "d" calls and the engine log, since a leak through
    // either one counts.
    for (const auto& c : n->CallsOf("d")) logged += c.Describe() + "\n";
    for (const auto& l : log.Lines()) logged += l.text + "\n";
    EXPECT_NE(logged.find("HttpRequest url = " + server.Url("/ok")), std::string::npos) << logged;
    EXPECT_NE(logged.find("HttpRequest responseCode:200"), std::string::npos) << logged;
    // "hello" is the body that /ok answers with, so the response is covered as well as the query
    // and the posted parameters.
    for (const char* secret : {"TOKEN-77", "KEY-XYZ", "user-42", "hello"})
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
}

TEST_F(ToolFacadeTest, AStreamRequestFailsAtOnceAndSendsNothing) {
    std::vector<std::string> errors;
    ToolManager::Instance()->HttpStreamRequest(server.Url("/ok"), "v", "tag", [](const std::string&) {},
                                               [&](const std::string& e) { errors.push_back(e); });
    // Checked before any frame is stepped, which proves that the error callback runs
    // synchronously. The count after five frames shows that no second one follows.
    EXPECT_EQ(errors.size(), 1u) << "answered inside the call";
    Frames(5);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(server.Seen().empty());
    EXPECT_EQ(ToolManager::Instance()->HexUnicodeToStr("\\u4e2d"), "");
}

TEST_F(ToolFacadeTest, NativeToolsSendTheirMethods) {
    ToolManager* tool = ToolManager::Instance();
    tool->ShockPhoneTime(250);
    tool->ShowToast("绿票不足");
    tool->SetKeyEnable();
    ASSERT_EQ(n->CallsOf("shockPhoneTime").size(), 1u);
    // The duration must cross as a Java Long; an integer of another type would change this
    // description.
    EXPECT_EQ(n->CallsOf("shockPhoneTime")[0].Describe(), "shockPhoneTime(Long(250))");
    EXPECT_EQ(n->Toasts(), std::vector<std::string>{"绿票不足"});
    EXPECT_EQ(n->CallsOf("setKeyEnable").size(), 1u);
}

TEST(ToolHelpers, JsonHelpers) {
    EXPECT_EQ(ToolManager::DictionaryToJson(StringPairs{{"b", "\"1\""}, {"a", "2"}}), R"({"b":"\"1\"","a":"2"})");
    EXPECT_TRUE(ToolManager::IsJson(R"({"a":1})"));
    // Only an object at the top level passes: "[1]" and "3" are valid JSON and are still refused.
    for (const char* no : {"", "[1]", "{a:1}", "3", "{\"a\":"}) EXPECT_FALSE(ToolManager::IsJson(no)) << no;
}

TEST(SdkUtilities, DigestsAndBase64MatchKnownVectors) {
    EXPECT_EQ(SdkUtils::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SdkUtils::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(SdkUtils::Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(SdkUtils::HmacSha256("key", "The quick brown fox jumps over the lazy dog"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    // Lengths 0 to 4 cover each padding form. The last sample is one character but three UTF-8
    // bytes, so it fills four code letters without padding. Decoding "" yields an empty value,
    // which is distinct from the missing value of a failure.
    const std::vector<std::pair<std::string, std::string>> b64{
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"中", "5Lit"}};
    for (const auto& [plain, coded] : b64) {
        EXPECT_EQ(SdkUtils::Base64Encode(plain), coded);
        EXPECT_EQ(SdkUtils::Base64Decode(coded), plain);
    }
    // In turn: a length that is not a multiple of four, a single letter that holds only 6 bits and
    // so no full byte, data after the padding, and a character outside the alphabet.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A=="}) EXPECT_FALSE(SdkUtils::Base64Decode(bad)) << bad;
}

TEST(SdkUtilities, AesRoundTripsAndMatchesTheStandardVector) {
    // The first block of the standard AES-128-CBC example, and its padding block.
    auto hexToBytes = [](const std::string& hex) {
        std::string out;
        for (std::size_t i = 0; i < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return out;
    };
    const std::string key = hexToBytes("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = hexToBytes("000102030405060708090a0b0c0d0e0f");
    const std::string plain = hexToBytes("6bc1bee22e409f96e93d7e117393172a");
    auto sealed = SdkUtils::AesEncrypt(plain, key, iv);
    ASSERT_TRUE(sealed);
    // The plain text fills one 16-byte block exactly, and the padding then adds a whole block: 16
    // + 16 = 32. Only the first block can be compared with the standard vector.
    ASSERT_EQ(sealed->size(), 32u);
    EXPECT_EQ(sealed->substr(0, 16), hexToBytes("7649abac8119b246cee98e9b12e9197d"));
    EXPECT_EQ(SdkUtils::AesDecrypt(*sealed, key, iv), plain);
    // A key or IV of the wrong length gives no value; it is not padded or cut to fit.
    EXPECT_FALSE(SdkUtils::AesEncrypt(plain, "short", iv));
    EXPECT_FALSE(SdkUtils::AesEncrypt(plain, key, "short"));
    std::string tampered = *sealed;
    // Changing a byte of the last cipher block garbles that whole block when it is decrypted,
    // including the padding. A garbled block can by chance end in valid padding, so a different
    // constant or input here needs checking again.
    tampered.back() = static_cast<char>(tampered.back() ^ 0x55);
    EXPECT_FALSE(SdkUtils::AesDecrypt(tampered, key, iv)) << "bad padding";
}

TEST(SdkUtilities, SigningNeedsAKeyAndDependsOnEveryParameter) {
    // The app key is static, so it is cleared here and again at the end, which keeps the result
    // independent of the order of the tests.
    SdkUtils::SetAppKey("");
    engine::LogCapture log;
    const StringPairs params{{"b", "2"}, {"a", "1"}};
    EXPECT_EQ(SdkUtils::GenSign(params), "") << "no key is built in";
    EXPECT_TRUE(log.Contains("no app key"));
    const std::string sign = SdkUtils::GenSign("k1", params);
    // The signed text is the pairs sorted by key and joined as a=1&b=2, although b was given
    // first.
    EXPECT_EQ(sign, SdkUtils::HmacSha256("k1", "a=1&b=2"));
    EXPECT_EQ(sign, SdkUtils::GenSign("k1", StringPairs{{"a", "1"}, {"b", "2"}})) << "order does not matter";
    EXPECT_NE(sign, SdkUtils::GenSign("k2", params));
    EXPECT_NE(sign, SdkUtils::GenSign("k1", StringPairs{{"a", "1"}, {"b", "3"}}));
    SdkUtils::SetAppKey("k1");
    EXPECT_EQ(SdkUtils::GenSign(params), sign);
    SdkUtils::SetAppKey("");
}

TEST(SdkUtilities, TextFormsRoundTrip) {
    // The first value contains the separators & and = and a space, so it survives only if the text
    // form escapes them. The empty value and the order of the pairs must survive too.
    const StringPairs dic{{"name", "a b&c=d"}, {"中", "文"}, {"empty", ""}};
    EXPECT_EQ(SdkUtils::StringToDic(SdkUtils::DicToString(dic)), dic);
    EXPECT_TRUE(SdkUtils::StringToDic("").empty());
    const std::string bytes = SdkUtils::StreamRequestByte("payload", "tag1");
    // The length is passed explicitly because the text starts with a zero byte. The layout is a
    // two-byte tag length, high byte first, then the tag and the payload: 2 + 4 + 7 = 13.
    EXPECT_EQ(bytes, std::string("\x00\x04tag1payload", 13));
    EXPECT_EQ(SdkUtils::StreamResponseString("tag1", bytes), "payload");
    EXPECT_EQ(SdkUtils::StreamResponseString("tag2", bytes), "");
    // Too short to hold even the two-byte tag length.
    EXPECT_EQ(SdkUtils::StreamResponseString("tag1", "\x00"), "");
    const std::string r = SdkUtils::GetRandomString(40);
    ASSERT_EQ(r.size(), 40u);
    // The cast matters because isalnum is undefined for negative char values.
    for (char c : r) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_NE(r, SdkUtils::GetRandomString(40));
    EXPECT_EQ(SdkUtils::GetRandomString(0), "");
}

class TaskListTest : public EngineTest {};

TEST_F(TaskListTest, CountedTasksFireThenLeaveOnePeriodLater) {
    std::vector<std::string> fired;
    // The arguments are the period in beats, the callback, the target and the number of firings. A
    // negative number repeats without end and passes -1 to the callback each time; zero leaves
    // without firing.
    TimerTask::AddTask(3, [&](std::int32_t left) { fired.push_back("c" + std::to_string(left)); }, "", 2);
    TimerTask::AddTask(1, [&](std::int32_t left) { fired.push_back("f" + std::to_string(left)); }, "", -1);
    TimerTask::AddTask(2, [&](std::int32_t) { fired.push_back("never"); }, "", 0);
    std::vector<std::size_t> counts;
    for (int beat = 1; beat <= 9; ++beat) {
        TimerTask::InitTimer();
        fired.push_back("|");
        counts.push_back(TimerTask::Count());
    }
    // Within a beat the task added later fires first: on beat 3 "f-1" comes before "c1". The
    // counted task fires on beats 3 and 6 with 1 and 0 left.
    EXPECT_EQ(fired, (std::vector<std::string>{"f-1", "|", "f-1", "|", "f-1", "c1", "|", "f-1", "|", "f-1", "|",
                                               "f-1", "c0", "|", "f-1", "|", "f-1", "|", "f-1", "|"}));
    // The zero-count task leaves on beat 2, when it first falls due. The counted one fires last on
    // beat 6 and stays listed until beat 9, one period later.
    EXPECT_EQ(counts, (std::vector<std::size_t>{3, 2, 2, 2, 2, 2, 2, 2, 1}));
}

TEST_F(TaskListTest, RemovingByTargetTakesOnlyTheLaterTask) {
    auto first = TimerTask::AddTask(1, nullptr, "shop", 5);
    auto second = TimerTask::AddTask(1, nullptr, "shop", 5);
    TimerTask::AddTask(1, nullptr, "other", 5);
    // Only the second "shop" task goes; the check after RemoveTask(first) proves which of the two
    // was left.
    TimerTask::RemoveTaskByTarget("shop");
    EXPECT_EQ(TimerTask::Count(), 2u);
    EXPECT_TRUE(TimerTask::HaveTargetTask("shop"));
    TimerTask::RemoveTask(first);
    EXPECT_FALSE(TimerTask::HaveTargetTask("shop"));
    // A task that removes itself while firing leaves the others intact.
    std::shared_ptr<Zq::Task> self;
    int others = 0;
    self = TimerTask::AddTask(1, [&](std::int32_t) { TimerTask::RemoveTask(self); }, "self", -1);
    TimerTask::AddTask(1, [&](std::int32_t) { ++others; }, "x", -1);
    // The "other" task is still listed with a null callback and a period of 1, so these beats also
    // need InitTimer to tolerate a null callback.
    TimerTask::InitTimer();
    TimerTask::InitTimer();
    // One count for each beat: the removal during the first beat did not make the walk skip this
    // task.
    EXPECT_EQ(others, 2);
    EXPECT_FALSE(TimerTask::HaveTargetTask("self"));
    engine::Engine::Reset();
    EXPECT_EQ(TimerTask::Count(), 0u);
}

TEST_F(TaskListTest, FindChildSearchesDepthFirstInOrder) {
    auto* root = engine::GameObject::Create("root");
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    auto* deepA = engine::GameObject::Create("target");
    auto* deepB = engine::GameObject::Create("target");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    deepA->transform()->SetParent(a->transform());
    deepB->transform()->SetParent(b->transform());
    // Both branches hold a "target"; the one under a wins because a was attached first. A path
    // such as "b/target" picks the other.
    EXPECT_EQ(Zq::Sys::FindChild(root->transform(), "target"), deepA->transform());
    EXPECT_EQ(Zq::Sys::FindChild(root->transform(), "b/target"), deepB->transform());
    EXPECT_EQ(Zq::Sys::FindChild(root->transform(), "none"), nullptr);
    EXPECT_EQ(Zq::Sys::FindChild(nullptr, "a"), nullptr);
}

}  // namespace
