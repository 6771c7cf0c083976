#pragma once
// The SDK's channel facade "Zq.PayManager": the channel's own exit dialog, more games, the market
// and rating pages. Each operation forwards to the implementation (PayAndroid over the bridge, or
// the PayBase defaults).
#include <string>

#include "ads/platform/ZqSingleton.h"

namespace Zq {

class PayBase {
public:
    virtual ~PayBase() = default;
    virtual void init() {}
    virtual bool IsSupportExit() { return true; }
    virtual void OpenExitGame() {}
    virtual bool IsMoreGameBtn() { return false; }
    virtual void OpenMoreGame() {}
    virtual void OpenMarket(const std::string&) {}
    virtual void OpenAppraise() {}
};

class PayAndroid : public PayBase {
public:
    bool IsSupportExit() override;
    void OpenExitGame() override;
    bool IsMoreGameBtn() override;
    void OpenMoreGame() override;
    void OpenMarket(const std::string& packageName) override;
    void OpenAppraise() override;
};

class PayManager : public Extend::MonoSingleton<PayManager, PayBase> {
public:
    void init() override;

    // Whether the channel shows its own exit dialog (then OpenExitGame opens it).
    bool IsSupportExit();
    void OpenExitGame();
    // Whether the platform offers a more-games page.
    bool IsMoreGameBtn();
    void OpenMoreGame();
    void OpenMarket(const std::string& packageName);
    void OpenAppraise();
    // The channel's exit dialog when it has one; otherwise every object named "ExitPanel" under
    // any canvas, inactive ones included, is activated.
    void ShowExitPanel();

private:
    PayBase& Impl();
};

}  // namespace Zq
