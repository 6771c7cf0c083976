#pragma once
// What a bullet may damage. Components implement it beside engine::Component, so a bullet finds any
// of them with GetComponent<IShotable>().

class IShotable {
public:
    virtual ~IShotable() = default;
    virtual void OnHit(int damage) = 0;
    // Coins a hit pays, scaled by the weapon's gold multiplier; most targets pay none.
    virtual void GetCoinOnHit(int coin) = 0;
};
