#include "weapons/PetData.h"

#include "engine/Prefs.h"

bool PetData::IsUnlocked() const { return engine::Prefs::GetInt(UnlockedKey(), 0) == 1; }

void PetData::UnLock() const { engine::Prefs::SetInt(UnlockedKey(), 1); }

bool PetData::CanUnlock() const { return engine::Prefs::GetInt("Level", 0) >= levelToUnlock; }
