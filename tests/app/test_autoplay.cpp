// The scripted test player: how it scores gates and where it steers.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "runner/DoorController.h"
#include "runner/FlagController.h"
#include "runner/MiniGameController.h"
#include "runner/MiniGameSignTrigger.h"
#include "runner/PipeController.h"
#include "runner/PipeDoor.h"
#include "runner/TargetController.h"
#include "runner/TargetManager.h"
#include "runner/PlayerController.h"
#include "runner/VarilController.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::Vector3;

// Each test gets its own player, read at the world origin unless the test moves it. In these tests
// x is the lane across the road and z the way ahead, so a gate at {3, 0, 20} stands 20 ahead and 3
// to the right.
class AutoplayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The memory store goes in before the player is made, so whatever the component reads from
        // preferences comes from an empty store and not from one a former test left behind.
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::BuildScope scope;
        player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
        player->_swipeSpeed = 0.2f;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Taken out after the base teardown, so a preference written while the scene is being torn
        // down still finds a store.
        engine::Prefs::UseStore(nullptr);
    }
    // Makes a gate that the scoring and the search both accept: a trigger collider, which a test
    // can switch off to mark the gate as passed, and a door of the given type. The value goes into
    // both the whole-number and the float field, so the two agree whichever one is read.
    DoorController* Gate(DoorType type, int value, Vector3 at) {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Gate");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->isTrigger = true;
        auto* d = go->AddComponent<DoorController>();
        d->_doorType = type;
        d->_value = value;
        d->doorPowerFloat = static_cast<float>(value);
        return d;
    }
    PlayerController* player = nullptr;
};

// The table fixes the worth of each kind of gate against the others: power 3 gives 30 (ten a
// point), rate 25 gives 25, range 10 gives 8, money 50 gives 10, and a multiplier counts 60
// although its value is 0. Changing one weight can change which gate of a pair the player takes.
TEST_F(AutoplayTest, GatesScoreByWhatTheyGive) {
    struct Case {
        DoorType type;
        int value;
        float score;
    };
    // Gates from earlier rounds stay in the scene at the same spot. That does not disturb the
    // result, since GateScore is handed the gate to score and no search takes place.
    for (const Case& c : {Case{DoorType::Power, 3, 30}, Case{DoorType::Rate, 25, 25}, Case{DoorType::Range, 10, 8},
                          Case{DoorType::Multiplier, 0, 60}, Case{DoorType::Money, 50, 10}}) {
        DoorController* d = Gate(c.type, c.value, {0, 0, 10});
        EXPECT_FLOAT_EQ(app::Autoplay::GateScore(*d, *player), c.score) << static_cast<int>(c.type);
    }
    DoorController* size = Gate(DoorType::BulletSize, 0, {0, 0, 10});
    // A size gate is scored by its scale and not by its value, which is 0 here: 0.25 gives 25.
    size->_scaleValue = 0.25f;
    EXPECT_FLOAT_EQ(app::Autoplay::GateScore(*size, *player), 25);
    // A player who already has the multiplier gains nothing from a second one, so the gate that
    // scored 60 in the table now scores 0.
    player->multiplier = true;
    EXPECT_FLOAT_EQ(app::Autoplay::GateScore(*Gate(DoorType::Multiplier, 0, {0, 0, 10}), *player), 0);
    DoorController* walled = Gate(DoorType::Power, 5, {0, 0, 10});
    // The wall costs shots, so its health lowers the score: power 5 at ten a point would be 50,
    // and 10 health brings it down to 30, two points for each point of health.
    walled->blockType = DoorController::BlockTypes::Brick;
    walled->blockHealth = 10;
    EXPECT_FLOAT_EQ(app::Autoplay::GateScore(*walled, *player), 30);
    DoorController* video = Gate(DoorType::Power, 9, {0, 0, 10});
    // Power 9 would be 90 by the table's rate, yet a rewarded door scores 0, so it cannot win
    // against a plain gate that scores anything.
    video->RewardedDoor = true;
    EXPECT_FLOAT_EQ(app::Autoplay::GateScore(*video, *player), 0);
}

