#include "engine/physics/World.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/HingeJoint.h"

namespace engine::detail {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kFriction = 0.5f;
constexpr float kSlop = 0.005f;
constexpr int kSolverIterations = 4;
constexpr int kStepsBeforeSleep = 30;
constexpr float kSleepSpeed = 0.08f;
constexpr int kMaxSweepSamples = 64;
constexpr std::uint64_t kUnknown = ~0ull;  // never an activation version

std::uint64_t PairKey(std::uint64_t sa, std::uint64_t sb) { return (sa << 32) | (sb & 0xFFFFFFFFull); }

std::uint64_t Hash(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return k;
}

bool IsDynamic(const Rigidbody* rb) { return rb && !rb->isKinematic; }

// A component may be called: alive, enabled, its object active and not being destroyed.
bool Callable(Component* c) { return c && c->isActiveAndEnabled() && !c->gameObject()->IsDestroyPending(); }

// A collider that is still a party to contacts (not destroyed or pending destruction).
bool NotDoomed(Collider* c) {
    if (!c || !c->gameObject() || c->gameObject()->IsDestroyPending()) return false;
    // Enabled on an active object yet not active and enabled: its Destroy is pending.
    return !(c->enabled() && c->gameObject()->activeInHierarchy() && !c->isActiveAndEnabled());
}

// Scratch vectors kept per nesting level (a contact call may run another step), so a step
// allocates nothing once they have grown. Each level's vector stays put while deeper ones come.
template <class T>
class NestedScratch {
public:
    NestedScratch() : depth_(Depth()++) {
        auto& pool = Pool();
        while (pool.size() <= depth_) pool.push_back(std::make_unique<std::vector<T>>());
        pool[depth_]->clear();
    }
    ~NestedScratch() { --Depth(); }
    NestedScratch(const NestedScratch&) = delete;
    NestedScratch& operator=(const NestedScratch&) = delete;
    std::vector<T>& get() { return *Pool()[depth_]; }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& Pool() {
        static std::vector<std::unique_ptr<std::vector<T>>> pool;
        return pool;
    }
    static std::size_t& Depth() {
        static std::size_t depth = 0;
        return depth;
    }
    std::size_t depth_;
};
}  // namespace

// ---- pair map --------------------------------------------------------------------------------

std::size_t PairMap::Home(std::uint64_t key) const { return static_cast<std::size_t>(Hash(key)) & mask_; }

void PairMap::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
    mask_ = slots_.size() - 1;
    for (Slot& s : old)
        if (s.key != 0) {
            std::size_t h = Home(s.key);
            while (slots_[h].key != 0) h = (h + 1) & mask_;
            slots_[h] = s;
        }
}

void PairMap::Insert(std::uint64_t key, const PairState& value) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    std::size_t h = Home(key);
    while (slots_[h].key != 0) h = (h + 1) & mask_;
    slots_[h] = Slot{key, value};
    ++size_;
}

void PairMap::Erase(std::uint64_t key) {
    if (slots_.empty()) return;
    std::size_t h = Home(key);
    while (slots_[h].key != key) {
        if (slots_[h].key == 0) return;
        h = (h + 1) & mask_;
    }
    // Shift back later slots of the run whose home does not lie in (hole, slot].
    std::size_t hole = h;
    for (std::size_t j = (h + 1) & mask_; slots_[j].key != 0; j = (j + 1) & mask_) {
        std::size_t home = Home(slots_[j].key);
        bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays) continue;
        slots_[hole] = slots_[j];
        hole = j;
    }
    slots_[hole] = Slot{};
    --size_;
}

// ---- impulse map -----------------------------------------------------------------------------

std::size_t ImpulseMap::Slot(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t h = static_cast<std::size_t>(Hash(key)) & mask;
    while (slots_[h].first != key && slots_[h].first != 0) h = (h + 1) & mask;
    return h;
}

Vector3& ImpulseMap::operator[](std::uint64_t key) {
    if ((filled_.size() + 1) * 2 > slots_.size()) {
        std::vector<std::pair<std::uint64_t, Vector3>> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, old.size() * 2), {0, Vector3(0)});
        for (std::size_t& i : filled_) {
            const std::size_t h = Slot(old[i].first);
            slots_[h] = old[i];
            i = h;
        }
    }
    const std::size_t h = Slot(key);
    if (slots_[h].first == 0) {
        slots_[h] = {key, Vector3(0)};
        filled_.push_back(h);
    }
    return slots_[h].second;
}

const Vector3* ImpulseMap::Find(std::uint64_t key) const {
    if (slots_.empty()) return nullptr;
    const std::size_t h = Slot(key);
    return slots_[h].first == key ? &slots_[h].second : nullptr;
}

void ImpulseMap::Clear() {
    for (std::size_t i : filled_) slots_[i].first = 0;
    filled_.clear();
}

// ---- hash grid -------------------------------------------------------------------------------

namespace {
// floor() for values already clamped to the grid's range, without the library call.
int FloorToInt(float v) {
    int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}
}  // namespace

CellBox HashGrid::CellsOf(const Vector3& min, const Vector3& max) const {
    CellBox c;
    Vector3 lo = min * (1.0f / kCell), hi = max * (1.0f / kCell);
    constexpr float lim = static_cast<float>((1 << 20) - 2);
    for (int i = 0; i < 3; ++i) {
        c.lo[i] = FloorToInt(std::clamp(lo[i], -lim, lim));
        c.hi[i] = FloorToInt(std::clamp(hi[i], -lim, lim));
    }
    return c;
}

int HashGrid::Find(std::uint64_t key) const {
    if (table_.empty()) return -1;
    std::size_t mask = table_.size() - 1;
    for (std::size_t h = Hash(key) & mask;; h = (h + 1) & mask) {
        int idx = table_[h];
        if (idx < 0) return -1;
        if (cells_[static_cast<std::size_t>(idx)].key == key) return idx;
    }
}

void HashGrid::Grow() {
    std::size_t n = std::max<std::size_t>(256, table_.size() * 2);
    table_.assign(n, -1);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        for (std::size_t h = Hash(cells_[i].key) & (n - 1);; h = (h + 1) & (n - 1))
            if (table_[h] < 0) {
                table_[h] = static_cast<int>(i);
                break;
            }
    }
}

int HashGrid::FindOrAdd(std::uint64_t key) {
    if ((cells_.size() + 1) * 2 > table_.size()) Grow();
    std::size_t mask = table_.size() - 1;
    for (std::size_t h = Hash(key) & mask;; h = (h + 1) & mask) {
        int idx = table_[h];
        if (idx < 0) {
            cells_.push_back(Cell{key, {}});
            table_[h] = static_cast<int>(cells_.size() - 1);
            return table_[h];
        }
        if (cells_[static_cast<std::size_t>(idx)].key == key) return idx;
    }
}

void HashGrid::Insert(int id, const CellBox& box) {
    for (int x = box.lo[0]; x <= box.hi[0]; ++x)
        for (int y = box.lo[1]; y <= box.hi[1]; ++y)
            for (int z = box.lo[2]; z <= box.hi[2]; ++z)
                cells_[static_cast<std::size_t>(FindOrAdd(Pack(x, y, z)))].items.push_back(id);
    for (int i = 0; i < 3; ++i) {
        used_.lo[i] = std::min(used_.lo[i], box.lo[i]);
        used_.hi[i] = std::max(used_.hi[i], box.hi[i]);
    }
}

void HashGrid::Remove(int id, const CellBox& box) {
    for (int x = box.lo[0]; x <= box.hi[0]; ++x)
        for (int y = box.lo[1]; y <= box.hi[1]; ++y)
            for (int z = box.lo[2]; z <= box.hi[2]; ++z) {
                int ci = Find(Pack(x, y, z));
                if (ci < 0) continue;
                auto& items = cells_[static_cast<std::size_t>(ci)].items;
                auto it = std::find(items.begin(), items.end(), id);
                if (it != items.end()) {
                    *it = items.back();
                    items.pop_back();
                }
            }
}

