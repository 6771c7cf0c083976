/*
 * Runs one timed challenge at a time, short or long, with its state in the preferences so that it
 * outlasts a restart. The reward, failed and active flags decide what OnLevelInitialized offers: a
 * pending reward, an expired challenge, progress or a new challenge. Update counts the timer down
 * to ExpireChallenge, while OnLevelCompleted checks the goal and leads to CompleteChallenge. Both
 * ends lead, through callbacks handed to listeners, to SetNextChallengeInfos, which sets the next
 * level and kind. Leaving the app saves the timer with the clock time, and coming back takes off
 * the time spent away.
 */
#include "metagame/TimedChallenges.h"

#include <charconv>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace VorlaGames::Internal::MetaSystems {

namespace {
// An expired challenge has both active and failed set: ending it clears both, extra time clears
// failed alone. A renamed key would lose what players have saved.
constexpr const char* kActive = "saved_ChallengeActive";
constexpr const char* kReward = "saved_RewardAvailable";
constexpr const char* kFailed = "saved_ChallengeFailed";
constexpr const char* kExtraConsumed = "saved_ExtraTimeConsumed";
constexpr const char* kShort = "saved_CurrentShortChallenge";
constexpr const char* kLong = "saved_CurrentLongChallenge";
constexpr const char* kNextLevel = "saved_NextLevelWithChallenge";
constexpr const char* kConsecutive = "saved_ConsecutiveShortChallenges";
constexpr const char* kTimerOnClose = "saved_ChallengeTimerOnAppClose";
constexpr const char* kClosedTicks = "saved_AppClosedTicks";

bool Flag(const char* key) { return engine::Prefs::GetInt(key, 0) == 1; }
void SetFlag(const char* key, bool on) { engine::Prefs::SetInt(key, on ? 1 : 0); }
}  // namespace

TimedChallengeType::TimedChallengeType(ChallengeTypes type, MissionPtr mission) : Type(type), Challenge(std::move(mission)) {
    if (const auto* data = Challenge ? Challenge->GetCustomData<ChallengeCustomData>() : nullptr) {
        Time = data->time;
        ExtraTime = data->extraTime;
    } else {
        // Without custom data a short challenge gets 30 seconds and a long one 300, and extra time
        // is 30 at any progress.
        Time = type == ChallengeTypes::Short ? 30.0f : 300.0f;
        ExtraTime = engine::AnimationCurve::Constant(0, 1, 30);
    }
}

TimedChallengesManager* TimedChallengesManager::GetOrCreate() {
    if (TimedChallengesManager* m = Instance()) return m;
    if (auto* found = engine::FindObjectOfType<TimedChallengesManager>(true)) return found;
    engine::GameObject* go = engine::GameObject::Create("TimedChallengesManager");
    return go->AddComponent<TimedChallengesManager>();
}

void TimedChallengesManager::Awake() {
    // A copy that fails to claim the instance must stop here, or it would answer ad events and
    // load the timer as well.
    if (!ClaimInstance(true)) return;
    SubscribeAds();
    Init();
}

void TimedChallengesManager::OnDestroy() { UnsubscribeAds(); }

// Interstitials and rewarded videos share two methods. The handlers are kept in members because
// the same ones are needed to unsubscribe, and the Ref turns a call after destruction into
// nothing.
void TimedChallengesManager::SubscribeAds() {
    engine::Ref<TimedChallengesManager> ref(this);
    auto guarded = [ref](void (TimedChallengesManager::*m)(PeloraExtension::AdInfo)) {
        return PeloraExtension::AdInfoHandler(std::function<void(PeloraExtension::AdInfo)>([ref, m](PeloraExtension::AdInfo i) {
            if (TimedChallengesManager* t = ref.get()) (t->*m)(std::move(i));
        }));
    };
    adShown_ = guarded(&TimedChallengesManager::OnAdShown);
    adClosed_ = guarded(&TimedChallengesManager::OnAdClosed);
    videoStarted_ = guarded(&TimedChallengesManager::OnAdShown);
    videoClosed_ = guarded(&TimedChallengesManager::OnAdClosed);
    auto& events = PeloraExtension::PeloraProxy::Events();
    events.add_onInterstitialAdOpenedEvent(adShown_);
    events.add_onInterstitialAdClosedEvent(adClosed_);
    events.add_onRewardedVideoAdStartedEvent(videoStarted_);
    events.add_onRewardedVideoAdClosedEvent(videoClosed_);
    subscribed_ = true;
}

