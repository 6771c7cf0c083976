#pragma once
// The end-of-level coin burst: a fan of coins bursts from a start point, gathers at the wallet,
// and the first coin to arrive credits the amount; then the charm page or the next level follows.
// One burst per scene load.
#include <vector>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"

class CoinExplotion : public engine::Component {
public:
    static engine::Ref<CoinExplotion> Instance;

    bool meta = false;
    engine::Ref<engine::Transform> startPos, endPos;
    std::vector<engine::Ref<engine::Transform>> dagilma;
    engine::Template moneyPrefab;
    engine::Ease easeType = engine::Ease::OutQuad;
    engine::Quaternion standartMoneyRotate{1, 0, 0, 0};
    int dagilanSayi = 0;
    int cikanSayi = 0;
    std::vector<engine::Ref<engine::GameObject>> moneyList;
    bool pasif = false;
    int money = 0;
    bool claimMoney = false;
    bool OpenSkinUI = false;

    void Awake() override;
    void Start() override;

    // From startPos (the factory screen).
    void AddMoneyExplotion(int amount);
    // From a given point: the fan keeps its shape about it (the win page).
    void AddMoneyExplotion(const engine::Vector3& start, int amount);
    void DagilmaControl();
    void CloseAllMoney();

private:
    void Burst(float minMove, float maxMove, float rotateSeconds);
    void Credit();
    void NextLevelStep();
};