void HashGrid::RemoveOversize(int id) {
    auto it = std::find(oversize_.begin(), oversize_.end(), id);
    if (it != oversize_.end()) oversize_.erase(it);  // keeps creation order for the queries
}

void HashGrid::Clear() {
    table_.clear();
    cells_.clear();
    oversize_.clear();
    used_ = CellBox{{1 << 30, 1 << 30, 1 << 30}, {-(1 << 30), -(1 << 30), -(1 << 30)}};
}

bool HashGrid::ClipRay(const Vector3& o, const Vector3& d, float maxT, float grow, float& t0, float& t1) const {
    if (cells_.empty()) return false;
    t0 = 0;
    t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        float lo = static_cast<float>(used_.lo[i]) * kCell - grow, hi = static_cast<float>(used_.hi[i] + 1) * kCell + grow;
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo || o[i] > hi) return false;
            continue;
        }
        float ta = (lo - o[i]) / d[i], tb = (hi - o[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

template <class Visit, class Best>
void HashGrid::WalkRay(const Vector3& o, const Vector3& d, float maxT, Visit&& visit, Best&& best) const {
    for (int id : oversize_) visit(id);
    float t0, t1;
    if (!ClipRay(o, d, maxT, 0, t0, t1)) return;
    Vector3 p = o + d * t0;
    int c[3], step[3];
    float tMax[3], tDelta[3];
    for (int i = 0; i < 3; ++i) {
        c[i] = std::clamp(static_cast<int>(std::floor(p[i] / kCell)), used_.lo[i], used_.hi[i]);
        if (d[i] > 1e-12f) {
            step[i] = 1;
            tMax[i] = (static_cast<float>(c[i] + 1) * kCell - o[i]) / d[i];
            tDelta[i] = kCell / d[i];
        } else if (d[i] < -1e-12f) {
            step[i] = -1;
            tMax[i] = (static_cast<float>(c[i]) * kCell - o[i]) / d[i];
            tDelta[i] = -kCell / d[i];
        } else {
            step[i] = 0;
            tMax[i] = kInf;
            tDelta[i] = kInf;
        }
    }
    float tCell = t0;
    for (int guard = 0; guard < 1 << 20; ++guard) {
        if (tCell > t1 || best() < tCell) return;
        int ci = Find(Pack(c[0], c[1], c[2]));
        if (ci >= 0)
            for (int id : cells_[static_cast<std::size_t>(ci)].items) visit(id);
        int a = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
        if (step[a] == 0) return;
        tCell = tMax[a];
        c[a] += step[a];
        if (c[a] < used_.lo[a] || c[a] > used_.hi[a]) return;
        tMax[a] += tDelta[a];
    }
}

// ---- registry --------------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* w = new PhysicsWorld();  // never torn down: colliders may outlive statics
    return *w;
}

PhysicsWorld::PhysicsWorld() = default;

void PhysicsWorld::EnsureHooked() {
    if (hooked_) return;
    hooked_ = true;
    Engine::AddSystem(EnginePhase::FixedUpdate, [] { Get().Step(Time::fixedDeltaTime()); });
    Engine::AddResetHook([] { Get().Reset(); });
}

int PhysicsWorld::Register(Collider* c) {
    EnsureHooked();
    int i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<int>(entries_.size());
        entries_.emplace_back();
        broad_.emplace_back();
        stamp_.push_back(0);
        quietAt_.push_back(kUnknown);
        stayMemo_.emplace_back();
    }
    quietAt_[static_cast<std::size_t>(i)] = kUnknown;
    stayMemo_[static_cast<std::size_t>(i)] = StayMemo{};
    ColliderEntry& e = entries_[static_cast<std::size_t>(i)];
    e = ColliderEntry{};
    broad_[static_cast<std::size_t>(i)] = BroadEntry{};
    e.collider = c;
    e.ref = c;
    e.serial = nextSerial_++;
    structureDirty_ = true;
    liveEntriesStale_ = true;
    return i;
}

void PhysicsWorld::Unregister(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return;
    ColliderEntry& e = entries_[static_cast<std::size_t>(index)];
    if (e.active) Deactivate(e, index);
    e = ColliderEntry{};
    broad_[static_cast<std::size_t>(index)] = BroadEntry{};
    quietAt_[static_cast<std::size_t>(index)] = kUnknown;
    stayMemo_[static_cast<std::size_t>(index)] = StayMemo{};
    free_.push_back(index);
    structureDirty_ = true;
    liveEntriesStale_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    EnsureHooked();
    rigidbodies_.push_back(rb);
    BodiesChanged();
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    std::erase(rigidbodies_, rb);
    BodiesChanged();
}

void PhysicsWorld::Reset() {
    pairs_.Clear();
    found_.clear();
    impulses_.Clear();
    Physics::gravity = Vector3(0, -9.81f, 0);
    Physics::queriesHitTriggers = true;
    Physics::autoSyncTransforms = false;
    Physics::maxSweepDistance = 25.0f;
    groundEnabled = false;
    groundHeight = 0;
    syncedFrame_ = -1;
    structureDirty_ = true;
    liveEntriesStale_ = true;
    bodyListsStale_ = true;
    bool any = std::any_of(entries_.begin(), entries_.end(), [](const ColliderEntry& e) { return e.collider; });
    if (!any) {
        entries_.clear();
        broad_.clear();
        free_.clear();
        stamp_.clear();
        quietAt_.clear();
        stayMemo_.clear();
        grid_.Clear();
    }
}

std::uint32_t PhysicsWorld::NextStamp() {
    if (++stampValue_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        stampValue_ = 1;
    }
    return stampValue_;
}

