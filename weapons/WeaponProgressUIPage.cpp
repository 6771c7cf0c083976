/*
 * Carries a charm from won levels to its reveal. WeaponProgress takes one step through
 * AddLevelStep when it is first shown, then draws the bar. If that step makes the page due, the
 * coin burst is flagged, and WeaponProgressUIPage unlocks and reveals the charm on its own first
 * showing. The two components hold no reference to each other and share only two Prefs keys, so
 * order matters: once Open has run, the level key already points past the revealed charm.
 */
#include "weapons/WeaponProgressUIPage.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "ads/AnalyticsConstants.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/UIManager.h"
#include "platform/publisher/Analytics.h"
#include "runner/CoinExplotion.h"
#include "weapons/CharmController.h"
#include "weapons/CharmManager.h"
#include "weapons/WeaponManager.h"

namespace {

constexpr const char* kLevelKey = "CurrentProgressLevel";
constexpr const char* kProgressKey = "CurrentProgress";

// Sets the sprite as well as the colour. An index outside the colour list, including -1 for no
// charm, takes the fallback colour.
void Tint(engine::Image* img, const std::vector<engine::Color>& colors, int p, const engine::Color& fallback) {
    if (!img) return;
    const CharmImage pics = CharmCatalog::ImageOf(p);
    img->sprite = pics.NormalSprite;
    img->SetColor(p >= 0 && p < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(p)] : fallback);
}

}  // namespace

int WeaponProgressUIPage::ProgressLevel() {
    return std::clamp(engine::Prefs::GetInt(kLevelKey, 0), 0, MaxProgressLevel);
}

int WeaponProgressUIPage::Progress() { return std::clamp(engine::Prefs::GetInt(kProgressKey, 0), 0, FullProgress); }

int WeaponProgressUIPage::CharmInProgress() {
    CharmManager* charms = CharmManager::Instance.get();
    if (!charms) return -1;
    return charms->GetCharmIndex(ProgressLevel());
}

bool WeaponProgressUIPage::AddLevelStep() {
    CharmManager* charms = CharmManager::Instance.get();
    if (!charms) {
        engine::Debug::LogWarning("WeaponProgress: no charm manager; no charm step");
        return false;
    }
    const int level = ProgressLevel();
    const int p = charms->GetCharmIndex(level);
    // Checked before any write, so wins that come after the capped last charm is unlocked leave
    // the stored progress alone.
    if (p < 0 || CharmManager::IsCharmUnlocked(p)) return false;
    const int steps = charms->GetStepsToUnlock(level);
    // Integer division rounded up, so the bar is full after at most the given steps: 3 steps give
    // (100 + 2) / 3 = 34, and the bar reads 34, 68, then 100 because of the min.
    const int step = (FullProgress + steps - 1) / steps;
    const int progress = std::min(FullProgress, Progress() + step);
    engine::Prefs::SetInt(kProgressKey, progress);
    UIManager* hub = UIManager::Instance.get();
    // The hub switch makes the page due below 100 too; Open then resets the partial progress.
    const bool due = progress >= FullProgress || (hub && hub->alwaysShowNewSkinUi);
    if (due) {
        if (CoinExplotion* burst = CoinExplotion::Instance.get()) burst->OpenSkinUI = true;
        else engine::Debug::LogWarning("WeaponProgress: no coin burst; the charm page is not asked for");
    }
    return due;
}

int WeaponProgressUIPage::RevealedCharmNumber() {
    CharmManager* charms = CharmManager::Instance.get();
    // Reads the raw key, not ProgressLevel(). After the last charm the key holds 19 and entry 18
    // was revealed; the clamped 18 would lead to entry 17.
    const int stored = engine::Prefs::GetInt(kLevelKey, 0);
    if (!charms || stored < 1) return -1;
    const int p = charms->GetCharmIndex(stored - 1);
    return p < 0 ? -1 : p + 1;
}

void WeaponProgressUIPage::OnEnable() {
    // Every showing reports itself; LogCheckpoint would send it once per install.
    const int gameLevel = GameManager::Instance ? GameManager::Instance->GameLevel : engine::Prefs::GetInt("Level", 0);
    publisher::Analytics::Checkpoint(
        AnalyticsConstants::ComposeLevelCheckpointId(gameLevel + 1, AnalyticsConstants::CharmPassed_Composite));
    // Open advances the stored level, so enabling the same page again must not run it twice and
    // skip a charm.
    if (!opened_) {
        opened_ = true;
        Open();
    }
}

