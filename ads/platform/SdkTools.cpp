/*
 * Runs a shared list of timed tasks and searches the object tree by name. HeartBeat advances each
 * unpaused task by one beat and calls its function when a period is full. Adding, removing and
 * clearing act on the same static list, even from inside a callback. The list has no lock, so all
 * calls belong on one thread.
 */
#include "ads/platform/SdkTools.h"

#include <algorithm>
#include <mutex>

#include "engine/Engine.h"

namespace Zq {

namespace {
std::vector<TimerTask::TaskPtr>& List() {
    static std::vector<TimerTask::TaskPtr> taskList;
    static std::once_flag once;
    // The hook is registered on first use of the list, and only once.
    std::call_once(once, [] { engine::Engine::AddResetHook([] { taskList.clear(); }); });
    return taskList;
}

void EraseLast(std::vector<TimerTask::TaskPtr>& list, const Task* task) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->get() == task) {
            // A reverse iterator's base lies one element further on, so next comes first to hit
            // the element found.
            list.erase(std::next(it).base());
            return;
        }
}
}  // namespace

void TimerTask::HeartBeat() {
    // A callback may add or remove tasks; the beat walks a snapshot, last to first, and skips
    // tasks that are gone by the time it reaches them.
    const std::vector<TaskPtr> snapshot = List();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const TaskPtr& t = *it;
        auto& live = List();
        if (std::find(live.begin(), live.end(), t) == live.end()) continue;
        // A paused task keeps its count and continues from there when resumed.
        if (!t->pauseFlag) ++t->cTime;
        if (t->cTime < t->golableTime) continue;
        if (t->isRecycle) {
            t->cTime = 0;
            if (t->endFunc) t->endFunc(-1);
        } else if (t->rTimes <= 0) {
            // With time 3 and times 2 the function runs on beat 3 with 1 and on beat 6 with 0; the
            // task leaves the list on beat 9 without a call. Until then HaveTargetTask still finds
            // it.
            EraseLast(live, t.get());
        } else {
            --t->rTimes;
            t->cTime = 0;
            if (t->endFunc) t->endFunc(t->rTimes);
        }
    }
}

TimerTask::TaskPtr TimerTask::AddTask(std::int32_t time, std::function<void(std::int32_t)> func, std::string target,
                                      std::int32_t times) {
    auto t = std::make_shared<Task>();
    t->golableTime = time;
    t->endFunc = std::move(func);
    t->target = std::move(target);
    t->rTimes = times;
    // Only -1 repeats forever; any other negative count is dropped after one period without a
    // call, like 0.
    t->isRecycle = times == -1;
    List().push_back(t);
    return t;
}

void TimerTask::AddTask(TaskPtr task) {
    // A null task is ignored. The count in cTime is not reset, and a task added twice advances
    // twice per beat.
    if (task) List().push_back(std::move(task));
}

void TimerTask::RemoveTask(const TaskPtr& task) { EraseLast(List(), task.get()); }

void TimerTask::RemoveTaskByTarget(std::string_view target) {
    auto& list = List();
    // Tasks added without a target have "", so passing "" removes the last of those.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->target == target) {
            list.erase(std::next(it).base());
            return;
        }
}

bool TimerTask::HaveTargetTask(std::string_view target) {
    const auto& list = List();
    return std::any_of(list.begin(), list.end(), [&](const TaskPtr& t) { return t->target == target; });
}

std::size_t TimerTask::Count() { return List().size(); }
void TimerTask::Clear() { List().clear(); }

engine::Transform* Sys::FindChild(engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    // Direct children are tried before any descent, so a direct match wins over a deeper one under
    // an earlier child.
    if (engine::Transform* direct = parent->Find(name)) return direct;
    for (engine::Transform* child : parent->children())
        if (engine::Transform* found = FindChild(child, name)) return found;
    return nullptr;
}

}  // namespace Zq