// ---- sync ------------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const ColliderEntry& e) const {
    for (const GameObject* go = e.owner; go;) {
        if (auto* rb = go->GetComponent<Rigidbody>()) return rb;
        Transform* p = go->transform()->parent();
        go = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

void PhysicsWorld::Deactivate(ColliderEntry& e, int index) {
    if (e.inGrid) {
        if (e.oversize)
            grid_.RemoveOversize(index);
        else
            grid_.Remove(index, e.cells);
    }
    e.inGrid = false;
    e.active = false;
    e.hasMatrix = false;
    broad_[static_cast<std::size_t>(index)].active = false;
}

void PhysicsWorld::Publish(int i) {
    const ColliderEntry& e = entries_[static_cast<std::size_t>(i)];
    BroadEntry& b = broad_[static_cast<std::size_t>(i)];
    b.lo = e.box.min();
    b.hi = e.box.max();
    b.serial = e.serial;
    b.body = e.body;
    b.active = e.active;
    b.trigger = e.collider && e.collider->isTrigger;
    b.dynamic = IsDynamic(e.body);
    b.moved = e.moved;
}

void PhysicsWorld::UpdateGrid(ColliderEntry& e, int index) {
    CellBox cells = grid_.CellsOf(e.box);
    bool over = cells.Count() > HashGrid::kMaxCellsPerItem;
    if (e.inGrid && over == e.oversize && (over || cells == e.cells)) return;
    if (e.inGrid) {
        if (e.oversize)
            grid_.RemoveOversize(index);
        else
            grid_.Remove(index, e.cells);
    }
    e.cells = cells;
    e.oversize = over;
    if (over)
        grid_.InsertOversize(index);
    else
        grid_.Insert(index, cells);
    e.inGrid = true;
}

void PhysicsWorld::SyncEntry(int i, bool) {
    ColliderEntry& e = entries_[static_cast<std::size_t>(i)];
    Collider* c = e.collider;
    if (!c) return;
    GameObject* go = c->gameObject();
    // Re-read only once something may have switched objects or components on or off.
    if (const std::uint64_t av = GameObject::activationVersion(); e.activeVersion != av) {
        e.live = go && c->isActiveAndEnabled() && !go->IsDestroyPending();
        e.activeVersion = av;
    }
    if (!e.live) {
        if (e.active) Deactivate(e, i);
        return;
    }
    if (!e.transform) e.transform = go->transform();
    Transform* tr = e.transform;
    // Every change of a pose or parent up the chain gives the Transform a new world stamp unless
    // its world pose is stale already. The entry takes the stamp with the pose fresh, so one that
    // stands since means the same pose and the same parent, with no walk up the chain.
    const bool stampSame = e.hasMatrix && e.worldStamp == tr->worldStamp();
    bool poseSame = stampSame;
    if (poseSame) {
    } else if (!tr->parent()) {
        Vector3 lp = tr->localPosition(), ls = tr->localScale();
        Quaternion lr = tr->localRotation();
        poseSame = e.hasMatrix && e.parent == nullptr && lp == e.rootPosition && lr == e.rootRotation && ls == e.rootScale;
        if (!poseSame) {
            e.rootPosition = lp;
            e.rootRotation = lr;
            e.rootScale = ls;
            e.matrix = tr->localToWorldMatrix();
        } else {
            (void)tr->position();  // leaves the pose fresh for the stamp
        }
        e.worldStamp = tr->worldStamp();
    } else {
        Matrix4x4 m = tr->localToWorldMatrix();
        poseSame = e.hasMatrix && m == e.matrix;
        e.rootScale = Vector3(std::numeric_limits<float>::quiet_NaN());  // never equal: re-read as a root
        e.matrix = m;
        e.worldStamp = tr->worldStamp();
    }
    if (!poseSame) {
        e.hasMatrix = true;
        e.pose = Pose::FromMatrix(e.matrix);
    }
    Collider::ShapeKey key = c->Key();
    bool keySame = key == e.key;
    e.key = key;
    bool bodySame = e.bodyGeneration == bodyGeneration_ && (stampSame || e.parent == tr->parent()) && e.owner == go;
    // Still colliders: nothing to redo.
    if (poseSame && keySame && bodySame && e.active && e.inGrid && e.boxTight) {
        e.moved = false;
        BroadEntry& b = broad_[static_cast<std::size_t>(i)];
        b.moved = false;
        b.trigger = c->isTrigger;
        b.dynamic = IsDynamic(e.body);
        return;
    }
    if (e.bodyGeneration != bodyGeneration_ || e.parent != tr->parent() || e.owner != go) {
        e.owner = go;
        e.parent = tr->parent();
        e.bodyGeneration = bodyGeneration_;
        e.body = FindBody(e);
        e.bodyRef = e.body;
    }
    e.shape = c->MakeShape(e.pose);
    e.shapeVersion = ++shapeCounter_;
    MarkStale(e, i);
    if (!e.active) {
        e.active = true;
        e.stepShape = e.shape;  // a (re)activated collider starts where it is: no sweep
    }
    if (glm::length(e.shape.center - e.stepShape.center) > Physics::maxSweepDistance) e.stepShape = e.shape;
    e.moved = !e.shape.SamePlace(e.stepShape);
    e.box = e.shape.Aabb();
    e.boxTight = !e.moved;
    if (e.moved) e.box.Encapsulate(e.stepShape.Aabb());
    UpdateGrid(e, i);
    Publish(i);
}

// Every write of `stepStale` or `moved` goes with this, so the end of the step visits only these
// entries. Syncs for queries between steps may list an entry many times: past a bound, the end of
// the step visits every entry instead.
void PhysicsWorld::MarkStale(ColliderEntry& e, int i) {
    e.stepStale = true;
    if (staleOverflow_) return;
    if (stale_.size() > 2 * entries_.size() + 64) {
        staleOverflow_ = true;
        return;
    }
    stale_.push_back(i);
}

void PhysicsWorld::SyncAll() {
    // Colliders and Transforms are scattered on the heap: fetch them a few entries ahead. The
    // Collider's fields read here take its first two cache lines, the Transform's pose stamp and
    // parent its second and third.
    constexpr std::size_t kAhead = 8;
    const std::uint64_t av = GameObject::activationVersion();
    if (!liveEntriesStale_ && liveEntriesAt_ == av) {
        // Nothing switched since the list was made: every other entry is dead or gone, and was
        // deactivated when it was last read.
        const std::size_t n = liveEntries_.size();
        for (std::size_t k = 0; k < n; ++k) {
            if (k + 2 * kAhead < n) {
                const char* f = reinterpret_cast<const char*>(&entries_[static_cast<std::size_t>(liveEntries_[k + 2 * kAhead])]);
                for (std::size_t off = 0; off < 192; off += 64) __builtin_prefetch(f + off);
            }
            if (k + kAhead < n) {
                // With no parent changed since, the entry's parent and body are still its own.
                const ColliderEntry& e = entries_[static_cast<std::size_t>(liveEntries_[k + kAhead])];
                const char* c = reinterpret_cast<const char*>(e.collider);
                __builtin_prefetch(c);
                __builtin_prefetch(c + 64);
                // The world stamp ends the Transform.
                if (const char* t = reinterpret_cast<const char*>(e.transform)) __builtin_prefetch(t + sizeof(Transform) - 16);
                if (e.body) __builtin_prefetch(&e.body->isKinematic);
            }
            SyncEntry(liveEntries_[k], true);
        }
        structureDirty_ = false;
        return;
    }
    liveEntries_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i + 2 * kAhead < entries_.size()) {  // the entry's own fields read for a still collider
            const char* f = reinterpret_cast<const char*>(&entries_[i + 2 * kAhead]);
            for (std::size_t off = 0; off < 192; off += 64) __builtin_prefetch(f + off);  // the fields before `matrix`
        }
        if (i + kAhead < entries_.size()) {
            const ColliderEntry& n = entries_[i + kAhead];
            const char* c = reinterpret_cast<const char*>(n.collider);
            const char* t = reinterpret_cast<const char*>(n.transform);
            if (c) {
                __builtin_prefetch(c);
                __builtin_prefetch(c + 64);
            }
            if (t && n.live) __builtin_prefetch(t + sizeof(Transform) - 16);  // an entry off reads no Transform
        }
        SyncEntry(static_cast<int>(i), true);
        if (entries_[i].live) liveEntries_.push_back(static_cast<int>(i));
    }
    liveEntriesAt_ = av;
    liveEntriesStale_ = false;
    structureDirty_ = false;
}

void PhysicsWorld::SyncForQuery() {
    int frame = Time::frameCount();
    if (Physics::autoSyncTransforms || structureDirty_ || frame != syncedFrame_) {
        SyncAll();
        syncedFrame_ = frame;
    }
}

// ---- the step --------------------------------------------------------------------------------

// The body's object is active in the hierarchy; re-read only once something was switched.
bool PhysicsWorld::BodyObjectActive(Rigidbody* rb) {
    const std::uint64_t av = GameObject::activationVersion();
    if (rb->activeAt_ != av) {
        rb->objectActive_ = rb->gameObject() && rb->gameObject()->activeInHierarchy();
        rb->activeAt_ = av;
    }
    return rb->objectActive_;
}

void PhysicsWorld::RefreshBodyLists() {
    const std::uint64_t av = GameObject::activationVersion();
    if (!bodyListsStale_ && bodyListsAt_ == av) return;
    liveBodies_.clear();
    idleBodies_.clear();
    // Bodies and their objects are scattered on the heap: fetch bodies some ahead, and the
    // objects of nearer ones (their bodies fetched by then).
    constexpr std::size_t kAhead = 16;
    const std::size_t n = rigidbodies_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kAhead < n) {
            const Rigidbody* next = rigidbodies_[k + kAhead];
            __builtin_prefetch(next);
            __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
            __builtin_prefetch(&next->activeAt_);
        }
        if (k + kAhead / 2 < n)
            if (const char* go = reinterpret_cast<const char*>(rigidbodies_[k + kAhead / 2]->gameObject())) {
                __builtin_prefetch(go);
                __builtin_prefetch(go + 64);
            }
        Rigidbody* rb = rigidbodies_[k];
        BodySlot slot{rb, rb->gameObject() ? rb->transform() : nullptr};
        if (BodyObjectActive(rb)) {
            liveBodies_.push_back(slot);
        } else {
            // No live collider names it, so the step would clear its list each time.
            rb->shapes_.clear();
            idleBodies_.push_back(slot);
        }
    }
    liveHinges_.clear();
    for (HingeJoint* h : hinges_) {
        if (!Callable(h)) continue;
        if (Rigidbody* rb = h->GetComponent<Rigidbody>()) liveHinges_.emplace_back(h, rb);
    }
    bodyListsAt_ = av;
    bodyListsStale_ = false;
}

