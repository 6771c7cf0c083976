/*
 * Stages a made-up leaderboard climb: it draws a better rank, stores it in the preferences and
 * hands both ranks to a popup. Leagues and settings come from JSON files, with built-in values
 * standing in when a file is absent or does not parse. Show saves first and then starts a
 * coroutine that finds or creates the popup, resets it, waits a frame and shows it. The
 * controller, the league page and the league items share no pointers for the current league; they
 * meet in the stored "leagueIndex" and "LastStar" values.
 */
#include "rewards/leaderboard/Leaderboard.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/ui/EventSystem.h"
#include "frame/LocalizationManager.h"
#include "rewards/leaderboard/Popup.h"
#include "weapons/SpawnManager.h"

namespace Merivane::FakeLeaderboard::Src {

namespace {

constexpr const char* kLeaguesFile = "leaderboard/leagues.json";
constexpr const char* kDataFile = "leaderboard/data.json";
constexpr int kFlagCount = 16;

// The record data.json is read into: the settings plus the name of the names file.
struct DataFile {
    // Not owned: the settings object must outlive the read, which FromText ensures by holding it
    // in a shared pointer.
    LeaderBoardData* d;
    std::string usernames = "leaderboard/names.txt";
    template <class V>
    void Fields(V& v) {
        // The quoted strings are the keys in data.json and must match it; the members beside them
        // can be renamed freely. "usernames" goes to the wrapper because it is a file name, not a
        // setting.
        v("playerName", d->playerName);
        v("usernames", usernames);
        v("countries", d->countries);
        v("popupTitle", d->popupTitle);
        v("rankUpSprite", d->rankUpSprite);
        v("rankUpColor", d->rankUpColor);
        v("rankDownSprite", d->rankDownSprite);
        v("rankDownColor", d->rankDownColor);
        v("rankCounterAnimationDuration", d->rankCounterAnimationDuration);
        v("popupAppearDuration", d->popupAppearDuration);
        v("popupDisappearDuration", d->popupDisappearDuration);
        v("minInitialRankPosition", d->minInitialRankPosition);
        v("maxInitialRankPosition", d->maxInitialRankPosition);
        v("minRankDecrement", d->minRankDecrement);
        v("maxRankDecrement", d->maxRankDecrement);
    }
};

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    // The separator goes in only once out has text, so "a" and "b" give "a, b" and a single part
    // stays bare.
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// Index k mod n (the remainder takes k's sign) clamped into [0, n - 1].
std::size_t OrderIndex(int k, std::size_t n) {
    // With n = 5, k = 7 gives 2, while k = -3 leaves a remainder of -3 that the clamp raises to 0.
    // n must not be 0; the callers check for an empty list or fill it first.
    const long long r = static_cast<long long>(k) % static_cast<long long>(n);
    return static_cast<std::size_t>(std::clamp<long long>(r, 0, static_cast<long long>(n) - 1));
}

}  // namespace

// A better (lower) rank gives more stars: rank 1 gives 3999, rank 4000 and beyond give 0. The
// subtraction is done in long long so that an extreme negative rank cannot overflow before the
// clamp.
int StarsOfRank(int rank) { return static_cast<int>(std::clamp<long long>(4000LL - rank, 0, 99999)); }

// ---- leagues -----------------------------------------------------------------------------------

std::vector<LeagueSO> LeagueSO::Defaults() {
    // Neighbouring rows share a bound (200, 600, 1200, 2000, 3000), which leaves no gap between
    // leagues. Keep the order, since Parse takes row i as the starting values for entry i of the
    // file.
    return {
        {0, 200, 0, "LeagueBronze", "leaderboard/league_bronze"},
        {200, 600, 1, "LeagueSilver", "leaderboard/league_silver"},
        {600, 1200, 2, "LeagueGold", "leaderboard/league_gold"},
        {1200, 2000, 3, "LeaguePlatinum", "leaderboard/league_platinum"},
        {2000, 3000, 4, "LeagueDiamond", "leaderboard/league_diamond"},
        {3000, 100000, 5, "LeagueChampion", "leaderboard/league_champion"},
    };
}

std::vector<LeagueSO> LeagueSO::Parse(std::string_view text, std::string_view file) {
    const std::vector<LeagueSO> defaults = Defaults();
    std::string error;
    std::optional<nlohmann::json> root = engine::ParseJson(text, &error);
    // An empty array is turned down as well, so the result has at least one league.
    if (!root || !root->is_array() || root->empty()) {
        engine::Debug::LogWarning(std::string(file) + " does not parse (" +
                                  (root ? std::string("not a list of leagues") : error) + "); the built-in leagues serve");
        return defaults;
    }
    std::vector<LeagueSO> out;
    std::vector<std::string> bad;
    for (std::size_t i = 0; i < root->size(); ++i) {
        // Starts from the built-in league at the same position, which is what a bad field falls
        // back to. Entries past the sixth have no such row and start from a default-constructed
        // league.
        LeagueSO league = i < defaults.size() ? defaults[i] : LeagueSO{};
        engine::JsonResult r = engine::FromJsonValue((*root)[i], league);
        if (!r.ok) bad.push_back("[" + std::to_string(i) + "]" + (r.badFields.empty() ? "" : " " + Join(r.badFields)));
        // A bad league is still added, so positions in the result match those in the file;
        // LeaderboardMenu looks leagues up by position.
        out.push_back(std::move(league));
    }
    if (!bad.empty()) engine::Debug::LogWarning(std::string(file) + ": bad leagues keep their defaults: " + Join(bad));
    return out;
}

std::vector<LeagueSO> LeagueSO::Load() {
    std::optional<std::string> text = engine::Resources::LoadText(kLeaguesFile);
    if (!text) {
        engine::Debug::LogWarning(std::string(kLeaguesFile) + " is missing; the built-in leagues serve");
        return Defaults();
    }
    return Parse(*text, kLeaguesFile);
}

// Tries the wanted index, then index 0, then the first entry; null comes back only for an empty
// list. If two leagues share an index the earlier one wins. The pointer leads into the caller's
// vector and is invalid once that vector is reallocated or destroyed.
const LeagueSO* FindLeague(const std::vector<LeagueSO>& leagues, int index, std::string_view who) {
    for (const LeagueSO& l : leagues)
        if (l.leagueIndex == index) return &l;
    if (leagues.empty()) {
        engine::Debug::LogWarning(std::string(who) + ": no leagues");
        return nullptr;
    }
    engine::Debug::LogWarning(std::string(who) + ": no league has the stored leagueIndex " + std::to_string(index) +
                              "; league 0 is shown");
    for (const LeagueSO& l : leagues)
        if (l.leagueIndex == 0) return &l;
    return &leagues.front();
}

// ---- settings ----------------------------------------------------------------------------------

void LeaderBoardData::InitializeUsernames() {
    // Clearing first lets a repeated call replace the list instead of doubling it. Each path below
    // adds at least one name, and both CreatePlayerInfo overloads index the list on the strength
    // of that.
    _usernames.clear();
    if (!usernamesText) {
        engine::Debug::LogWarning("Leaderboard: no names file; every opponent is \"Player\"");
        _usernames.push_back("Player");
        return;
    }
    const std::string& text = *usernamesText;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // The last piece has no line break after it: "A\nB" adds "A" in the loop and "B" here.
        if (end == std::string::npos) {
            _usernames.push_back(text.substr(start));
            break;
        }
        _usernames.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

PlayerInfo LeaderBoardData::CreatePlayerInfo() {
    if (_usernames.empty()) InitializeUsernames();
    PlayerInfo info;
    // The size is passed as the upper bound, which relies on Range leaving that bound out; the
    // size itself would index past the end.
    info.Username = _usernames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_usernames.size())))];
    if (!countries.empty())
        info.Country = countries[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(countries.size())))];
    return info;
}

