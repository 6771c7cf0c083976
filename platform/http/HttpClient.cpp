/*
 * Sends HTTP requests with libcurl on one worker thread and hands the results back on the main
 * thread. Send records a call under a new id and queues a Job; the worker runs it, and Finish
 * turns the outcome into a Completion. Deliver, run at EarlyUpdate, matches completions to pending
 * calls by id and runs their callbacks. Requests refused up front take the same way back, so
 * callers see one behaviour. Calls and settings belong to the main thread and running jobs to the
 * worker; the queues between them are guarded by the worker's mutex.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Time.h"

namespace platform {

namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https";

// HTTP header names ignore case, so "content-type" must match "Content-Type". The casts matter
// because tolower is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Only the back strips line ends, since libcurl hands over each header line with its CRLF
    // still attached.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Counts names and values without separators or line ends: "Accept" with "text" is 10 bytes. It is
// used for logging only.
std::size_t HeaderBytes(const HttpHeaders& headers) {
    std::size_t n = 0;
    for (auto& [name, value] : headers) n += name.size() + value.size();
    return n;
}

const char* MethodName(HttpMethod m) { return m == HttpMethod::Post ? "POST" : "GET"; }

void EnsureCurlGlobal() {
    // Main thread only, before the worker exists, as libcurl asks.
    static bool done = false;
    if (!done) {
        done = true;
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
}

// A part the URL lacks, such as a port that was not written, comes back as an empty string.
// libcurl allocates the text, so it is copied and then freed here.
std::string UrlPart(CURLU* u, CURLUPart part) {
    char* s = nullptr;
    std::string out;
    if (curl_url_get(u, part, &s, 0) == CURLUE_OK && s) out = s;
    curl_free(s);
    return out;
}

struct ParsedUrl {
    bool ok = false;
    std::string scheme;
    std::string host;
    std::string loggable;
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// `relative`, when given, is resolved against `url` the way a Location header is.
ParsedUrl ParseUrl(const std::string& url, const char* relative = nullptr) {
    ParsedUrl p;
    CURLU* u = curl_url();
    if (!u) return p;
    // Unknown schemes are allowed to parse so that Send can name the scheme it refuses instead of
    // reporting a bad url. Setting a relative URL on the same handle resolves it: "../b" against
    // the path "/a/c/d" gives "/a/b".
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        (!relative || curl_url_set(u, CURLUPART_URL, relative, CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)) {
        p.ok = true;
        p.scheme = Lower(UrlPart(u, CURLUPART_SCHEME));
        p.host = Lower(UrlPart(u, CURLUPART_HOST));
        std::string port = UrlPart(u, CURLUPART_PORT);
        // Built from scheme, host, port and path only, so user info, query and fragment, where
        // tokens often sit, stay out of the logs.
        p.loggable = p.scheme + "://" + p.host + (port.empty() ? "" : ":" + port) + UrlPart(u, CURLUPART_PATH);
    }
    curl_url_cleanup(u);
    return p;
}

bool Accepted(const ParsedUrl& p) {
    // The host was lowercased by ParseUrl, so exact comparison is enough; a name that merely
    // begins with "localhost" does not pass.
    if (!p.ok || p.host.empty()) return false;
    if (p.scheme == "https") return true;
    // Plain http can be read and changed on the way; only the machine itself is trusted so.
    return p.scheme == "http" && (p.host == "127.0.0.1" || p.host == "localhost" || p.host == "[::1]");
}

// One transfer as the worker sees it; only the worker touches it once submitted.
struct Job {
    std::uint64_t id = 0;
    HttpRequest request;
    long timeoutMs = 0;
    // Copied from the settings at Send, so a later SetMaxBodyBytes does not affect a request
    // already queued.
    std::size_t maxBody = 0;
    HttpResponse response;
    // The reply being received: its status, and the Location it names.
    long replyStatus = 0;
    std::string location;
    std::string refusedRedirect;  // the loggable target of a redirect that was not followed
    bool bodyOverLimit = false;
    bool stoppedAtBody = false;  // headers-only request: the transfer ended where the body began
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The handle goes before the header list it points to. A job that was added to the multi
    // handle must be removed from it before it is destroyed.
    ~Job() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

struct Completion {
    std::uint64_t id = 0;
    HttpResponse response;
    std::string logReason;  // short, never holds the url
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const std::size_t n = size * count;
    if (job->request.headersOnly) {
        job->stoppedAtBody = true;
        return CURL_WRITEFUNC_ERROR;
    }
    // Written as a subtraction so the sum cannot overflow; it cannot go below zero because this
    // check keeps the body within maxBody. With a limit of 100 and 90 bytes held, a chunk of 10
    // fits and one of 11 stops the transfer.
    if (n > job->maxBody - job->response.body.size()) {
        job->bodyOverLimit = true;
        return CURL_WRITEFUNC_ERROR;
    }
    job->response.body.append(data, n);
    return n;
}

// 304 means "not modified" and names no new target, so it is treated as a normal reply.
bool IsRedirectStatus(long status) { return status >= 300 && status < 400 && status != 304; }

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    std::string_view line(data, size * count);
    // A status line starts a new reply (redirect or interim); only the final reply's headers count.
    if (line.starts_with("HTTP/")) {
        job->response.headers.clear();
        job->location.clear();
        job->replyStatus = 0;
        // Takes up to three characters after the first space: "HTTP/1.1 200 OK" gives 200. Without
        // a readable number the status stays 0, which is not a redirect.
        if (auto sp = line.find(' '); sp != std::string_view::npos) {
            std::string_view code = line.substr(sp + 1);
            std::from_chars(code.data(), code.data() + std::min<std::size_t>(code.size(), 3), job->replyStatus);
        }
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string name(Trim(line.substr(0, colon)));
        std::string value(Trim(line.substr(colon + 1)));
        if (EqualsNoCase(name, "Location")) job->location = value;
        job->response.headers.emplace_back(std::move(name), std::move(value));
    } else if (Trim(line).empty() && IsRedirectStatus(job->replyStatus) && !job->location.empty()) {
        // The end of a redirect's headers: libcurl follows it next unless the target is refused here.
        char* current = nullptr;
        // The effective URL is that of the hop now answering, so in a chain of redirects a
        // relative Location is resolved against the right one.
        curl_easy_getinfo(job->easy, CURLINFO_EFFECTIVE_URL, &current);
        ParsedUrl target = ParseUrl(current ? current : job->request.url, job->location.c_str());
        if (!Accepted(target)) {
            job->refusedRedirect = target.ok ? target.scheme + "://" + target.host : "<unparsable url>";
            return CURL_WRITEFUNC_ERROR;
        }
    }
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

// Runs on the worker thread. libcurl keeps raw pointers to the job, its error buffer and its
// request body, so the job must stay at one address until the handle is gone; holding it by
// unique_ptr ensures that.
bool Setup(Job& job) {
    job.easy = curl_easy_init();
    if (!job.easy) return false;
    CURL* e = job.easy;
    const HttpRequest& r = job.request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Limits the first URL and redirects to these two schemes; OnHeader then applies the stricter
    // rule to each redirect target.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps libcurl from using signals for timeouts, which would be unsafe in a process with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.timeoutMs);
    // A length announced over the limit fails before any of the body is read.
    if (!r.headersOnly) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBody));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &job);
    // Lets the worker get from a finished easy handle back to its job.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &job);

    auto add = [&job](const std::string& line) {
        curl_slist* next = curl_slist_append(job.headers, line.c_str());
        // A failed append returns null and leaves the old list intact, so the list is replaced
        // only on success and is not leaked.
        if (next) job.headers = next;
    };
    if (r.method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // libcurl does not copy this data; it reads from the job's own request. The size is given
        // explicitly because the body may hold zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        // "Name:" removes libcurl's own header; no 100-continue round trip on larger bodies.
        add(r.contentType.empty() ? "Content-Type:" : "Content-Type: " + r.contentType);
        add("Expect:");
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        if (!r.contentType.empty()) add("Content-Type: " + r.contentType);
    }
    // libcurl sends a header with an empty value only when it is written "Name;"; "Name:" would
    // remove the header instead.
    for (auto& [name, value] : r.headers) add(value.empty() ? name + ";" : name + ": " + value);
    if (job.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
    return true;
}

// The order of the cases matters. A refused redirect, an oversized body and a headers-only stop
// all end in a write error that our own callbacks caused, so their flags are read before the
// general error case.
Completion Finish(Job& job, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    job.response.status = status;
    Completion c;
    c.id = job.id;
    if (!job.refusedRedirect.empty()) {
        job.response.error = "redirect to " + job.refusedRedirect + " refused: only https, or http to this machine";
        job.response.headers.clear();  // nothing of the refused hop is handed on
        job.response.body.clear();
        c.logReason = job.response.error;
    } else if (job.bodyOverLimit || result == CURLE_FILESIZE_EXCEEDED) {
        job.response.error = "body over the limit of " + std::to_string(job.maxBody) + " bytes";
        job.response.body.clear();
        c.logReason = job.response.error;
    } else if (job.stoppedAtBody && result == CURLE_WRITE_ERROR) {
        // The error stays empty here. A headers-only reply without a body ends with CURLE_OK and
        // needs no special case.
        job.response.body.clear();  // headers only: this is the expected end
    } else if (result != CURLE_OK) {
        // The caller gets libcurl's detailed text when there is one. The log gets only the general
        // text for the code, because the detailed one may name the host.
        job.response.error = job.errorBuffer[0] ? job.errorBuffer : curl_easy_strerror(result);
        job.response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        c.logReason = curl_easy_strerror(result);
    }
    c.response = std::move(job.response);
    return c;
}

// One thread drives every transfer through a multi handle; the main thread only queues work and
// collects results under the mutex.
class Worker {
public:
    ~Worker() { Stop(); }

    void Submit(std::unique_ptr<Job> job) {
        std::lock_guard lock(mutex_);
        // The thread starts with the first job and, after Stop, again with the next one. It waits
        // on the mutex held here, so its first pass already finds the job in the queue.
        if (!thread_.joinable()) {
            multi_ = curl_multi_init();
            stop_ = false;
            thread_ = std::thread([this] { Run(); });
        }
        incoming_.push_back(std::move(job));
        // A wakeup sent while the worker is not polling is remembered by libcurl and ends the next
        // poll at once, so a new job does not wait out the poll's timeout.
        curl_multi_wakeup(multi_);
    }

    void Cancel(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        // Without a thread no transfer can be running; requests refused by Send never reach it.
        if (!thread_.joinable()) return;
        cancels_.push_back(id);
        curl_multi_wakeup(multi_);
    }

    void Push(Completion c) {
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(c));
    }

    std::vector<Completion> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(done_, {});
    }

    // Put back in front of anything that arrived meanwhile, keeping arrival order.
    void PutBack(std::vector<Completion> items) {
        if (items.empty()) return;
        std::lock_guard lock(mutex_);
        // With [5, 6] put back and [7] arrived meanwhile, the result is [5, 6, 7].
        for (auto& c : done_) items.push_back(std::move(c));
        done_ = std::move(items);
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) {
                done_.clear();
                return;
            }
            stop_ = true;
            curl_multi_wakeup(multi_);
        }
        // Joined without the mutex, because Run needs it to see stop_; holding it here would
        // deadlock.
        thread_.join();
        std::lock_guard lock(mutex_);
        // Comes after the join, since Run uses the multi handle until it returns and detaches its
        // remaining transfers on the way out.
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
        incoming_.clear();
        cancels_.clear();
        done_.clear();
    }

private:
    void Run() {
        std::unordered_map<std::uint64_t, std::unique_ptr<Job>> active;
        // Detaches the handle before erasing the job, whose destructor frees it. An unknown id is
        // ignored, as a cancel may arrive after the transfer has finished.
        auto drop = [this, &active](std::uint64_t id) {
            auto it = active.find(id);
            if (it == active.end()) return;
            curl_multi_remove_handle(multi_, it->second->easy);
            active.erase(it);
        };
        for (;;) {
            std::vector<std::unique_ptr<Job>> added;
            std::vector<std::uint64_t> cancelled;
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                // Both queues are emptied under the lock and handled outside it, so the main
                // thread does not wait on network work.
                added.swap(incoming_);
                cancelled.swap(cancels_);
            }
            for (auto& job : added) {
                // A failed start still yields a completion, or the call would stay pending for
                // good.
                if (!Setup(*job)) {
                    Completion c;
                    c.id = job->id;
                    c.response.error = c.logReason = "could not start the transfer";
                    Push(std::move(c));
                    continue;
                }
                curl_multi_add_handle(multi_, job->easy);
                std::uint64_t id = job->id;
                active[id] = std::move(job);
            }
            // Cancels come after the additions, so a request sent and cancelled before this pass
            // is found and dropped. The other order would miss it and let it run to its end.
            for (std::uint64_t id : cancelled) drop(id);

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Job* job = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
                // The transfers themselves report their results here, in the order they finish,
                // not the order they were sent.
                if (!job) continue;
                CURLcode result = msg->data.result;  // msg dies with the handle's removal
                Push(Finish(*job, result));
                drop(job->id);
            }
            // Wakes for socket activity, libcurl's own timers, or curl_multi_wakeup.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // The jobs free their easy handles when the map goes out of scope, so they must be
        // detached first.
        for (auto& [id, job] : active) curl_multi_remove_handle(multi_, job->easy);
    }

    std::mutex mutex_;
    std::thread thread_;
    CURLM* multi_ = nullptr;
    bool stop_ = false;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<std::uint64_t> cancels_;
    std::vector<Completion> done_;
};

Worker& TheWorker() {
    static Worker w;
    return w;
}

}  // namespace

namespace detail {
// The main thread's side of a request, shared by the caller's handle and the pending map. It
// outlives its map entry, so the result stays readable for as long as a handle is kept.
struct HttpCall {
    std::uint64_t id = 0;
    HttpClient::Callback done;
    HttpResponse response;
    bool finished = false;
    int sendFrame = 0;
    HttpMethod method = HttpMethod::Get;
    std::string logUrl;
};
}  // namespace detail

namespace {

// Main-thread state.
struct ClientState {
    std::unordered_map<std::uint64_t, std::shared_ptr<detail::HttpCall>> pending;
    // Ids start at 1 because 0 means an empty handle. Shutdown does not reset the counter, so a
    // late completion cannot match a newer call.
    std::uint64_t nextId = 1;
    // Off at the start: until it is switched on, each Send ends with the error "network off".
    bool networkEnabled = false;
    double defaultTimeout = 10.0;
    std::size_t maxBody = HttpClient::kDefaultMaxBodyBytes;
    bool wired = false;
};

ClientState& S() {
    static ClientState s;
    return s;
}

std::string Describe(const detail::HttpCall& call) { return std::string(MethodName(call.method)) + " " + call.logUrl; }

void Deliver() {
    auto& s = S();
    // The queue is emptied before callbacks run, so completions they cause wait for a later pass.
    std::vector<Completion> items = TheWorker().Take();
    std::vector<Completion> later;
    const int frame = engine::Time::frameCount();
    for (auto& item : items) {
        auto it = s.pending.find(item.id);
        if (it == s.pending.end()) continue;  // cancelled
        std::shared_ptr<detail::HttpCall> call = it->second;
        // A request sent in frame 7 is delivered in frame 8 at the earliest, even when it was
        // refused at once, so the caller can store its handle before the callback comes.
        if (call->sendFrame >= frame) {  // never in the frame it was sent
            later.push_back(std::move(item));
            continue;
        }
        // Removed before the callback, which may send or cancel requests and change the map; the
        // shared pointer above keeps the call alive.
        s.pending.erase(it);
        call->response = std::move(item.response);
        call->finished = true;
        const HttpResponse& r = call->response;
        if (r.Ok()) {
            engine::Debug::Log(engine::Format("HTTP {0} -> {1} ({2} headers, {3} bytes; body {4} bytes)", Describe(*call),
                                              r.status, r.headers.size(), HeaderBytes(r.headers), r.body.size()));
        } else if (r.error == "network off") {
            engine::Debug::Log("HTTP " + Describe(*call) + " not sent: network off");
        } else {
            engine::Debug::LogWarning(engine::Format("HTTP {0} failed: {1} (status {2})", Describe(*call),
                                                     item.logReason.empty() ? r.error : item.logReason, r.status));
        }
        if (!call->done) continue;
        // Moved out so that whatever the callback captured is freed after this run, even while a
        // handle still holds the call.
        auto done = std::move(call->done);
        call->done = nullptr;
        // One callback's exception is logged, so the completions after it are still delivered.
        try {
            done(call->response);
        } catch (const std::exception& e) {
            engine::Debug::LogError("HTTP " + Describe(*call) + " callback threw: " + e.what());
        }
    }
    TheWorker().PutBack(std::move(later));
}

void EnsureWired() {
    auto& s = S();
    if (s.wired) return;
    s.wired = true;
    engine::Engine::AddSystem(engine::EnginePhase::EarlyUpdate, [] { Deliver(); });
    engine::Engine::AddResetHook([] { HttpClient::Shutdown(); });
}

// Drops the callback without running it, and marks the call finished so that a coroutine waiting
// on it goes on and sees the error "cancelled".
void FinishCancelled(detail::HttpCall& call) {
    call.done = nullptr;
    call.finished = true;
    call.response = HttpResponse{};
    call.response.error = "cancelled";
}

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
    // The first match wins when a header occurs more than once. A missing header and an empty one
    // both give an empty string; HasHeader tells them apart.
    for (auto& [n, v] : headers)
        if (EqualsNoCase(n, name)) return v;
    return {};
}

bool HttpResponse::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [name](auto& h) { return EqualsNoCase(h.first, name); });
}

std::uint64_t HttpHandle::Id() const { return call_ ? call_->id : 0; }

HttpHandle HttpClient::Send(HttpRequest request, Callback done) {
    auto& s = S();
    EnsureWired();
    EnsureCurlGlobal();
    auto call = std::make_shared<detail::HttpCall>();
    call->id = s.nextId++;
    call->done = std::move(done);
    call->sendFrame = engine::Time::frameCount();
    call->method = request.method;
    ParsedUrl url = ParseUrl(request.url);
    call->logUrl = url.ok ? url.loggable : "<unparsable url>";
    // Registered before anything is queued, since Deliver drops completions whose id is not
    // pending.
    s.pending[call->id] = call;

    engine::Debug::Log(engine::Format("HTTP {0} requested ({1} headers, {2} bytes; body {3} bytes)", Describe(*call),
                                      request.headers.size(), HeaderBytes(request.headers), request.body.size()));

    std::string refusal;
    if (!s.networkEnabled)
        refusal = "network off";
    else if (!url.ok)
        refusal = "bad url";
    else if (url.scheme != "http" && url.scheme != "https")
        refusal = "scheme not allowed: " + url.scheme;
    if (!refusal.empty()) {
        Completion c;
        c.id = call->id;
        c.response.error = refusal;
        // A refusal is queued like a real result instead of calling back from inside Send. It does
        // not start the worker thread.
        TheWorker().Push(std::move(c));
        return HttpHandle(call);
    }

    auto job = std::make_unique<Job>();
    job->id = call->id;
    // A timeout of zero or less means the default, and a day is the upper limit.
    double seconds = std::min(request.timeoutSeconds > 0 ? request.timeoutSeconds : s.defaultTimeout, 86400.0);
    // At least 1 ms, because libcurl reads 0 as no timeout: 0.0004 s would otherwise be cut to 0
    // and wait without end.
    job->timeoutMs = std::max(1L, static_cast<long>(seconds * 1000.0));
    job->maxBody = s.maxBody;
    // Moved last, after the timeout has been read from the request.
    job->request = std::move(request);
    TheWorker().Submit(std::move(job));
    return HttpHandle(call);
}

bool HttpClient::IsDone(const HttpHandle& h) { return h.call_ && h.call_->finished; }

const HttpResponse& HttpClient::Result(const HttpHandle& h) {
    static const HttpResponse empty;
    // An unfinished or empty handle gives a shared empty response. A real one lives in the call,
    // so the reference holds only while something keeps that call alive.
    return IsDone(h) ? h.call_->response : empty;
}

engine::WaitUntil HttpClient::Await(HttpHandle h) {
    // The condition holds its own copy of the handle, which keeps the call alive during the wait.
    // An empty handle counts as done, so awaiting it does not hang.
    return engine::WaitUntil([h = std::move(h)] { return !h || IsDone(h); });
}

void HttpClient::Cancel(const HttpHandle& h) {
    if (!h.call_ || h.call_->finished) return;
    // Once the entry is gone, a completion already on its way is ignored by Deliver. A finished
    // call is left as it is, with its result.
    S().pending.erase(h.call_->id);
    TheWorker().Cancel(h.call_->id);
    FinishCancelled(*h.call_);
}

std::size_t HttpClient::PendingCount() { return S().pending.size(); }

void HttpClient::SetNetworkEnabled(bool on) { S().networkEnabled = on; }
bool HttpClient::NetworkEnabled() { return S().networkEnabled; }

void HttpClient::SetDefaultTimeout(double seconds) {
    if (seconds > 0) S().defaultTimeout = seconds;
}
double HttpClient::DefaultTimeout() { return S().defaultTimeout; }

void HttpClient::SetMaxBodyBytes(std::size_t bytes) {
    if (bytes > 0) S().maxBody = bytes;
}
std::size_t HttpClient::MaxBodyBytes() { return S().maxBody; }

bool HttpClient::IsAcceptedUrl(std::string_view url) {
    EnsureCurlGlobal();
    return Accepted(ParseUrl(std::string(url)));
}

// Joins escaped pairs in the order given: the name "a b" with the value "1&2" becomes
// "a%20b=1%262", so separators inside a value cannot split it.
std::string HttpClient::FormUrlEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    EnsureCurlGlobal();
    auto escape = [](const std::string& s) {
        if (s.empty()) return std::string();
        // The result is allocated by libcurl and must be released with curl_free.
        char* e = curl_easy_escape(nullptr, s.data(), static_cast<int>(s.size()));
        std::string out = e ? e : "";
        curl_free(e);
        return out;
    };
    std::string out;
    for (auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += escape(name) + "=" + escape(value);
    }
    return out;
}

std::string HttpClient::LoggableUrl(const std::string& url) {
    EnsureCurlGlobal();
    ParsedUrl p = ParseUrl(url);
    return p.ok ? p.loggable : "<unparsable url>";
}

void HttpClient::Shutdown() {
    auto& s = S();
    // Emptied first, so no call is still pending when it is marked cancelled. Stopping the worker
    // then discards its queued and finished work; a later Send can start it again.
    auto pending = std::exchange(s.pending, {});
    for (auto& [id, call] : pending) FinishCancelled(*call);
    TheWorker().Stop();
}

}  // namespace platform
