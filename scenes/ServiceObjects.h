#pragma once
// Scene objects of the shared services, for the scene builders: the pools, the sound player, the
// daily notification and the frame-rate sampler. The pool sizes live in resources/pools.json and
// the sound table in resources/sounds.json; call these inside the builder's BuildScope.
#include <string>
#include <vector>

#include "frame/AudioManager.h"
#include "frame/FpsAnalyzer.h"
#include "frame/MobileNotifications.h"
#include "frame/ObjectPooler.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace scenes {

// The daily notification's time of day.
inline constexpr int kNotificationHour = 19;
inline constexpr int kNotificationMinute = 0;
inline constexpr int kNotificationSecond = 0;

// The source template the sound player's pool copies.
inline constexpr const char* kPooledAudioSourceTemplate = "PooledAudioSource";

// The ring definitions of resources/pools.json (empty, with a warning, when it is missing or broken).
std::vector<ObjectPooler::Pool> LoadPoolRings();
// Registers the pool assets of resources/pools.json and the pooled source template. Registering
// again keeps assets already in use.
void RegisterPoolAssets();
// The sound table of resources/sounds.json, each row with its generated clip.
std::vector<Sound> LoadSoundTable();

// canvasParent: the UI hub's object, whose canvas holds the screen-space rings.
ObjectPooler* AddPools(engine::Transform* canvasParent = nullptr, bool metaLevel = false);
AudioManager* AddAudio();
// The persistent manager and its controller set to the notification time above.
MobileNotificationsManager* AddNotifications();
FpsAnalyzer* AddFpsAnalyzer();

// A small scene with every service, for trying them alone.
void BuildServicesTestScene(engine::Scene& scene);

}  // namespace scenes
