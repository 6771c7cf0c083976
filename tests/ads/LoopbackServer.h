/*
 * Runs a background thread that accepts one connection at a time, reads the request, records it
 * and answers by its path. Tests build addresses with Url and inspect the recorded requests with
 * Seen, which shares a mutex with the thread. The destructor raises a flag that the waiting loops
 * poll, then joins the thread. Besides the paths above, "/postLittleGameData" answers 200 with
 * "stored".
 */
#pragma once
// A one-thread HTTP/1.1 server on 127.0.0.1 for the tests: "/ok" answers 200 with "hello",
// "/empty" 200 without a body, "/nocontent" 204, "/missing" 404, and "/hang" never answers.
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

namespace ads_test {

struct SeenRequest {
    std::string method;
    std::string path;  // without its query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Header names compare without regard to case, and the first match wins. A missing header and
    // one with an empty value both return an empty string.
    std::string Header(const std::string& name) const {
        for (const auto& [n, v] : headers)
            if (strcasecmp(n.c_str(), name.c_str()) == 0) return v;
        return {};
    }
};

class LoopbackServer {
public:
    LoopbackServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel test runs do not collide;
        // getsockname below reads back the number chosen.
        addr.sin_port = 0;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 16) != 0) {
            ADD_FAILURE() << "loopback server could not listen";
            return;
        }
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, once the socket and port are set. After a failed listen no thread exists,
        // which is why the destructor checks joinable.
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackServer() {
        // The thread must be joined before hung_ is read, as that list has no lock, and before the
        // listening socket it polls is closed.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : hung_) close(fd);
        close(listen_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }
    // Returns a copy made under the lock, so the caller can walk it while the server goes on
    // recording.
    std::vector<SeenRequest> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void Run() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The wait ends after 20 ms even without a client, so that stop_ is noticed soon; a
            // blocking accept would hold up the destructor.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::optional<SeenRequest> req = Read(fd);
            if (!req) {
                close(fd);
                continue;
            }
            {
                // Recorded before the reply is sent, so a client that has its answer will find its
                // request in Seen.
                std::lock_guard lock(mutex_);
                seen_.push_back(*req);
            }
            if (req->path == "/hang") {
                hung_.push_back(fd);  // held open without a reply until the server stops
                continue;
            }
            Write(fd, Answer(*req));
            close(fd);
        }
    }

    // The length is left out for 204, a status that must not carry a Content-Length.
    static std::string Reply(const std::string& statusLine, const std::string& body, bool withLength = true) {
        std::string r = "HTTP/1.1 " + statusLine + "\r\nConnection: close\r\n";
        if (withLength) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return r + "\r\n" + body;
    }

    static std::string Answer(const SeenRequest& req) {
        if (req.path == "/ok") return Reply("200 OK", "hello");
        if (req.path == "/postLittleGameData") return Reply("200 OK", "stored");
        if (req.path == "/empty") return Reply("200 OK", "");
        if (req.path == "/nocontent") return Reply("204 No Content", "", false);
        return Reply("404 Not Found", "not found");
    }

    // Gathers bytes until the head and the declared body are in. With the blank line found at 100
    // and a Content-Length of 5, it stops at 109 bytes. Gives nothing if the client closes or
    // fails first, or if no full head arrives within 5 seconds; a body still short at the deadline
    // is returned as far as it came.
    std::optional<SeenRequest> Read(int fd) {
        std::string data;
        std::size_t headerEnd = std::string::npos;
        std::size_t need = 0;
        char buf[4096];
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + need) break;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return std::nullopt;
            data.append(buf, static_cast<std::size_t>(n));
            // The search covers all data so far, so a blank line split between two reads is still
            // found.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::string len = ParseHead(data.substr(0, headerEnd)).Header("Content-Length");
                need = len.empty() ? 0 : std::stoul(len);
            }
        }
        if (headerEnd == std::string::npos) return std::nullopt;
        SeenRequest req = ParseHead(data.substr(0, headerEnd));
        req.body = data.substr(headerEnd + 4);
        return req;
    }

    // For "GET /ok?x=1 HTTP/1.1" the spaces are at 3 and 11, giving the method "GET" and the
    // target "/ok?x=1", which is cut at the question mark to "/ok". Header lines without a colon
    // are skipped.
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
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(pos, end - pos);
            if (auto c = line.find(':'); c != std::string::npos) {
                // Spaces before the value are dropped; a value of spaces alone becomes empty.
                std::size_t v = line.find_first_not_of(' ', c + 1);
                r.headers.emplace_back(line.substr(0, c), v == std::string::npos ? "" : line.substr(v));
            }
            pos = end + 2;
        }
        return r;
    }

    static void Write(int fd, const std::string& s) {
        // One send may take only part of the data, so the loop goes on from the offset reached.
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the test process.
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
    std::mutex mutex_;
    std::vector<SeenRequest> seen_;
    std::vector<int> hung_;  // server thread only
};

}  // namespace ads_test