// A barrel with its collider, standing at `at`.
VarilController* BarrelAt(Vector3 at) {
    engine::BuildScope scope;
    engine::GameObject* go = engine::GameObject::Create("Barrel");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>();
    return go->AddComponent<VarilController>();
}

// What a whole-scene search finds, through objects made, switched, destroyed (the newest one read
// too) and components destroyed between updates.
TEST_F(AutoplayTest, AKeptWatchFindsWhatAFreshSearchFinds) {
    using app::Autoplay;
    // Compares by identity and by order, so two lists with the same gates in another order differ.
    // An empty reference counts as a difference too, even when both lists hold one at that place;
    // a destroyed object therefore cannot pass as a match.
    auto same = [](const auto& a, const auto& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!a[i].get() || a[i].get() != b[i].get()) return false;
        return true;
    };
    // The one watch lives through all the steps below and carries what it learned from one scan to
    // the next. Scan without an argument has no such memory and serves as the reference.
    app::ComponentWatch watch(&Autoplay::Candidates::KindOf);
    Autoplay::Candidates kept;
    // Both scans run with no frame between them, so they look at the same scene. The watched
    // result stays in kept for the checks that follow each step.
    auto check = [&](const char* step) {
        kept = Autoplay::Candidates::Scan(watch);
        const Autoplay::Candidates fresh = Autoplay::Candidates::Scan();
        EXPECT_TRUE(same(kept.gates, fresh.gates)) << step;
        EXPECT_TRUE(same(kept.barrels, fresh.barrels)) << step;
    };
    DoorController* first = Gate(DoorType::Power, 1, {-3, 0, 20});
    Gate(DoorType::Power, 2, {3, 0, 20});
    check("at the start");
    // The counts are checked besides the comparison, because two empty lists would also be equal.
    ASSERT_EQ(kept.gates.size(), 2u);
    DoorController* later = Gate(DoorType::Power, 3, {0, 0, 30});
    VarilController* barrel = BarrelAt({1, 0, 25});
    check("made since");
    ASSERT_EQ(kept.gates.size(), 3u);
    EXPECT_EQ(kept.gates.back().get(), later);
    ASSERT_EQ(kept.barrels.size(), 1u);
    // Two ways of being switched off: the whole object for the first gate, the component alone for
    // the later one. Either takes the gate out of the search, which leaves one of three.
    first->gameObject()->SetActive(false);
    later->SetEnabled(false);
    check("switched off");
    EXPECT_EQ(kept.gates.size(), 1u);
    first->gameObject()->SetActive(true);
    later->SetEnabled(true);
    // Destroy is followed by a check before any frame has run. The doomed gate must already be
    // left out, so two gates remain and not three.
    engine::Destroy(later->gameObject());
    check("to be destroyed");
    EXPECT_EQ(kept.gates.size(), 2u);
    Frames(1);
    // The newest object read goes; what is made after it is still found, after the rest.
    engine::DestroyImmediate(barrel->gameObject());
    // Made right after the newest barrel was destroyed, with no update in between, so the watch
    // meets the loss and the additions in a single scan. The gates are then the first, the second
    // and this one.
    DoorController* last = Gate(DoorType::Power, 4, {0, 0, 35});
    barrel = BarrelAt({2, 0, 26});
    check("newest gone, more made");
    ASSERT_EQ(kept.gates.size(), 3u);
    EXPECT_EQ(kept.gates.back().get(), last);
    // This takes away the component and leaves its object and collider in the scene, while the
    // next line removes a whole object. The watch has to notice both.
    engine::DestroyImmediate(barrel);
    engine::DestroyImmediate(first->gameObject());
    // An object with neither a gate nor a barrel, made after the losses: the scene grows, but the
    // lists must not.
    engine::GameObject::Create("Plain");
    check("a component and an object destroyed");
    EXPECT_TRUE(kept.barrels.empty());
    EXPECT_EQ(kept.gates.size(), 2u);
}

