/*
 * Picks a weapon's display texts, with a localization key taking precedence over plain text, and
 * switches its skin materials between outlined and normal shaders.
 */
#include "weapons/WeaponSkillsSO.h"

#include "engine/render/Material.h"
#include "frame/LocalizationManager.h"

std::string WeaponSkillsSO::WeaponSkillText() const {
    if (!weaponSkillString.empty()) return LocalizationManager::GetLocalizadText(weaponSkillString);
    return weaponSkillText;
}

std::string WeaponSkillsSO::WeaponNameText() const { return LocalizationManager::GetLocalizadText(weaponName); }

void WeaponData::SetOutline(bool on) {
    for (std::size_t i = 0; i < skinMaterials.size(); ++i) {
        if (!skinMaterials[i]) continue;
        // Goes by list position, so a null entry 0 doesn't pass the default shaders on to entry 1.
        if (i == 0)
            skinMaterials[i]->shader = on ? defaultOutline : defaultNormal;
        else
            skinMaterials[i]->shader = on ? othersOutline : othersNormal;
    }
}
