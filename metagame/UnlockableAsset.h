#pragma once
// A package item the player unlocks over time: a saved progression from 0 to 100 and a saved
// unlocked flag, with events when either changes; unlocks and locks are reported through the
// package's parameters.
#include <memory>
#include <string>

#include "engine/Event.h"
#include "metagame/MetaServices.h"
#include "platform/publisher/SavedData.h"

namespace VorlaGames::Internal::MetaSystems {

class UnlockableAsset : public MetaItem {
public:
    bool isAlwaysUnlocked = false;
    bool IgnoreAlwaysUnlocked = false;
    publisher::SavedValue<int> progression;
    publisher::SavedValue<bool> isUnlocked;

    static inline engine::Event<UnlockableAsset*, int> ProgressionChanged;
    static inline engine::Event<UnlockableAsset*, bool> UnlockedStatusChanged;
    engine::Event<int> SelfProgressionChanged;
    engine::Event<bool> SelfUnlockedStatusChanged;

    ~UnlockableAsset() override;

    bool IsAlwaysUnlocked() const { return isAlwaysUnlocked; }
    int Progression() const { return progression.Value(); }
    void SetProgression(int value) { progression.SetValue(value); }
    float ProgressionRatio() const { return static_cast<float>(Progression()) / 100.0f; }
    // Reading a set flag with a progression below 100 writes 100.
    bool IsUnlocked();

    void Initialize() override;
    virtual bool Unlock();
    virtual bool Lock();
    virtual void Reset();
    std::string TypeName() const override { return "UnlockableAsset"; }

    // "MetaSystems/Unlockables/<name>".
    static std::shared_ptr<UnlockableAsset> Load(const std::string& name);

private:
    engine::Subscription progressionSub_;
    engine::Subscription unlockedSub_;
};

}  // namespace VorlaGames::Internal::MetaSystems
