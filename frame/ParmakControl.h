#pragma once
// The drag finger of the tutorials: from its start marker it presses, drags to its end marker,
// lets go and comes back, over and over. The markers are screen-space transforms; the loop ends
// and the finger hides at its next step once `stopped` is set.
#include "engine/GameObject.h"
#include "engine/Routine.h"

class ParmakControl : public engine::Component {
public:
    // The finger enabled last.
    static inline engine::Ref<ParmakControl> Instance;

    engine::Ref<engine::Transform> startPos, endPos;
    bool stopped = false;
    engine::Ref<engine::GameObject> _parmakObject;

    // The markers at the main camera's screen points of two world objects.
    void SetPos(engine::Transform* first, engine::Transform* second);
    void SetStartdPos(engine::Transform* first);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine Loop();
    // Hides the finger when it was told to stop.
    bool StopsHere();
};
