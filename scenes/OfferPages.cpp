/*
 * Builds eight offer panels on one shared card layout and stores each in its OfferManager field; a
 * ninth, for the next weapon, is built on its own. MakeCard lays out the common parts, adds the
 * panel's own OfferPanel component through a function pointer and binds both buttons to it. The
 * callers then move, repaint or hide the shared picture and text and wire their extra labels into
 * the component's fields. Panels are built active and switched off at the end, while the parent
 * that carries the manager stays on.
 */
#include "scenes/OfferPages.h"

#include <string>

#include "ads/VorlaAnalyticsTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "rewards/OfferManager.h"
#include "rewards/OfferPanels.h"
#include "scenes/SceneUi.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Positions inside the card are offsets from its centre with y upwards, so a child has to stay
// within x -420 to 420 and y -500 to 500.
constexpr Vector2 kCard{840, 1000};
constexpr Color kCardColor{0.12f, 0.16f, 0.3f, 1};
constexpr Color kGreen{0.2f, 0.7f, 0.3f, 1};

// Pointers into one built panel, so that a caller can adjust the shared parts. `panel` is the root
// that carries the OfferPanel component and gets switched on and off; `card` is the visible box
// that extra labels go under.
struct Card {
    GameObject* panel = nullptr;
    GameObject* card = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* text = nullptr;
};

// Takes a text out of pointer hits and returns it, so a label can be made and handed on in one
// expression.
engine::Text* NoInputLabel(engine::Text* t) {
    t->raycastTarget = false;
    return t;
}

// The veil, the card with its title, picture and text, and the two buttons bound to `offer`.
Card MakeCard(GameObject* offers, const std::string& name, const std::string& titleKey, const std::string& title,
              const std::string& textKey, const std::string& text, OfferPanel* (*add)(GameObject*),
              const std::string& placement) {
    Card c;
    c.panel = ui::Element(name, offers, {0, 0}, {1080, 1920});
    // The veil takes the pointer, so nothing under the panel reacts.
    c.panel->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.6f));
    c.card = ui::Element("Card", c.panel, {0, 0}, kCard);
    c.card->AddComponent<engine::Image>()->SetColor(kCardColor);
    NoInputLabel(ui::LocalLabel("Title", c.card, titleKey, title, {0, 400}, {800, 120}, 72));
    GameObject* picture = ui::Element("Picture", c.card, {0, 170}, {360, 280});
    c.picture = picture->AddComponent<engine::Image>();
    c.picture->SetColor(Color(0.85f, 0.85f, 0.9f, 1));
    c.picture->raycastTarget = false;
    // An empty key gives a plain label that shows `text` as it stands, or nothing if that is empty
    // too.
    c.text = NoInputLabel(textKey.empty() ? ui::Label("Text", c.card, text, {0, -40}, {780, 120}, 44)
                                          : ui::LocalLabel("Text", c.card, textKey, text, {0, -40}, {780, 120}, 44));

    // The component sits on the panel root, where callers fetch it again with GetComponent. It
    // must exist before the buttons below bind to it.
    OfferPanel* offer = add(c.panel);
    offer->placement = placement;

    GameObject* claim = ui::Element("ClaimButton", c.card, {0, -300}, {460, 140});
    claim->AddComponent<engine::Image>()->SetColor(kGreen);
    auto* claimButton = claim->AddComponent<engine::Button>();
    NoInputLabel(ui::LocalLabel("Label", claim, "OfferGetIt", "GET IT", {40, 0}, {360, 140}, 60));
    GameObject* video = ui::Element("VideoIcon", claim, {-170, 0}, {70, 52});
    auto* icon = video->AddComponent<engine::Image>();
    icon->sprite = "icon_ads";
    icon->raycastTarget = false;
    // The offer and the trigger get the same placement string, which is not always the object
    // name: MoneyOffer uses MoreMoneyEarnedOffer and PetOffer uses NewPetOffer.
    claim->AddComponent<VorlaAnalyticsTrigger>()->RewardedName = placement;
    claimButton->onClick.Add(offer, &OfferPanel::ClickClaimWithRewarded);
    offer->claimButton = claimButton;

    GameObject* no = ui::Element("NoThanks", c.card, {0, -430}, {360, 90});
    // Fully transparent, but still needed: the label takes no pointer, so this image is what the
    // button is hit through.
    no->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0));
    auto* noButton = no->AddComponent<engine::Button>();
    NoInputLabel(ui::LocalLabel("Label", no, "OfferClose", "CLOSE", {0, 0}, {360, 90}, 44));
    noButton->onClick.Add(offer, &OfferPanel::ClickNoThanks);
    offer->noThanksButton = noButton;
    return c;
}

// Wraps a component type in a plain function, so MakeCard can take `&Add<T>` without being a
// template. T must derive from OfferPanel for the return to convert.
template <class T>
OfferPanel* Add(GameObject* go) {
    return go->AddComponent<T>();
}

