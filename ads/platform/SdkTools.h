#pragma once
// Small pieces of the SDK layer: the one-second task list driven by the core facade's tick, the
// depth-first child search, and the SDK's version attribute.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace Zq {

struct Task {
    std::int32_t golableTime = 0;  // beats per period
    std::function<void(std::int32_t)> endFunc;
    std::string target;
    bool isRecycle = false;  // repeats forever
    std::int32_t rTimes = 0;  // repetitions left; -1 for a forever task
    std::int32_t cTime = 0;   // beats counted
    bool pauseFlag = false;
};

// Main-thread only. An engine reset empties the list.
class TimerTask {
public:
    using TaskPtr = std::shared_ptr<Task>;

    // One beat (the core facade calls it once a second).
    static void InitTimer() { HeartBeat(); }
    static void HeartBeat();
    // times -1 repeats forever; N >= 1 fires N times with N-1 down to 0; 0 fires never.
    static TaskPtr AddTask(std::int32_t time, std::function<void(std::int32_t)> func, std::string target = "",
                           std::int32_t times = -1);
    static void AddTask(TaskPtr task);
    // The last occurrence only.
    static void RemoveTask(const TaskPtr& task);
    // The last task of that target only.
    static void RemoveTaskByTarget(std::string_view target);
    static bool HaveTargetTask(std::string_view target);
    static std::size_t Count();
    static void Clear();
};

class Sys {
public:
    // A child (or '/'-path) of that name under parent, else the first match of a depth-first
    // search through the children in order; null when none matches.
    static engine::Transform* FindChild(engine::Transform* parent, std::string_view name);
};

class ZqVersionAttribute {
public:
    const std::string& MinQuonAndroidVersion() const { return minQuonAndroidVersion_; }
    void SetMinQuonAndroidVersion(std::string v) { minQuonAndroidVersion_ = std::move(v); }
    double MinAndroidOSVersion() const { return minAndroidOSVersion_; }
    void SetMinAndroidOSVersion(double v) { minAndroidOSVersion_ = v; }
    const std::string& WebGLMethod() const { return webGLMethod_; }
    void SetWebGLMethod(std::string v) { webGLMethod_ = std::move(v); }
    bool IsSupportWebGL() const { return isSupportWebGL_; }
    void SetIsSupportWebGL(bool v) { isSupportWebGL_ = v; }

private:
    std::string minQuonAndroidVersion_;
    double minAndroidOSVersion_ = 0;
    std::string webGLMethod_;
    bool isSupportWebGL_ = false;
};

class AssemblyCreate {};
class IosBridge {};

}  // namespace Zq
