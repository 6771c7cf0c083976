#pragma once
// Process-wide signals between objects that hold no references to each other. Each event lives
// for the whole process and is never replaced; listeners run at once, in the order they were
// added, and raising one without listeners does nothing.
#include "engine/Event.h"

class EventManager {
public:
    static inline engine::Event<> NewMachinePurchased;
    // The argument is the index of the machine group that released its items.
    static inline engine::Event<int> SpawnPlate;
    // A reward taken without watching a video.
    static inline engine::Event<> AdSkipped;
    static inline engine::Event<> NewWeaponEquipped;
    static inline engine::Event<> SpeedChanged;
};
