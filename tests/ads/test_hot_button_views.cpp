/*
 * Checks which of a hot offer's three buttons a view shows, which piece icon the hot one carries
 * and what a press leaves behind. The fixture puts a model and its view on one object. States
 * reach the view either through a direct call or through the model's events, which the tests set
 * off by raising availability, showing the button again or pressing it. Remote thresholds must be
 * set before the model starts: 0 makes its first offer hot, -1 keeps it regular. Most checks read
 * the buttons' active flags as a three-digit string.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/HotRvButtonView.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/ui/UI.h"
#include "tests/ads/HotButtonFixture.h"
#include "scenes/WeaponStand.h"
#include "weapons/GunMergePieceRvButtonModel.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"

using publisher::AdCard;
using publisher::RewardedOutcome;
using UI::Rvs::EoLMultiplierRvButtonModel;
using UI::Rvs::EoLMultiplierRvButtonView;
using UI::Rvs::GunMergePieceRvButtonModel;
using UI::Rvs::GunMergePieceRvButtonView;
using UI::Rvs::HotRvButtonView;

namespace {

enum class Kind { EoL, Piece };

// Holds the model, the view under its base type and the same view under its concrete type.
// MakeButton sets just one of eol and piece, so the other stays null, and a test can tell by that
// which kind it runs with.
class HotViewTest : public HotButtonTest {
protected:
    // The model and its view on "RvButton" with its three buttons, the scene's bindings made.
    void MakeButton(Kind kind) {
        Build(3);
        {
            // The components are added and their fields filled inside this scope, so the view has
            // its buttons before the first frame runs it. The view's model field is left unset on
            // purpose; the view has to find the model on its own object.
            engine::BuildScope scope;
            button = engine::GameObject::Create("RvButton");
            button->AddComponent<engine::RectTransform>();
            regular = MakeChild("Regular", true);
            hot = MakeChild("Hot", true);
            unavailable = MakeChild("Unavailable", false);
            if (kind == Kind::EoL) {
                model = button->AddComponent<EoLMultiplierRvButtonModel>();
                auto* v = button->AddComponent<EoLMultiplierRvButtonView>();
                v->regularRvButton = regular;
                v->hotRvButton = hot;
                v->unavailableRvButton = unavailable;
                eol = v;
                view = v;
            } else {
                model = button->AddComponent<GunMergePieceRvButtonModel>();
                auto* v = button->AddComponent<GunMergePieceRvButtonView>();
                v->regularRvButton = regular;
                v->hotRvButton = hot;
                v->unavailableRvButton = unavailable;
                // The icon is the child that MakeChild gave the hot button, and its sprite starts
                // as "video". A test that still reads "video" afterwards therefore knows that the
                // view left the icon alone.
                v->hotRvRewardIcon = hot->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
                // Nine names, piece_0 to piece_8, with the piece level as the index. Level 8 is
                // the last with an icon and level 9 has none, which the icon cases below rely on.
                for (int i = 0; i < 9; ++i) v->pieceIcons.push_back("piece_" + std::to_string(i));
                piece = v;
                view = v;
            }
            Listen(model);
            // Only these two carry a Button component. The unavailable one is made without it, so
            // adding it to this loop would dereference null.
            for (engine::GameObject* b : {regular, hot})
                b->GetComponent<engine::Button>()->onClick.Add(view, &HotRvButtonView::OnRvButtonClicked);
        }
    }
    // Makes one of the three buttons under the object, with an image and an "Icon" child of its
    // own. The parent is attached with false, which keeps the child's local placement instead of
    // its world placement.
    engine::GameObject* MakeChild(const std::string& name, bool clickable) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(button->transform(), false);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        if (clickable) go->AddComponent<engine::Button>();
        auto* icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(go->transform(), false);
        icon->AddComponent<engine::RectTransform>();
        icon->AddComponent<engine::Image>()->sprite = "video";
        return go;
    }
    // Regular, hot, unavailable: which are shown.
    std::string Shown() const {
        std::string out;
        // One digit per button in the fixed order regular, hot, unavailable, so "010" means that
        // only the hot one is on. It reads the button's own flag, not whether its parents are
        // active.
        for (engine::GameObject* b : {regular, hot, unavailable}) out += b->activeSelf() ? '1' : '0';
        return out;
    }
    // Sets what the native side answers to isAdReady for one slot. The answer is text, and setting
    // it raises no event, so a test has to cause a state change afterwards for the view to act on
    // it.
    void SetSlotReady(const char* slot, bool ready) { n->SetAnswer("isAdReady", slot, ready ? "true" : "false"); }
    bool Interactable(engine::GameObject* b) const { return b->GetComponent<engine::Button>()->interactable(); }

    engine::GameObject *regular = nullptr, *hot = nullptr, *unavailable = nullptr;
    HotRvButtonView* view = nullptr;
    EoLMultiplierRvButtonView* eol = nullptr;
    GunMergePieceRvButtonView* piece = nullptr;
};

// One state handed to the view, with the readiness of the view's own slot. The slot matters just
// for a regular offer that is available; the expected string is the same rule for both kinds of
// view.
struct ShowCase {
    const char* name;
    Kind kind;
    bool isHot, available, ownSlotReady;
    const char* shown;  // regular, hot, unavailable
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class HotViewShows : public HotViewTest, public ::testing::WithParamInterface<ShowCase> {};

// Each view reads its own slot: the other view's slot is always the opposite of its own.
TEST_P(HotViewShows, TheButtonOfTheState) {
    const ShowCase& c = GetParam();
    MakeButton(c.kind);
    // The first frame lets the view start and apply the model's opening state. The slot answers
    // and the direct call come after it, so that opening state cannot overwrite the one under
    // test.
    Frames(1);
    const char* own = c.kind == Kind::EoL ? "level_win_mfzs" : "item_mfzs";
    const char* other = c.kind == Kind::EoL ? "item_mfzs" : "level_win_mfzs";
    SetSlotReady(own, c.ownSlotReady);
    // With the two slots opposed, a view that asked for the wrong one would fail: EoLRegular would
    // read "000" instead of "100", and EoLRegularSlotNotReady the reverse.
    SetSlotReady(other, !c.ownSlotReady);
    view->OnRvButtonStateChanged(c.isHot, c.available);
    EXPECT_EQ(Shown(), c.shown);
}

// Unavailable wins over hot, so hot with no availability gives "001". An available hot offer shows
// even though its slot is not ready, "010". An available regular offer without a ready slot shows
// none of the three, "000", and not the unavailable button.
INSTANTIATE_TEST_SUITE_P(
    Cases, HotViewShows,
    ::testing::Values(ShowCase{"EoLRegular", Kind::EoL, false, true, true, "100"},
                      ShowCase{"EoLRegularSlotNotReady", Kind::EoL, false, true, false, "000"},
                      ShowCase{"EoLHot", Kind::EoL, true, true, false, "010"},
                      ShowCase{"EoLUnavailable", Kind::EoL, false, false, true, "001"},
                      ShowCase{"EoLHotUnavailable", Kind::EoL, true, false, true, "001"},
                      ShowCase{"PieceRegular", Kind::Piece, false, true, true, "100"},
                      ShowCase{"PieceRegularSlotNotReady", Kind::Piece, false, true, false, "000"},
                      ShowCase{"PieceHot", Kind::Piece, true, true, false, "010"},
                      ShowCase{"PieceUnavailable", Kind::Piece, false, false, true, "001"},
                      ShowCase{"PieceHotUnavailable", Kind::Piece, true, false, true, "001"}),
    [](const auto& info) { return std::string(info.param.name); });

// No threshold is set, so the offers stay regular and the slot decides. The slot is changed before
// each event, and two different events are used, a change of availability and a new showing,
// because the view has to ask again on both.
TEST_F(HotViewTest, ThePieceViewShowsRegularOnlyWhileItsSlotIsReady) {
    MakeButton(Kind::Piece);
    SetSlotReady("item_mfzs", false);
    Frames(1);
    EXPECT_EQ(Shown(), "000");
    SetSlotReady("item_mfzs", true);
    RaiseAvailability(true);
    EXPECT_EQ(Shown(), "100");
    SetSlotReady("item_mfzs", false);
    Suggest();
    EXPECT_EQ(Shown(), "000");
}

struct IconCase {
    const char* name;
    int startingMergePartLevel, itemMaxLevel;
    const char* sprite;  // "video": the icon was kept
};
void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

class HotPieceIcon : public HotViewTest, public ::testing::WithParamInterface<IconCase> {};

// Calls the view directly with both levels, so neither a weapon nor a board is needed. The level
// shown is min(startingMergePartLevel + 1, itemMaxLevel), used as an index into the piece icons.
TEST_P(HotPieceIcon, IsOneAboveTheStartingPieceAtMostTheBoardsHighest) {
    const IconCase& c = GetParam();
    MakeButton(Kind::Piece);
    Frames(1);
    engine::LogCapture log;
    piece->ShowHotRewardIcon(c.startingMergePartLevel, c.itemMaxLevel);
    EXPECT_EQ(piece->hotRvRewardIcon->sprite, c.sprite);
    // Ties the log line to the kept icon in both directions: it must appear when the sprite stays
    // "video" and must be absent otherwise. The std::string is needed because comparing two char
    // pointers would compare addresses.
    EXPECT_EQ(log.Contains("GunMergePieceRvButtonView: no piece icon for level"), std::string(c.sprite) == "video");
}

// CappedByTheBoard gives min(3 + 1, 2) = 2, and TopIcon min(7 + 1, 8) = 8, the last index.
// AboveTheLastIcon gives 9, past the end, and EmptyBoard min(0 + 1, -1) = -1, below the start;
// both keep the old sprite.
INSTANTIATE_TEST_SUITE_P(Cases, HotPieceIcon,
                         ::testing::Values(IconCase{"OneAbove", 0, 5, "piece_1"}, IconCase{"CappedByTheBoard", 3, 2, "piece_2"},
                                           IconCase{"TopIcon", 7, 8, "piece_8"},
                                           IconCase{"AboveTheLastIcon", 8, 9, "video"},
                                           IconCase{"EmptyBoard", 0, -1, "video"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotViewTest, TheHotPieceIconIsSkippedWithoutTheWeaponOrTheBoard) {
    Remote("I_RV_BUYPIECE_HOT_FIRSTTHRESHOLD", 0);
    MakeButton(Kind::Piece);
    // The capture starts before the first frame, because the hot state is raised in that frame and
    // the skipped icon is logged then. The hot button must still show, with its old icon.
    engine::LogCapture log;
    Frames(1);
    EXPECT_EQ(Shown(), "010");
    EXPECT_EQ(log.Count("GunMergePieceRvButtonView: no board; hot piece icon skipped"), 1u);
    EXPECT_EQ(piece->hotRvRewardIcon->sprite, "video");
    // The second gap is a view without an icon to change. The levels 0 and 5 give piece level
    // min(1, 5) = 1, the number the log line names.
    piece->hotRvRewardIcon = nullptr;
    piece->ShowHotRewardIcon(0, 5);
    EXPECT_TRUE(log.Contains("GunMergePieceRvButtonView: no hot reward icon; piece level 1 not shown"));
}

struct StandIconCase {
    const char* name;
    int currentWeapon;
    int startingMergePartLevel;  // -1: the shipped weapon's own
    const char* sprite;
};
void PrintTo(const StandIconCase& c, std::ostream* os) { *os << c.name; }

class HotPieceIconOnTheStand : public HotViewTest, public ::testing::WithParamInterface<StandIconCase> {};

// The hot icon is the piece of min(startingMergePartLevel + 1, GetItemMaxLevel()), the board's
// highest being 4, 5 and then 6 by weapon.
TEST_P(HotPieceIconOnTheStand, ComesFromTheCurrentWeaponAndTheBoard) {
    const StandIconCase& c = GetParam();
    Remote("I_RV_BUYPIECE_HOT_FIRSTTHRESHOLD", 0);
    // The saved weapon is written before the stand is built, so that the managers find it when
    // they start.
    engine::Prefs::SetInt("MaxWeapon", c.currentWeapon);
    engine::Prefs::SetInt("CurrentWeapon", c.currentWeapon);
    // Declared in the test's own scope and not in the branch below, because the weapon is given
    // its address and the view reads the level in a later frame.
    WeaponSkillsSO edited;
    {
        engine::BuildScope scope;
        scenes::AddWeaponStand();
        engine::GameObject::Create("SpawnManager")->AddComponent<SpawnManager>();
    }
    Frames(1);
    ASSERT_TRUE(WeaponManager::Instance);
    WeaponController* weapon = WeaponManager::Instance->GetCurrentWeapon();
    ASSERT_TRUE(weapon && weapon->weaponSkillsSo);
    // The level has to be replaced before the button's first frame, which raises the hot state and
    // picks the icon. With -1 the weapon keeps its own skills object.
    if (c.startingMergePartLevel >= 0) {
        edited.startingMergePartLevel = c.startingMergePartLevel;
        weapon->weaponSkillsSo = &edited;
    }
    MakeButton(Kind::Piece);
    engine::LogCapture log;
    Frames(1);
    EXPECT_EQ(Shown(), "010");
    EXPECT_EQ(piece->hotRvRewardIcon->sprite, c.sprite);
    EXPECT_FALSE(log.Contains("hot piece icon skipped"));
}

// The first two cases use the weapons' own levels: piece_1 and piece_5 lie below the caps 4 and 6,
// so those weapons start at 0 and 4. The other three go over the cap: 5 + 1 = 6 becomes 4, 7 + 1 =
// 8 becomes 5, and 8 + 1 = 9 becomes 6.
INSTANTIATE_TEST_SUITE_P(Cases, HotPieceIconOnTheStand,
                         ::testing::Values(StandIconCase{"Pistol", 0, -1, "piece_1"},
                                           StandIconCase{"MagnumRifle", 13, -1, "piece_5"},
                                           StandIconCase{"FirstWeaponCappedAtFour", 0, 5, "piece_4"},
                                           StandIconCase{"SecondWeaponCappedAtFive", 1, 7, "piece_5"},
                                           StandIconCase{"LaterWeaponCappedAtSix", 6, 8, "piece_6"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The threshold selects both the offer and the button that is pressed. The last two fields are
// what the two kinds of view disagree on: the look after availability is lost, and whether the
// pressed button can be pressed again.
struct PressCase {
    const char* name;
    Kind kind;
    int firstThreshold;  // 0: hot, -1: regular
    const char* shownAfter;
    bool usedStaysInteractable;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class HotViewPress : public HotViewTest, public ::testing::WithParamInterface<PressCase> {};

// The level-complete button keeps its look after the video, with the used button locked; the
// piece button goes on following the model.
TEST_P(HotViewPress, AfterTheVideo) {
    const PressCase& c = GetParam();
    Remote(c.kind == Kind::EoL ? "I_RV_REWARDMULTIPLIER_HOT_FIRSTTHRESHOLD" : "I_RV_BUYPIECE_HOT_FIRSTTHRESHOLD",
           c.firstThreshold);
    MakeButton(c.kind);
    Frames(1);
    engine::GameObject* used = c.firstThreshold == 0 ? hot : regular;
    ASSERT_TRUE(used->activeSelf());
    // Presses the real button, so the click runs through the listener bound in MakeButton to the
    // view and on to the model. The tick and the frames after it let the video end and its answer
    // arrive.
    used->GetComponent<engine::Button>()->Press();
    AdCard::Tick(0);
    Frames(3);
    // A single reward, carrying whether the offer was hot. It has to be in before availability is
    // taken away below, or the check would not be about the state after a video.
    ASSERT_EQ(rewards, std::vector<bool>{c.firstThreshold == 0});
    AdCard::SetRewardedOutcome(RewardedOutcome::Unavailable);
    // The probe for a view that still follows its model: one that does must switch to "001", and
    // one that has stopped keeps the pressed button, "010" or "100".
    RaiseAvailability(false);
    EXPECT_EQ(Shown(), c.shownAfter);
    EXPECT_EQ(Interactable(used), c.usedStaysInteractable);
    if (eol) {
        EXPECT_FALSE(eol->CanUpdateButtonState());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HotViewPress,
                         ::testing::Values(PressCase{"EoLHot", Kind::EoL, 0, "010", false},
                                           PressCase{"EoLRegular", Kind::EoL, -1, "100", false},
                                           PressCase{"PieceHot", Kind::Piece, 0, "001", true},
                                           PressCase{"PieceRegular", Kind::Piece, -1, "001", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotViewTest, AViewTakesTheModelOfItsObjectAndLetsGoWhenDestroyed) {
    MakeButton(Kind::EoL);
    Frames(1);
    EXPECT_EQ(view->model.get(), model);  // the scene left it unset
    EXPECT_EQ(view->AdName(), "End_Level_Winning");
    // The state event is compared with its earlier count, since others may listen too. The reward
    // event is compared with 1, the fixture's listener, so a view that left its own behind would
    // give 2.
    const std::size_t before = model->OnRvButtonStateChanged.Count();
    engine::DestroyImmediate(view);
    EXPECT_EQ(model->OnRvButtonStateChanged.Count(), before - 1);
    EXPECT_EQ(model->OnRvRewarded.Count(), 1u);  // the fixture's
    // Raises both events once more with the view gone. The model must still work for its remaining
    // listener, which receives one reward.
    Suggest();
    Press();
    EXPECT_EQ(rewards.size(), 1u);
}

// The object has a view but neither a model nor buttons, so every entry point called here meets
// null fields. Each must end in a log line or an empty name instead of a crash.
TEST_F(HotViewTest, AViewWithoutModelLeavesItsButtonsAndIgnoresClicks) {
    Build(3);
    EoLMultiplierRvButtonView* v = nullptr;
    engine::LogCapture log;
    {
        engine::BuildScope scope;
        v = engine::GameObject::Create("Lone")->AddComponent<EoLMultiplierRvButtonView>();
    }
    Frames(1);
    EXPECT_TRUE(log.Contains("HotRvButtonView on Lone: no model; the buttons stay as placed"));
    v->OnRvButtonClicked();
    EXPECT_TRUE(log.Contains("HotRvButtonView on Lone: no model; the click is ignored"));
    EXPECT_EQ(v->AdName(), "");
    v->OnRvRewarded(true);  // no buttons: one log line, nothing else
    EXPECT_TRUE(log.Contains("EoLMultiplierRvButtonView: no hot button to lock after the video"));
}

}  // namespace
