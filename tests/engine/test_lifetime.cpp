// A callback of each kind changes the world in each way; the calls that follow must reach only
// what is still there, each OnDestroy exactly once, and nothing after it.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

struct Counts {
    int awake = 0, enable = 0, disable = 0, destroy = 0, updates = 0;
    int after = 0;  // calls after OnDestroy
};
// operator[] makes a zero entry for an id not seen before, so a probe that never woke reads as all
// zeros in the final checks. Entries of a std::map stay put when others are added, which keeps the
// references handed out here valid while callbacks nest.
std::map<std::string, Counts>& Stats() {
    static std::map<std::string, Counts> s;
    return s;
}

class Probe : public Component {
public:
    explicit Probe(std::string id) : id_(std::move(id)) {}
    void Awake() override { ++Note().awake; }
    void OnEnable() override { ++Note().enable; }
    void Update() override { ++Note().updates; }
    void OnDisable() override { ++Note().disable; }
    void OnDestroy() override { ++Note().destroy; }
    // These four keep no tally of their own; calling Note() is enough to catch one that arrives
    // after OnDestroy.
    void OnApplicationPause(bool) override { Note(); }
    void OnApplicationFocus(bool) override { Note(); }
    void OnTriggerEnter(Collider*) override { Note(); }
    void OnCollisionEnter(const Collision&) override { Note(); }

private:
    // The check runs before the caller's increment: the first OnDestroy still finds destroy at 0
    // and is not late, while a second one would leave destroy at 2 and after at 1.
    Counts& Note() {
        Counts& c = Stats()[id_];
        if (c.destroy > 0) ++c.after;
        return c;
    }
    std::string id_;
};

// The order is shared with the table in Name(When), which is indexed by value, and AllRows() takes
// EventHandler as the last entry. A new value needs its name at the same position, and that bound
// moved if it goes at the end. Does is tied to its table and to ResetsEngine in the same way.
enum class When {
    Awake, OnEnable, Start, Update, LateUpdate, FixedUpdate, OnDisable, OnDestroy, Trigger, Collision,
    Pause, Focus, RoutineStep, TweenUpdate, TweenComplete, EventHandler
};
enum class Does {
    DestroysItself, DestroysParent, DestroysOther, DestroysItselfNow, DestroysParentNow, DestroysOtherNow,
    DestroysSiblingComponentNow, DeactivatesSibling, ReparentsSibling, CreatesObject, LoadsScene, ResetsEngine
};
const char* Name(When w) {
    static const char* n[] = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy",
                              "Trigger", "Collision", "Pause", "Focus", "RoutineStep", "TweenUpdate", "TweenComplete",
                              "EventHandler"};
    return n[static_cast<int>(w)];
}
const char* Name(Does d) {
    static const char* n[] = {"DestroysItself", "DestroysParent", "DestroysOther", "DestroysItselfNow", "DestroysParentNow",
                              "DestroysOtherNow", "DestroysSiblingComponentNow", "DeactivatesSibling", "ReparentsSibling",
                              "CreatesObject", "LoadsScene", "ResetsEngine"};
    return n[static_cast<int>(d)];
}

Event<>& Ping() {
    static Event<> e;
    return e;
}

// P (probe p) holds A (actor, then probe a) and S (probe s); O (probe o) stands apart.
struct World {
    Ref<GameObject> P, A, S, O;
};

