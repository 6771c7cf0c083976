#pragma once
// The level-start offer panels: each offers one advantage for a rewarded video, closes with the
// same slide and shrink, and hides its own object at the end. Hiding releases the scheduler.
#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "weapons/PetData.h"

namespace engine {
class Button;
class Image;
class Text;
class ParticleSystem;
}  // namespace engine

class OfferPanel : public engine::Component {
public:
    // The rewarded placement of the claim.
    std::string placement;
    engine::Ref<engine::Button> claimButton, noThanksButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ClickClaimWithRewarded();
    void ClickNoThanks();

    // The pose the panel opens to, as authored.
    float RestY() const { return restY_; }
    engine::Vector3 RestScale() const { return restScale_; }
    // True from a paid claim or a no-thanks until the panel hides.
    bool Answered() const { return answered_; }

protected:
    virtual void BeforeClaim() {}
    virtual void Claim() = 0;
    virtual void BeforeNoThanks() {}
    virtual void ClosingExtra(bool /*claimed*/) {}
    void Close(bool claimed);

private:
    void SetButtons(bool interactable);

    bool answered_ = false;
    float restY_ = 0;
    engine::Vector3 restScale_{1, 1, 1};
};

// Shared by the gun panels: the home tutorial fingers step aside while the panel shows.
class GunOfferPanel : public OfferPanel {
public:
    void Start() override;

protected:
    void ClosingExtra(bool claimed) override;

private:
    engine::Routine HideFingers();
};

class NewOfferDoubleWeaponController : public GunOfferPanel {
public:
    static inline engine::Ref<NewOfferDoubleWeaponController> Instance;
    void Awake() override;

protected:
    void Claim() override;
};

class NewOfferTripleWeaponController : public GunOfferPanel {
public:
    static inline engine::Ref<NewOfferTripleWeaponController> Instance;
    void Awake() override;

protected:
    void Claim() override;
};

class NewOfferFullyWepaonController : public OfferPanel {
public:
    static inline engine::Ref<NewOfferFullyWepaonController> Instance;
    engine::Ref<engine::Text> currentPower, nextPower, currentRate, nextRate, currentRange, nextRange;
    // The string-table key and its label.
    std::string partNameString;
    engine::Ref<engine::Text> partNameText;
    // The preview's blue particle.
    engine::Ref<engine::GameObject> blueParticle;

    void Awake() override;
    void Start() override;

protected:
    void BeforeClaim() override;
    void Claim() override;
    void BeforeNoThanks() override;
    void ClosingExtra(bool claimed) override;

private:
    engine::Routine ShowRoutine();
    void ShowParticle(bool on);
};

class NewOfferMoneyClaim : public OfferPanel {
public:
    static inline engine::Ref<NewOfferMoneyClaim> Instance;
    engine::Ref<engine::Text> currentMoneyText, nextMoneyText;

    void Awake() override;
    void Start() override;

protected:
    void Claim() override;
};

class NewOfferFullLv : public OfferPanel {
public:
    static inline engine::Ref<NewOfferFullLv> Instance;
    std::string offerString;
    engine::Ref<engine::Text> offerText;
    engine::Ref<engine::Image> ParcaImage;
    std::string level2Sprite;
    int levelParca = 0;

    void Awake() override;
    void Start() override;

protected:
    void Claim() override;
};

class NewOfferPetController : public OfferPanel {
public:
    static inline engine::Ref<NewOfferPetController> Instance;
    engine::Ref<engine::Image> petImage;
    engine::Ref<PetData> petDataToOffer;

    void Awake() override;
    void OnEnable() override;

protected:
    void Claim() override;
};

class NewOfferUpgradeDoor : public OfferPanel {
public:
    std::array<engine::Ref<engine::GameObject>, 2> currentLevelArray, nextLevelArray;

    void Start() override;

protected:
    void Claim() override;
};

class NewOfferUpgradePipe : public OfferPanel {
public:
    engine::Ref<engine::Image> currentLevelImage, nextLevelImage;
    std::array<std::string, 3> LevelSprites;
    std::array<engine::Ref<engine::Text>, 3> currentTextArray, nextTextArray;

    void Start() override;

protected:
    void Claim() override;
};

class NewOfferNextWeaponController : public OfferPanel {
public:
    static inline engine::Ref<NewOfferNextWeaponController> Instance;
    engine::Ref<engine::Text> currentPower, nextPower, currentRate, nextRate, currentRange, nextRange;

    void Awake() override;
    void Start() override;

protected:
    void Claim() override;

private:
    engine::Routine ShowRoutine();
};