// "+5  →  +10" style pair inside the picture area.
void StatPair(GameObject* parent, const std::string& name, float y, engine::Ref<engine::Text>& now,
              engine::Ref<engine::Text>& next) {
    GameObject* row = ui::Element(name, parent, {0, y}, {780, 45});
    // `now` and `next` refer to the component's own fields, so assigning here wires the labels
    // straight into the offer.
    now = NoInputLabel(ui::Label("Current", row, "+0", {-200, 0}, {300, 45}, 36));
    NoInputLabel(ui::Label("Arrow", row, "->", {0, 0}, {100, 45}, 36));
    next = NoInputLabel(ui::Label("Next", row, "+0", {200, 0}, {300, 45}, 36));
}

// Arguments go current then next, for power, rate and range. All six have the same type, so a
// swapped pair would compile and show values in the wrong place.
void SixStats(GameObject* card, engine::Ref<engine::Text>& cp, engine::Ref<engine::Text>& np,
              engine::Ref<engine::Text>& cr, engine::Ref<engine::Text>& nr, engine::Ref<engine::Text>& cg,
              engine::Ref<engine::Text>& ng) {
    GameObject* stats = ui::Element("Stats", card, {0, -140}, {780, 150});
    StatPair(stats, "Power", 45, cp, np);
    StatPair(stats, "Rate", 0, cr, nr);
    StatPair(stats, "Range", -45, cg, ng);
}

}  // namespace

// Returns the panel inactive, for the caller to open. No OfferManager field refers to it.
GameObject* AddNextWeaponOffer(GameObject* offers) {
    Card c = MakeCard(offers, "NextWeaponOffer", "OfferFullPowerTitle", "FULL POWER", "", "", &Add<NewOfferNextWeaponController>,
                      "NextWeaponOffer");
    auto* next = c.panel->GetComponent<NewOfferNextWeaponController>();
    SixStats(c.card, next->currentPower, next->nextPower, next->currentRate, next->nextRate, next->currentRange,
             next->nextRange);
    c.panel->SetActive(false);
    return c.panel;
}

