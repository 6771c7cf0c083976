#pragma once
// A burst of small images flying from this element's rectangle to a target rectangle. Each image
// starts at a random point within `spread` reference pixels of the start; the first arrival and
// every arrival are reported. The images are this object's children and die with it.
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class UIBurst : public Component {
public:
    Ref<Transform> target;
    int count = 6;
    float duration = 0.8f;
    float spread = 120.0f;
    Vector2 imageSize{60, 60};
    Color color{1, 0.85f, 0.2f, 1};
    std::string sprite;

    Event<> OnFirstArrived;
    Event<> OnArrived;

    void Play();
    int inFlight() const { return inFlight_; }

private:
    int inFlight_ = 0;
    bool firstPending_ = false;
    void Arrive(GameObject* image);
};

}  // namespace engine
