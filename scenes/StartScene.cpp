#include "scenes/StartScene.h"

#include "ads/AdManager.h"
#include "ads/EventsManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "metagame/DayManager.h"

namespace scenes {

void BuildStartScene(engine::Scene& scene) {
    // The day counter comes first: the ad policy reads it when it wakes.
    engine::GameObject::Create("DayManager", &scene)->AddComponent<DayManager>();
    engine::GameObject::Create("EventsManager", &scene)->AddComponent<EventsManager>();
    AdManager* ads = engine::GameObject::Create("AdManager", &scene)->AddComponent<AdManager>();
    ads->adBreakDuration = kAdBreakSeconds;
}

}  // namespace scenes