void TimedChallengesManager::UnsubscribeAds() {
    if (!subscribed_) return;
    subscribed_ = false;
    auto& events = PeloraExtension::PeloraProxy::Events();
    events.remove_onInterstitialAdOpenedEvent(adShown_);
    events.remove_onInterstitialAdClosedEvent(adClosed_);
    events.remove_onRewardedVideoAdStartedEvent(videoStarted_);
    events.remove_onRewardedVideoAdClosedEvent(videoClosed_);
}

void TimedChallengesManager::OnAdShown(PeloraExtension::AdInfo) { PauseTimer(true); }
void TimedChallengesManager::OnAdClosed(PeloraExtension::AdInfo) { PauseTimer(false); }

void TimedChallengesManager::PauseTimer(bool pause) {
    // Without this test, closing an ad could switch the timer on with no challenge running.
    if (Flag(kActive)) challengeTimerEnabled = !pause;
}

// The pools come first, as LoadPersistentData looks up the saved ids in them. When challenges are
// off, the object is switched off and nothing is loaded.
void TimedChallengesManager::Init() {
    _shortChallenges = shortChallengesCreator ? shortChallengesCreator->GetAllMissions(Domain, nullptr, nullptr)
                                              : std::vector<MissionPtr>{};
    _longChallenges = longChallengesCreator ? longChallengesCreator->GetAllMissions(Domain, nullptr, nullptr)
                                            : std::vector<MissionPtr>{};
    if (!_challengesEnabled) {
        gameObject()->SetActive(false);
        return;
    }
    LoadPersistentData();
}

// Gives the pool's mission with the saved id, else asks the creator for one and saves its id. Null
// means there is no creator or it made nothing.
MissionPtr TimedChallengesManager::PickChallenge(const char* key, const std::vector<MissionPtr>& pool,
                                                 IMissionListCreator* creator) {
    const std::string saved = engine::Prefs::GetString(key, "");
    for (const auto& m : pool)
        if (m->Id() == saved) return m;
    if (!creator) return nullptr;
    std::vector<MissionPtr> picked = creator->Create(Domain, nullptr, 1, nullptr);
    if (picked.empty()) return nullptr;
    // The pool's own object, so a later look-up by id finds the same mission.
    for (const auto& m : pool)
        if (m->Id() == picked.front()->Id()) {
            engine::Prefs::SetString(key, m->Id());
            return m;
        }
    engine::Prefs::SetString(key, picked.front()->Id());
    return picked.front();
}

void TimedChallengesManager::SelectTypeForNextLevel() {
    if (!currentChallenge) currentChallenge = std::make_shared<TimedChallenge_SO>();
    const int consecutive = engine::Prefs::GetInt(kConsecutive, 1);
    // With a frequency of 3 the counts 1 and 2 give a short challenge and 3 a long one;
    // SetNextChallengeInfos then starts again at 1.
    currentChallenge->SetChallengeData(consecutive < _longChallengeFrequency ? _shortChallengeType : _longChallengeType);
}

void TimedChallengesManager::LoadPersistentData() {
    MissionPtr shortMission = PickChallenge(kShort, _shortChallenges, shortChallengesCreator.get());
    MissionPtr longMission = PickChallenge(kLong, _longChallenges, longChallengesCreator.get());
    if (!shortMission || !longMission) {
        if (!emptyLogged_) engine::Debug::LogWarning("TimedChallenges: no challenges in the pools; nothing starts");
        emptyLogged_ = true;
        _shortChallengeType = _longChallengeType = nullptr;
        challengeTimerEnabled = false;
        return;
    }
    _shortChallengeType = std::make_shared<TimedChallengeType>(ChallengeTypes::Short, shortMission);
    _longChallengeType = std::make_shared<TimedChallengeType>(ChallengeTypes::Long, longMission);
    // Comes after the types are made, because remote times are written into them, and before the
    // choice of type, which reads the frequency.
    SetDVRValues();
    // The slot's type follows the saved count before anything reads it.
    SelectTypeForNextLevel();
    // A saved 120 seconds with 45 away leaves 75.
    ChallengeTimer = engine::Prefs::GetFloat(kTimerOnClose, 0) - SecondsSinceAppClosed();
    // Update ignores a timer at zero or below, so a challenge that ran out while away gets 0.1 and
    // expires through the normal path.
    if (ChallengeTimer <= 0) ChallengeTimer = 0.1f;
    if (Flag(kActive) && !Flag(kReward) && !Flag(kFailed)) {
        if (IMission* goal = currentChallenge->Goal()) goal->Init();
        challengeTimerEnabled = true;
        ChallengeProgressUpdated.Invoke(Progress());
    }
}