// The common base lets ProbeKind and the test read an id without knowing which of the many probe
// types they hold.
struct ProbeBase : engine::Component {
    virtual int Id() const = 0;
};
// Each N makes a separate C++ type, so a sequence of 150 numbers yields 150 component types
// without writing them out.
template <int N>
struct Probe : ProbeBase {
    int Id() const override { return N; }
};
// Kept outside the test because ProbeKind is handed over as a plain function and can capture
// nothing. It outlives a test, so the test sets it to 0 first.
int probeAsks = 0;
// Gives the remainder of the id by 3 as the kind, and -1 for what the watch should leave out: id 4
// gives 1, id 5 gives 2, id 6 gives -1, and so does a component that is no probe.
int ProbeKind(engine::Component& c) {
    ++probeAsks;
    const auto* p = dynamic_cast<ProbeBase*>(&c);
    return p && p->Id() % 3 != 0 ? p->Id() % 3 : -1;
}
// The fold over the comma operator adds Probe<0>, Probe<1> and so on, in that order, to the one
// object.
template <int... N>
void AddProbes(engine::GameObject* go, std::integer_sequence<int, N...>) {
    (go->AddComponent<Probe<N>>(), ...);
}

// Far more types than the kind table starts with, met again and again: each type's kind is asked
// once and stays the one it got, through the table's growth.
TEST_F(AutoplayTest, AWatchKeepsEachTypesKindThroughManyTypes) {
    probeAsks = 0;
    app::ComponentWatch watch(&ProbeKind);
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(engine::GameObject::Create("Probes"));
        AddProbes(made.back(), std::make_integer_sequence<int, 150>{});
    }
    watch.Update();
    EXPECT_GE(probeAsks, 151);  // the probes and Transform, besides the scene's own types
    // The fourth object brings 150 more components but no new type, so the number of asks must
    // stand still from here on.
    const int asked = probeAsks;
    made.push_back(engine::GameObject::Create("More probes"));
    AddProbes(made.back(), std::make_integer_sequence<int, 150>{});
    // Update returns all that is found in the scene and not just what is new since the last call;
    // the count at the end relies on that.
    const std::vector<app::ComponentWatch::Found>& found = watch.Update();
    EXPECT_EQ(probeAsks, asked) << "a type met before was asked again";
    std::size_t probes = 0;
    for (const app::ComponentWatch::Found& f : found) {
        const auto* p = dynamic_cast<ProbeBase*>(f.component);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(f.kind, p->Id() % 3);
        ++probes;
    }
    // Of the ids 0 to 149, fifty (0, 3, ... 147) are divisible by 3 and get -1. That leaves 100 on
    // each of the four objects, 400 in all.
    EXPECT_EQ(probes, 4u * 100u);  // ids not divisible by 3
}

// The pair at z 20 decides first: power 4 on the right beats power 1 on the left, so the target is
// 3. The gate of power 50 at z 35 has the highest score of all but stands behind that pair and
// must not pull the player over yet.
TEST_F(AutoplayTest, ItAimsAtTheBetterGateOfTheNearestPairOnly) {
    Gate(DoorType::Power, 1, {-3, 0, 20});
    Gate(DoorType::Power, 4, {3, 0, 20});
    Gate(DoorType::Power, 50, {-3, 0, 35});
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 3);
    // A passed gate (its collider off) no longer counts; one beyond 40 is not seen.
    for (DoorController* d : engine::FindObjectsOfType<DoorController>())
        if (d->transform()->position().z < 30) d->GetComponent<engine::Collider>()->SetEnabled(false);
    // With the near pair passed, the gate at z 35 is the nearest left, and within reach.
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), -3);
    // From z -10 the same gate is 45 away, out of sight. With nothing to aim at, the answer is the
    // player's own x, so it keeps its lane.
    player->transform()->SetPosition({1, 0, -10});
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 1);
}

