#include "runner/NotificationManager.h"

#include "engine/Singleton.h"

engine::Ref<NotificationManager> NotificationManager::Instance;

void NotificationManager::Awake() { engine::ClaimNewest(Instance, this); }

void NotificationManager::OpenNotification() {}