// Repeatable, unlike the random overload: the same order gives the same name and country while the
// lists are unchanged. The two lists wrap separately, so with 16 countries order 20 becomes 21 and
// takes country 5, whatever the number of names.
PlayerInfo LeaderBoardData::CreatePlayerInfo(int order) {
    if (_usernames.empty()) InitializeUsernames();
    // Adding 1 to the largest int would overflow, which is undefined, so that one value is used as
    // it is.
    const int k = order == std::numeric_limits<int>::max() ? order : order + 1;
    PlayerInfo info;
    info.Username = _usernames[OrderIndex(k, _usernames.size())];
    if (!countries.empty()) info.Country = countries[OrderIndex(k, countries.size())];
    return info;
}

std::shared_ptr<LeaderBoardData> LeaderBoardData::Load() { return FromText(engine::Resources::LoadText(kDataFile)); }

std::shared_ptr<LeaderBoardData> LeaderBoardData::FromText(const std::optional<std::string>& text) {
    auto d = std::make_shared<LeaderBoardData>();
    // Filled before the JSON is read, so that "countries" in the file can replace the list. The
    // names run from flags/flag_01 to flags/flag_16.
    for (int i = 1; i <= kFlagCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "flags/flag_%02d", i);
        d->countries.push_back(name);
    }
    // The names file is loaded only after this record has been read, because the JSON may name a
    // different one.
    DataFile file{d.get()};
    if (text) {
        engine::JsonResult r = engine::FromJson(*text, file);
        if (!r.parsed) engine::Debug::LogWarning(std::string(kDataFile) + " does not parse (" + r.error + "); the built-in settings serve");
        else if (!r.badFields.empty()) engine::Debug::LogWarning(std::string(kDataFile) + ": bad fields keep their defaults: " + Join(r.badFields));
    } else {
        engine::Debug::LogWarning(std::string(kDataFile) + " is missing; the built-in settings serve");
    }
    // Names outside the resources folder are refused by the loader.
    d->usernamesText = engine::Resources::LoadText(file.usernames);
    return d;
}

