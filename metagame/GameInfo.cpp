/*
 * Supplies the player's level from two sources and reports its changes: one polls a preference
 * integer each frame, the other subscribes to an observable value. Initialize must run before
 * either reports a change by itself, and it may be called again because it first ends the earlier
 * watch.
 */
#include "metagame/GameInfo.h"

#include "engine/Prefs.h"
#include "platform/publisher/RoutineRunner.h"

namespace VorlaGames::Internal::MetaSystems {

PreferenceGameInfo::~PreferenceGameInfo() { Dispose(); }

int PreferenceGameInfo::CurrentLevel() const {
    return engine::Prefs::GetInt(currentLevelPreferenceKey, 1) + currentLevelOffset;
}

void PreferenceGameInfo::Initialize() {
    _previousCurrentLevelValue = CurrentLevel();
    Dispose();
    _currentLevelRoutine = publisher::RoutineRunner::Run(Poll());
}

void PreferenceGameInfo::Dispose() {
    if (_currentLevelRoutine) publisher::RoutineRunner::Stop(_currentLevelRoutine);
    _currentLevelRoutine = {};
}

bool PreferenceGameInfo::IsPolling() const { return _currentLevelRoutine && _currentLevelRoutine.Running(); }

// Runs on the runner; the destructor stops it, so `this` outlives every resumption.
engine::Routine PreferenceGameInfo::Poll() {
    for (;;) {
        co_await engine::NextFrame();
        // The previous value stays untouched while auto-trigger is off, so a change made meanwhile
        // is reported on the first frame after it is turned on again.
        if (!autoTriggerCurrentLevelChanged) continue;
        const int level = CurrentLevel();
        if (level == _previousCurrentLevelValue) continue;
        _previousCurrentLevelValue = level;
        TriggerCurrentLevelChanged();
    }
}

// The offset applies only to a set value: with offset 2 a value of 5 gives 7, while an unset one
// gives 1.
int MetaGameInfo::CurrentLevel() const {
    return currentLevel && currentLevel->HasValue() ? currentLevel->Value() + currentLevelOffset : 1;
}

void MetaGameInfo::Initialize() {
    subscription_.Reset();
    if (!currentLevel) return;
    subscription_ = currentLevel->Changed.Subscribe([this](int) {
        if (autoTriggerCurrentLevelChanged) TriggerCurrentLevelChanged();
    });
}

}  // namespace VorlaGames::Internal::MetaSystems
