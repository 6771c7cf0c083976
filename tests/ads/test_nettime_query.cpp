/*
 * Runs the network time query of QxToolTimeManager against small HTTP servers on the loopback
 * address. A server thread answers with a chosen Date header while the test thread steps engine
 * frames, which lets the query take up the reply and start its next pass. The device clock stands
 * at 2031, far from the served 1994 date, so a result shows which clock it came from. Other tests
 * cover the six-second retry, redirects and the choice of source URLs.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ads/platform/QxToolTimeManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "platform/http/HttpClient.h"
#include "platform/native/DesktopNative.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/LoopbackServer.h"

using platform::HttpClient;
using ZQTOOL::QxToolTimeManager;
using ZQTOOL::TimeSources;

namespace {

// Answers every request on 127.0.0.1 with 200 and the given Date header, and counts them.
class DateServer {
public:
    // The address is zeroed, so it asks for port 0 and the system picks a free port, which
    // getsockname then reads back for Url(). The thread starts last, once the socket and port are
    // set. If listening fails, the constructor returns without a thread.
    explicit DateServer(std::string date) : date_(std::move(date)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 8) != 0) {
            ADD_FAILURE() << "date server could not listen";
            return;
        }
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    // The order matters: raise the flag, join, then close. Run() polls the listening socket, so
    // closing it first would leave the thread working on a dead descriptor. The joinable test
    // covers a constructor that returned early.
    ~DateServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(listen_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Served() const { return served_; }

private:
    void Run() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms timeout brings the loop back to the stop flag, so the destructor does not
            // wait for another connection.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::string head;
            char buf[1024];
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            // A request may arrive in pieces, so the blank line that ends the headers is sought in
            // everything received so far. The three-second deadline keeps a silent client from
            // holding the thread.
            while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
                pollfd q{fd, POLLIN, 0};
                if (poll(&q, 1, 20) <= 0) continue;
                ssize_t got = recv(fd, buf, sizeof buf, 0);
                if (got <= 0) break;
                head.append(buf, static_cast<std::size_t>(got));
            }
            // Content-Length 2 matches the body "ok". Connection: close fits the single reply
            // given to each connection.
            const std::string reply = "HTTP/1.1 200 OK\r\nDate: " + date_ +
                                      "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
            // SIGPIPE could end the whole test process.
            send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(fd);
            // Counted after the reply is sent and the socket closed, so a test that sees the count
            // rise knows the answer has left the server.
            ++served_;
        }
    }
    std::string date_;
    int listen_ = -1;
    int port_ = 0;
    // The flag and the counter are shared by the test thread and the server thread, hence atomic.
    // The date and port are set before the thread starts and stay unchanged.
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::thread thread_;
};

class NetTimeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        n = native::DesktopNative::Install();
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
        engine::WallClock::SetUtcOffset(engine::TimeSpan::FromHours(8));
        ASSERT_TRUE(engine::WallClock::Set("2031-03-10T12:00:00+08:00"));
    }
    void TearDown() override {
        EngineTest::TearDown();  // joins the client's worker
        HttpClient::SetNetworkEnabled(false);
        engine::WallClock::ResetForTests();
        native::JavaRuntime::Install(nullptr);
        n.reset();
        engine::Prefs::UseStore(nullptr);
    }
    // Steps frames while a transfer runs on the client's worker, up to a generous bound.
    template <class Pred>
    static bool StepUntil(Pred done, double maxSeconds = 8) {
        // The bound is real time, not engine time. Each round steps 1/60 s of engine time but
        // sleeps about 2 ms, so engine time may run ahead of the wall while the transfer goes on.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Signed: positive when a is later than b.
    static double SecondsBetween(const engine::DateTime& a, const engine::DateTime& b) {
        return (a - b).TotalSeconds();
    }
    std::shared_ptr<native::DesktopNative> n;
};

TEST_F(NetTimeTest, GivesTheRepliesTimePlusTheRealTimeSinceTheReply) {
    DateServer server("Tue, 15 Nov 1994 08:12:31 GMT");
    HttpClient::SetNetworkEnabled(true);
    QxToolTimeManager::SetSources(TimeSources{"", "", server.Url()});
    // If the reply's time were added to the engine's total running time instead of the time since
    // the reply, the first check below would be about 100 s off.
    engine::Engine::Advance(100.0, 0.5f);  // the app has run a while before the query starts
    ASSERT_NE(QxToolTimeManager::Instance(), nullptr);
    ASSERT_TRUE(StepUntil([] { return QxToolTimeManager::hasDetectDateTime(); }));

    // 08:12:31 UTC is 16:12:31 at +08:00.
    const engine::DateTime reply(1994, 11, 15, 16, 12, 31, 0, engine::DateTimeKind::Local);
    engine::DateTime now;
    ASSERT_TRUE(QxToolTimeManager::TryGetTimeNow(now));
    EXPECT_NEAR(SecondsBetween(now, reply), 0.0, 0.1);
    engine::Engine::Advance(50.0, 0.5f);
    ASSERT_TRUE(QxToolTimeManager::TryGetTimeNow(now));
    // The tolerance leaves room for one half-second step and the few frames around the reply.
    // After the next advance the expected sum is 50 + 10 = 60 s.
    EXPECT_NEAR(SecondsBetween(now, reply), 50.0, 0.6);
    // Real time, not game time: a paused game does not hold the clock.
    engine::Time::SetTimeScale(0);
    engine::Engine::Advance(10.0, 0.5f);
    ASSERT_TRUE(QxToolTimeManager::TryGetTimeNow(now));
    EXPECT_NEAR(SecondsBetween(now, reply), 60.0, 1.1);

    // Detected: no further passes.
    const int sent = QxToolTimeManager::RequestsSent();
    // The time scale goes back to 1 first, because a stopped game clock could hide further passes.
    // Twenty seconds would hold three of the six-second waits.
    engine::Time::SetTimeScale(1);
    engine::Engine::Advance(20.0, 0.5f);
    EXPECT_EQ(QxToolTimeManager::RequestsSent(), sent);
    // Day comparisons run against the network date, not the device's 2031.
    EXPECT_TRUE(QxToolTimeManager::GetDateTimeDay(engine::DateTime(1994, 11, 13), 2));
    // From 13 to 15 November is 2 days whatever the hour, so asking for 3 fails.
    EXPECT_FALSE(QxToolTimeManager::GetDateTimeDay(engine::DateTime(1994, 11, 13, 23, 59, 0), 3));
}

TEST_F(NetTimeTest, UnreadableDateChangesNothingAndTheQueryGoesOn) {
    DateServer server("yesterday-ish");
    HttpClient::SetNetworkEnabled(true);
    QxToolTimeManager::SetSources(TimeSources{"", "", server.Url()});
    QxToolTimeManager::Instance();
    // Served() tells that the server has answered, and PendingCount() that the client has
    // finished. Both are needed, and one more frame follows, so that the negative check is not
    // made before the reply could have been handled.
    ASSERT_TRUE(StepUntil([&] { return server.Served() >= 1 && HttpClient::PendingCount() == 0; }));
    engine::Engine::Step(1.0f / 60.0f);
    EXPECT_FALSE(QxToolTimeManager::hasDetectDateTime());
    engine::DateTime now;
    // A false return still fills the argument, here from the device clock, so callers must look at
    // the result to know which time they hold.
    EXPECT_FALSE(QxToolTimeManager::TryGetTimeNow(now));
    EXPECT_EQ(now.Year(), 2031);  // the device-derived time
    // Just over the six-second wait, so a second pass is due and the server must be asked again.
    engine::Engine::Advance(6.1, 0.5f);
    ASSERT_TRUE(StepUntil([&] { return server.Served() >= 2; }));
}

TEST_F(NetTimeTest, WithoutNetworkTheQueryFailsQuietlyEverySixSeconds) {
    HttpClient::SetNetworkEnabled(false);
    engine::LogCapture log;
    QxToolTimeManager::Instance();
    EXPECT_EQ(QxToolTimeManager::QueryPasses(), 1);
    EXPECT_EQ(QxToolTimeManager::RequestsSent(), 1);  // the publisher hosts are empty and skipped
    // The second pass falls between 5.9 s and 6.2 s. At 66.2 s eleven waits of six seconds have
    // ended (66 s), which with the first pass makes 12.
    engine::Engine::Advance(5.9, 0.1f);
    EXPECT_EQ(QxToolTimeManager::QueryPasses(), 1);
    engine::Engine::Advance(0.3, 0.1f);
    EXPECT_EQ(QxToolTimeManager::QueryPasses(), 2);
    engine::Engine::Advance(60.0, 0.1f);  // 66.2 s of game time
    EXPECT_EQ(QxToolTimeManager::QueryPasses(), 12);
    EXPECT_EQ(QxToolTimeManager::RequestsSent(), 12);
    EXPECT_FALSE(QxToolTimeManager::hasDetectDateTime());
    EXPECT_FALSE(QxToolTimeManager::GetDateTimeDay(engine::DateTime(2000, 1, 1), 0));
    // A failed query is an expected state offline, so nothing logged during the 12 passes may be
    // above Info.
    for (const auto& l : log.Lines()) EXPECT_EQ(l.level, engine::LogLevel::Info) << l.text;
}

// A source redirecting to plain http elsewhere gives no time; a long body does not matter,
// since only the headers are read.
TEST_F(NetTimeTest, ARedirectToPlainHttpGivesNoTimeAndTheBodyIsNotRead) {
    test_support::LoopbackServer server;
    HttpClient::SetNetworkEnabled(true);
    // The cap is 100 bytes, so a client that read the long body in the second half would run into
    // it.
    HttpClient::SetMaxBodyBytes(100);
    QxToolTimeManager::SetSources(TimeSources{"", "", server.Url("/to-plain")});
    QxToolTimeManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return server.SeenCount() >= 1 && HttpClient::PendingCount() == 0; }));
    engine::Engine::Step(1.0f / 60.0f);
    EXPECT_FALSE(QxToolTimeManager::hasDetectDateTime());

    // The sources are replaced while the query is waiting; the next pass picks them up without a
    // new instance.
    QxToolTimeManager::SetSources(TimeSources{"", "", server.Url("/date-big")});
    engine::Engine::Advance(6.1, 0.5f);
    const bool detected = StepUntil([] { return QxToolTimeManager::hasDetectDateTime(); });
    // The cap is set through a static call, so it is put back before the outcome is checked and
    // later tests do not inherit 100 bytes.
    HttpClient::SetMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);
    EXPECT_TRUE(detected);
}

// This test uses no fixture, so it resets the manager's static state itself, before reading the
// defaults and again after changing the sources.
TEST(NetTimeSources, PublisherHostsAreSkippedWhenEmptyAndOnlyHttpsIsQueried) {
    QxToolTimeManager::ResetState();
    const auto defaults = QxToolTimeManager::DateUrls();
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].rfind("https://", 0), 0u);

    QxToolTimeManager::SetSources(TimeSources{"cfg.example.cn", "intl.example.com", "https://www.example.org/"});
    EXPECT_EQ(QxToolTimeManager::DateUrls(),
              (std::vector<std::string>{"https://cfg.example.cn/getTime", "https://intl.example.com/getTime",
                                        "https://www.example.org/"}));
    {
        engine::LogCapture log;
        QxToolTimeManager::SetSources(TimeSources{"", "intl.example.com", "http://www.example.org/"});
        EXPECT_EQ(QxToolTimeManager::DateUrls(), std::vector<std::string>{"https://intl.example.com/getTime"});
        // Two of the three sources drop out, the empty host and the plain http address, but just
        // one line is logged.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    QxToolTimeManager::ResetState();

    struct Case {
        const char* url;
        bool accepted;
    };
    for (const Case& c : {Case{"https://www.example.org/", true}, Case{"HTTPS://example.org", true},
                          Case{"http://www.example.org/", false}, Case{"http://127.0.0.1:8080/", true},
                          Case{"http://localhost/", true}, Case{"http://127.0.0.1.example.org/", false},
                          Case{"http://user@127.0.0.1/", false}, Case{"ftp://example.org/", false},
                          Case{"https://", false}, Case{"", false}})
        EXPECT_EQ(QxToolTimeManager::IsAcceptedUrl(c.url), c.accepted) << c.url;
}

}  // namespace
