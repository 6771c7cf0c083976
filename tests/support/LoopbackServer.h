/*
 * Gives network tests a real HTTP peer on this machine and records what the client sent. The
 * constructor opens the listening socket and starts a single thread, which accepts a connection,
 * reads and parses one request, stores it, picks a reply by path and closes the connection. The
 * test thread shares the stored requests with it under a mutex, and an atomic flag tells it to
 * stop. Clients are served one after another. The destructor joins the thread before it closes the
 * sockets that the thread uses. A separate helper supplies a port that refuses connections.
 */
#pragma once
// A one-thread HTTP/1.1 server on 127.0.0.1 for the tests, answering by path: "/ok" 200 with
// "hello", "/empty" 200 without a body, "/nocontent" 204, "/date" with a Date header, "/echo" the
// request body, "/postLittleGameData" 200 "stored", redirects ("/redirect", "/loop", "/to-file",
// "/to-plain" and "/to-lookalike" to plain http off this machine), 64 KiB bodies ("/big" with its
// length, "/big-stream" without, "/date-big" with a Date header), 404 for anything else; "/hang"
// never answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

struct SeenRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Names match without regard to case, as HTTP requires, and the first match wins if a header
    // is repeated. A missing header and one with an empty value both give an empty string.
    std::string Header(const std::string& name) const {
        for (auto& [n, v] : headers)
            if (strcasecmp(n.c_str(), name.c_str()) == 0) return v;
        return {};
    }
};

// A one-thread HTTP/1.1 server on 127.0.0.1 that answers by path. "/hang" never answers.
class LoopbackServer {
public:
    // Public so that a test can compare the date it parsed with the one sent.
    static constexpr const char* kDate = "Tue, 15 Nov 1994 08:12:31 GMT";
    static constexpr std::size_t kBigBody = 64 * 1024;

    // The object owns sockets and a thread that holds its this pointer, so a copy would close the
    // same descriptors twice.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    LoopbackServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, so test runs side by side do not collide;
        // getsockname below finds out which one it was.
        addr.sin_port = 0;
        // On failure the test is marked as failed, the port stays 0 and no thread starts, which is
        // why the destructor checks joinable().
        if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 16) != 0) {
            ADD_FAILURE() << "loopback server could not listen";
            return;
        }
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // The thread starts last, once the socket listens and port_ is set. A client may connect
        // as soon as the constructor returns; it waits in the backlog until it is accepted.
        thread_ = std::thread([this] { Run(); });
    }
    // The order matters: the thread still polls listen_ and may add to hung_ until it is joined,
    // so both are closed only after that.
    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : hung_) close(fd);
        close(listen_);
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Returns a copy taken under the lock, so the caller can walk it while the server goes on
    // recording.
    std::vector<SeenRequest> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::size_t SeenCount() {
        std::lock_guard lock(mutex_);
        return seen_.size();
    }

