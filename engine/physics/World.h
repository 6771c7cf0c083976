#pragma once
// Internal: the physics world. Colliders register here when they are made; each step syncs their
// shapes from the Transforms, keeps a uniform hash grid of their boxes (a collider whose cells do
// not change is not touched), finds the pairs around every collider that has a rigid body, moves
// and resolves dynamic bodies and dispatches the contact calls.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shapes.h"

namespace engine {
class HingeJoint;
}

namespace engine::detail {

struct CellBox {
    int lo[3]{0, 0, 0};
    int hi[3]{-1, -1, -1};
    bool operator==(const CellBox&) const = default;
    long long Count() const {
        return static_cast<long long>(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
    }
};

class HashGrid {
public:
    static constexpr float kCell = 4.0f;
    static constexpr long long kMaxCellsPerItem = 64;

    CellBox CellsOf(const Bounds& b) const { return CellsOf(b.min(), b.max()); }
    CellBox CellsOf(const Vector3& min, const Vector3& max) const;
    void Insert(int id, const CellBox& box);
    void Remove(int id, const CellBox& box);
    void InsertOversize(int id) { oversize_.push_back(id); }
    void RemoveOversize(int id);
    void Clear();

    // Every item id in cells overlapping the box (ids may repeat: callers dedupe).
    template <class F>
    void ForEachInBox(const Bounds& b, F&& fn) const {
        ForEachInBox(b, fn, [](int) {});
    }
    // The same, and `ahead(id)` on ids a few places before `fn` gets them (to fetch their data).
    template <class F, class A>
    void ForEachInBox(const Bounds& b, F&& fn, A&& ahead) const {
        ForEachInCells(CellsOf(b), fn, ahead);
    }
    // The same for the cells of a box.
    template <class F, class A>
    void ForEachInCells(CellBox c, F&& fn, A&& ahead) const {
        auto run = [&](const std::vector<int>& items) {
            constexpr std::size_t kAhead = 4;
            const std::size_t n = items.size();
            for (std::size_t k = 0; k < std::min(n, kAhead); ++k) ahead(items[k]);
            for (std::size_t k = 0; k < n; ++k) {
                if (k + kAhead < n) ahead(items[k + kAhead]);
                fn(items[k]);
            }
        };
        for (int id : oversize_) fn(id);
        if (cells_.empty()) return;
        for (int i = 0; i < 3; ++i) {
            c.lo[i] = std::max(c.lo[i], used_.lo[i]);
            c.hi[i] = std::min(c.hi[i], used_.hi[i]);
            if (c.lo[i] > c.hi[i]) return;
        }
        if (c.Count() > static_cast<long long>(cells_.size())) {
            for (auto& cell : cells_) {
                int x, y, z;
                Unpack(cell.key, x, y, z);
                if (x < c.lo[0] || x > c.hi[0] || y < c.lo[1] || y > c.hi[1] || z < c.lo[2] || z > c.hi[2]) continue;
                run(cell.items);
            }
            return;
        }
        for (int x = c.lo[0]; x <= c.hi[0]; ++x)
            for (int y = c.lo[1]; y <= c.hi[1]; ++y)
                for (int z = c.lo[2]; z <= c.hi[2]; ++z) {
                    int ci = Find(Pack(x, y, z));
                    if (ci >= 0) run(cells_[static_cast<std::size_t>(ci)].items);
                }
    }

    // Walks the cells along a ray in order. `visit(id)` is called per item; `best()` returns the
    // nearest hit so far so the walk stops once the next cell starts beyond it.
    template <class Visit, class Best>
    void WalkRay(const Vector3& o, const Vector3& d, float maxT, Visit&& visit, Best&& best) const;

