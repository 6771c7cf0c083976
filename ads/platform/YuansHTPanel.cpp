#include "ads/platform/YuansHTPanel.h"

#include <string>

#include "ads/platform/ZqAdManager.h"
#include "engine/Debug.h"
#include "engine/Singleton.h"
#include "engine/ui/RectTransform.h"

namespace {

// Opening may create the SDK's ad manager.
Zq::ADManager* Sdk() {
    Zq::ADManager* sdk = Zq::ADManager::Instance();
    if (!sdk) engine::Debug::LogWarning("YuansHTPanel: no SDK ad manager; the native ad is skipped");
    return sdk;
}

// Closing never creates it: every native ad opens through the manager, so without one nothing is
// open, and a close during teardown must not build a new object.
Zq::ADManager* SdkIfAny() {
    return Zq::ADManager::IfAny();
}

// The anchor at that index; a missing one is logged and gives null.
template <class E>
engine::Ref<engine::RectTransform>* Anchor(std::vector<engine::Ref<engine::RectTransform>>& list, E index,
                                           const char* what) {
    const auto i = static_cast<std::size_t>(index);
    if (i < list.size()) return &list[i];
    engine::Debug::LogWarning(std::string("YuansHTPanel: no ") + what + " anchor " + std::to_string(i));
    return nullptr;
}

YuansHTPanel* Panel(const char* who) {
    YuansHTPanel* p = YuansHTPanel::Instance.get();
    if (!p) engine::Debug::Log(std::string(who) + ": no native ad panel yet; skipped");
    return p;
}

}  // namespace

void YuansHTPanel::Awake() {
    engine::ClaimNewest(Instance, this);
    engine::DontDestroyOnLoad(gameObject());
}

void YuansHTPanel::SetYuans(bool state, YUANSTYPE type) {
    if (state) {
        if (yuansState) return;
        auto* anchor = Anchor(Yuans, type, "message-ad");
        Zq::ADManager* sdk = anchor ? Sdk() : nullptr;
        if (!sdk) return;
        yuansState = true;
        // A destroyed anchor measures as zeros; the open is still asked for, as for any rectangle.
        sdk->OpenYsAd(anchor->get(), kMessageSlot);
        return;
    }
    if (!yuansState) return;
    yuansState = false;
    if (Zq::ADManager* sdk = SdkIfAny()) sdk->CloseAd(kMessageSlot);
}

void YuansHTPanel::SetHT(bool state, bool /*htState*/) {
    if (!Instance) return;
    if (!state) {
        if (Zq::ADManager* sdk = SdkIfAny()) sdk->CloseAd(kBannerSlot);
        return;
    }
    auto* anchor = Anchor(Ht, htType, "banner");
    if (!anchor) return;
    if (Zq::ADManager* sdk = Sdk()) sdk->OpenYsAdWhenReady(anchor->get(), kBannerSlot);
}

void YuansHTPanel::SetHTState(bool value) {
    if (htNumber == 0 && value) {
        SetHT(true, true);
        return;
    }
    htNumber += value ? -1 : 1;
    SetHT(htNumber == 0, true);
}

// --- markers ---------------------------------------------------------------------------------

void MonoYuans::OnEnable() {
    if (YuansHTPanel* p = Panel("MonoYuans")) p->SetYuans(true, YUANSTYPE::DOWN);
}

void MonoYuans::OnDisable() {
    if (YuansHTPanel* p = Panel("MonoYuans")) p->SetYuans(false, YUANSTYPE::DOWN);
}

void MonoHT::OnEnable() {
    YuansHTPanel* p = Panel("MonoHT");
    if (!p) return;
    ++p->htNumber;
    p->SetHT(p->htNumber == 0, true);
}

void MonoHT::OnDisable() {
    if (!isAuto) return;
    if (YuansHTPanel* p = Panel("MonoHT")) p->SetHTState(true);
}

void OpenIsHT::OnEnable() { opening_ = StartCoroutine(OpenLater()); }

void OpenIsHT::OnDisable() {
    // Disabling the component alone does not end its routines.
    StopCoroutine(opening_);
    opening_ = {};
    if (Zq::ADManager* sdk = SdkIfAny()) sdk->CloseAd(YuansHTPanel::kBannerSlot);
}

engine::Routine OpenIsHT::OpenLater() {
    co_await engine::WaitForSeconds(kDelaySeconds);
    opening_ = {};
    if (Zq::ADManager* sdk = Sdk())
        sdk->OpenYsAdWhenReady(GetComponent<engine::RectTransform>(), YuansHTPanel::kBannerSlot);
}