TEST_F(AutoplayTest, ItAimsAtTheWeakerKillableBanner) {
    engine::BuildScope scope;
    engine::GameObject* pair = engine::GameObject::Create("Flags");
    pair->transform()->SetPosition({0, 0, 15});
    auto* manager = pair->AddComponent<FlagManager>();
    for (float x : {-3.0f, 3.0f}) {
        engine::GameObject* f = engine::GameObject::Create("Flag");
        // The flags are placed relative to their parent, so they stand at x -3 and 3 with the
        // parent's z of 15.
        f->transform()->SetParent(pair->transform(), false);
        f->transform()->SetLocalPosition({x, 0, 0});
        auto* flag = f->AddComponent<FlagController>();
        // The right banner is the weaker, 4 against 9, so it falls sooner and is the one to aim
        // at.
        flag->Health = x < 0 ? 9 : 4;
        manager->_flags.emplace_back(flag);
    }
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 3);
    // Index 1 is the right banner, the second one added. Once it cannot be killed, its low health
    // no longer counts and the stronger left one is chosen.
    manager->_flags[1]->killable = false;
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), -3);
}

TEST_F(AutoplayTest, ABarrelInTheWayToTheTargetIsAimedAtFirst) {
    // The runner at x 0 heads for a gate at -2.1 behind a barrel at -3: the barrel first.
    VarilController* barrel = BarrelAt({-3, 0, 12});
    // The barrel need not stand exactly on the line to the target: it is 0.9 beside it here and
    // still counts. When no barrel is in the way, the target passed in comes back unchanged, as
    // the following cases show.
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, -2.1f), -3);
    // Out of the way (the open lane at +3), behind the runner, or beyond the look-ahead: the target.
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, 3), 3);
    barrel->transform()->SetPosition({-3, 0, -2});
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, -2.1f), -2.1f);
    barrel->transform()->SetPosition({-3, 0, 45});
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, -2.1f), -2.1f);
    // Shot down (switched off), it no longer counts; of two, the nearer one is aimed at.
    barrel->transform()->SetPosition({-3, 0, 12});
    barrel->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, -2.1f), -2.1f);
    // The farther barrel is made first, so taking the first one found would give -1. The nearer
    // one, at z 15, has to win.
    BarrelAt({-1, 0, 20});
    BarrelAt({-2, 0, 15});
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, -2.1f), -2);
}

TEST_F(AutoplayTest, ItSteersThroughThePointerAtMostThirtyPixelsAFrame) {
    Gate(DoorType::Power, 5, {4, 0, 20});
    app::Autoplay play;
    play.SetOn(true, app::AutoplayDifficulty::Hard);
    EXPECT_EQ(play.difficulty(), app::AutoplayDifficulty::Hard);
    // Tick feeds the pointer and the frame after it delivers that input, so each Tick is followed
    // by one frame before the input is read.
    play.Tick();
    Frames(1);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));  // no run yet: nothing pressed
    player->gameOn = player->control = true;
    const float width = static_cast<float>(engine::Screen::width());
    // A value of -1 means that the button was not down in the last frame, so there is no earlier
    // point to measure a step from.
    float last = -1;
    for (int i = 0; i < 200; ++i) {
        play.Tick();
        Frames(1);
        const float px = engine::Input::mousePosition().x;
        if (last >= 0 && engine::Input::GetMouseButton(0)) {
            EXPECT_LE(px - last, 30.001f);
        }
        // The finger works between a tenth and nine tenths of the screen's width, with one step of
        // 30 pixels as slack at either end. On a width of 1000 that allows 70 to 930.
        EXPECT_GE(px, width * 0.1f - 30);
        EXPECT_LE(px, width * 0.9f + 30);
        // Forgetting the point on a lift keeps a fresh press elsewhere on the screen from being
        // counted as one long step.
        last = engine::Input::GetMouseButton(0) ? px : -1;
    }
    EXPECT_NEAR(player->transform()->position().x, 4, 0.2f);
    play.SetOn(false);
    Frames(1);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

