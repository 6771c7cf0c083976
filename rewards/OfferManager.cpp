/*
 * Decides at level start which offer panel to show and holds back the level's other start steps
 * until that panel is gone. Start launches StartDelay, directly or once loading ends, and
 * StartDelay runs ScanSchedule, ChoosePanel and ShowPanel in that order. The pending flags live in
 * Prefs, so an offer that comes due on one level can wait for a later one. OpennedOffer ties the
 * routine to the panels: ShowPanel sets it, and a panel that hides calls OfferPanelDisabled, which
 * clears it and lets the routine go on.
 */
#include "rewards/OfferManager.h"

#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "frame/KelmoValuesManager.h"
#include "frame/Kontrol.h"
#include "frame/PrefKeys.h"
#include "rewards/BattlePassManager.h"
#include "rewards/OfferPanels.h"
#include "weapons/PetManager.h"
#include "weapons/SpawnManager.h"

using engine::Prefs;

void OfferManager::Awake() { engine::ClaimNewest(Instance, this); }

void OfferManager::OnDestroy() {
    // Cleared only while it still points here, so an old manager destroyed late does not wipe a
    // newer one's registration.
    if (Instance.get() == this) Instance = {};
}

void OfferManager::Start() {
    Kontrol* kontrol = Kontrol::Instance.get();
    if (kontrol && kontrol->IsLoading) {
        engine::Ref<OfferManager> self(this);
        // The callback holds a Ref and checks it, because loading may finish after this manager is
        // gone.
        loadingFinished_ = kontrol->OnLoadingFinished.Subscribe([self] {
            if (OfferManager* m = self.get()) m->StartCoroutine(m->StartDelay());
        });
        return;
    }
    StartCoroutine(StartDelay());
}

void OfferManager::ScanSchedule(const balancing::OfferList& list, int level) {
    // Marks list `index` as due. An index past the seven flags still sets "OpenedOffer" but leaves
    // no panel pending.
    auto match = [](std::size_t index) {
        Prefs::SetInt("OpenedOffer", 1);
        if (index < kFlags.size()) Prefs::SetInt(kFlags[index], 1);
    };
    // Up to level 50 a list matches only on an exact level. The loop does not stop at a match, so
    // several flags can become pending together and are then shown one per level.
    if (level <= 50) {
        for (std::size_t i = 0; i < list.offers.size(); ++i)
            for (const auto& entry : list.offers[i].levels)
                if (entry.level == level) match(i);
        return;
    }
    for (std::size_t i = 0; i < list.offers.size(); ++i) {
        const balancing::OfferData& offer = list.offers[i];
        // Above level 50 only lists marked as repeating count, measured from the last level they
        // name.
        if (offer.canRepeat != 1) continue;
        if (!offer.levels.empty()) {
            const int last = offer.levels.back().level;
            const int repeat = offer.repeat;
            bool hit = false;
            if (level >= last) {
                // With last 40 and repeat 7, level 54 hits (14 % 7 is 0) and level 55 does not.
                // Repeat 0 hits on level 40 alone and must be tested before the modulo, which
                // would divide by zero; -1 hits on each level from 40 on.
                if (repeat == 0) hit = level == last;
                else if (repeat == -1) hit = true;
                else hit = (level - last) % repeat == 0;
            }
            if (hit) match(i);
        }
        // A hit sets this flag, so the pass adds no second repeating offer.
        if (Prefs::GetInt("OpenedOffer", 0) == 1) return;
    }
}

bool OfferManager::NoAdsTimedEnded() const {
    const std::string text = Prefs::GetString("purchaseDate" + noAdsTimedProductID, "");
    // The old default date makes a missing or unreadable purchase count as long over.
    engine::DateTime bought(1900, 1, 1);
    if (!text.empty()) {
        if (auto parsed = engine::DateTime::Parse(text)) bought = *parsed;
        else engine::Debug::LogWarning("OfferManager: unreadable purchase date of " + noAdsTimedProductID + "; counted as ended");
    }
    // The end is exclusive: with 24 hours, exactly 24 hours after the purchase the grant is
    // already over.
    if (engine::WallClock::Now() - bought < engine::TimeSpan(noAdsTimedHours, 0, 0)) return false;
    Prefs::SetInt("NoAdTimed", 0);
    return true;
}

