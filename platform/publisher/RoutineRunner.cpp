/*
 * Runs routines on one shared component that is found or created when first needed.
 */
#include "platform/publisher/RoutineRunner.h"

#include "engine/Singleton.h"

namespace publisher {

RoutineRunner* RoutineRunner::Instance() { return engine::FindOrCreate(instance_, ObjectName); }

engine::RoutineHandle RoutineRunner::Run(engine::Routine routine) {
    return Instance()->StartCoroutine(std::move(routine));
}

// Reads instance_ directly, since Instance() would create a runner just to stop nothing.
void RoutineRunner::Stop(engine::RoutineHandle handle) {
    if (RoutineRunner* r = instance_.get()) r->StopCoroutine(handle);
}

void RoutineRunner::OnDestroy() {
    // A runner other than the registered one leaves the reference alone.
    if (instance_.get() == this) instance_ = nullptr;
}

}  // namespace publisher