void WeaponProgressUIPage::Open() {
    // Level and charm are read before the keys change, since CharmInProgress() follows the level
    // key and would name the next charm afterwards. The keys advance even when no charm is found.
    const int level = ProgressLevel();
    const int p = CharmInProgress();
    engine::Prefs::SetInt(kProgressKey, 0);
    engine::Prefs::SetInt(kLevelKey, level + 1);
    if (p < 0) {
        engine::Debug::LogWarning("WeaponProgressUIPage: no charm in progress; nothing is revealed");
        return;
    }
    CharmManager::UnlockCharm(p);
    Tint(charmIcon.get(), iconColors, p, engine::Color(1, 1, 1, 1));
    if (engine::Text* t = charmNameText.get()) t->SetText(CharmCatalog::NameOf(p));
    WeaponManager* wm = WeaponManager::Instance.get();
    if (wm) wm->MoveAll();
    if (CharmController* holder = CharmController::Current())
        holder->ForceOpenCharm(p, this);
    else
        engine::Debug::LogWarning("WeaponProgressUIPage: no charm holder; the reveal is skipped");
    if (engine::ParticleSystem* c = confetti.get()) c->Play();
}

void WeaponProgressUIPage::ClickClaim() {
    if (closing_) return;
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::LogWarning("WeaponProgressUIPage: no ad manager; the claim is skipped");
        return;
    }
    // Taken at the click and captured by value, so the reward goes to the charm shown now even if
    // the level key changes later.
    const int n = RevealedCharmNumber();
    engine::Ref<WeaponProgressUIPage> self(this);
    ads->CallRewarded("Final_Charm", [self, n] {
        // The charm is owned even when the page went away before the video ended.
        if (n > 0) {
            engine::Prefs::SetInt(CharmManager::OwnedKey(n), 1);
            engine::Prefs::SetInt("SelectedCharm", n);
        }
        WeaponProgressUIPage* page = self.get();
        // Page state is touched only while the page still exists. If No Thanks closed it during
        // the video, the charm is still granted but NextLevel is not called a second time.
        if (!page || page->closing_) return;
        page->closing_ = true;
        if (UIManager* hub = UIManager::Instance.get()) hub->NextLevel();
    });
}

void WeaponProgressUIPage::ClickNoThanks() {
    if (closing_) return;
    // Set before the ad and NextLevel, so a second click on either button does nothing.
    closing_ = true;
    // With placement 1, a stored level up to 34 asks for the ad whatever CoffeeBreak() returns;
    // from 35 on it must return 0.
    if (Kelmo::IsPlacement() == 1 && (Kelmo::CoffeeBreak() == 0 || engine::Prefs::GetInt("Level", 0) <= 34)) {
        if (AdManager* ads = AdManager::Instance.get()) ads->CallInterstitial("EndLevelInterstitial");
        else engine::Debug::Log("WeaponProgressUIPage: no ad manager; EndLevelInterstitial skipped");
    }
    if (UIManager* hub = UIManager::Instance.get()) hub->NextLevel();
    else engine::Debug::LogWarning("WeaponProgressUIPage: no UI hub; NextLevel skipped");
}

// ---------------------------------------------------------------------------------------------

void WeaponProgress::OnEnable() {
    // Steps before Refresh so the bar already shows this win; showing the same bar again only
    // redraws it.
    if (!stepped_) {
        stepped_ = true;
        WeaponProgressUIPage::AddLevelStep();
    }
    Refresh();
}

void WeaponProgress::Refresh() {
    const int p = WeaponProgressUIPage::CharmInProgress();
    const int progress = WeaponProgressUIPage::Progress();
    // The cast avoids integer division, which would give 0 for everything below 100; 34 becomes
    // 0.34.
    if (engine::Image* f = fill.get()) f->SetFillAmount(static_cast<float>(progress) / WeaponProgressUIPage::FullProgress);
    if (engine::Image* d = darkIcon.get()) {
        d->sprite = CharmCatalog::ImageOf(p).DarkSprite;
    }
    if (engine::Image* i = icon.get()) {
        Tint(i, iconColors, p, engine::Color(1, 1, 1, 1));
        i->SetFillAmount(static_cast<float>(progress) / WeaponProgressUIPage::FullProgress);
    }
    if (engine::Text* t = percentText.get()) t->SetText(std::to_string(progress) + "%");
}
