#pragma once
// Timed routines as C++20 coroutines. A routine is started on a component and belongs to its
// object: it stops when that object is deactivated or destroyed. Inside one:
//   co_await WaitForSeconds(1.5f);          scaled game time (never ends at time scale 0)
//   co_await WaitForSecondsRealtime(1.5f);  unscaled time
//   co_await NextFrame();  co_await EndOfFrame();  co_await WaitForFixedUpdate();
//   co_await WaitUntil([&]{ ... });  co_await WaitWhile(...);
//   co_await OtherRoutine(args);            runs it to its end first
// Pitfalls: parameters are copied into the coroutine frame, so take them by value; a lambda
// coroutine's captures die with the lambda object, so prefer member or free functions.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Component;

namespace detail {
struct RoutineTask;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int frameSet = 0;
    std::function<bool()> done;  // for Until
};

void SetWait(RoutineTask* task, std::coroutine_handle<> leaf, WaitState wait);
}  // namespace detail

class Routine {
public:
    struct promise_type {
        promise_type() = default;  // g++ 12 would otherwise try to build it from the arguments
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::coroutine_handle<> continuation;
        detail::RoutineTask* task = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it inside the current one until it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().task = parent.promise().task;
            child.promise().continuation = parent;
            detail::SetWait(parent.promise().task, child, {});
            return child;
        }
        void await_resume() noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

private:
    Handle h_;
};

namespace detail {
template <class Derived>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        SetWait(h.promise().task, h, static_cast<Derived*>(this)->State());
    }
    void await_resume() const noexcept {}
};
double ScaledNow();
double RealNow();
int FrameNow();
}  // namespace detail

struct WaitForSeconds : detail::WaitAwaiter<WaitForSeconds> {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    detail::WaitState State() const {
        return {detail::WaitKind::Seconds, detail::ScaledNow() + seconds, detail::FrameNow(), {}};
    }
};
struct WaitForSecondsRealtime : detail::WaitAwaiter<WaitForSecondsRealtime> {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    detail::WaitState State() const {
        return {detail::WaitKind::RealSeconds, detail::RealNow() + seconds, detail::FrameNow(), {}};
    }
};
struct NextFrame : detail::WaitAwaiter<NextFrame> {
    detail::WaitState State() const { return {detail::WaitKind::NextFrame, 0, detail::FrameNow(), {}}; }
};
struct EndOfFrame : detail::WaitAwaiter<EndOfFrame> {
    detail::WaitState State() const { return {detail::WaitKind::EndOfFrame, 0, detail::FrameNow(), {}}; }
};
struct WaitForFixedUpdate : detail::WaitAwaiter<WaitForFixedUpdate> {
    detail::WaitState State() const { return {detail::WaitKind::FixedStep, 0, detail::FrameNow(), {}}; }
};
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    detail::WaitState State() const { return {detail::WaitKind::Until, 0, detail::FrameNow(), pred}; }
};
struct WaitWhile : detail::WaitAwaiter<WaitWhile> {
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    detail::WaitState State() const {
        auto p = pred;
        return {detail::WaitKind::Until, 0, detail::FrameNow(), [p] { return !p(); }};
    }
};

// A started routine; stopping it through the handle is safe after it ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool Running() const;
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};

// The scheduler behind StartCoroutine. The engine drives it from its frame loop.
class Routines {
public:
    static RoutineHandle Start(Component* owner, Routine routine, std::string tag = {});
    static void Stop(RoutineHandle h);
    static void StopAll(const Component* owner);
    static void StopTagged(const Component* owner, const std::string& tag);
    static bool AnyTagged(const Component* owner, const std::string& tag);
    static std::size_t Count();

    // Frame-loop entry points.
    static void TickFrame();       // after Update: seconds, next frame, conditions
    static void TickFixed();       // after each fixed step
    static void TickEndOfFrame();  // at the end of the frame
    static void Clear();           // drops every routine (engine reset)
};

}  // namespace engine