TEST_F(AutoplayTest, TurnedOffMidRunItLiftsTheFingerSoTheNextPressIsFreshAfterOneFrame) {
    app::Autoplay play;
    EXPECT_FALSE(play.SetOn(false)) << "nothing pressed: nothing to lift";
    play.SetOn(true);
    player->gameOn = player->control = true;
    play.Tick();
    Frames(1);
    ASSERT_TRUE(engine::Input::GetMouseButton(0));
    // The return value tells whether a press was lifted. The caller can then give the release its
    // one frame before feeding input of its own.
    EXPECT_TRUE(play.SetOn(false));
    Frames(1);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    // A tap right after: its press and its release each land in their own frame.
    const engine::Vector2 at{900, 1800};
    engine::Input::FeedPointerDown(at);
    Frames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    engine::Input::FeedPointerUp(at);
    Frames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    // The tap just made came from the test and not from the player, and it is over, so there is
    // nothing to lift.
    EXPECT_FALSE(play.SetOn(false));
}

TEST_F(AutoplayTest, AtTheBonusStageItTakesTheDoorOfItsDifficulty) {
    {
        engine::BuildScope scope;
        for (int d = 0; d < 3; ++d) {
            engine::GameObject* go = engine::GameObject::Create("Door");
            // The doors stand at x -4, 0 and 4 for the values 0, 1 and 2, so the x that comes back
            // names the door chosen.
            go->transform()->SetPosition({-4.0f + 4.0f * static_cast<float>(d), 0, 20});
            go->AddComponent<engine::BoxCollider>()->isTrigger = true;
            go->AddComponent<MiniGameDoor>()->miniGameDifficulty = static_cast<MiniGameDifficulty>(d);
        }
    }
    const struct {
        app::AutoplayDifficulty difficulty;
        float x;
    } cases[] = {{app::AutoplayDifficulty::Easy, -4}, {app::AutoplayDifficulty::Medium, 0}, {app::AutoplayDifficulty::Hard, 4}};
    // The result is optional; comparing it with a plain number also fails when no door was found.
    for (const auto& c : cases) EXPECT_EQ(app::Autoplay::BonusDoorX(*player, c.difficulty), c.x);
    // Once in the stage the doors are nobody's way.
    player->inState = true;
    EXPECT_FALSE(app::Autoplay::BonusDoorX(*player, app::AutoplayDifficulty::Medium).has_value());
}

TEST_F(AutoplayTest, WhileAimingItTapsTheAimPointOrTheNextCardAtItsCadence) {
    MiniGameController* stage = nullptr;
    std::vector<MiniGameSignTrigger*> cards;
    {
        engine::BuildScope scope;
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        // BonusTapPoint answers in world space, while a tap needs a screen point, so the scene
        // gets a main camera to convert through.
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        stage = engine::GameObject::Create("Stage")->AddComponent<MiniGameController>();
        engine::GameObject* aim = engine::GameObject::Create("Aim");
        aim->transform()->SetPosition({0, 0, 20});
        stage->HitPointTransform = aim->transform();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* card = engine::GameObject::Create("Card");
            card->transform()->SetPosition({-2.0f + 4.0f * static_cast<float>(i), 0, 20});
            cards.push_back(card->AddComponent<MiniGameSignTrigger>());
            stage->signTriggers.emplace_back(cards.back());
        }
    }
    Frames(1);
    // Set after a frame has run, so that nothing the new components do on their first frame can
    // replace it.
    stage->miniGameType = MiniGameType::Target;
    EXPECT_EQ(app::Autoplay::BonusTapPoint(), Vector3(0, 0, 20));
    player->gameOn = player->shotting = true;
    app::Autoplay play;
    play.SetOn(true);
    int presses = 0;
    for (int f = 0; f < 60; ++f) {
        play.Tick();
        Frames(1);
        // Counts the frames in which a press begins and not those in which it is held, so each tap
        // counts once.
        presses += engine::Input::GetMouseButtonDown(0) ? 1 : 0;
    }
    // One game second: a tap every 0.2 s, each lifted the next frame.
    EXPECT_EQ(presses, 5);
    // The same stage now plays with cards: the tap point is the first card in the list that has
    // not been hit, so it moves from x -2 to 2 and ends as no point at all once both are hit.
    stage->miniGameType = MiniGameType::BonusCards;
    EXPECT_EQ(app::Autoplay::BonusTapPoint(), Vector3(-2, 0, 20));
    cards[0]->_isHit = true;
    EXPECT_EQ(app::Autoplay::BonusTapPoint(), Vector3(2, 0, 20));
    cards[1]->_isHit = true;
    EXPECT_FALSE(app::Autoplay::BonusTapPoint().has_value());
}

}  // namespace

