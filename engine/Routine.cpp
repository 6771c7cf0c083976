#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace detail {
struct RoutineTask {
    std::uint64_t id = 0;
    Ref<Component> owner;
    std::uint32_t epoch = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitState wait;
    std::string tag;
    bool running = false;
    bool finished = false;
};

void SetWait(RoutineTask* task, std::coroutine_handle<> leaf, WaitState wait) {
    if (!task) return;
    task->leaf = leaf;
    task->wait = std::move(wait);
}

double ScaledNow() { return Time::timeAsDouble(); }
double RealNow() { return Time::unscaledTimeAsDouble(); }
int FrameNow() { return Time::frameCount(); }
}  // namespace detail

using detail::RoutineTask;
using detail::WaitKind;

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an exception");
    }
}

namespace {
struct Scheduler {
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::uint64_t nextId = 1;
    int ticking = 0;
};
Scheduler& S() {
    static Scheduler s;
    return s;
}

bool Alive(const RoutineTask& t) {
    if (t.finished) return false;
    Component* c = t.owner.get();
    return c && c->RoutineEpoch() == t.epoch && c->gameObject() && c->gameObject()->activeInHierarchy() &&
           !c->gameObject()->IsDestroyPending();
}

void Resume(RoutineTask& t) {
    t.running = true;
    t.wait = {};
    auto leaf = t.leaf;
    leaf.resume();
    t.running = false;
    if (t.root.done()) t.finished = true;
}

void Collect() {
    auto& s = S();
    if (s.ticking > 0) return;
    // Pull the finished tasks out first: destroying a frame may run code that starts routines.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    for (auto& t : s.tasks)
        if (t->finished && !t->running) dead.push_back(std::move(t));
    std::erase_if(s.tasks, [](const std::unique_ptr<RoutineTask>& t) { return !t; });
    for (auto& t : dead)
        if (t->root) t->root.destroy();
}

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
    const std::size_t n = s.tasks.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask* t = s.tasks[i].get();
        if (!t || t->running || t->finished) continue;
        if (!Alive(*t)) {
            t->finished = true;
            continue;
        }
        if (Due(*t, phase)) Resume(*t);
    }
    --s.ticking;
    Collect();
}
}  // namespace

RoutineHandle Routines::Start(Component* owner, Routine routine, std::string tag) {
    if (!routine.Valid()) return {};
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Routine could not be started because the game object '" +
                          (owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?")) + "' is inactive");
        return {};
    }
    auto& s = S();
    auto task = std::make_unique<RoutineTask>();
    RoutineTask* t = task.get();
    t->id = s.nextId++;
    t->owner = owner;
    t->epoch = owner->RoutineEpoch();
    t->root = routine.Release();
    t->root.promise().task = t;
    t->leaf = t->root;
    t->tag = std::move(tag);
    s.tasks.push_back(std::move(task));
    RoutineHandle handle(t->id);
    // Runs at once up to its first wait, as the engine does.
    Resume(*t);
    if (s.ticking == 0 && t->finished) Collect();
    return handle;
}

void Routines::Stop(RoutineHandle h) {
    if (!h) return;
    for (auto& t : S().tasks)
        if (t && t->id == h.Id()) t->finished = true;
    Collect();
}

void Routines::StopAll(const Component* owner) {
    for (auto& t : S().tasks)
        if (t && t->owner.get() == owner) t->finished = true;
    Collect();
}

void Routines::StopTagged(const Component* owner, const std::string& tag) {
    for (auto& t : S().tasks)
        if (t && t->owner.get() == owner && !t->tag.empty() && (tag.empty() || t->tag == tag)) t->finished = true;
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
    auto tasks = std::move(s.tasks);
    s.tasks.clear();
    for (auto& t : tasks)
        if (t && t->root && !t->running) t->root.destroy();
}

}  // namespace engine
