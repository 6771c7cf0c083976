#pragma once
// The SDK's channel facade "Zq.PayManager": for now the more-games button of the settings. Each
// operation forwards to the implementation (PayAndroid over the bridge, or the PayBase defaults).
#include "ads/platform/ZqSingleton.h"

namespace Zq {

class PayBase {
public:
    virtual ~PayBase() = default;
    virtual void init() {}
    virtual bool IsMoreGameBtn() { return false; }
    virtual void OpenMoreGame() {}
};

class PayAndroid : public PayBase {
public:
    bool IsMoreGameBtn() override;
    void OpenMoreGame() override;
};

class PayManager : public Extend::MonoSingleton<PayManager, PayBase> {
public:
    void init() override;

    // Whether the platform offers a more-games page.
    bool IsMoreGameBtn();
    void OpenMoreGame();

private:
    PayBase& Impl();
};

}  // namespace Zq