std::shared_ptr<LeaderBoardData> LeaderBoardData::Shared() {
    // A function-local static is loaded once, on the first call. Callers get the same object, so a
    // change made through one pointer shows up for the others.
    static std::shared_ptr<LeaderBoardData> shared = Load();
    return shared;
}

// ---- controller --------------------------------------------------------------------------------

void Leaderboard::Awake() {
    // A component that loses the claim to Instance stops here, before it takes any settings.
    if (!engine::ClaimFirst(Instance, this, engine::DuplicatePolicy::Destroy, false)) return;
    if (!data) data = LeaderBoardData::Shared();
}

void Leaderboard::Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete) {
    // Saved before the animation starts, so the new rank holds even if the popup is missing or the
    // game closes during the climb.
    engine::Prefs::SetInt(PlayerRankKey, newRankPosition);
    engine::Prefs::Save();
    StartCoroutine(ShowRoutine(oldRankPosition, newRankPosition, std::move(onComplete)));
}

void Leaderboard::Show(std::function<void()> onComplete) {
    const int old = GetRank();
    const int step = engine::Random::Range(data ? data->MinRankStep() : 5, data ? data->MaxRankStep() : 20);
    int next = old - step;
    // Rank 1 is the top: from rank 10 a step of 12 gives -2, which becomes 1, while from 4000 a
    // step of 15 gives 3985 and is left alone.
    if (next < 2) next = 1;
    Show(old, next, std::move(onComplete));
}

// Until a rank is stored, each call draws a fresh starting rank and does not save it. Take the
// value once and reuse it, as Show does, since a second call may differ.
int Leaderboard::GetRank() const {
    if (engine::Prefs::HasKey(PlayerRankKey)) return engine::Prefs::GetInt(PlayerRankKey);
    return engine::Random::Range(data ? data->MinInitialRank() : 3900, data ? data->MaxInitialRank() : 4000);
}

void Leaderboard::Reset() {
    engine::Prefs::SetInt(PlayerRankKey,
                          engine::Random::Range(data ? data->MinInitialRank() : 3900, data ? data->MaxInitialRank() : 4000));
    engine::Prefs::Save();
}

void Leaderboard::Hide(std::function<void()> onComplete) {
    if (UI::Popup* p = _popup.get()) p->Hide(std::move(onComplete));
}

// Returns true only when the stored league changes, and stores the new index as it does so. Any
// difference counts, not just a rise. With the built-in leagues, 650 stars and a stored index of 1
// move it to 2.
bool Leaderboard::UpdateLeague() {
    const int stars = engine::Prefs::GetInt("LastStar", 0);
    const int stored = engine::Prefs::GetInt("leagueIndex", 0);
    for (const LeagueSO& league : leagues) {
        if (!league.Holds(stars) || league.leagueIndex == stored) continue;
        engine::Debug::Log("New League Reached");
        engine::Prefs::SetInt("leagueIndex", league.leagueIndex);
        return true;
    }
    return false;
}

const LeagueSO* Leaderboard::GetCurrentLeagueSo() const {
    return FindLeague(leagues, engine::Prefs::GetInt("leagueIndex", 0), "Leaderboard");
}

PlayerInfo Leaderboard::CreatePlayerInfo() {
    // Loads the settings on demand, so this also works before Awake has set them.
    if (!data) data = LeaderBoardData::Shared();
    return data->CreatePlayerInfo();
}

PlayerInfo Leaderboard::CreatePlayerInfoList(int order) {
    if (!data) data = LeaderBoardData::Shared();
    return data->CreatePlayerInfo(order);
}

