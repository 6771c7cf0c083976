#include "app/LevelRun.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

#include "app/DriverUi.h"
#include "app/Game.h"
#include "app/Options.h"
#include "engine/AnalyticsService.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StartupHooks.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "frame/GameManager.h"
#include "frame/Kontrol.h"
#include "frame/PrefKeys.h"
#include "frame/UIManager.h"
#include "platform/AnalyticsLog.h"
#include "platform/http/HttpClient.h"
#include "platform/native/DesktopNative.h"
#include "platform/publisher/Config.h"
#include "platform/publisher/StandIn.h"
#include "rewards/OfferManager.h"
#include "rewards/OfferPanels.h"
#include "runner/FinalManager.h"
#include "runner/PlayerController.h"
#include "scenes/BuildList.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The win page's claim button waits for its coins to count up.
constexpr double kWinPageSettle = 10.0;

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

UIManager* Hub() { return UIManager::Instance.get(); }

// The hub of the loaded level; reads null once its scene is gone.
engine::Ref<UIManager> HubRef() { return engine::Ref<UIManager>(Hub()); }
bool PageActive(const engine::Ref<UIManager>& hub, engine::Ref<engine::GameObject> UIManager::*page) {
    const UIManager* h = hub.get();
    return h && Active(h->*page);
}

// A new folder of its own, or empty when none could be made.
std::string FreshDataDir() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        std::filesystem::path dir = base / ("ironvale-level-" + std::to_string(rd()));
        if (std::filesystem::create_directory(dir, ec)) return dir.string();
    }
    return {};
}

// The first active button under the root whose label (or a label below it) holds the text.
engine::GameObject* ButtonUnder(engine::GameObject* root, std::string_view text) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
        if (!b->enabled()) continue;
        for (engine::Text* t : b->gameObject()->GetComponentsInChildren<engine::Text>())
            if (t->text().find(text) != std::string::npos || t->PlainText().find(text) != std::string::npos)
                return b->gameObject();
    }
    return nullptr;
}

}  // namespace

const char* RunEndName(RunEnd end) {
    switch (end) {
    case RunEnd::None: return "none";
    case RunEnd::Revive: return "revive";
    case RunEnd::HighScore: return "high-score";
    case RunEnd::NewWeapon: return "new-weapon";
    case RunEnd::Fail: return "fail";
    }
    return "none";
}

LevelRun::LevelRun(const LevelRunSetup& setup) : level_(setup.level) {
    engine::Debug::SetEcho(false);
    dataDir_ = setup.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = FreshDataDir();
        // Only a folder made here is removed at the end.
        ownDataDir_ = !dataDir_.empty();
    }
    if (!dataDir_.empty()) engine::Application::SetDataPath(dataDir_);
    engine::Random::InitState(setup.seed);
    platform::HttpClient::SetNetworkEnabled(false);
    engine::WallClock::SetMode(engine::WallClockMode::Manual);
    engine::WallClock::Set(std::string_view(kHeadlessClockStart));
    engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
    engine::Prefs::SetInt("Level", setup.level);
    engine::Prefs::SetInt("sname", setup.level);
    if (setup.beforeBoot) setup.beforeBoot();
    scenes::RegisterBuildList();
    platform::AnalyticsLog::ResetForTests();
    native_ = native::DesktopNative::Install();
    engine::AnalyticsService::Initialize();
    publisher::StandIn::Start(publisher::StandInSettings{});
    if (setup.abVariant) publisher::Config::Set("I_NEW_LEVELS", 1);
    engine::Engine::Boot();
}

