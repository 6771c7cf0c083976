#pragma once
// Where the package's features learn the player's level.
#include <string>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "platform/publisher/DataValues.h"

namespace VorlaGames::Internal::MetaSystems {

class IGameInfo {
public:
    virtual ~IGameInfo() = default;
    virtual void Initialize() = 0;
    virtual int CurrentLevel() const = 0;
    virtual bool AutoTriggerCurrentLevelChangedEvent() const = 0;
    virtual void SetAutoTriggerCurrentLevelChangedEvent(bool on) = 0;
    virtual void OnEnteredLevel() = 0;
    virtual engine::Event<int>& CurrentLevelChanged() = 0;
    virtual void Dispose() = 0;
};

class GameInfoBase : public IGameInfo {
public:
    bool autoTriggerCurrentLevelChanged = true;

    void Initialize() override {}
    void Dispose() override {}
    bool AutoTriggerCurrentLevelChangedEvent() const override { return autoTriggerCurrentLevelChanged; }
    void SetAutoTriggerCurrentLevelChangedEvent(bool on) override { autoTriggerCurrentLevelChanged = on; }
    // Only for a game that reports its levels itself (auto-trigger off).
    void OnEnteredLevel() override {
        if (!autoTriggerCurrentLevelChanged && !changed_.Empty()) changed_.Invoke(CurrentLevel());
    }
    engine::Event<int>& CurrentLevelChanged() override { return changed_; }
    void TriggerCurrentLevelChanged() {
        if (!changed_.Empty()) changed_.Invoke(CurrentLevel());
    }

private:
    engine::Event<int> changed_;
};

// The level from a preference integer (default 1) plus an offset, watched once a frame.
class PreferenceGameInfo : public GameInfoBase {
public:
    std::string currentLevelPreferenceKey = "CurrentLevel";
    int currentLevelOffset = 0;

    ~PreferenceGameInfo() override;
    int CurrentLevel() const override;
    void Initialize() override;
    void Dispose() override;
    bool IsPolling() const;

private:
    engine::Routine Poll();
    int _previousCurrentLevelValue = 0;
    engine::RoutineHandle _currentLevelRoutine;
};

// The level from an observable data value plus an offset; 1 while the value is unset.
class MetaGameInfo : public GameInfoBase {
public:
    publisher::IntDataValue* currentLevel = nullptr;
    int currentLevelOffset = 0;

    ~MetaGameInfo() override { Dispose(); }
    int CurrentLevel() const override;
    void Initialize() override;
    void Dispose() override { subscription_.Reset(); }

private:
    engine::Subscription subscription_;
};

}  // namespace VorlaGames::Internal::MetaSystems