class Actor : public Component {
public:
    Actor(When w, Does d, World* world) : when_(w), does_(d), world_(world) {}
    void Awake() override {
        ++Stats()["actor"].awake;
        Fire(When::Awake);
    }
    void OnEnable() override { Fire(When::OnEnable); }
    void Start() override {
        Fire(When::Start);
        if (when_ == When::RoutineStep) StartCoroutine(Run());
        // Owned by this component: never called once it is gone.
        if (when_ == When::TweenUpdate) Tweens::Value(this, 0.0f, 1.0f, 5.0f, [](float) {}).OnUpdate([this] { Fire(When::TweenUpdate); });
        if (when_ == When::TweenComplete)
            Tweens::Value(this, 0.0f, 1.0f, 0.02f, [](float) {}).OnComplete([this] { Fire(When::TweenComplete); });
        if (when_ == When::EventHandler) Ping().Add(this, [this] { Fire(When::EventHandler); });
    }
    void Update() override { Fire(When::Update); }
    void LateUpdate() override { Fire(When::LateUpdate); }
    void FixedUpdate() override { Fire(When::FixedUpdate); }
    void OnDisable() override { Fire(When::OnDisable); }
    // The count goes up before Fire, which is why Fire exempts When::OnDestroy from its late-call
    // check. A repeated OnDestroy still shows, as destroy reaching 2.
    void OnDestroy() override {
        ++Stats()["actor"].destroy;
        Fire(When::OnDestroy);
    }
    void OnTriggerEnter(Collider*) override { Fire(When::Trigger); }
    void OnCollisionEnter(const Collision&) override { Fire(When::Collision); }
    void OnApplicationPause(bool) override { Fire(When::Pause); }
    void OnApplicationFocus(bool) override { Fire(When::Focus); }

private:
    // The action happens in a resumed step with another wait ahead, so the frame is still in use
    // when its owner is destroyed or deactivated.
    Routine Run() {
        co_await NextFrame();
        Fire(When::RoutineStep);
        co_await WaitForSeconds(10);
    }
    void Fire(When w) {
        Counts& c = Stats()["actor"];
        // The late check comes before the filter below, so a callback that reaches the destroyed
        // actor counts even when it is not the one this row is about.
        if (c.destroy > 0 && w != When::OnDestroy) ++c.after;
        if (w != when_ || fired_) return;
        // Set before Act() because an immediate destruction can run this component's callbacks
        // before it returns, and the nested call must not act again. It also keeps rows for
        // repeating callbacks such as Update to a single action.
        fired_ = true;
        Act();  // may free nothing under us: memory outlives the call that destroyed it
    }
    void Act() {
        switch (does_) {
            case Does::DestroysItself: Destroy(gameObject()); break;
            case Does::DestroysParent: Destroy(world_->P.get()); break;
            case Does::DestroysOther: Destroy(world_->O.get()); break;
            case Does::DestroysItselfNow: DestroyImmediate(gameObject()); break;
            case Does::DestroysParentNow: DestroyImmediate(world_->P.get()); break;
            case Does::DestroysOtherNow: DestroyImmediate(world_->O.get()); break;
            case Does::DestroysSiblingComponentNow: DestroyImmediate(GetComponent<Probe>()); break;
            case Does::DeactivatesSibling:
                // S hangs under P, as the actor does, so it may already be gone when P's
                // destruction is what fired this.
                if (world_->S) world_->S->SetActive(false);
                break;
            case Does::ReparentsSibling:
                if (world_->S) world_->S->transform()->SetParent(nullptr);
                break;
            case Does::CreatesObject: GameObject::Create("N")->AddComponent<Probe>("n"); break;
            case Does::LoadsScene: SceneManager::LoadScene("Empty"); break;
            case Does::ResetsEngine: Engine::Reset(); break;
        }
    }
    When when_;
    Does does_;
    World* world_;
    bool fired_ = false;
};

struct Row {
    When when;
    Does does;
};
void PrintTo(const Row& r, std::ostream* os) { *os << Name(r.when) << "_" << Name(r.does); }

class CallbackChangesTheWorld : public EngineTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Stats().clear();
        Ping().Clear();
    }
    void TearDown() override {
        // The event is static and outlives the row. Its handlers are dropped before the engine is
        // torn down, so none is left holding a component of this row.
        Ping().Clear();
        EngineTest::TearDown();
    }
    void Build(When when, Does does) {
        BuildScope scope;  // everything exists before the first Awake
        GameObject* p = GameObject::Create("P");
        p->AddComponent<Probe>("p");
        GameObject* a = GameObject::Create("A");
        a->transform()->SetParent(p->transform());
        GameObject* s = GameObject::Create("S");
        s->transform()->SetParent(p->transform());
        s->AddComponent<Probe>("s");
        GameObject* o = GameObject::Create("O");
        o->AddComponent<Probe>("o");
        // Filled before the actor is added, since the actor reads it through the pointer it is
        // given.
        world_ = {p, a, s, o};
        if (when == When::Trigger || when == When::Collision) {
            const bool trigger = when == When::Trigger;
            // O's box is 1 high around y -0.5, so its top lies at y 0. A starts centred on that
            // plane for the trigger, as a kinematic body, and 0.4 above it for the collision, as a
            // dynamic one.
            a->transform()->SetPosition({0, trigger ? 0.0f : 0.4f, 0});
            a->AddComponent<BoxCollider>();
            a->AddComponent<Rigidbody>()->isKinematic = trigger;
            o->transform()->SetPosition({0, -0.5f, 0});
            auto* box = o->AddComponent<BoxCollider>();
            box->size = {20, 1, 20};
            box->isTrigger = trigger;
        }
        a->AddComponent<Actor>(when, does, &world_);
        a->AddComponent<Probe>("a");  // after the actor: a sibling component it may destroy
    }
    World world_;
};