// Bodies on inactive objects take no part in the step, but keep what a step leaves on every body:
// the kinematic velocity over the step and the position at its end (for the velocity once they
// are back). No step code moves them, so where they stand now is where they stand at the end.
void PhysicsWorld::TrackIdleBodies(float dt, bool positions) {
    // Bodies and Transforms are scattered on the heap: fetch the fields read here some bodies
    // ahead. The world pose that position() reads (and its dirty flag) ends the Transform.
    constexpr std::size_t kAhead = 16;
    const std::size_t n = idleBodies_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kAhead < n) {
            const BodySlot& next = idleBodies_[k + kAhead];
            if (!next.settled) {
                __builtin_prefetch(&next.body->isKinematic);
                __builtin_prefetch(&next.body->kinematicVelocity_);
                __builtin_prefetch(&next.body->lastStepPosition_);
                __builtin_prefetch(&next.body->hasLastStep_);
            }
            if (const char* t = reinterpret_cast<const char*>(next.transform)) {
                __builtin_prefetch(t + sizeof(Transform) - 16);  // the world stamp
                if (!next.settled) __builtin_prefetch(t + sizeof(Transform) - 64);
            }
        }
        // No Transform: no object yet (it would have come with a new activation version).
        BodySlot& slot = idleBodies_[k];
        Transform* t = slot.transform;
        if (!t) continue;
        // The world stamp taken where it settled stands: the pose is as it was read then.
        if (slot.settled && t->worldStamp() == slot.stamp) continue;
        const Vector3 p = t->position();
        // Where it stood (bit for bit): the velocity would be (p - p) / dt = +0 again.
        if (slot.settled && std::memcmp(&p, &slot.at, sizeof p) == 0) {
            slot.stamp = t->worldStamp();
            continue;
        }
        Rigidbody* rb = slot.body;
        if (rb->isKinematic)
            rb->kinematicVelocity_ = rb->hasLastStep_ ? (p - rb->lastStepPosition_) / dt : Vector3(0);
        if (positions) {
            rb->lastStepPosition_ = p;
            rb->hasLastStep_ = true;
            const Vector3 zero(0);
            slot.at = p;
            slot.stamp = t->worldStamp();
            slot.settled = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
                           std::memcmp(&rb->kinematicVelocity_, &zero, sizeof zero) == 0;
        }
    }
}