    // The part [t0, t1] of the ray inside the filled cells (grown by `grow`); false if none.
    bool ClipRay(const Vector3& o, const Vector3& d, float maxT, float grow, float& t0, float& t1) const;
    bool Empty() const { return cells_.empty(); }

private:
    struct Cell {
        std::uint64_t key;
        std::vector<int> items;
    };
    static std::uint64_t Pack(int x, int y, int z) {
        auto f = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v + (1 << 20)) & 0x1FFFFF); };
        return (f(x) << 42) | (f(y) << 21) | f(z);
    }
    static void Unpack(std::uint64_t k, int& x, int& y, int& z) {
        x = static_cast<int>((k >> 42) & 0x1FFFFF) - (1 << 20);
        y = static_cast<int>((k >> 21) & 0x1FFFFF) - (1 << 20);
        z = static_cast<int>(k & 0x1FFFFF) - (1 << 20);
    }
    int Find(std::uint64_t key) const;
    int FindOrAdd(std::uint64_t key);
    void Grow();

    std::vector<int> table_;  // open addressing: cell index or -1
    std::vector<Cell> cells_;
    std::vector<int> oversize_;
    CellBox used_{{1 << 30, 1 << 30, 1 << 30}, {-(1 << 30), -(1 << 30), -(1 << 30)}};  // every cell filled since Clear
};

enum class ContactPhase { Enter, Stay, Exit };

// The components of one object that may take contact calls, kept until its components change.
struct ReceiverCache {
    std::uint64_t objectId = 0;  // InstanceId of the object the list is for (0: none yet)
    std::uint32_t version = 0;   // its componentsVersion() when the list was made
    std::uint64_t activation = 0;  // GameObject::activationVersion() when last checked
    std::vector<Component*> list;
    bool triggerStay = true;    // some component in `list` has its own OnTriggerStay
    bool collisionStay = true;  // ... its own OnCollisionStay
};

// Fields read for every collider every step come first, so a still collider touches little memory.
struct ColliderEntry {
    Collider* collider = nullptr;  // null once the collider is gone
    std::uint64_t serial = 0;      // creation order
    std::uint64_t activeVersion = ~0ull;  // GameObject::activationVersion() when `live` was read
    std::uint64_t worldStamp = 0;  // the Transform's world stamp when the pose was last read
    bool live = false;            // the collider is active and enabled, its object not being destroyed
    Transform* transform = nullptr;  // the collider's own (fixed for its life), read without its object
    bool active = false;
    bool hasMatrix = false;
    bool moved = false;  // the shape changed since the last step
    bool oversize = false;
    bool inGrid = false;
    bool boxTight = false;  // `box` is the shape's own box (no sweep in it)
    bool stepStale = false;  // `shape` was written since `stepShape` was taken from it
    Vector3 rootPosition{0, 0, 0};  // a root Transform's local pose, compared before any matrix
    Quaternion rootRotation{1, 0, 0, 0};
    Vector3 rootScale{1, 1, 1};
    Collider::ShapeKey key{};
    Rigidbody* body = nullptr;  // attached rigid body (cached)
    Ref<Collider> ref;          // of `collider`, and of `body`: made once, not per contact
    Ref<Rigidbody> bodyRef;
    std::uint64_t bodyGeneration = 0;
    const Transform* parent = nullptr;
    GameObject* owner = nullptr;
    Matrix4x4 matrix{1.0f};
    Pose pose{};
    WorldShape shape{};
    std::uint64_t shapeVersion = 0;  // taken anew each time `shape` is written
    WorldShape stepShape{};  // the shape at the end of the last step (sweep start)
    Bounds box{};            // grid box: shape, and the sweep since the last step
    CellBox cells{};
    ReceiverCache ownReceivers;   // of the collider's object
    ReceiverCache bodyReceivers;  // of its body's object, when that is another one
};

struct PairState {
    int a = -1, b = -1;  // entry indices, a has the lower serial
    Ref<Collider> ca, cb;
    bool trigger = false;
    std::uint64_t lastStep = 0;
    Ref<Rigidbody> ba{}, bb{};
    // The last step's test found the shapes of these versions overlapping, with this contact.
    bool overlapKnown = false;
    std::uint64_t va = 0, vb = 0;
    ContactInfo contact{};
};

