#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "tests/support/LoopbackServer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/http/HttpClient.h"
#include "tests/engine/EngineFixture.h"

using platform::HttpClient;
using platform::HttpHandle;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpResponse;

namespace {

using test_support::LoopbackServer;
using test_support::RefusedPort;
using test_support::SeenRequest;

struct Outcome {
    bool called = false;
    int calls = 0;
    HttpResponse response;
    std::thread::id thread;
    int frame = -1;
};

class HttpClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HttpClient::SetNetworkEnabled(true);
        HttpClient::SetDefaultTimeout(10);
    }
    void TearDown() override {
        EngineTest::TearDown();  // the reset joins the client's worker
        HttpClient::SetNetworkEnabled(false);
        HttpClient::SetDefaultTimeout(10);
        HttpClient::SetMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);
    }

    HttpHandle Send(HttpRequest req, Outcome& out) {
        return HttpClient::Send(std::move(req), [&out](const HttpResponse& r) {
            out.called = true;
            ++out.calls;
            out.response = r;
            out.thread = std::this_thread::get_id();
            out.frame = engine::Time::frameCount();
        });
    }

    // Waits for I/O: steps frames until the condition holds or a generous bound runs out.
    template <class Pred>
    static bool StepUntil(Pred done, double maxSeconds = 8) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static HttpRequest Get(const std::string& url, double timeout = 0) {
        HttpRequest r;
        r.url = url;
        r.timeoutSeconds = timeout;
        return r;
    }

    LoopbackServer server_;
};

struct ReplyCase {
    const char* path;
    long status;
    const char* body;
    const char* header;  // name that must be present ("" for none)
    const char* headerValue;
};

TEST_F(HttpClientTest, RepliesArriveOnTheMainThreadInALaterFrame) {
    const ReplyCase cases[] = {
        {"/ok", 200, "hello", "content-TYPE", "text/plain"},
        {"/empty", 200, "", "", ""},
        {"/nocontent", 204, "", "", ""},
        {"/date", 200, "t", "Date", "Tue, 15 Nov 1994 08:12:31 GMT"},
        {"/missing", 404, "not found", "", ""},
        {"/redirect", 200, "hello", "X-Test", "yes"},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome out;
        const int sentFrame = engine::Time::frameCount();
        HttpHandle h = Send(Get(server_.Url(c.path)), out);
        EXPECT_FALSE(HttpClient::IsDone(h));
        ASSERT_TRUE(StepUntil([&] { return out.called; }));
        EXPECT_EQ(out.thread, std::this_thread::get_id());
        EXPECT_GT(out.frame, sentFrame);
        EXPECT_EQ(out.calls, 1);
        const HttpResponse& r = out.response;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, "");
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.IsHttpError(), c.status >= 400);
        if (*c.header) {
            EXPECT_EQ(r.Header(c.header), c.headerValue);
        }
        EXPECT_FALSE(r.HasHeader("Nonexistent"));
        EXPECT_TRUE(HttpClient::IsDone(h));
        EXPECT_EQ(HttpClient::Result(h).status, c.status);
    }
}

TEST_F(HttpClientTest, RedirectedReplyKeepsOnlyTheFinalHeaders) {
    Outcome out;
    Send(Get(server_.Url("/redirect")), out);
    ASSERT_TRUE(StepUntil([&] { return out.called; }));
    EXPECT_EQ(out.response.status, 200);
    EXPECT_FALSE(out.response.HasHeader("X-Hop"));
    EXPECT_FALSE(out.response.HasHeader("Location"));
}

