/*
 * Offers one charm for a rewarded video and hides the offer when none applies. Start reads the
 * progress level, works out the charm from it, and either hides the offer or fills in the icon. A
 * claim works the charm out again; its reward callback then saves the charm as owned and selected,
 * refreshes the weapon's holder and hides the offer.
 */
#include "weapons/MergeCharm.h"

#include <string>

#include "ads/AdManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "weapons/CharmController.h"
#include "weapons/CharmManager.h"

// Level 3 asks for GetCharmIndex(2), and a result of 4 becomes charm number 5.
int MergeCharm::OfferedCharm() const {
    if (currentProgressLevel <= 0) return -1;
    CharmManager* charms = CharmManager::Instance.get();
    if (!charms) return -1;
    const int p = charms->GetCharmIndex(currentProgressLevel - 1);
    return p < 0 ? -1 : p + 1;
}

void MergeCharm::HideOffer() {
    if (engine::GameObject* parent = tParent.get()) parent->SetActive(false);
}

void MergeCharm::Start() {
    if (!tParent)
        if (engine::Transform* parent = transform()->parent()) tParent = parent->gameObject();
    currentProgressLevel = engine::Prefs::GetInt("CurrentProgressLevel", 0);
    const int n = OfferedCharm();
    if (n < 1 || CharmManager::IsOwned(n)) {
        HideOffer();
        return;
    }
    if (engine::Image* icon = charmIcon.get()) {
        // Images and tints go by the zero-based index, ownership by the number, one higher.
        const int p = n - 1;
        icon->sprite = CharmCatalog::ImageOf(p).NormalSprite;
        if (p < static_cast<int>(iconColors.size())) icon->SetColor(iconColors[static_cast<std::size_t>(p)]);
    }
}

void MergeCharm::ClickClaimWithRewarded() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::LogWarning("MergeCharm: no ad manager; the claim is skipped");
        return;
    }
    const int n = OfferedCharm();
    if (n < 1 || CharmManager::IsOwned(n)) {
        // The order may have changed since the offer was shown.
        engine::Debug::LogWarning("MergeCharm: no charm to offer");
        HideOffer();
        return;
    }
    // The offer may be gone when the video ends, so the callback tests this reference and carries
    // its own copy of n.
    engine::Ref<MergeCharm> self(this);
    ads->CallRewarded("CharmOpenInMerge", [self, n] {
        engine::Prefs::SetInt(CharmManager::OwnedKey(n), 1);
        engine::Prefs::SetInt("SelectedCharm", n);
        // The current weapon's holder hid itself while no charm was selected.
        if (CharmController* holder = CharmController::Current()) {
            holder->gameObject()->SetActive(true);
            holder->RefreshCharm();
        }
        if (MergeCharm* offer = self.get()) offer->HideOffer();
    });
}
