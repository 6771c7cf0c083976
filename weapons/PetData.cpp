#include "weapons/PetData.h"

#include "engine/Prefs.h"

bool PetData::IsUnlocked() const { return engine::Prefs::GetInt(UnlockedKey(), 0) == 1; }