TEST_F(HttpClientTest, FailuresCarryAnErrorAndNoStatus) {
    struct Case {
        const char* name;
        std::string url;
        double requestTimeout;
        double defaultTimeout;
        bool timedOut;
    };
    const Case cases[] = {
        // The default is left at 10 s: only the request's own time-out ends this within the bound.
        {"own time-out", server_.Url("/hang"), 0.2, 10, true},
        {"default time-out", server_.Url("/hang"), 0, 0.2, true},
        {"refused port", "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/ok", 0, 10, false},
        {"redirect loop", server_.Url("/loop"), 0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClient::SetDefaultTimeout(c.defaultTimeout);
        Outcome out;
        Send(Get(c.url, c.requestTimeout), out);
        ASSERT_TRUE(StepUntil([&] { return out.called; }, 6));
        EXPECT_EQ(out.thread, std::this_thread::get_id());
        EXPECT_FALSE(out.response.error.empty());
        EXPECT_FALSE(out.response.Ok());
        EXPECT_EQ(out.response.timedOut, c.timedOut);
        if (c.timedOut) {
            EXPECT_EQ(out.response.status, 0);
        }
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
    for (std::string url : {std::string("file:///etc/passwd"), server_.Url("/to-file")}) {
        SCOPED_TRACE(url);
        Outcome out;
        Send(Get(url), out);
        ASSERT_TRUE(StepUntil([&] { return out.called; }));
        EXPECT_FALSE(out.response.error.empty());
        EXPECT_EQ(out.response.body.find("root:"), std::string::npos);
        EXPECT_NE(out.response.status, 200);
    }
}

// A redirect is followed only to https or to plain http on this machine, whatever the source.
TEST_F(HttpClientTest, RedirectsToPlainHttpOffThisMachineAreRefused) {
    for (const char* path : {"/to-plain", "/to-lookalike"}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        Outcome out;
        Send(Get(server_.Url(path)), out);
        ASSERT_TRUE(StepUntil([&] { return out.called; }));
        EXPECT_FALSE(out.response.Ok());
        EXPECT_NE(out.response.error.find("refused"), std::string::npos) << out.response.error;
        // Nothing of the refused hop is handed on: no Date to take a time from.
        EXPECT_FALSE(out.response.HasHeader("Date"));
        EXPECT_EQ(out.response.body, "");
        bool warned = false;
        for (const auto& l : log.Lines())
            warned = warned || (l.level == engine::LogLevel::Warning && l.text.find("refused") != std::string::npos);
        EXPECT_TRUE(warned);
    }
    EXPECT_EQ(server_.SeenCount(), 2u);  // only the first hops
    struct Case {
        const char* url;
        bool accepted;
    };
    for (const Case& c : {Case{"https://example.org/a", true}, Case{"HTTPS://Example.org", true},
                          Case{"http://example.org/", false}, Case{"http://127.0.0.1:8080/x", true},
                          Case{"http://LOCALHOST/", true}, Case{"http://[::1]:9/", true},
                          Case{"http://127.0.0.1.example.org/", false}, Case{"ftp://127.0.0.1/", false},
                          Case{"file:///etc/passwd", false}, Case{"", false}})
        EXPECT_EQ(HttpClient::IsAcceptedUrl(c.url), c.accepted) << c.url;
}

// Over the limit is a failure with a log line, whether the length is announced or not.
TEST_F(HttpClientTest, BodiesOverTheLimitFail) {
    EXPECT_EQ(HttpClient::MaxBodyBytes(), HttpClient::kDefaultMaxBodyBytes);
    struct Case {
        std::size_t limit;
        const char* path;
        bool ok;
    };
    for (const Case& c : {Case{1000, "/big", false}, Case{1000, "/big-stream", false},
                          Case{LoopbackServer::kBigBody, "/big", true},
                          Case{LoopbackServer::kBigBody, "/big-stream", true},
                          Case{LoopbackServer::kBigBody - 1, "/big-stream", false}}) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
        HttpClient::SetMaxBodyBytes(c.limit);
        engine::LogCapture log;
        Outcome out;
        Send(Get(server_.Url(c.path)), out);
        ASSERT_TRUE(StepUntil([&] { return out.called; }));
        EXPECT_EQ(out.response.Ok(), c.ok) << out.response.error;
        EXPECT_EQ(out.response.body.size(), c.ok ? LoopbackServer::kBigBody : 0u);
        bool warned = false;
        for (const auto& l : log.Lines())
            warned = warned || (l.level == engine::LogLevel::Warning && l.text.find("limit") != std::string::npos);
        EXPECT_EQ(warned, !c.ok);
    }
    HttpClient::SetMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);
}

TEST_F(HttpClientTest, AHeadersOnlyRequestSucceedsWithoutReadingTheBody) {
    HttpClient::SetMaxBodyBytes(100);
    HttpRequest req = Get(server_.Url("/date-big"));
    req.headersOnly = true;
    Outcome out;
    Send(req, out);
    ASSERT_TRUE(StepUntil([&] { return out.called; }));
    HttpClient::SetMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);
    EXPECT_TRUE(out.response.Ok()) << out.response.error;
    EXPECT_EQ(out.response.status, 200);
    EXPECT_EQ(out.response.Header("Date"), LoopbackServer::kDate);
    EXPECT_EQ(out.response.body, "");
}

TEST_F(HttpClientTest, NetworkOffFailsAtTheNextFrameWithoutSending) {
    HttpClient::SetNetworkEnabled(false);
    Outcome out;
    HttpHandle h = Send(Get(server_.Url("/ok")), out);
    EXPECT_FALSE(out.called);  // never inside Send
    engine::Engine::Step(1.0f / 60.0f);
    ASSERT_TRUE(out.called);
    EXPECT_EQ(out.response.error, "network off");
    EXPECT_EQ(out.response.status, 0);
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    EXPECT_EQ(HttpClient::PendingCount(), 0u);
    EXPECT_EQ(server_.SeenCount(), 0u);
}

TEST_F(HttpClientTest, SentDuringTheDeliveringPhaseWaitsForTheNextFrame) {
    HttpClient::SetNetworkEnabled(false);
    Outcome out;
    int sentFrame = -1;
    bool sent = false;
    int system = engine::Engine::AddSystem(engine::EnginePhase::EarlyUpdate, [&] {
        if (sent) return;
        sent = true;
        sentFrame = engine::Time::frameCount();
        Send(Get(server_.Url("/ok")), out);
    }, -1000);
    Frames(1);
    EXPECT_FALSE(out.called);
    Frames(1);
    engine::Engine::RemoveSystem(system);
    ASSERT_TRUE(out.called);
    EXPECT_EQ(out.frame, sentFrame + 1);
}