// Pair state by pair key (never 0: serials start at 1). Open addressing with linear probing and
// backward-shift erase: the step inserts and erases a few hundred pairs, with no node allocations.
class PairMap {
public:
    PairState* Find(std::uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (std::size_t h = Home(key);; h = (h + 1) & mask_) {
            Slot& s = slots_[h];
            if (s.key == key) return &s.value;
            if (s.key == 0) return nullptr;
        }
    }
    bool Contains(std::uint64_t key) const { return const_cast<PairMap*>(this)->Find(key) != nullptr; }
    // Adds the pair (the key must not be in the map yet).
    void Insert(std::uint64_t key, const PairState& value);
    void Erase(std::uint64_t key);
    void Clear() {
        slots_.clear();
        mask_ = 0;
        size_ = 0;
    }
    std::size_t Size() const { return size_; }
    // Calls fn(key, state) for every pair; fn must not change the map.
    template <class F>
    void ForEach(F&& fn) {
        for (Slot& s : slots_)
            if (s.key != 0) fn(s.key, s.value);
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        PairState value;
    };
    std::size_t Home(std::uint64_t key) const;
    void Grow();
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

// The solver's impulse per pair key (never 0) over one step: open addressing with linear probing,
// emptied through the list of filled slots, so a step makes no node allocations.
class ImpulseMap {
public:
    // The pair's sum, made zero when the pair is new.
    Vector3& operator[](std::uint64_t key);
    const Vector3* Find(std::uint64_t key) const;
    void Clear();

private:
    std::size_t Slot(std::uint64_t key) const;
    std::vector<std::pair<std::uint64_t, Vector3>> slots_;
    std::vector<std::size_t> filled_;
};

// The broadphase's compact copy of an entry.
struct BroadEntry {
    Vector3 lo{0, 0, 0}, hi{0, 0, 0};  // the grid box's corners
    // As Bounds::Intersects; `&` rather than `&&` keeps it to one branch.
    bool Intersects(const BroadEntry& o) const {
        return (lo.x <= o.hi.x) & (hi.x >= o.lo.x) & (lo.y <= o.hi.y) & (hi.y >= o.lo.y) & (lo.z <= o.hi.z) &
               (hi.z >= o.lo.z);
    }
    std::uint64_t serial = 0;
    Rigidbody* body = nullptr;
    bool active = false;
    bool trigger = false;
    bool dynamic = false;  // has a non-kinematic body
    bool moved = false;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    int Register(Collider* c);
    void Unregister(int index);
    void BodiesChanged() {
        ++bodyGeneration_;
        bodyListsStale_ = true;
    }
    void MarkDirty() { structureDirty_ = true; }
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddHinge(HingeJoint* h) {
        hinges_.push_back(h);
        bodyListsStale_ = true;
    }
    void RemoveHinge(HingeJoint* h) {
        std::erase(hinges_, h);
        bodyListsStale_ = true;
    }

    void Step(float dt);
    // Brings shapes up to date for queries (once per frame unless asked).
    void SyncForQuery();
    void SyncAll();
    void Reset();

    // Queries.
    bool Raycast(const Vector3& o, const Vector3& d, float maxT, int mask, QueryTriggerInteraction q, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& o, const Vector3& d, float maxT, int mask,
                                       QueryTriggerInteraction q);
    bool SphereCast(const Vector3& o, float r, const Vector3& d, float maxT, int mask, QueryTriggerInteraction q,
                    RaycastHit& hit);
    std::vector<Collider*> Overlap(const WorldShape& s, int mask, QueryTriggerInteraction q, bool firstOnly);

