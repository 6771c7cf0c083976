#pragma once
// One numbered block of the final stage: its plate and text, its stones or safe, its three final
// dummies, its gift box and the high-score sign beside it.
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class WorldText;
class MeshRenderer;
}  // namespace engine
class DummyController;
class TasController;
class KasaController;

enum class FinalPieceType : int { Regular = 0, Gift = 1 };

class FinalParca : public engine::Component {
public:
    std::vector<engine::Ref<DummyController>> dummyGameObjects;
    bool _isEndTas = false;
    engine::Ref<engine::GameObject> _endTasGo;
    int Health = 0;
    int MoneyCount = 0;
    bool isSafeBox = false;
    int SafeBoxSkinIndex = 0;
    bool IsGiftBox = false;
    engine::Ref<engine::WorldText> _multiplierText;
    engine::Ref<engine::GameObject> _tabele;
    engine::Ref<engine::WorldText> _scoreText;
    std::vector<engine::Ref<TasController>> _tasController;
    std::vector<engine::Ref<KasaController>> _kasaController;
    engine::Ref<engine::GameObject> _giftBoxController;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    int segmentMultiplier = 0;
    bool isSet = false;
    // The plate's flash colour on contact.
    engine::Color hitColor{1.0f, 0.85f, 0.2f, 1};

    // Fills the block from its fields (see the final stage's block initialisation).
    void Init();
    // The sign on, reading 2 x score as "<n>M".
    void OpenBestScore(float score);
    // The sign's text for a score: 2 x score with no decimals, then "M".
    static std::string BestScoreText(float score);

    void OnTriggerEnter(engine::Collider* other) override;
};
