/*
 * Routes the game's exit, more-games, market and rating requests through PayManager to a
 * PayAndroid object, which calls the Java side by method name. The implementation is created on
 * first use, so callers need no init call of their own. ShowExitPanel chooses between the
 * channel's dialog and the game's own panels.
 */
#include "ads/platform/PayManager.h"

#include "ads/platform/AndroidBridge.h"
#include "ads/platform/SdkTools.h"
#include "engine/ui/Canvas.h"

namespace Zq {

bool PayAndroid::IsSupportExit() { return AndroidBridge::Instance().CallFun<bool>("isSupportExit", {}, true); }
void PayAndroid::OpenExitGame() { AndroidBridge::Instance().CallFun("openExitGame"); }
bool PayAndroid::IsMoreGameBtn() { return AndroidBridge::Instance().CallFun<bool>("isMoreGameBtn", {}, false); }
void PayAndroid::OpenMoreGame() { AndroidBridge::Instance().CallFun("openMoreGame"); }
void PayAndroid::OpenMarket(const std::string& packageName) {
    AndroidBridge::Instance().CallFun("openMarket", {JavaValue::String(packageName)});
}
void PayAndroid::OpenAppraise() { AndroidBridge::Instance().CallFun("openAppraise"); }

void PayManager::init() {
    // A repeated call keeps the existing implementation instead of replacing it.
    if (mInterface) return;
    mInterface = std::make_unique<PayAndroid>();
    mInterface->init();
}

PayBase& PayManager::Impl() {
    // Callers hold the reference just for one forwarded call; PayManager keeps ownership.
    if (!mInterface) init();
    return *mInterface;
}

bool PayManager::IsSupportExit() { return Impl().IsSupportExit(); }
void PayManager::OpenExitGame() { Impl().OpenExitGame(); }
bool PayManager::IsMoreGameBtn() { return Impl().IsMoreGameBtn(); }
void PayManager::OpenMoreGame() { Impl().OpenMoreGame(); }
void PayManager::OpenMarket(const std::string& packageName) { Impl().OpenMarket(packageName); }
void PayManager::OpenAppraise() { Impl().OpenAppraise(); }

void PayManager::ShowExitPanel() {
    if (IsSupportExit()) {
        OpenExitGame();
        return;
    }
    // FindChild returns one match, so at most one panel per canvas is activated here.
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>(true))
        if (engine::Transform* found = Sys::FindChild(canvas->transform(), "ExitPanel"))
            found->gameObject()->SetActive(true);
}

}  // namespace Zq
