#include "ads/platform/PayManager.h"

#include "ads/platform/AndroidBridge.h"

namespace Zq {

bool PayAndroid::IsMoreGameBtn() { return AndroidBridge::Instance().CallFun<bool>("isMoreGameBtn", {}, false); }
void PayAndroid::OpenMoreGame() { AndroidBridge::Instance().CallFun("openMoreGame"); }

void PayManager::init() {
    if (mInterface) return;
    mInterface = std::make_unique<PayAndroid>();
    mInterface->init();
}

PayBase& PayManager::Impl() {
    if (!mInterface) init();
    return *mInterface;
}

bool PayManager::IsMoreGameBtn() { return Impl().IsMoreGameBtn(); }
void PayManager::OpenMoreGame() { Impl().OpenMoreGame(); }

}  // namespace Zq
