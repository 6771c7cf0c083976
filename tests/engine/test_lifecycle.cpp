/*
 * Checks when components get their callbacks and when objects and references go away. Recorders
 * write each callback into the shared Journal, and tests compare its lines in order after
 * creating, switching, moving or destroying objects. Some effects come at once, such as Awake and
 * OnEnable on an active object, while Start and the removal of destroyed objects come with a
 * frame. Other tests cover the kept activeInHierarchy answers, templates, component look-up,
 * singletons across scene reloads and the refusal of parent cycles.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"

using namespace engine;
using Lines = std::vector<std::string>;

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The Journal is shared, and several tests compare its whole content, so a line left from
        // before would fail them.
        Journal::Clear();
    }
};

// Each update call reaches the components that have it, their own or inherited, in enable order,
// with components that keep the empty defaults between them.
class OnlyFixed : public Component {
public:
    void FixedUpdate() override { Journal::Add(gameObject()->name() + ".Fixed"); }
};
class OnlyUpdate : public Component {
public:
    void Update() override { Journal::Add(gameObject()->name() + ".Update"); }
};
// Has no Update of its own. The engine must still find the inherited one and may not look just at
// the class itself.
class InheritsUpdate : public OnlyUpdate {};
class OnlyLate : public Component {
public:
    void LateUpdate() override { Journal::Add(gameObject()->name() + ".Late"); }
};
class Quiet : public Component {};

TEST_F(Lifecycle, UpdateCallsReachTheirHandlersInOrder) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Quiet>();
    a->AddComponent<OnlyLate>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<InheritsUpdate>();
    b->AddComponent<OnlyFixed>();
    GameObject* c = GameObject::Create("c");
    c->AddComponent<OnlyFixed>();
    c->AddComponent<OnlyUpdate>();
    c->AddComponent<OnlyLate>();
    // Gets the first frame out of the way, so that the journal cleared next covers an ordinary
    // frame.
    Frames(1);
    Journal::Clear();
    Engine::Step(Time::fixedDeltaTime());  // one frame of exactly one fixed step
    // Calls are grouped by kind and not by object: all fixed updates, then all updates, then all
    // late ones. Within a group the order of enabling counts, so "a" leads the late calls although
    // it has no others.
    EXPECT_EQ(Journal::Lines(), (Lines{"b.Fixed", "c.Fixed", "b.Update", "c.Update", "a.Late", "c.Late"}));
    b->GetComponent<InheritsUpdate>()->SetEnabled(false);
    Journal::Clear();
    Engine::Step(Time::fixedDeltaTime());
    // Disabling one component drops its own call alone; the FixedUpdate of the other component on
    // "b" goes on.
    EXPECT_EQ(Journal::Lines(), (Lines{"b.Fixed", "c.Fixed", "c.Update", "a.Late", "c.Late"}));
}

TEST_F(Lifecycle, CreateActivateDeactivateDestroyOrder) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    auto* r = go->AddComponent<Recorder>("a");
    // On an active object AddComponent runs Awake and OnEnable before it returns. Start waits for
    // the first frame, where it comes ahead of Update.
    EXPECT_EQ(Journal::Lines(), (Lines{"a.Awake", "a.OnEnable"}));
    EXPECT_EQ(r->updates, 0);

    Frames(1);
    EXPECT_EQ(Journal::Lines(), (Lines{"a.Awake", "a.OnEnable", "a.Start"}));
    EXPECT_EQ(r->updates, 1);

    go->SetActive(false);
    // Off and on again without a frame between still gives a full pair of OnDisable and OnEnable;
    // the two calls do not cancel out.
    go->SetActive(true);
    Frames(2);
    // Start runs once only; Update only while active.
    EXPECT_EQ(Journal::Lines(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable"}));
    // One update from the first frame and two from the last two.
    EXPECT_EQ(r->updates, 3);

    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Journal::Lines().back(), "a.OnDestroy");
    // A destroyed object that was enabled gets OnDisable first and OnDestroy as its last call.
    EXPECT_EQ(Journal::Lines()[Journal::Lines().size() - 2], "a.OnDisable");
}

// activeInHierarchy is kept between changes: every switch or move up the chain must show at once,
// also on a grandchild whose answer was asked (and kept) before the change.
TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryChangeUpTheChain) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* leaf = GameObject::Create("Leaf");
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    // Steps run in order and build on each other: each one starts from the tree the last one left,
    // so a row cannot be moved or removed without working out the later answers again.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafOn;
    };
    const std::vector<Step> steps = {
        {"root off", [&] { root->SetActive(false); }, false},
        {"root on", [&] { root->SetActive(true); }, true},
        {"mid off", [&] { mid->SetActive(false); }, false},
        {"leaf out of the inactive mid", [&] { leaf->transform()->SetParent(nullptr); }, true},
        {"leaf under the inactive object", [&] { leaf->transform()->SetParent(off->transform()); }, false},
        {"that object on", [&] { off->SetActive(true); }, true},
        {"mid on, leaf back under it", [&] { mid->SetActive(true); leaf->transform()->SetParent(mid->transform()); }, true},
        {"mid moved under the switched-off object", [&] { off->SetActive(false); mid->transform()->SetParent(off->transform()); }, false},
        {"leaf off itself", [&] { off->SetActive(true); leaf->SetActive(false); }, false},
    };
    EXPECT_TRUE(leaf->activeInHierarchy());
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(leaf->activeInHierarchy(), s.leafOn) << s.what;
        // The first question may work the answer out anew and keep it. Asking again checks that
        // the kept answer is right too.
        EXPECT_EQ(leaf->activeInHierarchy(), s.leafOn) << s.what << " (asked again)";
    }
}

// A move drops the kept answers of the moved tree only: after every move, switch or new object,
// every object (moved, below the moved one, or elsewhere; all asked before) agrees with its chain.
TEST_F(Lifecycle, ActiveInHierarchyOfEveryObjectAgreesWithItsChainAfterEachChange) {
    std::vector<GameObject*> all;
    auto make = [&](const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        // New objects join the list here, so one made by a step is part of the check that follows
        // that step.
        all.push_back(go);
        return go;
    };
    GameObject* a = make("A", nullptr);
    GameObject* a1 = make("A1", a);
    GameObject* a11 = make("A11", a1);
    make("A111", a11);
    GameObject* b = make("B", nullptr);
    GameObject* b1 = make("B1", b);
    make("B11", b1);
    GameObject* c = make("C", nullptr);
    c->SetActive(false);
    GameObject* c1 = make("C1", c);
    // Walks up the parents by their own switches and uses no kept answer, which makes it an
    // independent reference.
    auto expected = [](const GameObject* go) {
        for (const Transform* t = go->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf()) return false;
        return true;
    };
    // The moves pass true, false or nothing as the second argument of SetParent, and each form has
    // to drop the kept answers. As above, the steps build on each other.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a subtree under the inactive root", [&] { a1->transform()->SetParent(c->transform(), false); }},
        {"its middle back under an active one", [&] { a11->transform()->SetParent(b1->transform(), true); }},
        {"the inactive root under an active leaf", [&] { c->transform()->SetParent(a11->transform(), false); }},
        {"the inactive root on", [&] { c->SetActive(true); }},
        {"an ancestor of the moved trees off", [&] { b->SetActive(false); }},
        {"a new object under the switched-off tree", [&] { make("New", c1); }},
        {"a whole tree to the root", [&] { a11->transform()->SetParent(nullptr); }},
        {"a new object moved under another tree", [&] { make("Loose", nullptr)->transform()->SetParent(b1->transform()); }},
        {"the switched-off ancestor on", [&] { b->SetActive(true); }},
        {"a leaf under its old grandparent", [&] { c1->transform()->SetParent(a->transform()); }},
    };
    for (const auto& [what, change] : steps) {
        // Asking fills the kept answers. Without this there would be nothing stale to find after
        // the change.
        for (GameObject* go : all) (void)go->activeInHierarchy();  // kept before the change
        change();
        // Objects outside the moved tree are checked as well, in case a change drops or alters too
        // much.
        for (GameObject* go : all) EXPECT_EQ(go->activeInHierarchy(), expected(go)) << what << ": " << go->name();
    }
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    // The parent has to be set first: added to an active object, the component would have woken at
    // once. Here it stays asleep until the parent is switched on.
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(Journal::Lines().empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(Journal::Lines(), (Lines{"c.Awake", "c.OnEnable"}));

    // Moving under an inactive parent disables; moving out enables again.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    child->transform()->SetParent(off->transform());
    EXPECT_EQ(Journal::Lines().back(), "c.OnDisable");
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(Journal::Lines().back(), "c.OnEnable");
}

TEST_F(Lifecycle, DisabledComponentAwakesButGetsNoEnableOrUpdate) {
    GameObject* go = GameObject::Create("A");
    {
        // The scope holds back waking until it closes. Without it AddComponent would run Awake and
        // OnEnable before SetEnabled(false) could take effect.
        BuildScope scope;
        auto* r = go->AddComponent<Recorder>("a");
        r->SetEnabled(false);
    }
    EXPECT_EQ(Journal::Lines(), (Lines{"a.Awake"}));
    Frames(2);
    auto* r = go->GetComponent<Recorder>();
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    Frames(1);
    // Start was held back through the two disabled frames and runs in the first frame after
    // enabling.
    EXPECT_EQ(Journal::Lines(), (Lines{"a.Awake", "a.OnEnable", "a.Start"}));
    EXPECT_EQ(r->updates, 1);
}

// A pool hands out a copy: Awake and OnEnable must have run before the caller places it.
class PlacementProbe : public Component {
public:
    // Starts at a value that differs from the origin, so a reading of zero proves that OnEnable
    // wrote it.
    Vector3 seenAtEnable{-1, -1, -1};
    int enables = 0;
    void OnEnable() override {
        ++enables;
        seenAtEnable = transform()->position();
    }
};

TEST_F(Lifecycle, PooledObjectEnablesBeforeCallerPlacesIt) {
    Resources::RegisterTemplate("Probe", [](GameObject& go) { go.AddComponent<PlacementProbe>(); });
    GameObject* copy = Instantiate(*Resources::Load("Probe"));
    auto* probe = copy->GetComponent<PlacementProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->enables, 1);  // woke inside Instantiate
    copy->SetActive(false);

    copy->SetActive(true);         // the pool re-activates it...
    EXPECT_EQ(probe->enables, 2);
    copy->transform()->SetPosition({5, 0, 0});  // ...and only then the caller places it
    // The second OnEnable still saw the old place, because it ran inside SetActive. Code in
    // OnEnable must not count on the position the caller sets afterwards.
    EXPECT_EQ(probe->seenAtEnable, Vector3(0, 0, 0));
}

class SiblingReader : public Component {
public:
    bool sawSibling = false;
    bool sawChild = false;
    // Looks for its neighbours during Awake, which works only if they are already attached by
    // then.
    void Awake() override {
        sawSibling = GetComponent<Recorder>() != nullptr;
        sawChild = GetComponentInChildren<PlacementProbe>() != nullptr;
    }
};

TEST_F(Lifecycle, TemplateComponentsWakeAfterTheWholeCopyIsBuilt) {
    Resources::RegisterTemplate("Pair", [](GameObject& go) {
        // Added first on purpose: if it woke on the spot, neither the Recorder nor the child would
        // exist yet.
        go.AddComponent<SiblingReader>();
        go.AddComponent<Recorder>("later");
        GameObject* child = GameObject::Create("Child");
        child->transform()->SetParent(go.transform());
        child->AddComponent<PlacementProbe>();
    });
    GameObject* copy = Instantiate(*Resources::Load("Pair"));
    auto* reader = copy->GetComponent<SiblingReader>();
    EXPECT_TRUE(reader->sawSibling);
    EXPECT_TRUE(reader->sawChild);
    EXPECT_EQ(Resources::Load("NoSuchTemplate"), nullptr);
}

class SelfDestroyer : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        Destroy(gameObject());
        // The second call must not queue the object twice or fail on one already marked.
        Destroy(gameObject());  // twice is harmless
    }
};

TEST_F(Lifecycle, DestroyFromOwnUpdateAndDelayedDestroy) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<SelfDestroyer>();
    Ref<GameObject> ra(a);
    Frames(3);
    EXPECT_FALSE(ra);

    GameObject* b = GameObject::Create("B");
    Ref<GameObject> rb(b);
    // At 60 frames a second the delay is 30 frames. 29 frames fall just short of it, and 31 pass
    // it with a frame to spare for rounding.
    Destroy(b, 0.5f);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(rb);
    Frames(2);
    EXPECT_FALSE(rb);
}

TEST_F(Lifecycle, DestroyingParentDestroysChildrenAndComponentRefsReadNull) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    Ref<Recorder> rc(child->AddComponent<Recorder>("c"));
    // The child is not destroyed by name, yet both its own component and its transform must read
    // null once the parent is gone.
    Ref<Transform> rt(child->transform());
    Frames(1);
    Destroy(parent);
    Frames(1);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rt);
    EXPECT_EQ(Journal::Lines().back(), "c.OnDestroy");
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("a");
    Ref<Recorder> rr(r);
    // The component is hidden from GetComponent straight away, but the object itself and its
    // transform stay.
    Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // gone for look-ups at once
    Frames(1);
    EXPECT_FALSE(rr);
    EXPECT_NE(go->transform(), nullptr);
    // An object cannot lose its transform on its own, so this call has no effect.
    Destroy(go->transform());  // refused
    Frames(1);
    EXPECT_NE(go->transform(), nullptr);
}

class Counter : public Component {};
// Derives from Counter, so a search for Counter finds both kinds; that is why the counts below are
// 2.
class Special : public Counter {};

TEST_F(Lifecycle, FindingComponents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* leaf = GameObject::Create("Leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    auto* sp = leaf->AddComponent<Special>();
    auto* c = root->AddComponent<Counter>();

    EXPECT_EQ(root->GetComponentInChildren<Special>(), sp);
    EXPECT_EQ(leaf->GetComponentInParent<Counter>(), sp);  // itself first
    // The middle object has no Counter, so the search goes on to the root.
    EXPECT_EQ(mid->GetComponentInParent<Counter>(), c);
    EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Counter>().size(), 2u);

    mid->SetActive(false);
    // Switching off the middle object hides the leaf below it too, although the leaf's own switch
    // is still on. Passing true brings inactive objects back into the search.
    EXPECT_EQ(root->GetComponentInChildren<Special>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Special>(true), sp);
    EXPECT_EQ(FindObjectOfType<Special>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Special>(true), sp);
    // The leaf's own Special is skipped as inactive, and the search climbs on to the root instead
    // of stopping there.
    EXPECT_EQ(leaf->GetComponentInParent<Counter>(), c);  // inactive ones are passed over
    EXPECT_EQ(leaf->GetComponentInParent<Counter>(true), sp);

    mid->SetActive(true);
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("Mid/Leaf"), nullptr);  // paths start at a root
    leaf->SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
}

class Manager : public Component {
public:
    static inline Ref<Manager> Instance;
    // The first one to wake keeps the slot, and a later copy has to give way.
    void Awake() override { ClaimFirst(Instance, this); }
};
class SceneHub : public Component {
public:
    static inline Ref<SceneHub> Instance;
    // The opposite rule: the one that woke last takes the slot, so a reload replaces the old hub.
    void Awake() override { ClaimNewest(Instance, this); }
};

TEST_F(Lifecycle, SingletonPolicies) {
    SceneManager::AddToBuildList("Level", [](Scene&) {
        GameObject::Create("Manager")->AddComponent<Manager>();
        GameObject::Create("Hub")->AddComponent<SceneHub>();
    });
    SceneManager::LoadSceneNow("Level");
    Manager* first = Manager::Instance.get();
    SceneHub* hub1 = SceneHub::Instance.get();
    ASSERT_NE(first, nullptr);

    SceneManager::LoadScene("Level");  // reload: the first manager survives, the copy removes itself
    // Gives time for the reload and for the surplus manager to be removed.
    Frames(2);
    EXPECT_EQ(Manager::Instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_NE(SceneHub::Instance.get(), nullptr);
    EXPECT_NE(SceneHub::Instance.get(), hub1);
    // The manager survives because its object now belongs to the persistent scene, which a reload
    // leaves alone.
    EXPECT_EQ(first->gameObject()->scene(), SceneManager::PersistentScene());

    Destroy(first->gameObject());
    Frames(1);
    EXPECT_FALSE(Manager::Instance);  // cleared with its object

    Ref<Manager> lazy;
    Manager* made = FindOrCreate(lazy, "Lazy");
    // The first call filled the Ref, so the second returns the same object and makes no new one.
    EXPECT_EQ(FindOrCreate(lazy, "Lazy"), made);
}

TEST_F(Lifecycle, ParentCycleIsRefused) {
    LogCapture log;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform()->SetParent(a->transform());
    // B is already a child of A, so this would close a loop, and any walk up the parents would
    // then have no end. The call is logged and A stays a root.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant"));
}