void PhysicsWorld::ApplyMoves() {
    for (const BodySlot& slot : liveBodies_) {
        Rigidbody* rb = slot.body;
        Transform* t = slot.transform;
        if (rb->hasMovePosition_) t->SetPosition(rb->movePosition_);
        if (rb->hasMoveRotation_) t->SetRotation(rb->moveRotation_);
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
}

void PhysicsWorld::Integrate(float dt) {
    for (auto [h, rb] : liveHinges_) {
        if (rb->isKinematic) {
            h->captured_ = false;  // re-take the rest pose when it turns dynamic
            continue;
        }
        rb->hingedStep_ = stepCount;
        rb->sleeping_ = false;
        h->Step(rb, dt);
    }
    for (const BodySlot& slot : liveBodies_) {
        Rigidbody* rb = slot.body;
        if (rb->gameObject()->IsDestroyPending()) continue;
        Transform* t = slot.transform;
        if (rb->isKinematic || rb->hingedStep_ == stepCount) {
            rb->force_ = rb->torque_ = Vector3(0);
            continue;
        }
        if (rb->sleeping_) {
            if (rb->velocity == Vector3(0) && rb->angularVelocity == Vector3(0) && rb->force_ == Vector3(0) &&
                rb->torque_ == Vector3(0))
                continue;
            rb->sleeping_ = false;
            rb->slowSteps_ = 0;
        }
        float invMass = rb->InverseMass();
        Vector3 v = rb->velocity;
        if (rb->useGravity) v += Physics::gravity * dt;
        v += rb->force_ * invMass * dt;
        v *= 1.0f / (1.0f + std::max(rb->drag, 0.0f) * dt);
        Vector3 w = rb->angularVelocity;
        if (rb->torque_ != Vector3(0)) {
            // Inertia of the body's box as of the last step (a unit box without one).
            Bounds b(t->position(), Vector3(1));
            if (!rb->shapes_.empty() && static_cast<std::size_t>(rb->shapes_[0]) < entries_.size())
                b = entries_[static_cast<std::size_t>(rb->shapes_[0])].shape.Aabb();
            float inertia = std::max(rb->mass * glm::dot(b.extents, b.extents) / 3.0f, 1e-4f);
            w += rb->torque_ / inertia * dt;
        }
        w *= 1.0f / (1.0f + std::max(rb->angularDrag, 0.0f) * dt);
        rb->force_ = rb->torque_ = Vector3(0);
        using C = RigidbodyConstraints;
        const C k = rb->constraints;
        if (HasConstraint(k, C::FreezePositionX)) v.x = 0;
        if (HasConstraint(k, C::FreezePositionY)) v.y = 0;
        if (HasConstraint(k, C::FreezePositionZ)) v.z = 0;
        if (HasConstraint(k, C::FreezeRotationX)) w.x = 0;
        if (HasConstraint(k, C::FreezeRotationY)) w.y = 0;
        if (HasConstraint(k, C::FreezeRotationZ)) w.z = 0;
        rb->velocity = v;
        rb->angularVelocity = w;
        Vector3 p = t->position() + v * dt;
        Quaternion q = t->rotation();
        if (w != Vector3(0)) q = glm::normalize(q + Quaternion(0, w.x, w.y, w.z) * q * (0.5f * dt));
        t->SetPositionAndRotation(p, q);
    }
}

void PhysicsWorld::MoveBody(Rigidbody* rb, const Vector3& delta) {
    for (int i : rb->shapes_) {
        ColliderEntry& e = entries_[static_cast<std::size_t>(i)];
        e.shape.Translate(delta);
        e.shapeVersion = ++shapeCounter_;
        MarkStale(e, i);
    }
    rb->pendingDelta_ += delta;
}

void PhysicsWorld::FindPairs() {
    found_.clear();
    for (int li : liveEntries_) {  // the others are inactive
        const auto ii = static_cast<std::size_t>(li);
        const BroadEntry& e = broad_[ii];
        if (!e.active || !e.body) continue;
        const int i = static_cast<int>(ii);
        const std::uint32_t st = NextStamp();
        // The compact copy holds the grid box's corners (published at this step's sync).
        grid_.ForEachInCells(
            grid_.CellsOf(e.lo, e.hi),
            [&](int j) {
            if (j == i) return;
            const BroadEntry& o = broad_[static_cast<std::size_t>(j)];
            // Most neighbours miss the box: test it first (a repeat visit misses it again).
            if (!e.Intersects(o)) return;
            auto& stamp = stamp_[static_cast<std::size_t>(j)];
            if (stamp == st) return;
            stamp = st;
            if (!o.active) return;
            if (o.body) {
                if (o.serial < e.serial) return;  // found from the other side
                if (o.body == e.body) return;     // parts of one body
            }
            bool trigger = e.trigger || o.trigger;
            bool solid = !trigger && (e.dynamic || o.dynamic);
            if (!trigger && !solid) return;
            TestPair(i, j, trigger, solid);
            },
            [&](int j) {
                __builtin_prefetch(&broad_[static_cast<std::size_t>(j)]);
                __builtin_prefetch(&stamp_[static_cast<std::size_t>(j)]);
            });
    }
}

// The exact test of a pair whose boxes meet (kept out of the neighbour loop, which mostly rejects).
void PhysicsWorld::TestPair(int i, int j, bool trigger, bool solid) {
    const BroadEntry& e = broad_[static_cast<std::size_t>(i)];
    const BroadEntry& o = broad_[static_cast<std::size_t>(j)];
    int a = e.serial < o.serial ? i : j, b = e.serial < o.serial ? j : i;
    const ColliderEntry& A = entries_[static_cast<std::size_t>(a)];
    const ColliderEntry& B = entries_[static_cast<std::size_t>(b)];
    Found f{a, b, trigger, solid, {}, true, A.shapeVersion, B.shapeVersion};
    const PairState* known = pairs_.Find(PairKey(A.serial, B.serial));
    // Both shapes as the last step found them overlapping: they meet the same way (most pairs
    // are a still body in a still trigger).
    if (known && known->overlapKnown && known->va == f.va && known->vb == f.vb) {
        f.contact = known->contact;
        found_.push_back(f);
        return;
    }
    if (!detail::Overlap(A.shape, B.shape, &f.contact)) {
        f.touching = false;
        if (!e.moved && !o.moved) return;
        // Swept only into a new contact: a pair that touched last step and not now ends.
        if (known) return;
        Vector3 rel = (A.shape.center - A.stepShape.center) - (B.shape.center - B.stepShape.center);
        float len = glm::length(rel);
        float spacing = std::max(A.shape.MinHalf() + B.shape.MinHalf(), 0.01f);
        int n = std::min(kMaxSweepSamples, static_cast<int>(std::ceil(len / spacing)));
        bool hit = false;
        for (int k = 1; k < n && !hit; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(n);
            hit = detail::Overlap(Lerp(A.stepShape, A.shape, t), Lerp(B.stepShape, B.shape, t), &f.contact);
        }
        if (!hit) return;
    }
    found_.push_back(f);
}

void PhysicsWorld::Resolve(float dt) {
    auto weight = [](Rigidbody* rb) {
        return rb && !rb->isKinematic && !rb->sleeping_ ? rb->InverseMass() : 0.0f;
    };
    auto vel = [](Rigidbody* rb) { return rb ? rb->pointVelocity() : Vector3(0); };
    for (int iter = 0; iter < kSolverIterations; ++iter) {
        for (const Found& f : found_) {
            if (!f.solid || !f.touching) continue;
            ColliderEntry& A = entries_[static_cast<std::size_t>(f.a)];
            ColliderEntry& B = entries_[static_cast<std::size_t>(f.b)];
            Rigidbody* ra = A.body;
            Rigidbody* rb = B.body;
            if (ra && ra->hingedStep_ == stepCount) ra = nullptr;  // the joint drives it
            if (rb && rb->hingedStep_ == stepCount) rb = nullptr;
            // A moving body wakes a sleeping one it runs into.
            if (ra && ra->sleeping_ && glm::length(vel(rb)) > kSleepSpeed) ra->WakeUp();
            if (rb && rb->sleeping_ && glm::length(vel(ra)) > kSleepSpeed) rb->WakeUp();
            float wa = weight(ra), wb = weight(rb);
            if (wa + wb <= 0) continue;
            ContactInfo c;
            if (!detail::Overlap(A.shape, B.shape, &c)) continue;
            float corr = std::max(c.depth - kSlop, 0.0f) * 0.8f / (wa + wb);
            if (wa > 0) MoveBody(ra, c.normal * (corr * wa));
            if (wb > 0) MoveBody(rb, -c.normal * (corr * wb));
            Vector3 rel = vel(ra) - vel(rb);
            float vn = glm::dot(rel, c.normal);
            if (vn >= 0) continue;
            float j = -vn / (wa + wb);
            Vector3 impulse = c.normal * j;
            Vector3 vt = rel - c.normal * vn;
            float lt = glm::length(vt);
            if (lt > 1e-6f) impulse -= vt / lt * std::min(lt / (wa + wb), kFriction * j);
            if (wa > 0) {
                ra->velocity += impulse * wa;
                ra->angularVelocity *= 0.9f;
            }
            if (wb > 0) {
                rb->velocity -= impulse * wb;
                rb->angularVelocity *= 0.9f;
            }
            impulses_[PairKey(A.serial, B.serial)] += impulse;
        }
    }
    if (groundEnabled) {
        auto ground = [&](Rigidbody* rb) {
            if (rb->shapesStep_ != stepCount || rb->shapes_.empty() || weight(rb) <= 0) return;
            if (rb->hingedStep_ == stepCount) return;
            float lowest = kInf;
            for (int i : rb->shapes_) lowest = std::min(lowest, entries_[static_cast<std::size_t>(i)].shape.Aabb().min().y);
            if (lowest >= groundHeight) return;
            MoveBody(rb, Vector3(0, groundHeight - lowest, 0));
            if (rb->velocity.y < 0) {
                float dvy = -rb->velocity.y;
                rb->velocity.y = 0;
                Vector2 h(rb->velocity.x, rb->velocity.z);
                float lh = glm::length(h);
                if (lh > 1e-6f) {
                    float keep = std::max(0.0f, 1.0f - kFriction * dvy / lh);
                    rb->velocity.x *= keep;
                    rb->velocity.z *= keep;
                }
            }
            rb->angularVelocity *= 0.9f;
        };
        if (wholeStep_) {
            for (Rigidbody* rb : rigidbodies_) ground(rb);
        } else {
            for (const BodySlot& slot : liveBodies_) ground(slot.body);  // the others have no shapes this step
        }
    }
    (void)dt;
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    ++stepCount;
    dt_ = dt;
    impulses_.Clear();
    RefreshBodyLists();
    ApplyMoves();
    Integrate(dt);
    SyncAll();
    // Colliders of each body, for the solver and the ground plane (the compact copies say which).
    // A collider may keep a body of an object since switched off (the body is looked up again only
    // when bodies or its parent change): then this step walks every body.
    wholeStep_ = false;
    for (int li : liveEntries_) {
        const auto i = static_cast<std::size_t>(li);
        const BroadEntry& e = broad_[i];
        if (!e.active || !e.body) continue;
        if (!BodyObjectActive(e.body)) wholeStep_ = true;
        if (e.body->shapesStep_ != stepCount) {
            e.body->shapesStep_ = stepCount;
            e.body->shapes_.clear();
        }
        e.body->shapes_.push_back(static_cast<int>(i));
    }
    auto startStep = [&](Rigidbody* rb) {
        if (rb->shapesStep_ != stepCount) rb->shapes_.clear();
        rb->pendingDelta_ = Vector3(0);
        if (rb->isKinematic && rb->gameObject()) {
            Vector3 p = rb->transform()->position();
            rb->kinematicVelocity_ = rb->hasLastStep_ ? (p - rb->lastStepPosition_) / dt : Vector3(0);
        }
    };
    if (wholeStep_) {
        for (Rigidbody* rb : rigidbodies_) startStep(rb);
    } else {
        // Idle bodies: their lists are empty and nothing moves them (see TrackIdleBodies).
        for (const BodySlot& slot : liveBodies_) startStep(slot.body);
    }
    FindPairs();
    // Velocities before the solver, for the collision calls.
    NestedScratch<std::pair<Vector3, Vector3>> preVelocityScratch;
    std::vector<std::pair<Vector3, Vector3>>& preVelocity = preVelocityScratch.get();
    for (const Found& f : found_) {
        Rigidbody* ra = entries_[static_cast<std::size_t>(f.a)].body;
        Rigidbody* rb = entries_[static_cast<std::size_t>(f.b)].body;
        preVelocity.emplace_back(ra ? ra->pointVelocity() : Vector3(0), rb ? rb->pointVelocity() : Vector3(0));
    }
    Resolve(dt);
    // A push moves a Transform, and with it any idle body below it: then the end-of-step
    // positions are read in the full order, as the pushes happen.
    const bool pushed = wholeStep_ || std::any_of(liveBodies_.begin(), liveBodies_.end(), [](const BodySlot& s) {
        return s.body->pendingDelta_ != Vector3(0);
    });
    if (!wholeStep_) TrackIdleBodies(dt, !pushed);
    auto endStep = [&](Rigidbody* rb) {
        GameObject* go = rb->gameObject();
        if (!go) return;
        if (rb->pendingDelta_ != Vector3(0)) {
            rb->transform()->SetPosition(rb->transform()->position() + rb->pendingDelta_);
            for (int i : rb->shapes_) {
                ColliderEntry& e = entries_[static_cast<std::size_t>(i)];
                e.box = e.shape.Aabb();
                e.boxTight = false;  // re-checked against the step shape at the next sync
                UpdateGrid(e, i);
            }
            rb->pendingDelta_ = Vector3(0);
        }
        if (!rb->isKinematic && !rb->sleeping_ && BodyObjectActive(rb)) {
            if (glm::length(rb->velocity) < kSleepSpeed && glm::length(rb->angularVelocity) < kSleepSpeed) {
                if (++rb->slowSteps_ > kStepsBeforeSleep) rb->Sleep();
            } else {
                rb->slowSteps_ = 0;
            }
        }
        rb->lastStepPosition_ = rb->transform()->position();
        rb->hasLastStep_ = true;
    };
    if (pushed) {  // (a whole step's idle bodies have their velocities from its start)
        for (Rigidbody* rb : rigidbodies_) endStep(rb);
        for (BodySlot& slot : idleBodies_) slot.settled = false;  // their last-step positions were read anew
    } else {
        for (const BodySlot& slot : liveBodies_) endStep(slot.body);
    }
    // Only entries on the stale list can have `stepStale` or `moved` set (see MarkStale).
    auto settle = [](ColliderEntry& e) {
        if (!e.active) return;
        if (e.stepStale) e.stepShape = e.shape;
        e.stepStale = false;
        e.moved = false;
    };
    if (staleOverflow_) {
        for (ColliderEntry& e : entries_) settle(e);
    } else {
        for (int i : stale_)
            if (static_cast<std::size_t>(i) < entries_.size()) settle(entries_[static_cast<std::size_t>(i)]);
    }
    stale_.clear();
    staleOverflow_ = false;
    syncedFrame_ = Time::frameCount();
    Dispatch(preVelocity);
}

// ---- contact calls ---------------------------------------------------------------------------

namespace {
using Phase = ContactPhase;
struct Event {
    Phase phase;
    bool trigger;
    std::uint64_t sa, sb;
    Ref<Collider> ca, cb;
    int found;
    Ref<Rigidbody> ba{}, bb{};  // attached bodies as of this step
    // Of an event made from this step's pairs: the same objects, good until game code runs.
    Collider* pa = nullptr;
    Collider* pb = nullptr;
    Rigidbody* pba = nullptr;
    Rigidbody* pbb = nullptr;
    bool raw = false;
};

// Scratch lists for Send, one per nesting level (a call may run another step).
std::vector<std::vector<Ref<Component>>>& Scratch() {
    static std::vector<std::vector<Ref<Component>>> pool;
    return pool;
}
int& ScratchDepth() {
    static int depth = 0;
    return depth;
}

// Counts the calls into game code: while it stands still, no object can have gone away, so
// pointers read from Refs earlier stay good.
std::uint64_t& CallCount() {
    static std::uint64_t n = 0;
    return n;
}

// Trigger calls take no Collision; one empty value spares building it per call.
const Collision& NoCollision() {
    static const Collision none;
    return none;
}

bool Live(Collider* c) { return c && c->isActiveAndEnabled() && !c->gameObject()->IsDestroyPending(); }

void Call(Component* c, Phase phase, bool trigger, Collider* other, const Collision& col) {
    ++CallCount();
    if (trigger) {
        switch (phase) {
            case Phase::Enter: c->OnTriggerEnter(other); break;
            case Phase::Stay: c->OnTriggerStay(other); break;
            case Phase::Exit: c->OnTriggerExit(other); break;
        }
    } else {
        switch (phase) {
            case Phase::Enter: c->OnCollisionEnter(col); break;
            case Phase::Stay: c->OnCollisionStay(col); break;
            case Phase::Exit: c->OnCollisionExit(col); break;
        }
    }
}

// The physics components' own contact calls are the empty defaults: skipping them changes nothing.
bool TakesContacts(const Component* c) {
    return !dynamic_cast<const Transform*>(c) && !dynamic_cast<const BoxCollider*>(c) &&
           !dynamic_cast<const SphereCollider*>(c) && !dynamic_cast<const CapsuleCollider*>(c) &&
           !dynamic_cast<const Rigidbody*>(c) && !dynamic_cast<const HingeJoint*>(c);
}

// Whether c's type has its own stay handlers. The defaults are empty, so a type that keeps them
// need not be called for stays. GCC gives the function a virtual call on c lands on; the Transform
// (final, no contact handlers) gives the defaults'.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
void OwnStays(Component* c, const Component* base, bool& trigger, bool& collision) {
    using TriggerFn = void (*)(Component*, Collider*);
    using CollisionFn = void (*)(Component*, const Collision&);
    auto* b = const_cast<Component*>(base);
    trigger = (TriggerFn)(c->*(&Component::OnTriggerStay)) != (TriggerFn)(b->*(&Component::OnTriggerStay));
    collision =
        (CollisionFn)(c->*(&Component::OnCollisionStay)) != (CollisionFn)(b->*(&Component::OnCollisionStay));
}
#pragma GCC diagnostic pop
#else
void OwnStays(Component*, const Component*, bool& trigger, bool& collision) { trigger = collision = true; }
#endif

void CollectReceivers(const GameObject* go, ReceiverCache& cache) {
    cache.list.clear();
    cache.triggerStay = cache.collisionStay = false;
    const Component* base = go->transform();
    for (auto& c : go->components()) {
        if (!TakesContacts(c.get())) continue;
        cache.list.push_back(c.get());
        bool t = true, k = true;
        if (base) OwnStays(c.get(), base, t, k);
        cache.triggerStay |= t;
        cache.collisionStay |= k;
    }
}

// `ownObject`: the cache is the collider's own object's, which never changes, and no component
// anywhere came or went while the activation version stands still.
const std::vector<Component*>& Receivers(const GameObject* go, ReceiverCache& cache, bool ownObject) {
    const std::uint64_t av = GameObject::activationVersion();
    if (ownObject && cache.objectId != 0 && cache.activation == av) return cache.list;
    if (cache.objectId != go->InstanceId() || cache.version != go->componentsVersion()) {
        CollectReceivers(go, cache);
        cache.objectId = go->InstanceId();
        cache.version = go->componentsVersion();
    }
    cache.activation = av;
    return cache.list;
}
}  // namespace

// As Live, from the entry's answer while nothing was switched on or off since it was read.
bool PhysicsWorld::LiveNow(Collider* c) const {
    if (!c) return false;
    const auto idx = static_cast<std::size_t>(c->worldIndex_);
    if (c->worldIndex_ >= 0 && idx < entries_.size()) {
        const ColliderEntry& e = entries_[idx];
        if (e.collider == c && e.activeVersion == GameObject::activationVersion()) return e.live;
    }
    return Live(c);
}

// Calls every enabled component of X's object (and of its body's object) about `other`. `x` is
// `self`, read by the caller with no game code run since.
bool PhysicsWorld::Send(Collider* x, const Ref<Collider>& self, const Ref<Collider>& other, Rigidbody* rb,
                        Phase phase, bool trigger, const Collision& col) {
    if (!x) return false;
    GameObject* own = x->gameObject();
    GameObject* extra = rb && rb->gameObject() != own ? rb->gameObject() : nullptr;
    // Most objects have no component that takes contacts: nothing to do then.
    if (!extra && Receivers(own, entries_[static_cast<std::size_t>(x->worldIndex_)].ownReceivers, true).empty())
        return true;
    Ref<GameObject> extraRef(extra);
    auto& pool = Scratch();
    int depth = ScratchDepth()++;
    if (static_cast<int>(pool.size()) <= depth) pool.resize(static_cast<std::size_t>(depth) + 1);
    ReceiverCache uncached;
    for (int k = 0; k < 2; ++k) {
        GameObject* go = k == 0 ? own : extraRef.get();
        if (!go) continue;
        // The cache lives in x's entry, good while x is (a call on the first object may end it).
        Collider* alive = k == 0 ? x : self.get();
        const std::vector<Component*>* list;
        if (alive) {
            ColliderEntry& e = entries_[static_cast<std::size_t>(alive->worldIndex_)];
            list = &Receivers(go, k == 0 ? e.ownReceivers : e.bodyReceivers, k == 0);
        } else {
            CollectReceivers(go, uncached);
            list = &uncached.list;
        }
        if (list->empty()) continue;
        const auto slot = static_cast<std::size_t>(depth);
        pool[slot].assign(list->begin(), list->end());
        // Indexed each time: a call that runs another step may grow the pool.
        for (std::size_t j = 0; j < pool[slot].size(); ++j) {
            Component* c = pool[slot][j].get();
            Collider* o = other.get();
            if (!o || !Callable(c)) continue;
            Call(c, phase, trigger, o, col);
        }
    }
    --ScratchDepth();
    return false;
}

bool PhysicsWorld::StayWanted(Collider* x, Rigidbody* rb, bool trigger) {
    // The answers hold while no component anywhere is added, removed or switched (the activation
    // version stands) and the body is the same one.
    const auto idx = static_cast<std::size_t>(x->worldIndex_);
    StayMemo& memo = stayMemo_[idx];
    const std::uint64_t av = GameObject::activationVersion();
    if (memo.at == av && memo.body == rb) return trigger ? memo.trigger : memo.collision;
    GameObject* own = x->gameObject();
    GameObject* extra = rb && rb->gameObject() != own ? rb->gameObject() : nullptr;
    ColliderEntry& e = entries_[idx];
    Receivers(own, e.ownReceivers, true);
    const ReceiverCache& mine = e.ownReceivers;
    if (!extra) {
        const bool none = mine.list.empty();  // empty: Send marks it quiet
        memo = {av, rb, none || mine.triggerStay, none || mine.collisionStay};
    } else {
        Receivers(extra, e.bodyReceivers, false);
        const ReceiverCache& theirs = e.bodyReceivers;
        memo = {av, rb, mine.triggerStay || theirs.triggerStay, mine.collisionStay || theirs.collisionStay};
    }
    return trigger ? memo.trigger : memo.collision;
}

void PhysicsWorld::Dispatch(const std::vector<std::pair<Vector3, Vector3>>& preVelocity) {
    NestedScratch<Event> eventScratch;
    std::vector<Event>& events = eventScratch.get();
    for (std::size_t k = 0; k < found_.size(); ++k) {
        const Found& f = found_[k];
        const ColliderEntry& A = entries_[static_cast<std::size_t>(f.a)];
        const ColliderEntry& B = entries_[static_cast<std::size_t>(f.b)];
        std::uint64_t key = PairKey(A.serial, B.serial);
        PairState* st = pairs_.Find(key);
        int fk = static_cast<int>(k);
        if (st) {
            st->overlapKnown = f.touching;
            st->va = f.va;
            st->vb = f.vb;
            st->contact = f.contact;
        }
        if (!st) {
            PairState made{f.a, f.b, A.ref, B.ref, f.trigger, stepCount, A.bodyRef, B.bodyRef};
            made.overlapKnown = f.touching;
            made.va = f.va;
            made.vb = f.vb;
            made.contact = f.contact;
            pairs_.Insert(key, made);
            events.push_back({Phase::Enter, f.trigger, A.serial, B.serial, A.ref, B.ref, fk, A.bodyRef, B.bodyRef,
                              A.collider, B.collider, A.body, B.body, true});
            continue;
        }
        if (st->trigger != f.trigger) {  // isTrigger changed while touching
            events.push_back({Phase::Exit, st->trigger, A.serial, B.serial, A.ref, B.ref, -1, st->ba, st->bb});
            events.push_back({Phase::Enter, f.trigger, A.serial, B.serial, A.ref, B.ref, fk, A.bodyRef, B.bodyRef,
                              A.collider, B.collider, A.body, B.body, true});
            st->trigger = f.trigger;
        } else {
            events.push_back({Phase::Stay, f.trigger, A.serial, B.serial, A.ref, B.ref, fk, A.bodyRef, B.bodyRef,
                              A.collider, B.collider, A.body, B.body, true});
        }
        st->lastStep = stepCount;
    }
    ended_.clear();
    pairs_.ForEach([&](std::uint64_t key, const PairState& st) {
        if (st.lastStep == stepCount) return;
        events.push_back({Phase::Exit, st.trigger, key >> 32, key & 0xFFFFFFFFull, st.ca, st.cb, -1, st.ba, st.bb});
        ended_.push_back(key);
    });
    for (std::uint64_t key : ended_) pairs_.Erase(key);
    // By pair; within a pair (isTrigger changed) the Exit goes first. The order is total, so
    // sorting small keys instead of the events gives the same sequence.
    struct Order {
        std::uint64_t sa, sb;
        bool notExit;
        std::uint32_t event;
    };
    NestedScratch<Order> orderScratch;
    std::vector<Order>& order = orderScratch.get();
    for (std::size_t k = 0; k < events.size(); ++k)
        order.push_back({events[k].sa, events[k].sb, events[k].phase != Phase::Exit, static_cast<std::uint32_t>(k)});
    auto before = [](const Order& x, const Order& y) {
        if (x.sa != y.sa) return x.sa < y.sa;
        if (x.sb != y.sb) return x.sb < y.sb;
        return !x.notExit && y.notExit;
    };
    if (!std::is_sorted(order.begin(), order.end(), before)) std::sort(order.begin(), order.end(), before);

    const std::uint64_t made = CallCount();
    // The colliders of this step's pairs are all live now (no game code ran since the sync).
    const std::uint64_t activation = GameObject::activationVersion();
    for (const Order& o : order) {
        const Event& ev = events[o.event];
        // While no game code ran since the events were made, their objects are all there.
        const bool fresh = ev.raw && CallCount() == made;
        Collider* a = fresh ? ev.pa : ev.ca.get();
        Collider* b = fresh ? ev.pb : ev.cb.get();
        auto body = [&](int side) {
            if (ev.raw && CallCount() == made) return side == 0 ? ev.pba : ev.pbb;
            return (side == 0 ? ev.ba : ev.bb).get();
        };
        // Read again only once game code has run (it may have destroyed either).
        const std::uint64_t calls = CallCount();
        auto current = [&](int side, bool selfSide) {
            bool first = (side == 0) == selfSide;
            if (CallCount() == calls) return first ? a : b;
            return (first ? ev.ca : ev.cb).get();
        };
        if (ev.phase == Phase::Exit) {
            if (!ev.trigger) {
                for (Rigidbody* rb : {ev.ba.get(), ev.bb.get()})
                    if (rb) rb->WakeUp();
            }
            bool both = a && b && NotDoomed(a) && NotDoomed(b);
            if (!both) continue;  // a destroyed party ends its pairs silently
            for (int side = 0; side < 2; ++side) {
                const Ref<Collider>& self = side == 0 ? ev.ca : ev.cb;
                const Ref<Collider>& other = side == 0 ? ev.cb : ev.ca;
                Collider* x = current(side, true);
                Collider* y = current(side, false);
                if (!x || !y || !x->gameObject()->activeInHierarchy() || x->gameObject()->IsDestroyPending()) continue;
                if (ev.trigger) {
                    Send(x, self, other, body(side), Phase::Exit, true, NoCollision());
                    continue;
                }
                Collision col;
                col.collider = y;
                col.gameObject = y->gameObject();
                col.rigidbody = (side == 0 ? ev.bb : ev.ba).get();
                col.transform = y->transform();
                Send(x, self, other, body(side), Phase::Exit, false, col);
            }
            continue;
        }
        const bool live = ev.raw && GameObject::activationVersion() == activation ? a && b : LiveNow(a) && LiveNow(b);
        if (!live) {
            // A party went away earlier in this step: no call now, and an Enter never happened.
            if (ev.phase == Phase::Enter) pairs_.Erase(PairKey(ev.sa, ev.sb));
            continue;
        }
        const Found& f = found_[static_cast<std::size_t>(ev.found)];
        Vector3 impulse(0);
        if (!ev.trigger)
            if (const Vector3* sum = impulses_.Find(PairKey(ev.sa, ev.sb))) impulse = *sum;
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? ev.ca : ev.cb;
            const Ref<Collider>& other = side == 0 ? ev.cb : ev.ca;
            Collider* x = current(side, true);
            Collider* y = current(side, false);
            if (!x || !y) break;
            // A side found to take no calls stays so until something is switched, added or removed
            // (then its body may be another, too: only while nothing was since this dispatch began).
            const std::uint64_t now = GameObject::activationVersion();
            std::uint64_t* quiet =
                ev.raw && now == activation ? &quietAt_[static_cast<std::size_t>(side == 0 ? f.a : f.b)] : nullptr;
            if (quiet && *quiet == now) continue;
            if (ev.phase == Phase::Stay && !StayWanted(x, body(side), ev.trigger)) continue;
            if (ev.trigger) {
                if (Send(x, self, other, body(side), ev.phase, true, NoCollision()) && quiet) *quiet = now;
                continue;
            }
            Collision col;
            float s = side == 0 ? 1.0f : -1.0f;
            col.collider = y;
            col.gameObject = y->gameObject();
            col.rigidbody = (side == 0 ? ev.bb : ev.ba).get();
            col.transform = y->transform();
            ContactPoint cp;
            cp.point = f.contact.point;
            cp.normal = f.contact.normal * s;
            cp.separation = -f.contact.depth;
            cp.thisCollider = x;
            cp.otherCollider = y;
            col.contacts.push_back(cp);
            col.point = cp.point;
            col.normal = cp.normal;
            const auto& pv = preVelocity[static_cast<std::size_t>(ev.found)];
            col.relativeVelocity = side == 0 ? pv.second - pv.first : pv.first - pv.second;
            col.impulse = impulse * s;
            if (Send(x, self, other, body(side), ev.phase, false, col) && quiet) *quiet = now;
        }
    }
}

