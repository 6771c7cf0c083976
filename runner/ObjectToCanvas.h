#pragma once
// World points on the hub canvas, and the loot fly: a canvas popup that flies from a world object
// to the coin counter.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

class ObjectToCanvas : public engine::Component {
public:
    // The newest copy wins.
    static engine::Ref<ObjectToCanvas> Instance;

    std::string poolName;
    std::string poolBadName;
    engine::Ref<engine::RectTransform> UI_Canvas;

    void Awake() override;
    void Start() override;

    // The world point as a position on the hub canvas, relative to its centre; (0, 0) without a
    // main camera or a hub canvas.
    static engine::Vector2 GetObjectCanvasPos(engine::Vector3 world);

    // From this object's own place: 20 right of the coin icon, 0.4 s, its own image fading; no pay.
    void Action();
    // From the start object to the coin icon; pays "LootCount" x 5 on arrival.
    void Action(engine::Transform* start);
    void BadAction(engine::Transform* start);

private:
    struct Flight {
        std::string pool;
        engine::Vector2 offset;
        float duration = 1;
        float fadeDuration = 0.9f;
        bool childImages = true;
        bool pays = false;
    };
    void Fly(engine::Vector3 from, const Flight& flight);
    static void PayLoot();
};
