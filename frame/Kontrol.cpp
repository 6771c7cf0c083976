#include "frame/Kontrol.h"

#include "engine/Singleton.h"

engine::Ref<Kontrol> Kontrol::Instance;

void Kontrol::Awake() {
    engine::ClaimFirst(Instance, this, engine::DuplicatePolicy::Deactivate);
}
