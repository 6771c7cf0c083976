#pragma once
// Asynchronous HTTP for the game. Transfers run on one worker thread; every completion is handed
// back on the main thread, at the next frame's early systems at the soonest, so game code never
// locks anything. All calls are main-thread only.
//
//   auto h = HttpClient::Send(req, [](const HttpResponse& r) { ... });
//   // or, inside a routine:
//   co_await HttpClient::Await(h);
//   const HttpResponse& r = HttpClient::Result(h);
//
// Only http and https are spoken, certificates are always checked and at most 5 redirects are
// followed, each only to a url IsAcceptedUrl takes (so an https source cannot hand its answer to
// plain http on the way). Bodies are read up to MaxBodyBytes; a longer one fails the request.
// With the network switched off every request fails at once with "network off".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace platform {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;      // sent in this order
    std::string body;         // bytes; POST only
    std::string contentType;  // empty: none sent
    double timeoutSeconds = 0;  // whole transfer; 0 or less: the client's default
    bool headersOnly = false;   // the reply's body is not read (Ok with an empty body)
};

struct HttpResponse {
    long status = 0;  // 0 when no reply came
    HttpHeaders headers;  // of the final reply, as received
    std::string body;
    std::string error;  // empty on success (any status that came back)
    bool timedOut = false;

    bool Ok() const { return error.empty(); }
    bool IsHttpError() const { return status >= 400; }
    // Case-insensitive; the first header of that name, or "" when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

namespace detail {
struct HttpCall;
}

// Keeps the request's outcome readable for as long as a copy is held.
class HttpHandle {
public:
    HttpHandle() = default;
    explicit operator bool() const { return static_cast<bool>(call_); }
    std::uint64_t Id() const;

private:
    friend class HttpClient;
    explicit HttpHandle(std::shared_ptr<detail::HttpCall> c) : call_(std::move(c)) {}
    std::shared_ptr<detail::HttpCall> call_;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static HttpHandle Send(HttpRequest request, Callback done = {});

    // Done once the reply (or failure) was delivered, or after Cancel.
    static bool IsDone(const HttpHandle& h);
    // The delivered response; an empty one (status 0) while not done.
    static const HttpResponse& Result(const HttpHandle& h);
    // Resumes the routine in the frame the response is delivered.
    static engine::WaitUntil Await(HttpHandle h);
    // Drops the callback and aborts the transfer; the handle then reads done with error "cancelled".
    static void Cancel(const HttpHandle& h);
    static std::size_t PendingCount();

    static void SetNetworkEnabled(bool on);
    static bool NetworkEnabled();  // off until the app turns it on
    static void SetDefaultTimeout(double seconds);
    static double DefaultTimeout();  // 10 s
    // The longest body a reply may have; 0 keeps the current value.
    static void SetMaxBodyBytes(std::size_t bytes);
    static std::size_t MaxBodyBytes();  // 4 MiB
    static constexpr std::size_t kDefaultMaxBodyBytes = 4u << 20;

    // A url that a redirect may lead to: https, or plain http to a loopback host (127.0.0.1,
    // localhost, [::1]), which cannot be reached from outside the machine.
    static bool IsAcceptedUrl(std::string_view url);

    // "a=1&b=x%20y" for application/x-www-form-urlencoded bodies.
    static std::string FormUrlEncode(const std::vector<std::pair<std::string, std::string>>& fields);
    // The url as it may be logged: no user info, query or fragment.
    static std::string LoggableUrl(const std::string& url);

    // Cancels everything and joins the worker; it starts again on the next Send. Also run by the
    // engine's reset and at exit.
    static void Shutdown();
};

}  // namespace platform