void AddOffers(GameObject* canvas) {
    // Always active: the level start runs from here. No graphic, so it takes no pointer input.
    GameObject* offers = ui::Element("Offers", canvas, {0, 0}, {1080, 1920});
    auto* manager = offers->AddComponent<OfferManager>();

    Card dbl = MakeCard(offers, "DoubleWeaponOffer", "OfferDoubleGunTitle", "DOUBLE GUN", "OfferDoubleGunText",
                        "Fight this run with two guns!", &Add<NewOfferDoubleWeaponController>, "DoubleWeaponOffer");
    manager->_doubleWeaponOffer = dbl.panel;

    Card tri = MakeCard(offers, "TripleWeaponOffer", "OfferTripleGunTitle", "TRIPLE GUN", "OfferTripleGunText",
                        "Fight this run with three guns!", &Add<NewOfferTripleWeaponController>, "TripleWeaponOffer");
    manager->_tripleWeaponOffer = tri.panel;

    Card full = MakeCard(offers, "FullWeaponOffer", "OfferFullPowerTitle", "FULL POWER", "", "Every part to max!",
                         &Add<NewOfferFullyWepaonController>, "FullWeaponOffer");
    {
        auto* f = full.panel->GetComponent<NewOfferFullyWepaonController>();
        // The preview area: the shop camera's picture goes here.
        full.picture->gameObject()->SetName("Preview");
        full.picture->SetColor(Color(0.05f, 0.05f, 0.08f, 1));
        GameObject* particle = ui::Element("BlueParticle", full.picture->gameObject(), {0, 0}, {300, 240});
        auto* glow = particle->AddComponent<engine::Image>();
        glow->SetColor(Color(0.3f, 0.6f, 1.0f, 0.5f));
        glow->raycastTarget = false;
        f->blueParticle = particle;
        f->partNameString = "OfferFullPowerText";
        f->partNameText = full.text;
        // Makes room for the stats, which cover y -215 to -65. At its default place the text would
        // cover -100 to 20 and run into them; now it covers -50 to 30 and just meets the picture's
        // lower edge.
        full.text->rectTransform()->SetAnchoredPosition({0, -10});
        full.text->rectTransform()->SetSizeDelta({780, 80});
        SixStats(full.card, f->currentPower, f->nextPower, f->currentRate, f->nextRate, f->currentRange, f->nextRange);
    }
    manager->_fullyItemOffer = full.panel;

    Card money = MakeCard(offers, "MoneyOffer", "OfferMoreMoneyTitle", "MORE MONEY", "", "", &Add<NewOfferMoneyClaim>,
                          "MoreMoneyEarnedOffer");
    {
        auto* m = money.panel->GetComponent<NewOfferMoneyClaim>();
        m->currentMoneyText = NoInputLabel(ui::Label("CurrentMoney", money.card, "+5", {-200, -70}, {300, 120}, 80));
        NoInputLabel(ui::Label("Arrow", money.card, "->", {0, -70}, {120, 120}, 80));
        m->nextMoneyText = NoInputLabel(ui::Label("NextMoney", money.card, "+10", {200, -70}, {300, 120}, 80));
        // MakeCard makes this text for every card, so it is hidden here; the two amounts take its
        // place.
        money.text->gameObject()->SetActive(false);
        money.picture->SetColor(Color(1.0f, 0.85f, 0.1f, 1));
    }
    manager->_moneyOffer = money.panel;

    Card piece = MakeCard(offers, "FullPieceOffer", "OfferFullBoardTitle", "FULL BOARD", "", "Fill the board!",
                          &Add<NewOfferFullLv>, "FullPieceOffer");
    {
        auto* p = piece.panel->GetComponent<NewOfferFullLv>();
        p->offerString = "OfferFullBoardText";
        p->offerText = piece.text;
        p->ParcaImage = piece.picture;
        p->level2Sprite = "piece_level_2";
        piece.picture->sprite = "piece_level_1";
    }
    manager->_upgradeFullLv1Offer = piece.panel;

    Card pet = MakeCard(offers, "PetOffer", "OfferNewPetTitle", "NEW PET", "OfferNewPetText", "A pet that fires with you",
                        &Add<NewOfferPetController>, "NewPetOffer");
    pet.panel->GetComponent<NewOfferPetController>()->petImage = pet.picture;
    manager->_newTankOffer = pet.panel;

    Card door = MakeCard(offers, "UpgradeDoorOffer", "OfferGateUpgradeTitle", "GATE UPGRADE", "", "", &Add<NewOfferUpgradeDoor>,
                         "UpgradeDoorOffer");
    {
        auto* d = door.panel->GetComponent<NewOfferUpgradeDoor>();
        door.text->gameObject()->SetActive(false);
        // Both pairs lie on the same spot and only pair 0 starts active: index 0 reads Lv.1 to
        // Lv.2, index 1 reads Lv.2 to Lv.3. With both active the texts would overlap. The arrow
        // serves either pair, so it is made once, after the loop.
        for (int i = 0; i < 2; ++i) {
            const std::string now = "Lv." + std::to_string(i + 1);
            const std::string next = "Lv." + std::to_string(i + 2);
            GameObject* a = NoInputLabel(ui::Label("CurrentLevel" + std::to_string(i), door.card, now, {-200, -70}, {300, 120}, 72))->gameObject();
            GameObject* b = NoInputLabel(ui::Label("NextLevel" + std::to_string(i), door.card, next, {200, -70}, {300, 120}, 72))->gameObject();
            a->SetActive(i == 0);
            b->SetActive(i == 0);
            d->currentLevelArray[static_cast<std::size_t>(i)] = a;
            d->nextLevelArray[static_cast<std::size_t>(i)] = b;
        }
        NoInputLabel(ui::Label("Arrow", door.card, "->", {0, -70}, {120, 120}, 72));
    }
    manager->_upgradeDoorOffer = door.panel;

    Card pipe = MakeCard(offers, "UpgradePipeOffer", "OfferPipeUpgradeTitle", "PIPE UPGRADE", "", "", &Add<NewOfferUpgradePipe>,
                         "UpgradePipeOffer");
    {
        auto* p = pipe.panel->GetComponent<NewOfferUpgradePipe>();
        p->LevelSprites = {"pipe_look_0", "pipe_look_1", "pipe_look_2"};
        pipe.text->gameObject()->SetActive(false);
        // The shared picture spans x -180 to 180 and would overlap both pipe pictures, which start
        // 70 from the centre.
        pipe.picture->gameObject()->SetActive(false);
        const Color looks[2] = {Color(0.55f, 0.55f, 0.6f, 1), Color(0.3f, 0.75f, 1.0f, 1)};
        // Side 0 is the current look on the left, side 1 the next one on the right. `i + 1 + side`
        // gives 1, 2, 3 on the left and 2, 3, 4 on the right, at y -60, -110 and -160.
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? -200.0f : 200.0f;
            GameObject* look = ui::Element(side == 0 ? "CurrentPipe" : "NextPipe", pipe.card, {x, 130}, {260, 260});
            auto* img = look->AddComponent<engine::Image>();
            img->SetColor(looks[side]);
            img->raycastTarget = false;
            (side == 0 ? p->currentLevelImage : p->nextLevelImage) = img;
            for (int i = 0; i < 3; ++i) {
                engine::Text* t = NoInputLabel(ui::Label("Level" + std::to_string(i), pipe.card, std::to_string(i + 1 + side),
                                                         {x, -60.0f - 50.0f * static_cast<float>(i)}, {260, 50}, 40));
                (side == 0 ? p->currentTextArray : p->nextTextArray)[static_cast<std::size_t>(i)] = t;
            }
        }
        NoInputLabel(ui::Label("Arrow", pipe.card, "->", {0, 130}, {120, 120}, 72));
    }
    manager->_upgradePipeOffer = pipe.panel;

    // Each card made above must be listed here; one left out would stay active, with its veil
    // taking the pointer from the start.
    for (const Card* c : {&dbl, &tri, &full, &money, &piece, &pet, &door, &pipe}) c->panel->SetActive(false);
}

}  // namespace scenes
