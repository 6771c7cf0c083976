/*
 * Checks how a text reply finds the callback that waits for it. Most cases follow one path: a
 * callback is registered on a CoreReplies object, Dispatch gets a method name and a reply text,
 * and the strings recorded by the callback are compared. The kinds of registration differ in what
 * a second one does: queues keep both, single slots keep the later one, and push entries refuse
 * it. A matching reply uses its registration up, so several cases send another reply to show that
 * nobody is left waiting.
 */
#include <gtest/gtest.h>

#include "ads/platform/CoreReplies.h"
#include "ads/platform/NativeReply.h"
#include "tests/engine/EngineFixture.h"

using Zq::CDKeyState;
using Zq::CoreReplies;
using Zq::NativeReply;

namespace {

// The count is an upper limit. The last field takes the rest of the text with its separators, so
// "a#b#c#d" with 2 gives "a" and "b#c#d". Too few separators give fewer fields, not padding:
// "solo" with 3 stays one field, so code that indexes the fields has to check the size first.
// Empty text still yields one empty field.
TEST(NativeReplySplit, NeverProducesMoreFieldsThanTheCount) {
    struct Case {
        const char* text;
        int count;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases{
        {"close#1", 2, {"close", "1"}},
        {"a#b#c#d", 2, {"a", "b#c#d"}},
        {"a#b#c#d", 3, {"a", "b", "c#d"}},
        {"solo", 3, {"solo"}},
        {"", 2, {""}},
        {"a##", 3, {"a", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(NativeReply::Split(c.text, c.count), c.fields) << c.text;
}

// Replies run outside any native side: the native log has nothing behind it.
class RepliesTest : public EngineTest {
protected:
    // gtest builds a new fixture for each test, so neither registrations nor recorded strings
    // carry over between tests.
    CoreReplies r;
    std::vector<std::string> seen;
    // The callback keeps a copy of who but reaches seen through this, so it may run only while the
    // fixture lives. Record("first") called with true and "{}" appends "first:ok:{}".
    CoreReplies::ResultCallback Record(std::string who) {
        return [this, who](bool ok, const std::string& info) { seen.push_back(who + (ok ? ":ok:" : ":no:") + info); };
    }
};

TEST_F(RepliesTest, TheTableListsThirteenReplyMethodsEachDispatchable) {
    ASSERT_EQ(CoreReplies::Table().size(), 13u);
    // Nobody is waiting here, so a true result means that the method name is known, not that a
    // callback ran.
    for (const auto& m : CoreReplies::Table()) EXPECT_TRUE(r.Dispatch(m.name, "")) << m.name;
    EXPECT_FALSE(r.Dispatch("VideoCallBack", "")) << "not a core reply";
}

TEST_F(RepliesTest, QueuedRepliesGoToTheOldestWaitingCallbackOfTheirActionOnly) {
    r.Enqueue(CoreReplies::Queue::ReportUserData, "login", Record("first"));
    r.Enqueue(CoreReplies::Queue::ReportUserData, "login", Record("second"));
    r.Enqueue(CoreReplies::Queue::ReportUserData, "report", Record("report"));
    r.Dispatch("ReportUserDataCallBack", "update#true#{}");  // no request for "update": dropped
    // The text splits into action, success flag and info. The action picks the waiting request,
    // and "first" was queued before "second".
    r.Dispatch("ReportUserDataCallBack", "login#true#{\"a\":1}");
    // The text ends with a separator, so the info is empty and "second" records "second:no:".
    r.Dispatch("ReportUserDataCallBack", "login#false#");
    r.Dispatch("ReportUserDataCallBack", "login#true#{}");  // a third: dropped
    // The exact list also shows that both dropped replies left no trace.
    EXPECT_EQ(seen, (std::vector<std::string>{"first:ok:{\"a\":1}", "second:no:"}));
    EXPECT_EQ(r.Waiting(CoreReplies::Queue::ReportUserData, "report"), 1u);
}

// What counts as success depends on the action: "close" wants "1", "queryPopList" accepts "[]" but
// not "x", and "downComplete" succeeds with plain text.
TEST_F(RepliesTest, QuestionAndSurveyQueuesAreSeparateAndReadTheirOwnSuccessRule) {
    struct Case {
        const char* method;
        CoreReplies::Queue queue;
        const char* action;
        const char* reply;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"GetQuestionDataCallBack", CoreReplies::Queue::Question, "close", "close#1", "q:ok:1"},
        {"GetQuestionDataCallBack", CoreReplies::Queue::Question, "close", "close#0", "q:no:0"},
        {"GetQuestionDataCallBack", CoreReplies::Queue::Question, "queryPopList", "queryPopList#[]", "q:ok:[]"},
        {"GetQuestionDataCallBack", CoreReplies::Queue::Question, "queryPopList", "queryPopList#x", "q:no:x"},
        {"GetSurveyDataCallBack", CoreReplies::Queue::Survey, "downComplete", "downComplete#问卷", "q:ok:问卷"},
        {"GetSurveyDataCallBack", CoreReplies::Queue::Survey, "close", "close#0", "q:no:0"},
    };
    for (const auto& c : cases) {
        // All rows share the fixture's r and seen. Each row uses up its own request, so the next
        // one starts with empty queues and only the record needs clearing.
        seen.clear();
        r.Enqueue(c.queue, c.action, Record("q"));
        // The other kind of queue never takes it.
        const char* other = c.queue == CoreReplies::Queue::Question ? "GetSurveyDataCallBack" : "GetQuestionDataCallBack";
        r.Dispatch(other, c.reply);
        EXPECT_TRUE(seen.empty()) << c.reply;
        // The same text now arrives under the matching method. It can succeed only if the dispatch
        // above left the request in its queue.
        r.Dispatch(c.method, c.reply);
        EXPECT_EQ(seen, (std::vector<std::string>{c.expected})) << c.method << " " << c.reply;
    }
}

// Single slots: a case fills the slot twice, sends the reply and expects only the later callback.
TEST_F(RepliesTest, SingleSlotsKeepTheLatestCallbackAndClearAfterTheReply) {
    struct Case {
        const char* method;
        const char* reply;
        // The slots take callbacks of different signatures, so each row brings a function that
        // registers its own kind and turns the arguments into one string.
        std::function<void(CoreReplies&, std::vector<std::string>&, const char*)> fill;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"GetGameConfigCallBack", "0",
         [](CoreReplies& r, auto& seen, const char* who) {
             // For this reply "0" is success and "1" is failure, the reverse of the "close"
             // replies.
             r.SetGameConfigCallback([&seen, who](bool ok) { seen.push_back(std::string(who) + (ok ? ":ok" : ":no")); });
         },
         "later:ok"},
        {"GetGameConfigCallBack", "1",
         [](CoreReplies& r, auto& seen, const char* who) {
             r.SetGameConfigCallback([&seen, who](bool ok) { seen.push_back(std::string(who) + (ok ? ":ok" : ":no")); });
         },
         "later:no"},
        {"DataCallBack", "t#x",
         [](CoreReplies& r, auto& seen, const char* who) {
             // The data callback gets the whole reply unsplit, separator included.
             r.SetDataCallback([&seen, who](const std::string& t) { seen.push_back(std::string(who) + ":" + t); });
         },
         "later:t#x"},
        {"QuestionnaireCallBack", "true",
         [](CoreReplies& r, auto& seen, const char* who) {
             r.SetSurveyCallback([&seen, who](bool ok) { seen.push_back(std::string(who) + (ok ? ":ok" : ":no")); });
         },
         "later:ok"},
        {"AuthCertifyCallBack", "2#x#5",
         [](CoreReplies& r, auto& seen, const char* who) {
             // "2#x#5" gives the first field as code 2, then the complete reply, then the third
             // field as 5.
             r.SetAuthCertifyCallback([&seen, who](int code, const std::string& all, int n) {
                 seen.push_back(std::string(who) + ":" + std::to_string(code) + ":" + all + ":" + std::to_string(n));
             });
         },
         "later:2:2#x#5:5"},
        {"CDKeyCallBack", "A#1#C",
         [](CoreReplies& r, auto& seen, const char* who) {
             // The middle field is the code: "1" becomes state 200, while the first and third
             // fields pass through as text.
             r.SetCDKeyCallback([&seen, who](CDKeyState s, const std::string& a, const std::string& c) {
                 seen.push_back(std::string(who) + ":" + std::to_string(static_cast<int>(s)) + ":" + a + ":" + c);
             });
         },
         "later:200:A:C"},
        {"ApkUpdateCallBack", "{\"server\":\"s1\",\"version\":3}",
         [](CoreReplies& r, auto& seen, const char* who) {
             // The version in the reply is the number 3, not a string, so the text field stays
             // empty and the record ends with a colon.
             r.SetApkUpdateCallback([&seen, who](const Zq::UpdateInfo& u) {
                 seen.push_back(std::string(who) + ":" + u.server + ":" + u.version);
             });
         },
         "later:s1:"},
        {"RequestPermissionsCallBack", "{\"requestCode\":4,\"status\":0}",
         [](CoreReplies& r, auto& seen, const char* who) {
             // Status 0 means granted, and requestCode is handed on unchanged.
             r.SetRequestPermissionCallback([&seen, who](bool granted, const Zq::Permission& p) {
                 seen.push_back(std::string(who) + (granted ? ":granted:" : ":refused:") + std::to_string(p.requestCode));
             });
         },
         "later:granted:4"},
    };
    for (const auto& c : cases) {
        CoreReplies fresh;
        std::vector<std::string> got;
        c.fill(fresh, got, "earlier");
        c.fill(fresh, got, "later");
        fresh.Dispatch(c.method, c.reply);
        fresh.Dispatch(c.method, c.reply);  // the slot is empty now
        EXPECT_EQ(got, (std::vector<std::string>{c.expected})) << c.method << " " << c.reply;
    }
}

TEST_F(RepliesTest, MalformedRepliesAreDroppedAndTheSlotKeepsWaiting) {
    struct Case {
        const char* method;
        const char* bad;
        const char* good;
    };
    const std::vector<Case> cases{
        {"AuthCertifyCallBack", "x#y#z", "1#y#2"},
        {"AuthCertifyCallBack", "1#y", "1#y#2"},
        {"CDKeyCallBack", "A#abc#C", "A#4#C"},
        {"RequestPermissionsCallBack", "   ", "{\"status\":1}"},
    };
    for (const auto& c : cases) {
        CoreReplies fresh;
        int calls = 0;
        // All three slots count into one variable, so a reply that reached the wrong slot would
        // show up too.
        fresh.SetAuthCertifyCallback([&](int, const std::string&, int) { ++calls; });
        fresh.SetCDKeyCallback([&](CDKeyState, const std::string&, const std::string&) { ++calls; });
        fresh.SetRequestPermissionCallback([&](bool, const Zq::Permission&) { ++calls; });
        // Each bad text fails in its own way: "x" is no number, "1#y" lacks the third field, "abc"
        // is no code, and blanks hold no JSON.
        fresh.Dispatch(c.method, c.bad);
        EXPECT_EQ(calls, 0) << c.method << " " << c.bad;
        // Sent to the same object without registering again, so a count of 1 proves that the bad
        // reply did not use up the slot.
        fresh.Dispatch(c.method, c.good);
        EXPECT_EQ(calls, 1) << c.method << " " << c.good;
    }
}

// Codes from -1 to 4 are translated, for example "2" to 407, while 200 and 505 are already states
// and pass unchanged. Text that is no number gives no value at all.
TEST(CDKeyCodes, SmallCodesMapToStatesAndStatesStayAsTheyAre) {
    const std::vector<std::pair<const char*, int>> cases{{"-1", 406}, {"0", 408}, {"1", 200}, {"2", 407},
                                                         {"3", 401}, {"4", 404}, {"200", 200}, {"505", 505}};
    for (const auto& [code, state] : cases) EXPECT_EQ(CoreReplies::MapCDKeyCode(code), state) << code;
    EXPECT_FALSE(CoreReplies::MapCDKeyCode("ok"));
}

// One reply method serves two slots, and the form of the text decides who is told: empty text
// fails both, text starting with a brace goes to the info callback even when it cannot be parsed,
// and a plain value goes to the level callback.
TEST_F(RepliesTest, AccountRepliesTellTheRightCallbackAndClearBoth) {
    struct Case {
        const char* reply;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"", {"level:no:-1", "info:no:none"}},
        {"{\"lv\":3}", {"info:ok:3"}},
        {"7", {"level:ok:7"}},
        {"{broken}", {"info:no:none"}},
    };
    for (const auto& c : cases) {
        CoreReplies fresh;
        std::vector<std::string> got;
        fresh.SetAccountLevelCallback([&](bool ok, const std::string& l) { got.push_back(std::string("level:") + (ok ? "ok:" : "no:") + l); });
        fresh.SetAccountInfoCallback([&](bool ok, const std::optional<nlohmann::json>& j) {
            got.push_back(std::string("info:") + (ok ? "ok:" : "no:") + (j ? std::to_string((*j)["lv"].get<int>()) : "none"));
        });
        fresh.Dispatch("AccountLevelCallBack", c.reply);
        // An empty reply would tell both callbacks, so silence here proves that the slot not
        // addressed by the first reply was cleared as well.
        fresh.Dispatch("AccountLevelCallBack", "");  // both slots were cleared
        EXPECT_EQ(got, c.expected) << c.reply;
    }
}

TEST_F(RepliesTest, PushEntriesRefuseASecondRequestAndAnswerTheirOwnAction) {
    std::vector<std::string> got;
    auto cb = [&](const char* who) { return [&got, who](int code, const std::string& m) { got.push_back(std::string(who) + ":" + std::to_string(code) + ":" + m); }; };
    engine::LogCapture log;
    EXPECT_TRUE(r.AddPushCallback("subscribe", cb("sub")));
    // An action holds one waiting entry. The second request is turned down with an error in the
    // log, and "sub" stays registered.
    EXPECT_FALSE(r.AddPushCallback("subscribe", cb("sub2")));
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
    EXPECT_TRUE(r.AddPushCallback("cancel", cb("cancel")));
    r.Dispatch("PushCallBack", "other#0#x");
    // The split stops at three fields, so the message keeps its own separator: "done#really".
    r.Dispatch("PushCallBack", "subscribe#0#done#really");
    r.Dispatch("PushCallBack", "subscribe#1#again");
    EXPECT_EQ(got, (std::vector<std::string>{"sub:0:done#really"}));
    EXPECT_FALSE(r.PushWaiting("subscribe"));
    EXPECT_TRUE(r.PushWaiting("cancel"));
}

}  // namespace
