/*
 * Joins the number and the upgrade word, as in "+3 Evolve", taking the word from the UI hub or,
 * without one, from localization, then shows or logs the result.
 */
#include "runner/EvolveWord.h"

#include "engine/Debug.h"
#include "engine/Format.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"

std::string EvolveUpgradeText(int n) {
    const UIManager* hub = UIManager::Instance.get();
    return engine::Format("+{0} {1}", n, hub ? hub->EvolveWord() : LocalizationManager::GetLocalizadText("Evolve"));
}

void ShowUpgradeText(int n) {
    const std::string text = EvolveUpgradeText(n);
    if (UIManager* hub = UIManager::Instance.get()) hub->ShowEvolveText(text, true);
    else engine::Debug::Log("Evolve text without a hub: " + text);
}
