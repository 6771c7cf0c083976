/*
 * Reports the offer with the publisher's placement type on start, and checks the platform slot's
 * readiness once per enable, without polling.
 */
#include "ads/VorlaAnalyticsTrigger.h"

#include "ads/RemoteValues.h"
#include "ads/platform/AdManager.h"
#include "ads/platform/AdName.h"
#include "engine/Debug.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Pelora.h"

void VorlaAnalyticsTrigger::Start() {
    auto type = publisher::AdPlacementType::Default;
    // The publisher is asked only when the remote value is not 0; the fallback 0 leaves the type
    // at Default.
    if (ads::RemoteInt("I_HIGH_VALUE_AD_RV", 0) != 0 && publisher::Pelora::Instance().IsHighValueRewardedVideoAvailable())
        type = publisher::AdPlacementType::HighValue;
    publisher::Analytics::RewardedAdSuggested(RewardedName, type);
}

void VorlaAnalyticsTrigger::OnEnable() {
    // A placement missing from the table gives banner, so the banner's readiness then decides.
    const ZQTOOL::ADNAME slot = ZQTOOL::AdNameHelp::GetAdName(RewardedName);
    const bool ready = ZQTOOL::AdManager::Instance().IsAdReady(slot);
    engine::Debug::Log(std::string(ZQTOOL::ToString(slot)) + "video_state:" + (ready ? "True" : "False"));
    // Hidden until something else shows it again.
    if (!ready) gameObject()->SetActive(false);
}