    bool groundEnabled = false;
    float groundHeight = 0;
    std::uint64_t stepCount = 0;

private:
    PhysicsWorld();
    void EnsureHooked();
    void SyncEntry(int i, bool forStep);
    void Deactivate(ColliderEntry& e, int index);
    void UpdateGrid(ColliderEntry& e, int index);
    Rigidbody* FindBody(const ColliderEntry& e) const;
    bool Accepts(const ColliderEntry& e, int mask, QueryTriggerInteraction q) const;
    bool LiveNow(Collider* c) const;
    static bool BodyObjectActive(Rigidbody* rb);
    void RefreshBodyLists();
    void TrackIdleBodies(float dt, bool positions);
    void ApplyMoves();
    void Integrate(float dt);
    void MarkStale(ColliderEntry& e, int i);
    void FindPairs();
    [[gnu::noinline]] void TestPair(int i, int j, bool trigger, bool solid);
    void Resolve(float dt);
    void Dispatch(const std::vector<std::pair<Vector3, Vector3>>& preVelocity);
    // True when it found nothing to call: no component of the object takes contacts, no other body object.
    bool Send(Collider* x, const Ref<Collider>& self, const Ref<Collider>& other, Rigidbody* body,
              ContactPhase phase, bool trigger, const Collision& col);
    void MoveBody(Rigidbody* rb, const Vector3& delta);
    // False when a stay call to X's objects would only reach empty default handlers.
    bool StayWanted(Collider* x, Rigidbody* body, bool trigger);

    std::vector<ColliderEntry> entries_;
    std::vector<BroadEntry> broad_;
    void Publish(int i);
    std::vector<int> free_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t shapeCounter_ = 0;
    std::uint64_t bodyGeneration_ = 1;
    HashGrid grid_;
    std::vector<std::uint32_t> stamp_;
    std::vector<std::uint64_t> ended_;  // scratch: pairs that end this step
    std::vector<int> stale_;            // entries whose step shape is to be taken at the end of the step
    bool staleOverflow_ = false;
    std::vector<std::uint64_t> quietAt_;  // per entry: activation version at which Send found nothing to call
    struct StayMemo {
        std::uint64_t at = ~0ull;  // activation version of the answers
        Rigidbody* body = nullptr;  // the body they were for
        bool trigger = true;        // StayWanted's answers
        bool collision = true;
    };
    std::vector<StayMemo> stayMemo_;  // per entry
    std::uint32_t stampValue_ = 0;
    PairMap pairs_;
    bool hooked_ = false;
    int syncedFrame_ = -1;
    std::uint64_t syncedStep_ = ~0ull;
    bool structureDirty_ = true;
    float dt_ = 0.02f;

    struct Found {
        int a, b;
        bool trigger;
        bool solid;  // contact resolution applies
        ContactInfo contact;
        bool touching;  // shapes overlap now (not only along the sweep)
        std::uint64_t va, vb;  // the shape versions tested
    };
    std::vector<Found> found_;
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<HingeJoint*> hinges_;
    // Most colliders and bodies sit on inactive objects. Which are live changes only with
    // GameObject::activationVersion() or a collider, body or hinge coming or going, so the step
    // keeps lists of the live ones (in the order of the full lists) and walks the rest only then.
    std::vector<int> liveEntries_;  // entries with `live` set, by index
    std::uint64_t liveEntriesAt_ = ~0ull;  // activation version the list was made at
    bool liveEntriesStale_ = true;
    struct BodySlot {
        Rigidbody* body;
        Transform* transform;  // the body's own (null while it has no object)
        // Idle bodies: the last step left the body's kinematic velocity +0 and its last-step
        // position `at`, where it stood; a step that finds it there again changes nothing.
        bool settled = false;
        Vector3 at{0, 0, 0};
        std::uint64_t stamp = 0;  // the Transform's world stamp when `at` was read
    };
    std::vector<BodySlot> liveBodies_;  // bodies whose object is active, in `rigidbodies_` order
    std::vector<BodySlot> idleBodies_;  // the others, in the same order
    std::vector<std::pair<HingeJoint*, Rigidbody*>> liveHinges_;  // callable hinges and their bodies
    std::uint64_t bodyListsAt_ = ~0ull;
    bool bodyListsStale_ = true;
    bool wholeStep_ = false;  // this step walks every body (see Step)
    ImpulseMap impulses_;
    std::uint32_t NextStamp();
};

}  // namespace engine::detail