TEST_F(HttpClientTest, CancelDropsTheCallback) {
    Outcome ok, hang;
    HttpHandle a = Send(Get(server_.Url("/ok")), ok);
    HttpHandle b = Send(Get(server_.Url("/hang")), hang);
    HttpClient::Cancel(a);
    ASSERT_TRUE(StepUntil([&] { return server_.SeenCount() >= 1; }));
    HttpClient::Cancel(b);
    // A later request's delivery shows the queue was drained past the cancelled ones.
    Outcome after;
    Send(Get(server_.Url("/empty")), after);
    ASSERT_TRUE(StepUntil([&] { return after.called; }));
    Frames(3);
    EXPECT_FALSE(ok.called);
    EXPECT_FALSE(hang.called);
    for (const HttpHandle* h : {&a, &b}) {
        EXPECT_TRUE(HttpClient::IsDone(*h));
        EXPECT_EQ(HttpClient::Result(*h).error, "cancelled");
    }
    EXPECT_EQ(HttpClient::PendingCount(), 0u);
}

TEST_F(HttpClientTest, ResetDropsRequestsInFlight) {
    Outcome hang;
    HttpHandle h = Send(Get(server_.Url("/hang")), hang);
    ASSERT_TRUE(StepUntil([&] { return server_.SeenCount() >= 1; }));
    engine::Engine::Reset();
    EXPECT_EQ(HttpClient::PendingCount(), 0u);
    EXPECT_TRUE(HttpClient::IsDone(h));
    Frames(3);
    EXPECT_FALSE(hang.called);
    // The client comes back for the next request.
    Outcome again;
    Send(Get(server_.Url("/ok")), again);
    ASSERT_TRUE(StepUntil([&] { return again.called; }));
    EXPECT_EQ(again.response.status, 200);
}

TEST_F(HttpClientTest, FormPostSendsBodyTypeAndHeadersInOrder) {
    EXPECT_EQ(HttpClient::FormUrlEncode({{"a", "1"}, {"b c", "x y&z=é"}, {"e", ""}}),
              "a=1&b%20c=x%20y%26z%3D%C3%A9&e=");
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.url = server_.Url("/echo");
    req.contentType = "application/x-www-form-urlencoded";
    req.body = HttpClient::FormUrlEncode({{"level", "3"}, {"name", "a b"}});
    req.headers = {{"X-First", "1"}, {"X-Second", "2"}};
    Outcome out;
    Send(req, out);
    ASSERT_TRUE(StepUntil([&] { return out.called; }));
    EXPECT_EQ(out.response.status, 200);
    EXPECT_EQ(out.response.body, "level=3&name=a%20b");
    ASSERT_EQ(server_.SeenCount(), 1u);
    SeenRequest seen = server_.Seen()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "level=3&name=a%20b");
    EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
    std::vector<std::string> order;
    for (auto& [n, v] : seen.headers)
        if (n.starts_with("X-")) order.push_back(n);
    EXPECT_EQ(order, (std::vector<std::string>{"X-First", "X-Second"}));
}

TEST_F(HttpClientTest, LogShowsNoQueryCredentialsHeadersOrBody) {
    engine::LogCapture log;
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.url = "http://player:hunter2@127.0.0.1:" + std::to_string(server_.Port()) + "/echo?token=abc123#frag";
    req.headers = {{"Authorization", "Bearer s3cr3t"}};
    req.body = "password=pa55word";
    Outcome out;
    Send(req, out);
    ASSERT_TRUE(StepUntil([&] { return out.called; }));
    ASSERT_EQ(out.response.body, "password=pa55word");
    const std::string bare = server_.Url("/echo");
    int mentions = 0;
    for (const engine::LogLine& line : log.Lines()) {
        SCOPED_TRACE(line.text);
        for (const char* secret : {"token", "abc123", "frag", "hunter2", "player", "s3cr3t", "Authorization", "pa55word"})
            EXPECT_EQ(line.text.find(secret), std::string::npos);
        if (line.text.find(bare) != std::string::npos) ++mentions;
    }
    EXPECT_GE(mentions, 2);  // the request and its reply
    EXPECT_EQ(HttpClient::LoggableUrl("https://u:p@example.org:8443/a/b?q=1#x"), "https://example.org:8443/a/b");
}

class Fetcher : public engine::Component {
public:
    std::string url;
    HttpResponse result;
    bool finished = false;
    engine::Routine Fetch() {
        HttpRequest req;
        req.url = url;
        HttpHandle h = HttpClient::Send(req);
        co_await HttpClient::Await(h);
        result = HttpClient::Result(h);
        finished = true;
    }
};

TEST_F(HttpClientTest, RoutineAwaitsTheReply) {
    auto* f = engine::GameObject::Create("F")->AddComponent<Fetcher>();
    f->url = server_.Url("/date");
    f->StartCoroutine(f->Fetch());
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return f->finished; }));
    EXPECT_EQ(f->result.status, 200);
    EXPECT_EQ(f->result.Header("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
}

}  // namespace
