#pragma once
// The start-up controller of the first scene. Only its loading events exist so far; the loading
// routine that raises them joins it with the start-up scene's loader.
#include "engine/Event.h"
#include "engine/GameObject.h"

class Kontrol : public engine::Component {
public:
    static engine::Ref<Kontrol> Instance;

    // Raised when the start-up loader begins loading, and when its first load has finished.
    static inline engine::Event<> BeginLoading;
    static inline engine::Event<> FinishedLoading;

    // The first copy is kept; a later copy switches its object off and stays.
    void Awake() override;
};