void Leaderboard::InitializeComponents() {
    engine::EventSystem* input = engine::FindObjectOfType<engine::EventSystem>(true);
    // The league page's menu popup never serves; an animated one left from an earlier show does.
    UI::Popup* found = nullptr;
    for (UI::Popup* p : engine::FindObjectsOfType<UI::Popup>(true)) {
        // A popup already being destroyed is skipped, since it would disappear under the climb.
        if (!p->isMenu && !p->IsDestroying()) {
            found = p;
            break;
        }
    }
    if (!found) {
        if (engine::GameObject* copy = leaderBoardPopup ? engine::Instantiate(leaderBoardPopup) : nullptr) {
            found = copy->GetComponentInChildren<UI::Popup>(true);
            // Only a fresh copy is given this controller's settings; a popup found in the scene
            // keeps its own.
            if (found && data) found->data = data;
        }
        if (!found) engine::Debug::LogWarning("Leaderboard: no popup template; the climb is not shown");
    }
    // May be null, which ShowRoutine checks for after its wait.
    _popup = found;
    if (!input) {
        if (eventSystem) engine::Instantiate(eventSystem);
        else engine::Debug::LogWarning("Leaderboard: no event system and no template for one");
    }
}

// The parameters are taken by value because the coroutine goes on after Show has returned;
// references would dangle after the first wait.
engine::Routine Leaderboard::ShowRoutine(int oldRankPosition, int newRankPosition, std::function<void()> onComplete) {
    InitializeComponents();
    if (UI::Popup* p = _popup.get()) p->Reset();
    co_await engine::NextFrame();
    // Fetched again rather than kept from before the wait, since the popup can be destroyed during
    // that frame.
    UI::Popup* p = _popup.get();
    if (!p) {
        // Without a popup the win flow still goes on.
        engine::Debug::LogWarning("Leaderboard: no popup to show; the climb ends at once");
        if (onComplete) onComplete();
        co_return;
    }
    p->Show(oldRankPosition, newRankPosition, std::move(onComplete));
}

// ---- league page -------------------------------------------------------------------------------

void LeaderboardMenu::OnEnable() {
    SpawnManager* spawn = SpawnManager::Instance.get();
    // Switched on here and off in OnMenuCLose, so the two calls must stay paired or the board
    // remains blocked.
    if (engine::GameObject* blocker = spawn ? spawn->mergeInputBlocker.get() : nullptr) blocker->SetActive(true);
    else engine::Debug::Log("LeaderboardMenu: no merge input blocker; the board is not blocked");
    if (leagueSos.empty()) {
        engine::Debug::LogWarning("LeaderboardMenu: no leagues; the header is left as it is");
        return;
    }
    const int stored = engine::Prefs::GetInt("leagueIndex", 0);
    std::size_t at = 0;
    // The stored index is used as a position in leagueSos, not matched against leagueIndex as
    // FindLeague does, so the list must be in index order. With six leagues, 5 is accepted, while
    // 6 and -1 fall back to 0.
    if (stored >= 0 && static_cast<std::size_t>(stored) < leagueSos.size()) at = static_cast<std::size_t>(stored);
    else engine::Debug::LogWarning("LeaderboardMenu: no league has the stored leagueIndex " + std::to_string(stored) + "; league 0 is shown");
    const LeagueSO& league = leagueSos[at];
    if (engine::Text* t = leageHeaderText.get()) t->SetText(LocalizationManager::GetLocalizadText(league.leagueName));
    if (engine::Image* img = leageHeaderSprite.get()) img->sprite = league.sprite;
}

void LeaderboardMenu::OnMenuCLose() {
    SpawnManager* spawn = SpawnManager::Instance.get();
    if (engine::GameObject* blocker = spawn ? spawn->mergeInputBlocker.get() : nullptr) blocker->SetActive(false);
}

void LeaderboardMenu::Switch(bool side) {
    // The buttons trade heights and keep their x: with side true the left one sits at -265 and the
    // right at -300, 35 units lower.
    if (engine::RectTransform* l = leftButton.get()) l->SetAnchoredPosition({-562.5f, side ? -265.0f : -300.0f});
    if (engine::RectTransform* r = rightButton.get()) r->SetAnchoredPosition({562.5f, side ? -300.0f : -265.0f});
}

// Runs at each enable, so a league change made while the item was hidden shows when it reappears.
void LeagueUiItem::OnEnable() { Select(engine::Prefs::GetInt("leagueIndex", 0) == leagueSo.leagueIndex); }

void LeagueUiItem::Select(bool isSelected) {
    if (engine::GameObject* g = selectedImage.get()) g->SetActive(isSelected);
    if (engine::GameObject* g = spriteSelected.get()) g->SetActive(isSelected);
    // The selected row is half as tall again, which lets the layout push its neighbours apart.
    if (engine::LayoutElement* e = layoutElement.get()) e->preferredHeight = isSelected ? 150.0f : 100.0f;
    if (isSelected)
        if (engine::Text* t = startingCount.get()) t->SetText(std::to_string(engine::Prefs::GetInt("LastStar", 0)));
}

}  // namespace Merivane::FakeLeaderboard::Src
