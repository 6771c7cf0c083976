/*
 * Runs coroutines as tasks, each a chain of frames from the root routine down to the leaf, the one
 * to resume next. Start runs a routine to its first wait; after that the Tick calls resume the
 * leaf of each task whose wait falls due in their phase. An awaited routine joins its caller's
 * task in await_suspend, and SetWait records what the leaf waits for. Finish ends a whole task and
 * Cut only its inner part; frames in the middle of a step are marked and destroyed after it.
 * Collect drops ended tasks once no tick or step is under way.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace detail {
struct RoutineTask {
    std::uint64_t id = 0;
    Ref<Component> owner;
    Routine::Handle root;
    Routine::Handle leaf;
    WaitState wait;
    std::string tag;
    bool running = false;
    bool finished = false;
    // GameObject::activationVersion() when its owner was last found alive: while the version
    // stands still, nothing that could switch the owner off or destroy it has happened.
    std::uint64_t aliveAt = ~0ull;
};

// The scheduler's reach into components and routines.
struct RoutineAccess {
    static void Count(Component* c, int delta) {
        if (c) c->routineRefs_ += delta;
    }
    // Null counts as gone, so for a frame that may never have had an owner, test owned first.
    static bool Gone(const Component* c) {
        return !c || c->IsDestroying() || !c->gameObject() || !c->gameObject()->activeInHierarchy();
    }
    static Routine::Handle Take(Routine& r) { return std::exchange(r.h_, {}); }
};

void SetLeaf(RoutineTask* task, std::coroutine_handle<> leaf) {
    if (task) task->leaf = Routine::Handle::from_address(leaf.address());
}

void SetWait(RoutineTask* task, std::coroutine_handle<> leaf, WaitState wait) {
    if (!task) return;
    task->leaf = Routine::Handle::from_address(leaf.address());
    task->wait = std::move(wait);
}

double ScaledNow() { return Time::timeAsDouble(); }
double RealNow() { return Time::unscaledTimeAsDouble(); }
int FrameNow() { return Time::frameCount(); }
}  // namespace detail

using detail::RoutineAccess;
using detail::RoutineTask;
using detail::WaitKind;

void Routine::promise_type::AdoptOwner(Component* c) {
    owner = c;
    owned = true;
    RoutineAccess::Count(c, 1);
}

Routine::promise_type::~promise_type() { RoutineAccess::Count(owner.get(), -1); }

void Routine::promise_type::unhandled_exception() {
    // Rethrown only to tell the types apart. Neither handler throws on, so the coroutine reaches
    // its final suspension as if it had returned.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an exception");
    }
}

// The handle returned runs next: the child, or the parent at once when the child must not run. The
// links set here let Outermost climb from leaf to root and let Cut detach a child from the Routine
// that holds it.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    Handle child = self->h_;
    auto& cp = child.promise();
    // A member routine of an object already switched off or destroyed does not run.
    if (cp.owned && RoutineAccess::Gone(cp.owner.get())) return parent;
    cp.task = parent.promise().task;
    cp.continuation = parent;
    cp.holder = self;
    detail::SetWait(parent.promise().task, child, {});
    return child;
}

namespace {
struct Scheduler {
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::uint64_t nextId = 1;
    int ticking = 0;
    int executing = 0;
    std::size_t ended = 0;  // tasks whose frames are gone, waiting to be dropped from the list
};
Scheduler& S() {
    static Scheduler s;
    return s;
}

bool Alive(const RoutineTask& t) {
    if (t.finished) return false;
    return !RoutineAccess::Gone(t.owner.get());
}

// Ends the task; its frames are destroyed now unless it is running (then after its step).
void Finish(RoutineTask& t) {
    // The owner's count drops once, though Finish comes twice for a task stopped while running:
    // first to mark it, then from Resume to destroy its frames.
    if (!t.finished) {
        t.finished = true;
        RoutineAccess::Count(t.owner.get(), -1);
    }
    if (t.running || !t.root) return;
    // Root and leaf are emptied before the destroy, because destructors in the frames may call
    // back into the scheduler.
    Routine::Handle root = std::exchange(t.root, {});
    t.leaf = {};
    ++S().ended;
    root.destroy();  // awaited frames go with it, deepest first
}

// Destroys `frame` and what it awaits; the frame awaiting it goes on in this frame or the next.
void Cut(RoutineTask& t, Routine::Handle frame) {
    auto& p = frame.promise();
    Routine::Handle parent = p.continuation;
    if (!parent || !p.holder) {
        Finish(t);
        return;
    }
    // The Routine holding the frame gives up its handle first, so the destroy below is the only
    // one.
    RoutineAccess::Take(*p.holder);
    t.leaf = parent;
    // Backdated so the wait is already due: in frame 100 frameSet is 99 and Due asks for 100 > 99,
    // so the parent goes on this frame if TickFrame has yet to reach it.
    t.wait = {WaitKind::NextFrame, 0, detail::FrameNow() - 1, {}};
    frame.destroy();
}

// The outermost frame of the task's chain that `match` picks, or null.
template <class F>
Routine::Handle Outermost(const RoutineTask& t, F&& match) {
    // The climb starts at the leaf and overwrites found, so the match nearest the root wins.
    Routine::Handle found;
    for (Routine::Handle h = t.leaf; h; h = h.promise().continuation)
        if (match(h)) found = h;
    return found;
}

void Resume(RoutineTask& t) {
    auto& s = S();
    Engine::HoldDeletes();
    ++s.executing;
    t.running = true;
    // Cleared before the step, since the step itself records the next wait through SetWait.
    t.wait = {};
    Routine::Handle leaf = t.leaf;
    leaf.resume();
    t.running = false;
    --s.executing;
    if (t.root && t.root.done()) {
        Finish(t);
    } else if (t.finished) {
        Finish(t);  // stopped while it ran: its frames go now
    } else if (Routine::Handle doomed = Outermost(t, [](Routine::Handle h) { return h.promise().doomed; })) {
        if (doomed == t.root)
            Finish(t);
        else
            Cut(t, doomed);
    }
    Engine::ReleaseDeletes();
}

void Collect() {
    auto& s = S();
    // Erasing shifts the list that Tick walks by index, so it waits until no tick or step is on
    // the stack.
    if (s.ticking > 0 || s.executing > 0 || s.ended == 0) return;
    s.ended = 0;
    std::erase_if(s.tasks, [](const std::unique_ptr<RoutineTask>& t) { return !t || (t->finished && !t->running && !t->root); });
}

// The NextFrame phase also serves the two timed waits and Until. These are never due in the frame
// that set them, so even zero seconds takes a frame; EndOfFrame and FixedStep have no such check.
// The 1e-9 absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which still meets a
// wait until 1.
bool Due(const RoutineTask& t, WaitKind phase) {
    const auto& w = t.wait;
    int frame = detail::FrameNow();
    switch (w.kind) {
        case WaitKind::Seconds:
            return phase == WaitKind::NextFrame && frame > w.frameSet && detail::ScaledNow() + 1e-9 >= w.until;
        case WaitKind::RealSeconds:
            return phase == WaitKind::NextFrame && frame > w.frameSet && detail::RealNow() + 1e-9 >= w.until;
        case WaitKind::NextFrame:
            return phase == WaitKind::NextFrame && frame > w.frameSet;
        case WaitKind::Until:
            return phase == WaitKind::NextFrame && frame > w.frameSet && (!w.done || w.done());
        case WaitKind::EndOfFrame:
            return phase == WaitKind::EndOfFrame;
        case WaitKind::FixedStep:
            return phase == WaitKind::FixedStep;
        default:
            return false;
    }
}

void Tick(WaitKind phase) {
    auto& s = S();
    ++s.ticking;
    // Tasks started during the pass lie beyond n and wait for the next one. They may make the
    // vector reallocate, hence the index; the tasks themselves stay put behind their unique_ptr.
    const std::size_t n = s.tasks.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask* t = s.tasks[i].get();
        if (!t || t->running || t->finished) continue;
        if (t->aliveAt != GameObject::activationVersion()) {
            if (!Alive(*t)) {
                Finish(*t);
                continue;
            }
            t->aliveAt = GameObject::activationVersion();
        }
        if (Due(*t, phase)) Resume(*t);
    }
    --s.ticking;
    Collect();
}
}  // namespace

RoutineHandle Routines::Start(Component* owner, Routine routine, std::string tag) {
    if (!routine.Valid()) return {};
    if (RoutineAccess::Gone(owner)) {
        Debug::LogWarning("Routine could not be started because the game object '" +
                          (owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?")) +
                          "' is inactive or being destroyed");
        return {};
    }
    auto& s = S();
    auto task = std::make_unique<RoutineTask>();
    RoutineTask* t = task.get();
    t->id = s.nextId++;
    t->owner = owner;
    RoutineAccess::Count(owner, 1);
    t->root = routine.Release();
    t->root.promise().task = t;
    t->leaf = t->root;
    t->tag = std::move(tag);
    // Listed before its first step, so code run in that step can already find the task and stop
    // it.
    s.tasks.push_back(std::move(task));
    RoutineHandle handle(t->id);
    // A member routine of an object that is switched off or going does not run.
    auto& rp = t->root.promise();
    if (rp.owned && RoutineAccess::Gone(rp.owner.get())) {
        Finish(*t);
    } else {
        // Runs at once up to its first wait, as the engine does.
        Resume(*t);
    }
    Collect();
    return handle;
}

void Routines::Stop(RoutineHandle h) {
    if (!h) return;
    for (std::size_t i = 0; i < S().tasks.size(); ++i)
        if (RoutineTask* t = S().tasks[i].get(); t && t->id == h.Id() && !t->finished) Finish(*t);
    Collect();
}

void Routines::StopAll(const Component* owner) {
    // A frame without an owner also gives null, so a null owner would match it below.
    if (!owner) return;
    auto& s = S();
    // By index: destroying a frame may start routines.
    for (std::size_t i = 0; i < s.tasks.size(); ++i) {
        RoutineTask* t = s.tasks[i].get();
        if (!t || !t->root) continue;
        if (!t->finished && t->owner.get() == owner) {
            Finish(*t);
            continue;
        }
        if (t->finished || !t->leaf) continue;
        // The task belongs to another component but may be awaiting a routine of this owner. Then
        // only that part is cut, and the routine awaiting it goes on.
        Routine::Handle frame = Outermost(*t, [owner](Routine::Handle h) { return h.promise().owner.get() == owner; });
        if (!frame) continue;
        if (t->running) {
            frame.promise().doomed = true;  // on the stack: destroyed at its next suspension
        } else if (frame == t->root) {
            Finish(*t);
        } else {
            Cut(*t, frame);
        }
    }
    Collect();
}

void Routines::StopTagged(const Component* owner, const std::string& tag) {
    auto& s = S();
    for (std::size_t i = 0; i < s.tasks.size(); ++i) {
        RoutineTask* t = s.tasks[i].get();
        // An empty tag argument stops all tagged routines of the owner; untagged ones are left
        // alone.
        if (t && !t->finished && t->owner.get() == owner && !t->tag.empty() && (tag.empty() || t->tag == tag)) Finish(*t);
    }
    Collect();
}

bool Routines::AnyTagged(const Component* owner, const std::string& tag) {
    for (auto& t : S().tasks)
        if (t && !t->finished && Alive(*t) && t->owner.get() == owner && t->tag == tag) return true;
    return false;
}

std::size_t Routines::Count() {
    std::size_t n = 0;
    for (auto& t : S().tasks)
        if (t && Alive(*t)) ++n;
    return n;
}

bool Routines::Executing() { return S().executing > 0; }

// False as soon as the owner is switched off or destroyed, even before a tick has finished the
// task.
bool RoutineHandle::Running() const {
    for (auto& t : S().tasks)
        if (t && t->id == id_) return Alive(*t);
    return false;
}

void Routines::TickFrame() { Tick(WaitKind::NextFrame); }
void Routines::TickFixed() { Tick(WaitKind::FixedStep); }
void Routines::TickEndOfFrame() { Tick(WaitKind::EndOfFrame); }

void Routines::Clear() {
    auto& s = S();
    // Moved out first, so a routine started from a frame's destructor is added to the member list
    // and not to the vector being walked.
    auto tasks = std::move(s.tasks);
    s.tasks.clear();
    for (auto& t : tasks)
        if (t && !t->running) Finish(*t);
}

}  // namespace engine