LevelRun::~LevelRun() {
    autoplay_.SetOn(false);
    engine::Engine::Reset();
    engine::Input::Reset();
    engine::Application::ResetForTests();
    engine::RearmStartupHooks();
    engine::AnalyticsService::ResetForTests();
    platform::AnalyticsLog::ResetForTests();
    publisher::Config::Reset();
    engine::Prefs::UseStore(nullptr);
    if (ownDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void LevelRun::Frame() {
    // As in the driver: a full-screen ad card (the periodic interstitial of a long run) closes
    // before the next frame instead of holding the app paused for good.
    Game::HoldWhileAdShows();
    autoplay_.Tick();
    engine::Engine::Step(kFrame);
}

bool LevelRun::StepUntil(const std::function<bool()>& done, double seconds) {
    const double until = engine::Time::unscaledTimeAsDouble() + seconds;
    while (!done()) {
        if (engine::Time::unscaledTimeAsDouble() >= until) return false;
        Frame();
    }
    return true;
}

bool LevelRun::WaitForHome(double seconds) {
    return StepUntil(
        [this] {
            const engine::Scene* scene = engine::SceneManager::GetActiveScene();
            // The start-up sends a level-data index above 120 back to 11; a player reaches those
            // levels through the level flow, so the index is put back until the level scene loads.
            if (!scene || scene->name() != "BaseLevel") {
                if (level_ > Kontrol::SnameStartupLimit && !GameManager::SnameNeedsWrap(level_))
                    engine::Prefs::SetInt("sname", level_);
                return false;
            }
            // The loading screen covers the first taps.
            engine::GameObject* loading = engine::GameObject::Find("LoadingCanvas");
            UIManager* hub = Hub();
            return !loading && hub && (Active(hub->_tapToPlay) || ui::FindButtonWithText("BATTLE"));
        },
        seconds);
}

bool LevelRun::TapButton(const char* page, const char* button) {
    engine::GameObject* go = nullptr;
    if (page) {
        engine::GameObject* root = engine::GameObject::Find(page);
        engine::Transform* t = root ? root->transform()->Find(button) : nullptr;
        go = t ? t->gameObject() : nullptr;
    } else {
        go = ui::FindButtonWithText(button);
    }
    engine::Vector2 centre;
    if (!go || !ui::TapProblem(go, button, centre).empty()) return false;
    engine::Input::FeedPointerDown(centre);
    Frame();
    engine::Input::FeedPointerUp(centre);
    Frame();
    return true;
}

engine::GameObject* LevelRun::WaitSteady(engine::Ref<engine::GameObject> UIManager::*page, const char* text,
                                         double seconds) {
    // A tap lands only when the press and the release meet the same button: one that still grows
    // or slides moves away from the press, so a player waits until it stands still. Only the
    // page's own buttons are searched, which the page's frames can afford.
    const engine::Ref<UIManager> hub = HubRef();
    engine::Ref<engine::GameObject> found;
    std::optional<engine::Rect> last;
    const bool steady = StepUntil(
        [&] {
            engine::GameObject* go = found.get();
            if (!go || !go->activeInHierarchy()) {
                const UIManager* h = hub.get();
                go = h ? ButtonUnder((h->*page).get(), text) : nullptr;
                found = engine::Ref<engine::GameObject>(go);
            }
            engine::Vector2 centre;
            if (!go || !ui::TapProblem(go, text, centre).empty()) {
                last.reset();
                return false;
            }
            const std::optional<engine::Rect> now = ui::ScreenRect(go);
            const bool same = last && now && *last == *now;
            last = now;
            return same;
        },
        seconds);
    return steady ? found.get() : nullptr;
}

bool LevelRun::TapSteady(engine::Ref<engine::GameObject> UIManager::*page, const char* text, double seconds) {
    engine::GameObject* go = WaitSteady(page, text, seconds);
    engine::Vector2 centre;
    if (!go || !ui::TapProblem(go, text, centre).empty()) return false;
    engine::Input::FeedPointerDown(centre);
    Frame();
    engine::Input::FeedPointerUp(centre);
    Frame();
    return true;
}

bool LevelRun::AnswerOffers() {
    // The level-start sequence ends with its mark; until then an offer panel may cover the home
    // screen, and a player answers it with "no thanks" before the battle.
    if (!OfferManager::Instance.get()) return true;
    const std::string mark = PrefKeys::OfferByLevelShown(engine::Prefs::GetInt("Level", 0));
    const double start = engine::Time::timeAsDouble();
    // What FindObjectsOfType<OfferPanel> finds, without reading the whole scene every frame.
    ComponentWatch watch([](engine::Component& c) { return dynamic_cast<OfferPanel*>(&c) ? 0 : -1; });
    std::vector<OfferPanel*> panels;
    while (engine::Prefs::GetInt(mark, 0) != 1) {
        if (engine::Time::timeAsDouble() - start > 10) return false;
        panels.clear();
        for (const ComponentWatch::Found& f : watch.Update()) {
            const engine::GameObject* go = f.component->gameObject();
            if (go->IsDestroyPending() || !go->activeInHierarchy() || f.component->IsDestroying() || !f.component->enabled())
                continue;
            panels.push_back(static_cast<OfferPanel*>(f.component));
        }
        for (OfferPanel* panel : panels) {
            engine::Button* no = panel->noThanksButton.get();
            engine::Vector2 centre;
            if (!no || !ui::TapProblem(no->gameObject(), "NoThanks", centre).empty()) continue;
            engine::Input::FeedPointerDown(centre);
            Frame();
            engine::Input::FeedPointerUp(centre);
            break;
        }
        Frame();
    }
    return true;
}

bool LevelRun::StartRun() {
    const UIManager* hub = Hub();
    if (!hub) return false;
    if (!AnswerOffers()) return false;
    const bool tapped = Active(hub->_tapToPlay) ? TapButton(nullptr, "TAP TO PLAY") : TapButton(nullptr, "BATTLE");
    if (!tapped) return false;
    autoplay_.SetOn(true);
    return StepUntil(
        [] {
            const PlayerController* p = PlayerController::Instance.get();
            return p && p->gameOn;
        },
        10);
}

float LevelRun::EndLineZ() const {
    const FinalManager* stage = FinalManager::Instance.get();
    if (!stage) return 0;
    const engine::Transform* t = stage->transform();
    return t ? t->position().z : 0;
}

RunOutcome LevelRun::PlayToEnd(double seconds) {
    RunOutcome out;
    out.endLineZ = EndLineZ();
    const double start = engine::Time::timeAsDouble();
    auto ended = [] {
        const PlayerController* p = PlayerController::Instance.get();
        return !p || !p->gameOn || p->isNewWeaponUnlocked;
    };
    while (!ended() && engine::Time::timeAsDouble() - start < seconds) Frame();
    out.seconds = engine::Time::timeAsDouble() - start;
    if (const FinalManager* stage = FinalManager::Instance.get()) {
        out.inFinalStage = stage->started;
        out.block = stage->ReachedBlockNumber();
        out.blocks = static_cast<int>(stage->_finalSegmentsList.size());
    }
    if (!ended()) return out;
    if (const PlayerController* p = PlayerController::Instance.get(); p && p->isNewWeaponUnlocked) {
        out.end = RunEnd::NewWeapon;
        return out;
    }
    // The revive page opens at once; the fail page and the rank step's win page follow later.
    const engine::Ref<UIManager> hub = HubRef();
    StepUntil(
        [&hub] {
            return !hub || PageActive(hub, &UIManager::_revievObject) || PageActive(hub, &UIManager::_failUI) ||
                   PageActive(hub, &UIManager::_winUI);
        },
        15);
    if (PageActive(hub, &UIManager::_revievObject)) out.end = RunEnd::Revive;
    else if (PageActive(hub, &UIManager::_failUI)) out.end = RunEnd::Fail;
    else if (PageActive(hub, &UIManager::_winUI)) out.end = RunEnd::HighScore;
    return out;
}

bool LevelRun::FinishLevel(double seconds) {
    autoplay_.SetOn(false);
    const engine::Ref<UIManager> hub = HubRef();
    if (!hub) return false;
    auto page = [&hub](engine::Ref<engine::GameObject> UIManager::*p) { return PageActive(hub, p); };
    if (!StepUntil([&] { return page(&UIManager::_revievObject) || page(&UIManager::_newWeaponPage) || page(&UIManager::_winUI); },
                   seconds))
        return false;
    if (page(&UIManager::_revievObject)) {
        if (!TapSteady(&UIManager::_revievObject, "NO THANKS", seconds)) return false;
        if (!StepUntil([&] { return page(&UIManager::_newWeaponPage) || page(&UIManager::_winUI); }, seconds)) return false;
    }
    if (page(&UIManager::_newWeaponPage)) {
        if (!TapSteady(&UIManager::_newWeaponPage, "EQUIP", seconds)) return false;
        if (!StepUntil([&] { return page(&UIManager::_winUI); }, seconds)) return false;
    }
    if (!page(&UIManager::_winUI)) return false;
    // The claim sits on the page's second part, which grows in once the reveal is over.
    if (!TapSteady(&UIManager::_winUI, "CLAIM", kWinPageSettle)) return false;
    return StepUntil(
        [] {
            engine::GameObject* home = engine::GameObject::Find("Canvas/Home");
            return home && home->activeInHierarchy();
        },
        seconds);
}

}  // namespace app