// Without a remote config the present values stay. The times go into the current type objects, so
// this has to run again whenever new ones are made.
void TimedChallengesManager::SetDVRValues() {
    if (!remoteConfig) return;
    _challengesEnabled = remoteConfig->ChallengesEnabled();
    _promptEnabled = remoteConfig->PromptEnabled();
    _firstChallengeLevel = remoteConfig->FirstChallengeLevel();
    if (_shortChallengeType && remoteConfig->OverrideShortChallengeTypeTime())
        _shortChallengeType->Time = remoteConfig->ShortChallengeTypeTime();
    if (_longChallengeType && remoteConfig->OverrideLongChallengeTypeTime())
        _longChallengeType->Time = remoteConfig->LongChallengeTypeTime();
    _longChallengeFrequency = remoteConfig->LongChallengeFrequency();
    _cooldown = remoteConfig->Cooldown();
    _extraTimeMargin = remoteConfig->ExtraTimeMargin();
}

void TimedChallengesManager::ChooseNewChallenges() {
    engine::Prefs::SetString(kShort, "");
    engine::Prefs::SetString(kLong, "");
    // The empty pool keeps PickChallenge from returning a saved mission, so the creator is asked
    // again.
    MissionPtr s = PickChallenge(kShort, {}, shortChallengesCreator.get());
    MissionPtr l = PickChallenge(kLong, {}, longChallengesCreator.get());
    if (!s || !l) return;
    // Use the pools' objects where they hold the same ids.
    for (const auto& m : _shortChallenges)
        if (m->Id() == s->Id()) s = m;
    for (const auto& m : _longChallenges)
        if (m->Id() == l->Id()) l = m;
    // The current slot keeps its old type until SelectTypeForNextLevel fills it again.
    _shortChallengeType = std::make_shared<TimedChallengeType>(ChallengeTypes::Short, s);
    _longChallengeType = std::make_shared<TimedChallengeType>(ChallengeTypes::Long, l);
    SetDVRValues();
}

float TimedChallengesManager::SecondsSinceAppClosed() const {
    const std::string text = engine::Prefs::GetString(kClosedTicks, "");
    const std::int64_t now = engine::WallClock::Now().Ticks();
    if (text.empty()) return 0;  // the default is now
    std::int64_t ticks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text has to be a number: 12x is refused and not read as 12.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Debug::LogWarning("TimedChallenges: " + std::string(kClosedTicks) + " is not a tick count; counting 0 s away");
        return 0;
    }
    const double seconds = static_cast<double>(now - ticks) / engine::TimeSpan::TicksPerSecond;
    if (seconds <= 0) return 0;  // a clock set back gives no time
    // Rounded to tenths: 12.34 becomes 12.3.
    return static_cast<float>(std::round(seconds * 10.0) / 10.0);
}

float TimedChallengesManager::Progress() const {
    const IMission* goal = currentChallenge ? currentChallenge->Goal() : nullptr;
    return goal ? goal->ProgressionAmount() : 0.0f;
}

// Extra time is offered once per challenge and not too far from the goal: with a margin of 0.5,
// progress 0.6 qualifies and 0.4 does not.
bool TimedChallengesManager::ExtraTimeAvailable() const {
    return Progress() >= _extraTimeMargin && !Flag(kExtraConsumed);
}

