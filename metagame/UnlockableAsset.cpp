/*
 * Keeps an item's progression and its unlocked flag in agreement and announces changes to both.
 * Load fills the asset and its storage keys from a package file; Initialize then needs those keys
 * to forward change events and register the values for saving. Unlock and Lock write both values
 * and raise the shared event, and IsUnlocked and Initialize repair pairs that disagree.
 */
#include "metagame/UnlockableAsset.h"

#include "engine/Debug.h"
#include "engine/Format.h"
#include "metagame/MetaParams.h"
#include "metagame/PackageAssets.h"

namespace VorlaGames::Internal::MetaSystems {

UnlockableAsset::~UnlockableAsset() {
    progressionSub_.Reset();
    unlockedSub_.Reset();
}

// Not a pure read: an unlocked item below 100 is raised to 100 here, which can set off the
// progression events.
bool UnlockableAsset::IsUnlocked() {
    const bool unlocked = isUnlocked.Value();
    if (unlocked && Progression() < 100) SetProgression(100);
    return unlocked;
}

void UnlockableAsset::Initialize() {
    MetaItem::Initialize();
    if (progression.HasKey()) {
        // Dropping the old subscription first keeps a second Initialize from announcing each
        // change twice. Subscribing before Register lets a change made during registration reach
        // the listeners too.
        progressionSub_.Reset();
        progressionSub_ = progression.Changed.Subscribe([this](int v) {
            ProgressionChanged.Invoke(this, v);
            SelfProgressionChanged.Invoke(v);
        });
        publisher::Persistence::Register(progression);
    }
    if (isUnlocked.HasKey()) {
        unlockedSub_.Reset();
        unlockedSub_ = isUnlocked.Changed.Subscribe([this](bool v) {
            UnlockedStatusChanged.Invoke(this, v);
            SelfUnlockedStatusChanged.Invoke(v);
        });
        publisher::Persistence::Register(isUnlocked);
    }
    // The opposite repair to IsUnlocked: a stored 100 with the flag still false goes back to 0, so
    // a full progression does not stand for a locked item.
    if (progression.HasKey() && isUnlocked.HasKey() && !isUnlocked.Value() && progression.Value() >= 100)
        SetProgression(0);
    if (isAlwaysUnlocked && !IgnoreAlwaysUnlocked && !IsUnlocked()) Unlock();
}

// False means it was unlocked already, and then no event is raised. Progression is written first,
// so its listeners run while the flag is still false.
bool UnlockableAsset::Unlock() {
    if (IsUnlocked()) return false;
    engine::Debug::Log(engine::Format("Unlock {0}", name()));
    SetProgression(100);
    isUnlocked.SetValue(true);
    if (MetaParams* params = MetaParams::Instance())
        if (params->unlockedEvent) params->unlockedEvent->Raise(this);
    return true;
}

// Does not look at isAlwaysUnlocked: such an item stays locked until the next Initialize or Reset
// unlocks it again.
bool UnlockableAsset::Lock() {
    if (!IsUnlocked()) return false;
    engine::Debug::Log(engine::Format("Lock {0}", name()));
    SetProgression(0);
    isUnlocked.SetValue(false);
    if (MetaParams* params = MetaParams::Instance())
        if (params->lockedEvent) params->lockedEvent->Raise(this);
    return true;
}

// Unlike Lock it raises no lockedEvent, but an always-unlocked item passes through Unlock and
// raises unlockedEvent again.
void UnlockableAsset::Reset() {
    SetProgression(0);
    isUnlocked.SetValue(false);
    if (isAlwaysUnlocked && !IgnoreAlwaysUnlocked) Unlock();
}

std::shared_ptr<UnlockableAsset> UnlockableAsset::Load(const std::string& name) {
    const std::string path = "MetaSystems/Unlockables/" + name;
    return PackageAssets::Load<UnlockableAsset>(path, [&](const nlohmann::json* file) {
        auto a = std::make_shared<UnlockableAsset>();
        a->SetName(name);
        // A missing file still gives a usable asset with its name, but no storage keys are set on
        // it.
        if (!file) {
            a->ReadId(nlohmann::json::object());
            return a;
        }
        a->ReadId(*file);
        PackageAssets::Field(*file, "displayName", a->displayName, path);
        PackageAssets::Field(*file, "icon", a->icon, path);
        PackageAssets::Field(*file, "isAlwaysUnlocked", a->isAlwaysUnlocked, path);
        std::string key;
        PackageAssets::Field(*file, "progressionKey", key, path);
        a->progression.SetKey(key);
        // Without this, an absent unlockedKey could leave the progression key in place and both
        // values would share one entry.
        key.clear();
        PackageAssets::Field(*file, "unlockedKey", key, path);
        a->isUnlocked.SetKey(key);
        return a;
    });
}

}  // namespace VorlaGames::Internal::MetaSystems