// A pet offer goes before the flagged ones and uses no flag.
engine::GameObject* OfferManager::ChoosePanel() {
    if (PetManager* pets = PetManager::Instance.get(); pets && pets->CanShowOffer()) {
        if (_newTankOffer) return _newTankOffer.get();
        engine::Debug::Log("OfferManager: no pet offer panel; the pet offer is skipped");
    }
    // This order is the display priority and differs from kFlags, which follows the schedule's
    // positions.
    const std::pair<const char*, const engine::Ref<engine::GameObject>*> order[] = {
        {"FullyItemOpen", &_fullyItemOffer},       {"MoneyOfferOpen", &_moneyOffer},
        {"DoubleWeaponOfferOpen", &_doubleWeaponOffer}, {"TripleWeaponOfferOpen", &_tripleWeaponOffer},
        {"UpgradeDoorOpen", &_upgradeDoorOffer},   {"UpgradePipeOpen", &_upgradePipeOffer},
        {"FullLevelPieceOpen", &_upgradeFullLv1Offer}};
    for (const auto& [flag, panel] : order) {
        if (Prefs::GetInt(flag, 0) != 1) continue;
        if (!*panel) {
            // Left pending: a scene that holds the panel shows it later.
            engine::Debug::LogWarning(std::string("OfferManager: no panel for ") + flag + "; the offer is skipped");
            continue;
        }
        // Cleared when chosen, so the offer shows once; lower flags stay set for later levels.
        Prefs::SetInt(flag, 0);
        return panel->get();
    }
    return nullptr;
}

void OfferManager::ShowPanel(engine::GameObject* panel) {
    // Set before the panel wakes, so a panel that hides itself at once still releases the wait.
    OpennedOffer = true;
    OfferPanelEnabled();
    panel->SetActive(true);
    // The panel may have hidden itself while waking; there is nothing to animate then.
    if (!panel->activeSelf()) return;
    engine::Transform* t = panel->transform();
    auto* offer = panel->GetComponent<OfferPanel>();
    // An earlier close leaves the panel shrunk and off screen, so the targets come from the
    // recorded rest pose, not from the current transform.
    const engine::Vector3 scale = offer ? offer->RestScale() : t->localScale();
    t->SetLocalScale({0, 0, 0});
    engine::DOScale(t, scale, 0.8f).SetEase(engine::Ease::InOutBack);
    if (auto* rt = panel->GetComponent<engine::RectTransform>()) {
        const float y = offer ? offer->RestY() : rt->anchoredPosition().y;
        rt->SetAnchoredPosition({rt->anchoredPosition().x, -static_cast<float>(engine::Screen::height())});
        engine::DOAnchorPosY(rt, y, 0.6f).SetEase(engine::Ease::InOutBack);
    }
}

engine::Routine OfferManager::StartDelay() {
    const int level = Prefs::GetInt("Level", 0);
    const std::string mark = PrefKeys::OfferByLevelShown(level);
    // The mark is per level, so replaying a level that already finished this routine does nothing.
    if (Prefs::GetInt(mark, 0) == 1) co_return;
    co_await engine::WaitUntil([] { return KelmoValuesManager::IsInitialized; });
    // Clears the result of earlier scans, so the stop check in ScanSchedule sees only a hit of
    // this one.
    if (level >= 101) Prefs::SetInt("OpenedOffer", 0);
    co_await engine::WaitWhile([this] { return OpennedOffer; });
    // Called for its side effect of clearing "NoAdTimed"; the result is not needed here.
    NoAdsTimedEnded();
    if (KelmoValuesManager* values = KelmoValuesManager::Instance.get()) ScanSchedule(values->offerLevelLists, level);
    else ScanSchedule(balancing::DefaultOfferList(), level);
    if (engine::GameObject* panel = ChoosePanel()) {
        ShowPanel(panel);
        co_await engine::WaitWhile([this] { return OpennedOffer; });
    }
    co_await engine::WaitForSeconds(0.3f);
    if (SpawnManager* board = SpawnManager::Instance.get()) board->SpawnGoldPiece();
    else engine::Debug::Log("OfferManager: no merge board; the gold-piece check is skipped");
    if (BattlePassManager* pass = BattlePassManager::Instance.get()) pass->AddProgress();
    else engine::Debug::Log("OfferManager: no battle pass manager; its points are skipped");
    // Written last, so a run cut short before this point starts over the next time.
    Prefs::SetInt(mark, 1);
}

void OfferManager::OfferPanelEnabled() {
    if (SpawnManager* board = SpawnManager::Instance.get()) board->isOfferActive = true;
}

void OfferManager::OfferPanelDisabled() {
    // Releases the wait in StartDelay, also when the player refused the offer or the panel hid
    // itself.
    OpennedOffer = false;
    if (SpawnManager* board = SpawnManager::Instance.get()) {
        board->isOfferActive = false;
        board->OnPieceAddedRemoved();
    }
}