void TimedChallengesManager::Update() {
    if (!challengeTimerEnabled || ChallengeTimer <= 0) return;
    ChallengeTimer -= engine::Time::deltaTime();
    if (ChallengeTimer <= 0) {
        ExpireChallenge();
        return;
    }
    // About once a second at 60 frames per second; the final 0 is sent by ExpireChallenge.
    if (engine::Time::frameCount() % 60 == 0) ChallengeTimerUpdated.Invoke(ChallengeTimer);
}

// Listeners can keep these callbacks for a long time, so the call checks that the manager still
// exists.
TimedChallengesManager::Action TimedChallengesManager::Bound(void (TimedChallengesManager::*method)()) {
    engine::Ref<TimedChallengesManager> ref(this);
    return [ref, method] {
        if (TimedChallengesManager* m = ref.get()) (m->*method)();
    };
}

void TimedChallengesManager::ExpireChallenge() {
    ChallengeTimer = 0;
    challengeTimerEnabled = false;
    ChallengeTimerUpdated.Invoke(0);
    SetFlag(kFailed, true);
    // During a level the offer waits: the failed flag is saved, and OnLevelInitialized makes the
    // offer at the next level.
    if (levelStarted) return;
    ChallengeExpired.Invoke(Bound(&TimedChallengesManager::OnChallengeEnded),
                            Bound(&TimedChallengesManager::OnAddMoreTimeToChallenge), ExtraTimeAvailable());
    if (IMission* goal = currentChallenge ? currentChallenge->Goal() : nullptr) goal->Dispose();
}

// The order matters: a waiting reward or an expired challenge is settled before a new one can
// start. The types are null when the pools gave nothing, and then nothing happens.
void TimedChallengesManager::OnLevelInitialized(int levelID) {
    if (!_shortChallengeType || !_longChallengeType) return;
    SelectTypeForNextLevel();
    if (!_challengesEnabled) return;
    levelStarted = false;
    currentLevelID = levelID;
    if (Flag(kReward)) {
        ChallengeRewardAvailable.Invoke(Bound(&TimedChallengesManager::OnRewardClaimed),
                                        Bound(&TimedChallengesManager::OnRewardDoubled));
    } else if (Flag(kFailed)) {
        ChallengeExpired.Invoke(Bound(&TimedChallengesManager::OnChallengeEnded),
                                Bound(&TimedChallengesManager::OnAddMoreTimeToChallenge), ExtraTimeAvailable());
    } else if (Flag(kActive)) {
        ChallengeProgressUpdated.Invoke(Progress());
    } else if (levelID >= engine::Prefs::GetInt(kNextLevel, _firstChallengeLevel)) {
        StartChallenge();
    }
}

void TimedChallengesManager::StartChallenge() {
    if (IMission* goal = currentChallenge ? currentChallenge->Goal() : nullptr) goal->Reset();
    if (!_promptEnabled) OnChallengeAccepted();
    else ChallengeStarted.Invoke(Bound(&TimedChallengesManager::OnChallengeAccepted));
}

void TimedChallengesManager::OnChallengeAccepted() {
    // A second acceptance changes nothing, so the timer cannot be put back to full by calling this
    // twice.
    if (Flag(kActive) || !currentChallenge || !currentChallenge->Type) return;
    // Lets SetNextChallengeInfos run once for this challenge.
    nextChallengeInfosSet = false;
    SetFlag(kExtraConsumed, false);
    SetFlag(kActive, true);
    challengeTimerEnabled = true;
    ChallengeTimer = currentChallenge->DurationInSeconds();
    ChallengeProgressUpdated.Invoke(Progress());
    Track(engine::Format("TimeChallenges:{0}:Started", TypeName), 0);
}

void TimedChallengesManager::OnLevelCompleted() {
    // An expired challenge cannot be completed, even if the goal is met by then.
    if (!Flag(kActive) || Flag(kFailed)) return;
    ChallengeProgressUpdated.Invoke(Progress());
    if (IMission* goal = currentChallenge ? currentChallenge->Goal() : nullptr; goal && goal->IsCompleted())
        CompleteChallenge();
}

