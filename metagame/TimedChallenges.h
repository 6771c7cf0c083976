/*
 * Declares the data and the manager behind a mission with a time limit. A TimedChallengeType ties
 * a mission to its seconds, TimedChallenge_SO holds one such record as the current one, and
 * TimedChallengesManager keeps that slot beside separate pools and creators for short and long
 * challenges. Settings have local defaults and a remote interface covering the same subjects.
 * Listeners hook onto static events, some of which hand them callbacks to run.
 */
#pragma once
// Timed challenges: every few levels a mission to finish against a clock that keeps running while
// the game is closed and stops while an ad is on screen. The state lives in the prefs; starts,
// completions and failures go to the publisher bridge as design events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/PeloraProxy.h"
#include "engine/Curves.h"
#include "engine/DataAsset.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "metagame/MetaSingleton.h"
#include "metagame/MissionLists.h"

namespace VorlaGames::Internal::MetaSystems {

enum class ChallengeTypes { Short = 0, Long = 1 };

// Default construction leaves the mission unset while Time is already 30, so a positive time does
// not prove that there is a goal.
struct TimedChallengeType {
    ChallengeTypes Type = ChallengeTypes::Short;
    MissionPtr Challenge;
    float Time = 30;
    engine::AnimationCurve ExtraTime = engine::AnimationCurve::Constant(0, 1, 30);

    TimedChallengeType() = default;
    TimedChallengeType(ChallengeTypes type, MissionPtr mission);
};

// The current challenge slot.
class TimedChallenge_SO : public engine::DataAsset {
public:
    // Shared, not copied: a change to the record's Time made through another owner shows in
    // DurationInSeconds at once.
    std::shared_ptr<TimedChallengeType> Type;
    // Zero stands for an empty slot, so code that divides by the duration must rule that out
    // first.
    float DurationInSeconds() const { return Type ? Type->Time : 0; }
    // Null both for an empty slot and for a record without a mission. The pointer is borrowed and
    // lasts only while something still owns the mission.
    IMission* Goal() const { return Type ? Type->Challenge.get() : nullptr; }
    void SetChallengeData(std::shared_ptr<TimedChallengeType> type) { Type = std::move(type); }
};

class ITimedChallengeRemoteConfig {
public:
    virtual ~ITimedChallengeRemoteConfig() = default;
    virtual bool ChallengesEnabled() const = 0;
    virtual bool PromptEnabled() const = 0;
    virtual int FirstChallengeLevel() const = 0;
    virtual bool OverrideShortChallengeTypeTime() const = 0;
    virtual float ShortChallengeTypeTime() const = 0;
    virtual bool OverrideLongChallengeTypeTime() const = 0;
    virtual float LongChallengeTypeTime() const = 0;
    virtual int LongChallengeFrequency() const = 0;
    virtual int Cooldown() const = 0;
    virtual float ExtraTimeMargin() const = 0;
};

class TimedChallengesManager : public MetaSingleton<TimedChallengesManager> {
public:
    using Action = std::function<void()>;
    static constexpr const char* Domain = "TimedChallenge";
    static constexpr const char* TypeName = "VorlaGames.Internal.MetaSystems.TimedChallengeType";

    std::shared_ptr<ITimedChallengeRemoteConfig> remoteConfig;
    // From here to _extraTimeMargin the initial values hold until something overwrites them; each
    // has a counterpart getter in the remote interface.
    bool _challengesEnabled = true;
    bool _promptEnabled = true;
    int _firstChallengeLevel = 5;
    int _longChallengeFrequency = 3;
    int _cooldown = 7;
    float _extraTimeMargin = 0.66f;
    // May be empty, and a present slot may still have no Type, so readers face two separate null
    // cases.
    std::shared_ptr<TimedChallenge_SO> currentChallenge;
    std::shared_ptr<IMissionListCreator> shortChallengesCreator;
    std::shared_ptr<IMissionListCreator> longChallengesCreator;

    std::vector<MissionPtr> _shortChallenges, _longChallenges;
    std::shared_ptr<TimedChallengeType> _shortChallengeType, _longChallengeType;
    bool levelStarted = false;
    int currentLevelID = 0;
    float ChallengeTimer = 0;
    bool challengeTimerEnabled = false;
    bool nextChallengeInfosSet = false;

    // The events belong to the class and not to an instance, so handlers can be added before a
    // manager exists.
    static inline engine::Event<Action> ChallengeStarted;
    static inline engine::Event<float> ChallengeTimerUpdated;
    static inline engine::Event<float> ChallengeProgressUpdated;
    static inline engine::Event<> ChallengeCompleted;
    static inline engine::Event<Action, Action, bool> ChallengeExpired;
    static inline engine::Event<Action, Action> ChallengeRewardAvailable;

    // The manager in the scenes, else a new one on an empty object (which has no pools).
    static TimedChallengesManager* GetOrCreate();

    TimedChallenge_SO* CurrentChallenge() const { return currentChallenge.get(); }
    float SecondsSinceAppClosed() const;
    bool ExtraTimeAvailable() const;
    float Progress() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Init();
    void LoadPersistentData();
    void SetDVRValues();
    void ChooseNewChallenges();
    void OnLevelInitialized(int levelID);
    void OnLevelStarted() { levelStarted = true; }
    void OnLevelCompleted();
    void StartChallenge();
    void OnChallengeAccepted();
    void CompleteChallenge();
    void ExpireChallenge();
    void OnRewardClaimed();
    void OnRewardDoubled();
    void OnChallengeEnded();
    void OnAddMoreTimeToChallenge();
    void SetNextChallengeInfos();
    void PauseTimer(bool pause);

private:
    void SelectTypeForNextLevel();
    MissionPtr PickChallenge(const char* key, const std::vector<MissionPtr>& pool, IMissionListCreator* creator);
    void SaveOnClose();
    void Track(const std::string& name, float value) const;
    // A member function pointer lacks its object, while an Action takes no arguments; this joins
    // the two into the form those events carry.
    Action Bound(void (TimedChallengesManager::*method)());
    engine::Routine HandlePause(bool paused);
    void SubscribeAds();
    void UnsubscribeAds();
    void OnAdShown(PeloraExtension::AdInfo);
    void OnAdClosed(PeloraExtension::AdInfo);

    bool subscribed_ = false;
    bool emptyLogged_ = false;
    PeloraExtension::AdInfoHandler adShown_, adClosed_, videoStarted_, videoClosed_;
};

}  // namespace VorlaGames::Internal::MetaSystems