// The first three frames let the callbacks that come by themselves fire and act, the switch then
// provokes the four that need a push, and the later frames give a stray call time to show up in
// the tallies.
TEST_P(CallbackChangesTheWorld, LaterCallsReachOnlyWhatIsThere) {
    const Row row = GetParam();
    LogCapture logs;
    int ping = Engine::AddSystem(EnginePhase::Update, [] { Ping()(); });
    Build(row.when, row.does);
    Frames(3);
    switch (row.when) {
        case When::OnDisable: world_.P->SetActive(false); break;
        case When::OnDestroy: Destroy(world_.P.get()); break;
        case When::Pause: Engine::SendApplicationPause(true); break;
        case When::Focus: Engine::SendApplicationFocus(false); break;
        default: break;
    }
    Frames(3);
    // Sampled here so that the two frames below show whether S is being updated now, not whether
    // it ever was.
    const int sUpdates = Stats()["s"].updates;
    Frames(2);
    Engine::RemoveSystem(ping);

    std::set<std::string> gone;
    // In OnDestroy rows the test itself destroys P, and its children go too; the action adds to
    // that. OnDestroy with DestroysOther therefore expects all four gone, and OnDestroy with
    // ReparentsSibling still expects S gone, as detaching it that late does not save it.
    if (row.when == When::OnDestroy) gone = {"P", "A", "S"};
    switch (row.does) {
        case Does::DestroysItself:
        case Does::DestroysItselfNow: gone.insert("A"); break;
        case Does::DestroysParent:
        case Does::DestroysParentNow: gone.insert({"P", "A", "S"}); break;
        case Does::DestroysOther:
        case Does::DestroysOtherNow: gone.insert("O"); break;
        case Does::LoadsScene: gone.insert({"P", "A", "S", "O"}); break;
        default: break;
    }
    const std::map<std::string, Ref<GameObject>> objects = {
        {"P", world_.P}, {"A", world_.A}, {"S", world_.S}, {"O", world_.O}};
    for (const auto& [name, ref] : objects) EXPECT_EQ(ref == nullptr, gone.count(name) == 1) << name;

    const std::map<std::string, std::string> probeOf = {{"p", "P"}, {"a", "A"}, {"s", "S"}, {"o", "O"}, {"actor", "A"}};
    for (const auto& [id, object] : probeOf) {
        const Counts& c = Stats()[id];
        const bool destroyed = gone.count(object) == 1 || (id == "a" && row.does == Does::DestroysSiblingComponentNow);
        // A component destroyed before it woke gets no OnDestroy.
        EXPECT_EQ(c.destroy, destroyed && c.awake > 0 ? 1 : 0) << id << " OnDestroy";
        EXPECT_EQ(c.after, 0) << id << " was called after its OnDestroy";
        // The actor keeps no enable or disable tally. For the probes, one that never got OnEnable
        // must not get OnDisable either.
        if (id != "actor") {
            EXPECT_LE(c.disable, c.enable) << id;
        }
    }

    // A live sibling gets Update exactly while it is active in the hierarchy.
    if (GameObject* s = world_.S.get()) {
        bool active = true;
        if (row.does == Does::DeactivatesSibling) active = false;
        // P was deactivated by the test, which takes S with it unless the actor's OnDisable has
        // moved S to the root.
        if (row.when == When::OnDisable && row.does != Does::ReparentsSibling) active = false;
        EXPECT_EQ(s->activeInHierarchy(), active);
        EXPECT_EQ(Stats()["s"].updates > sUpdates, active);
        if (row.does == Does::ReparentsSibling) {
            EXPECT_EQ(s->transform()->parent(), nullptr);
        }
    }
    if (row.does == Does::CreatesObject) {
        EXPECT_NE(GameObject::Find("N"), nullptr);
    }
    if (row.does == Does::ResetsEngine) {
        // Exactly one line, since fired_ allows a single attempt.
        EXPECT_EQ(logs.Count("Engine.Reset refused"), 1u);
    }
}

// 16 callbacks times 12 actions gives 192 rows.
std::vector<Row> AllRows() {
    std::vector<Row> rows;
    for (int w = 0; w <= static_cast<int>(When::EventHandler); ++w)
        for (int d = 0; d <= static_cast<int>(Does::ResetsEngine); ++d) rows.push_back({static_cast<When>(w), static_cast<Does>(d)});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Lifetime, CallbackChangesTheWorld, ::testing::ValuesIn(AllRows()), [](const auto& info) {
    return std::string(Name(info.param.when)) + "_" + Name(info.param.does);
});

}  // namespace