void TimedChallengesManager::CompleteChallenge() {
    // With the reward flag in the preferences, a reward not yet collected is offered again by
    // OnLevelInitialized, even after a restart.
    SetFlag(kActive, false);
    SetFlag(kReward, true);
    challengeTimerEnabled = false;
    ChallengeCompleted.Invoke();
    Track(engine::Format("TimeChallenges:{0}:Completed:{1}", TypeName, engine::ToText(Flag(kExtraConsumed))), ChallengeTimer);
    if (IMission* goal = currentChallenge ? currentChallenge->Goal() : nullptr) goal->Dispose();
    ChooseNewChallenges();
}

void TimedChallengesManager::OnRewardClaimed() {
    SetFlag(kReward, false);
    SetNextChallengeInfos();
}

void TimedChallengesManager::OnRewardDoubled() {
    SetFlag(kReward, false);
    SetNextChallengeInfos();
}

void TimedChallengesManager::OnChallengeEnded() {
    // Both are taken before the flags change and new missions are chosen, so the event describes
    // the challenge that ended. Progress 0.7 is sent as 0.3, the part that was missing.
    const float progress = Progress();
    const bool extraUsed = Flag(kExtraConsumed);
    SetFlag(kFailed, false);
    challengeTimerEnabled = false;
    SetFlag(kActive, false);
    SetNextChallengeInfos();
    Track(engine::Format("TimeChallenges:{0}:Failed:{1}", TypeName, engine::ToText(extraUsed)), 1.0f - progress);
}

void TimedChallengesManager::OnAddMoreTimeToChallenge() {
    if (!currentChallenge || !currentChallenge->Type) return;
    const float progress = Progress();
    // The curve is read at the missing part: progress 0.8 looks up 0.2. The active flag is still
    // set, so clearing failed makes the challenge run again.
    ChallengeTimer = currentChallenge->Type->ExtraTime.Evaluate(1.0f - progress);
    challengeTimerEnabled = true;
    SetFlag(kExtraConsumed, true);
    SetFlag(kFailed, false);
    // An expiry outside a level released the mission: it counts again from now.
    if (IMission* goal = currentChallenge->Goal()) goal->Init();
    ChallengeProgressUpdated.Invoke(Progress());
    ChallengeTimerUpdated.Invoke(ChallengeTimer);
}

void TimedChallengesManager::SetNextChallengeInfos() {
    // Keeps one challenge from being counted twice.
    if (nextChallengeInfosSet) return;
    nextChallengeInfosSet = true;
    const bool wasShort = currentChallenge && currentChallenge->Type && currentChallenge->Type->Type == ChallengeTypes::Short;
    // A short challenge raises the count by one; a long one puts it back to 1.
    engine::Prefs::SetInt(kConsecutive, wasShort ? engine::Prefs::GetInt(kConsecutive, 1) + 1 : 1);
    // With a cooldown of 3, a challenge settled at level 12 lets the next one start from level 15.
    engine::Prefs::SetInt(kNextLevel, currentLevelID + _cooldown);
    ChooseNewChallenges();
}

void TimedChallengesManager::Track(const std::string& name, float value) const {
    PeloraExtension::PeloraProxy::Instance().TrackDesignEvent(name, value);
}

void TimedChallengesManager::SaveOnClose() {
    // The two values belong together: the load subtracts the time since the saved tick from the
    // saved timer.
    engine::Prefs::SetFloat(kTimerOnClose, ChallengeTimer);
    engine::Prefs::SetString(kClosedTicks, std::to_string(engine::WallClock::Now().Ticks()));
}

// Works after the end of the frame, so timer changes made earlier in that frame are in the save.
engine::Routine TimedChallengesManager::HandlePause(bool paused) {
    co_await engine::EndOfFrame();
    if (!challengeTimerEnabled) co_await engine::NextFrame();
    if (paused) SaveOnClose();
    else LoadPersistentData();
}

void TimedChallengesManager::OnApplicationPause(bool paused) {
    if (!IsInstance()) return;
    StartCoroutine(HandlePause(paused));
}

void TimedChallengesManager::OnApplicationQuit() {
    if (!IsInstance()) return;
    // Saved at once and not by coroutine, since no later frame can be counted on. Giving up the
    // instance then makes a later pause call do nothing.
    SaveOnClose();
    SetInstance(nullptr);
}

}  // namespace VorlaGames::Internal::MetaSystems
