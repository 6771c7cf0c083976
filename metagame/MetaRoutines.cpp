#include "metagame/MetaRoutines.h"

namespace VorlaGames::Internal::MetaSystems {

engine::Routine ParallelGroup(engine::Component& owner, std::vector<engine::Routine> routines) {
    std::vector<engine::RoutineHandle> handles;
    for (engine::Routine& r : routines) handles.push_back(owner.StartCoroutine(std::move(r)));
    routines.clear();
    // A frame loop rather than a capturing wait: g++ 12 destroys such temporaries twice.
    auto anyRunning = [&handles] {
        for (const engine::RoutineHandle& h : handles)
            if (h.Running()) return true;
        return false;
    };
    while (anyRunning()) co_await engine::NextFrame();
}

}  // namespace VorlaGames::Internal::MetaSystems
