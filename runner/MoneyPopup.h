#pragma once
// A collected amount of money that bursts out, flies to the coin counter and is paid when it
// arrives there.
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

class MoneyPopup : public engine::Component {
public:
    static constexpr const char* PoolName = "MoneyCanvas";

    engine::Ref<engine::Image> _moneyImage;

    // A popup of the "MoneyCanvas" ring at a position on the hub canvas (relative to its centre).
    static void Create(float x, float y, int moneyAmount);

    // What the popup still owes the wallet (nothing once it has arrived).
    bool Owed() const { return owed_; }
    int OwedAmount() const { return amount_; }

    void OnDisable() override;

private:
    void Begin(int moneyAmount);
    engine::Routine Fly();
    // The coin icon's place in this popup's parent's space, 50 canvas units to its right.
    bool CoinTarget(engine::Vector3& out) const;
    void Settle();
    static void Pay(int amount);

    int amount_ = 0;
    bool owed_ = false;
};