private:
    void Run() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms timeout brings the loop back to stop_ regularly; a blocking accept would
            // keep the destructor waiting for a client that never comes.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::optional<SeenRequest> req = Read(fd);
            // A connection that never delivered a full head is closed without a reply and is not
            // recorded.
            if (!req) {
                close(fd);
                continue;
            }
            {
                // The request is stored before the reply goes out, so a client that has its answer
                // is sure to find the request in Seen().
                std::lock_guard lock(mutex_);
                seen_.push_back(*req);
            }
            if (req->path == "/hang") {
                hung_.push_back(fd);  // held open without a reply until the server stops
                continue;
            }
            std::string reply = Answer(*req);
            Write(fd, reply);
            close(fd);
        }
    }

    // Each line in extraHeaders must bring its own CRLF, because the blank line that ends the head
    // is added right after them. Without a length, the client learns where the body ends from the
    // closing of the connection.
    static std::string Reply(const std::string& statusLine, const std::string& extraHeaders, const std::string& body,
                             bool withLength = true) {
        std::string r = "HTTP/1.1 " + statusLine + "\r\nConnection: close\r\n" + extraHeaders;
        if (withLength) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return r + "\r\n" + body;
    }

    // Only the path decides, whatever the method. The query has already been cut off, so "/ok?x=1"
    // also gets "hello".
    static std::string Answer(const SeenRequest& req) {
        const std::string& p = req.path;
        if (p == "/ok") return Reply("200 OK", "Content-Type: text/plain\r\nX-Test: yes\r\n", "hello");
        if (p == "/postLittleGameData") return Reply("200 OK", "", "stored");
        if (p == "/empty") return Reply("200 OK", "", "");
        if (p == "/nocontent") return Reply("204 No Content", "", "", false);
        if (p == "/date") return Reply("200 OK", "Date: " + std::string(kDate) + "\r\n", "t");
        if (p == "/echo") return Reply("200 OK", "", req.body);
        if (p == "/redirect") return Reply("302 Found", "Location: /ok\r\nX-Hop: first\r\n", "");
        if (p == "/loop") return Reply("302 Found", "Location: /loop\r\n", "");
        if (p == "/to-file") return Reply("302 Found", "Location: file:///etc/passwd\r\n", "");
        if (p == "/to-plain")
            return Reply("302 Found", "Location: http://time.example.invalid/date\r\nDate: " + std::string(kDate) + "\r\n",
                         "");
        if (p == "/to-lookalike") return Reply("301 Moved", "Location: http://127.0.0.1.example.invalid/ok\r\n", "");
        if (p == "/big") return Reply("200 OK", "", std::string(kBigBody, 'x'));
        if (p == "/big-stream") return Reply("200 OK", "", std::string(kBigBody, 'x'), false);
        if (p == "/date-big")
            return Reply("200 OK", "Date: " + std::string(kDate) + "\r\n", std::string(kBigBody, 'x'));
        return Reply("404 Not Found", "", "not found");
    }

    // Collects bytes until the head and the announced body are there, for at most 5 seconds. It
    // returns nothing if the peer closes or fails before that, or if the head is still incomplete
    // when time runs out. If only the body is short by then, the request is returned with the part
    // that came.
    std::optional<SeenRequest> Read(int fd) {
        std::string data;
        std::size_t headerEnd = std::string::npos;
        std::size_t need = 0;
        char buf[4096];
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            // The 4 is the CRLF CRLF after the head. With headerEnd at 60 and a Content-Length of
            // 5, reading stops once 69 bytes are in.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + need) break;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return std::nullopt;
            data.append(buf, static_cast<std::size_t>(n));
            // The search covers all the data so far, not just the last chunk, since the blank line
            // may be split between two reads. Once it is found, the head is not parsed again in
            // this loop.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                SeenRequest tmp = ParseHead(data.substr(0, headerEnd));
                std::string len = tmp.Header("Content-Length");
                need = len.empty() ? 0 : std::stoul(len);
            }
        }
        if (headerEnd == std::string::npos) return std::nullopt;
        SeenRequest req = ParseHead(data.substr(0, headerEnd));
        req.body = data.substr(headerEnd + 4);
        return req;
    }

    // Takes the head without its closing blank line. For "GET /ok?x=1 HTTP/1.1" the spaces are at
    // 3 and 11, so the method is "GET" and the path "/ok?x=1", which is then cut to "/ok".
    static SeenRequest ParseHead(const std::string& head) {
        SeenRequest r;
        std::size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        std::size_t sp1 = first.find(' ');
        std::size_t sp2 = first.find(' ', sp1 + 1);
        r.method = first.substr(0, sp1);
        r.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
        if (auto q = r.path.find('?'); q != std::string::npos) r.path.resize(q);
        std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            std::size_t end = head.find("\r\n", pos);
            // The last header line has no CRLF of its own, because the caller cut the head off
            // just before it.
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(pos, end - pos);
            if (auto c = line.find(':'); c != std::string::npos) {
                // Spaces after the colon are dropped, and a value that is empty or all spaces is
                // stored as "". Lines without a colon are skipped.
                std::size_t v = line.find_first_not_of(' ', c + 1);
                r.headers.emplace_back(line.substr(0, c), v == std::string::npos ? "" : line.substr(v));
            }
            pos = end + 2;
        }
        return r;
    }

    // send may take only part of a large body, so the loop carries on from the offset.
    // MSG_NOSIGNAL turns a write to a client that has gone into an error return, where SIGPIPE
    // would end the whole test process.
    static void Write(int fd, const std::string& s) {
        std::size_t off = 0;
        while (off < s.size()) {
            ssize_t n = send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<std::size_t>(n);
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Guards seen_, the one container that both the test and the server thread use.
    std::mutex mutex_;
    std::vector<SeenRequest> seen_;
    std::vector<int> hung_;  // server thread only
};

// A port on 127.0.0.1 with nobody listening.
inline int RefusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The kernel assigns a free port here, but listen is never called, and after the close nothing
    // holds the port, so a connection to it is refused.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace test_support
