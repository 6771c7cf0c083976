#pragma once
// The publisher utilities' routine runner: per-frame routines of objects that are not scene
// components (data assets, services) run on one persistent object, created on first use. Its
// routines die with that object; the owner of a routine stops it before the owner goes.
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace publisher {

class RoutineRunner : public engine::Component {
public:
    static constexpr const char* ObjectName = "PeloraRoutineRunner";

    static engine::RoutineHandle Run(engine::Routine routine);
    // Safe for a handle whose routine ended or whose runner is gone.
    static void Stop(engine::RoutineHandle handle);
    static RoutineRunner* Instance();

    void OnDestroy() override;

private:
    static inline engine::Ref<RoutineRunner> instance_;
};

}  // namespace publisher
