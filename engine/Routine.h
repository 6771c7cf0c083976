#pragma once
// Timed routines as C++20 coroutines. A routine is started on a component and belongs to its
// object: it stops when that object is deactivated or destroyed. Inside one:
//   co_await WaitForSeconds(1.5f);          scaled game time (never ends at time scale 0)
//   co_await WaitForSecondsRealtime(1.5f);  unscaled time
//   co_await NextFrame();  co_await EndOfFrame();  co_await WaitForFixedUpdate();
//   co_await WaitUntil([&]{ ... });  co_await WaitWhile(...);
//   co_await WaitUntil(ref, [](T& o) { ... });  another object, read through a Ref; the wait
//                                           also ends once the Ref reads null (WaitWhile too)
//   co_await WaitUntilGone(ref);            until the object is destroyed
//   co_await OtherRoutine(args);            runs it to its end first
// Ownership:
// - A member routine of a component belongs to that component (its frame takes the owner from
//   the object it is called on; so does a free routine whose first parameter is a component
//   reference); any other free or static routine belongs to the routine that awaits it. A
//   started routine also belongs to the component it is started on.
// - When an owner is deactivated or destroyed, the frames it owns are destroyed at once, while it
//   is still alive; a frame that is running then (the routine switched off or destroyed its own
//   object) is destroyed at its next suspension, and the object's memory is released after that.
// - Awaiting another object's routine waits until it ends or until that object is deactivated or
//   destroyed (at once, if it already is); the awaiting routine then goes on, in that frame or the
//   next.
// Pitfalls: parameters are copied into the coroutine frame, so take them by value; a lambda
// coroutine's captures die with the lambda object, so prefer member or free functions.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Object.h"

namespace engine {

class Component;
class Routine;

namespace detail {
struct RoutineTask;
struct RoutineAccess;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int frameSet = 0;
    std::function<bool()> done;  // for Until
};

void SetWait(RoutineTask* task, std::coroutine_handle<> leaf, WaitState wait);
void SetLeaf(RoutineTask* task, std::coroutine_handle<> leaf);
}  // namespace detail

class Routine {
public:
    struct promise_type {
        promise_type() = default;  // g++ 12 would otherwise try to build it from the arguments
        // A member routine of a component: the object it is called on owns the frame. (g++ 12
        // deduces C as a reference here, hence remove_cvref.)
        template <class C, class... A>
            requires std::is_base_of_v<Component, std::remove_cvref_t<C>>
        explicit promise_type(C& self, A&&...) {
            AdoptOwner(const_cast<Component*>(static_cast<const Component*>(&self)));
        }
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type();

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                if (!next) return std::noop_coroutine();
                detail::SetLeaf(h.promise().task, next);  // the awaiting frame runs on
                return next;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::coroutine_handle<promise_type> continuation;  // the awaiting frame
        detail::RoutineTask* task = nullptr;
        Ref<Component> owner;        // set for member routines of a component
        bool owned = false;
        Routine* holder = nullptr;   // the Routine in the awaiting frame that destroys this one
        bool doomed = false;         // its owner went while it was running

    private:
        void AdoptOwner(Component* c);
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

    // Awaiting a routine runs it inside the current one until it ends (or until its owner goes).
    struct Awaiter {
        Routine* self;
        bool await_ready() const noexcept { return !self->h_ || self->h_.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{this}; }
    Awaiter operator co_await() && noexcept { return Awaiter{this}; }

private:
    friend struct detail::RoutineAccess;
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
    // Another object, read through a Ref: the predicate only sees it alive, and the wait also
    // ends once the Ref reads null.
    template <class T>
    WaitUntil(Ref<T> ref, std::type_identity_t<std::function<bool(T&)>> p)
        : pred([ref, p = std::move(p)] {
              T* o = ref.get();
              return !o || p(*o);
          }) {}
    std::function<bool()> pred;
    detail::WaitState State() const { return {detail::WaitKind::Until, 0, detail::FrameNow(), pred}; }
};
struct WaitWhile : detail::WaitAwaiter<WaitWhile> {
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    // While the object lives and the predicate holds.
    template <class T>
    WaitWhile(Ref<T> ref, std::type_identity_t<std::function<bool(T&)>> p)
        : pred([ref, p = std::move(p)] {
              T* o = ref.get();
              return o && p(*o);
          }) {}
    std::function<bool()> pred;
    detail::WaitState State() const {
        auto p = pred;
        return {detail::WaitKind::Until, 0, detail::FrameNow(), [p] { return !p(); }};
    }
};
// Until the object is destroyed.
template <class T>
WaitUntil WaitUntilGone(Ref<T> ref) {
    return WaitUntil([ref] { return !ref; });
}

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
    // A routine step is running (possibly several, nested).
    static bool Executing();

    // Frame-loop entry points.
    static void TickFrame();       // after Update: seconds, next frame, conditions
    static void TickFixed();       // after each fixed step
    static void TickEndOfFrame();  // at the end of the frame
    static void Clear();           // drops every routine (engine reset)
};

}  // namespace engine
