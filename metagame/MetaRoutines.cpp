#include "metagame/MetaRoutines.h"

namespace VorlaGames::Internal::MetaSystems {

engine::Routine ParallelGroup(engine::Component& owner, std::vector<engine::Routine> routines) {
    std::vector<engine::RoutineHandle> handles;
    for (engine::Routine& r : routines) handles.push_back(owner.StartCoroutine(std::move(r)));
    routines.clear();
    co_await engine::WaitUntil([handles] {
        for (const engine::RoutineHandle& h : handles)
            if (h.Running()) return false;
        return true;
    });
}

}  // namespace VorlaGames::Internal::MetaSystems
