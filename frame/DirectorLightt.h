#pragma once
// The scene's directional light: it turns to a pose for the home screen, the inventory, the run
// and the cosmetic shop; the charm reveal moves it too.
#include "engine/GameObject.h"
#include "engine/Math.h"

class DirectorLightt : public engine::Component {
public:
    static inline engine::Ref<DirectorLightt> Instance;

    static constexpr float TurnSeconds = 0.5f;
    engine::Vector3 homeEuler{50, -30, 0};
    engine::Vector3 runEuler{45, 20, 0};
    engine::Vector3 shopEuler{35, -60, 0};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GoIdle();       // home and inventory
    void GoInventory();
    void GoRun();
    void GoShop();
    // The home pose at once.
    void GoIdleFast();

private:
    void TurnTo(const engine::Vector3& euler);
};