namespace {

// A pipe with its doors' line at z 40, three doors and a row of targets before them.
struct PipeRig {
    PipeController* pipe = nullptr;
    std::vector<PipeDoor*> doors;
    std::vector<TargetController*> targets;
};

// Doors and targets are children of the pipe, so doorsZ moves the whole rig. With 40 the doors are
// at z 40 and the targets at z 15, 12 and 10.
PipeRig BuildPipe(float doorsZ) {
    engine::BuildScope scope;
    PipeRig rig;
    engine::GameObject* root = engine::GameObject::Create("Pipe");
    root->transform()->SetPosition({0, 0, doorsZ});
    rig.pipe = root->AddComponent<PipeController>();
    rig.pipe->TutoPipe = true;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* d = engine::GameObject::Create("Door");
        d->transform()->SetParent(root->transform(), false);
        d->transform()->SetLocalPosition({-4.0f + 4.0f * static_cast<float>(i), 0, 0});
        auto* door = d->AddComponent<PipeDoor>();
        // The counts rise from left to right, 1 at x -4, 2 at 0 and 3 at 4, so the chosen x shows
        // which count won.
        door->UpgradeCount = i + 1;
        rig.pipe->pipeDoorArray.emplace_back(door);
        rig.doors.push_back(door);
    }
    engine::GameObject* sets = engine::GameObject::Create("Targets");
    sets->transform()->SetParent(root->transform(), false);
    auto* manager = sets->AddComponent<TargetManager>();
    // Listed from the farthest to the nearest, so a pick by list order would differ from a pick by
    // distance.
    for (Vector3 at : {Vector3(-5, 2, -25), Vector3(1.7f, 2, -28), Vector3(3, 2, -30)}) {
        engine::GameObject* t = engine::GameObject::Create("Target");
        t->transform()->SetParent(sets->transform(), false);
        t->transform()->SetLocalPosition(at);
        auto* target = t->AddComponent<TargetController>();
        manager->currentTargets.emplace_back(target);
        rig.targets.push_back(target);
    }
    return rig;
}

}  // namespace

TEST_F(AutoplayTest, AtAPipeItAimsAtTheNearestStandingTargetThenTheBestOpenDoor) {
    PipeRig rig = BuildPipe(40);
    // The target at z 10 would be the nearest; being dead, it is passed over.
    rig.targets[2]->dead = true;
    // Nearest standing target ahead: the one at z 12.
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 1.7f);
    rig.targets[1]->dead = true;
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), -5);

    // Within 15 of the doors: the open, untaken door with the largest count.
    player->transform()->SetPosition({0, 0, 26});
    // At z 26 the doors are 14 away. The third door has the largest count but is still closed, so
    // the second wins with 2 against 1.
    rig.doors[0]->IsOpen = true;
    rig.doors[1]->IsOpen = true;
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 0);
    rig.doors[1]->Taken = true;
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), -4);
    rig.doors[2]->IsOpen = true;
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 4);

    // Before the doors' reach an open door does not pull it off the targets; a closed pipe is
    // ignored; a pipe beyond the look-ahead is not seen.
    player->transform()->SetPosition({2, 0, 0});
    // Back at z 0 the doors are 40 away, and the last standing target, at x -5, comes before the
    // open door at 4.
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), -5);
    player->transform()->SetPosition({2, 0, -30});
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 2);
    player->transform()->SetPosition({2, 0, 26});
    // The third door is still open and untaken and in reach, as it was when 4 was the answer.
    // After the pipe goes down it is ignored and the player keeps its own x.
    rig.pipe->GoDown();
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 2);
}