// ---- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const ColliderEntry& e, int mask, QueryTriggerInteraction q) const {
    if (!e.active || !e.collider || !e.owner) return false;
    if (!LayerMask::Contains(mask, e.owner->layer())) return false;
    if (!LiveNow(e.collider)) return false;  // switched off since the last sync
    if (e.collider->isTrigger) {
        bool hit = q == QueryTriggerInteraction::Collide ||
                   (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
        if (!hit) return false;
    }
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& o, const Vector3& d, float maxT, int mask, QueryTriggerInteraction q,
                           RaycastHit& hit) {
    SyncForQuery();
    float best = maxT;
    int bestId = -1;
    Vector3 bestN(0);
    const std::uint32_t st = NextStamp();
    grid_.WalkRay(
        o, d, maxT,
        [&](int id) {
            auto& s = stamp_[static_cast<std::size_t>(id)];
            if (s == st) return;
            s = st;
            const ColliderEntry& e = entries_[static_cast<std::size_t>(id)];
            if (!Accepts(e, mask, q)) return;
            float t;
            Vector3 n;
            if (!RayShape(e.shape, o, d, best, t, n)) return;
            if (t < best || (t == best && bestId >= 0 && e.serial < entries_[static_cast<std::size_t>(bestId)].serial)) {
                best = t;
                bestId = id;
                bestN = n;
            }
        },
        [&] { return best; });
    if (bestId < 0) return false;
    hit.collider = entries_[static_cast<std::size_t>(bestId)].collider;
    hit.distance = best;
    hit.point = o + d * best;
    hit.normal = bestN;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& o, const Vector3& d, float maxT, int mask,
                                                 QueryTriggerInteraction q) {
    SyncForQuery();
    std::vector<std::pair<std::uint64_t, RaycastHit>> hits;
    const std::uint32_t st = NextStamp();
    grid_.WalkRay(
        o, d, maxT,
        [&](int id) {
            auto& s = stamp_[static_cast<std::size_t>(id)];
            if (s == st) return;
            s = st;
            const ColliderEntry& e = entries_[static_cast<std::size_t>(id)];
            if (!Accepts(e, mask, q)) return;
            float t;
            Vector3 n;
            if (!RayShape(e.shape, o, d, maxT, t, n)) return;
            RaycastHit h;
            h.collider = e.collider;
            h.distance = t;
            h.point = o + d * t;
            h.normal = n;
            hits.emplace_back(e.serial, h);
        },
        [&] { return maxT; });
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
    });
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

bool PhysicsWorld::SphereCast(const Vector3& o, float r, const Vector3& d, float maxT, int mask,
                              QueryTriggerInteraction q, RaycastHit& hit) {
    SyncForQuery();
    float t0 = 0, t1 = 0;
    Bounds sweep(o, Vector3(2 * r));
    if (grid_.ClipRay(o, d, maxT, r, t0, t1)) sweep.Encapsulate(Bounds(o + d * t1, Vector3(2 * r)));
    float best = maxT;
    int bestId = -1;
    Vector3 bestN(0), bestP(0);
    const std::uint32_t st = NextStamp();
    grid_.ForEachInBox(sweep, [&](int id) {
        auto& s = stamp_[static_cast<std::size_t>(id)];
        if (s == st) return;
        s = st;
        const ColliderEntry& e = entries_[static_cast<std::size_t>(id)];
        if (!Accepts(e, mask, q)) return;
        float t;
        Vector3 n, p;
        if (!SphereCastShape(e.shape, o, d, r, best, t, n, p)) return;
        if (t < best || (t == best && bestId >= 0 && e.serial < entries_[static_cast<std::size_t>(bestId)].serial)) {
            best = t;
            bestId = id;
            bestN = n;
            bestP = p;
        }
    });
    if (bestId < 0) return false;
    hit.collider = entries_[static_cast<std::size_t>(bestId)].collider;
    hit.distance = best;
    hit.point = bestP;
    hit.normal = bestN;
    return true;
}

std::vector<Collider*> PhysicsWorld::Overlap(const WorldShape& shape, int mask, QueryTriggerInteraction q,
                                             bool firstOnly) {
    SyncForQuery();
    std::vector<std::pair<std::uint64_t, Collider*>> found;
    const std::uint32_t st = NextStamp();
    Bounds box = shape.Aabb();
    grid_.ForEachInBox(box, [&](int id) {
        if (firstOnly && !found.empty()) return;
        auto& s = stamp_[static_cast<std::size_t>(id)];
        if (s == st) return;
        s = st;
        const ColliderEntry& e = entries_[static_cast<std::size_t>(id)];
        if (!Accepts(e, mask, q) || !e.shape.Aabb().Intersects(box)) return;
        if (detail::Overlap(shape, e.shape)) found.emplace_back(e.serial, e.collider);
    });
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace engine::detail
