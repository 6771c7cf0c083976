/*
 * Runs value animations, and sequences of them, from one registry of pooled cores addressed by
 * slot and generation. Tweens::Update walks the active list and calls Advance, which calls Goto;
 * Goto works out the loop and calls Render, and for a sequence SeqMove calls Goto on the children.
 * A callback may kill the tween it belongs to, so these steps return false once the core is dead
 * and the caller must stop. Killing only marks and queues a slot; it is freed when the outermost
 * Busy guard ends.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

// Moves both ends by n times the rotation that leads from a to b. From 0 to 90 degrees about one
// axis, n = 2 gives 180 to 270.
void TweenTraits<Quaternion>::Shift(Quaternion& a, Quaternion& b, int n) {
    Quaternion d = glm::normalize(b * glm::inverse(a));
    float angle = glm::angle(d);
    // Equal ends have no usable rotation axis, and there is nothing to shift.
    if (angle < 1e-7f) return;
    Quaternion dn = glm::angleAxis(angle * static_cast<float>(n), glm::axis(d));
    a = glm::normalize(dn * a);
    b = glm::normalize(dn * b);
}

namespace detail {
namespace {

// Completion tolerance: frame times summed in float land a hair short of round durations.
constexpr double kEps = 1e-5;
// A frame never reports more loop ends than this (a tiny duration with a long frame).
constexpr int kMaxLoopCallbacksPerStep = 64;

// Holds either a child or a callback. A callback entry keeps the default key, which Get always
// answers with null, so code that walks the children passes over it.
struct SeqEntry {
    double start = 0;
    // The child's delay plus all its loops, taken at insertion; 0 for a callback.
    double span = 0;
    TweenKey child;                  // a tween, or
    std::function<void()> callback;  // a callback
};

// State of one tween or sequence. A core is reused for many tweens over time, and a key matches it
// only while both the generation and alive agree.
struct TweenCore {
    std::uint32_t slot = 0;
    std::uint32_t gen = 1;
    bool alive = false;
    bool isSequence = false;
    bool nested = false;
    bool started = false;
    bool complete = false;
    bool paused = false;
    bool relative = false;
    bool unscaled = false;
    Ref<Object> target;
    TweenKey parent;
    std::string id;
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> customEase;
    double position = 0;  // delay and every loop included
    // Loops already counted as ended. While a loop plays this equals its index; on completion it
    // equals loops.
    int completedLoops = 0;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::unique_ptr<TweenPlugin> plugin;
    // Sequences only.
    std::vector<SeqEntry> entries;
    // Start of the last tween added without join, which is where Join puts the next one.
    double lastStart = 0;
    // Timeline position of the last pass. -1 means not begun, so that a callback placed at 0 still
    // counts as crossed.
    double seqLast = -1;
    // The loop last rendered; a different one makes Render restart the timeline, except for yoyo.
    int seqLoop = 0;

    bool Infinite() const { return loops < 0; }
    // An infinite tween counts as a single loop here, so callers test Infinite first where that
    // matters.
    double Span() const { return static_cast<double>(duration) * std::max(loops, 1); }
    double Full() const { return delay + Span(); }

    void Release() {
        alive = false;
        // Raising the generation makes the keys already handed out stale before the slot is used
        // again.
        ++gen;
        target.reset();
        parent = {};
        id.clear();
        customEase = nullptr;
        onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
        plugin.reset();
        entries.clear();
    }
};

// Tweens live in fixed chunks, so the ones created together sit side by side in memory (the frame's
// pass walks them in creation order) and a core never moves while code holds it.
class CorePool {
public:
    static constexpr std::uint32_t kChunk = 256;
    std::uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Index 300 is chunk 1, element 44.
    TweenCore& operator[](std::uint32_t i) { return chunks_[i / kChunk][i % kChunk]; }
    std::uint32_t Grow() {
        // Growing the vector moves only the chunk pointers, so references to existing cores stay
        // valid.
        if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<TweenCore[]>(kChunk));
        return size_++;
    }

private:
    std::vector<std::unique_ptr<TweenCore[]>> chunks_;
    std::uint32_t size_ = 0;
};

struct Registry {
    CorePool pool;
    std::vector<std::uint32_t> freeSlots;
    std::vector<TweenKey> active;  // top-level tweens in creation order
    // Dead slots waiting for the last Busy guard to end.
    std::vector<std::uint32_t> pendingFree;
    // The number of Busy guards alive; above 0 no slot may be released.
    int depth = 0;
    // Set when the active list holds keys that Update should sweep out after its pass.
    bool dirty = false;
    bool registered = false;
    Ease defaultEase = Ease::OutQuad;
};
Registry& R() {
    static Registry r;
    return r;
}

// Returns null for a key whose slot is out of range, killed or since reused. Look the key up again
// after running callbacks if the pointer was not held under a Busy guard.
TweenCore* Get(TweenKey k) {
    auto& r = R();
    if (k.slot >= r.pool.size()) return nullptr;
    TweenCore* c = &r.pool[k.slot];
    return (c->gen == k.gen && c->alive) ? c : nullptr;
}

void ResetAll();
void KillOwned(Object* owner);

void FlushFree() {
    auto& r = R();
    while (!r.pendingFree.empty() && r.depth == 0) {
        // Release destroys stored callbacks, and the objects they captured may kill further tweens
        // as they go. Taking the list away first lets such kills queue slots without disturbing
        // this loop.
        auto slots = std::move(r.pendingFree);
        r.pendingFree.clear();
        for (std::uint32_t s : slots) {
            r.pool[s].Release();
            r.freeSlots.push_back(s);
        }
    }
}

// Slots of killed tweens are reused only once no tween code is on the stack, so a callback that
// kills its own tween never pulls the ground from under the caller.
struct Busy {
    Busy() { ++R().depth; }
    ~Busy() {
        if (--R().depth == 0) FlushFree();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

void EnsureRegistered() {
    auto& r = R();
    if (r.registered) return;
    // Set before the calls below, so the update system and the hooks are added once, with the
    // first tween.
    r.registered = true;
    Engine::AddSystem(EnginePhase::Update, [] { Tweens::Update(); });
    Engine::AddResetHook([] { ResetAll(); });
    SetTweenRetireHook(&KillOwned);
}

TweenCore& NewCore() {
    EnsureRegistered();
    auto& r = R();
    std::uint32_t slot;
    if (!r.freeSlots.empty()) {
        slot = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        if (r.pool.empty()) r.pool.Grow();  // slot 0 is never handed out, so a default key is always dead
        slot = r.pool.Grow();
    }
    TweenCore& c = r.pool[slot];
    // The generation has to survive the reset. A fresh core starts at 1, which could make an old
    // key match again.
    const std::uint32_t gen = c.gen;
    c = TweenCore{};
    c.slot = slot;
    c.gen = gen;
    c.alive = true;
    c.ease = r.defaultEase;
    r.active.push_back({slot, gen});
    return c;
}

void KillCore(TweenCore& c) {
    if (!c.alive) return;
    Busy busy;
    // Cleared before anything is called, so a nested kill of the same core returns at the test
    // above and the slot is not queued twice.
    c.alive = false;
    auto& r = R();
    r.pendingFree.push_back(c.slot);
    r.dirty = true;
    // Children die before the sequence's own onKill runs.
    for (auto& e : c.entries)
        if (TweenCore* ch = Get(e.child)) KillCore(*ch);
    if (c.onKill) c.onKill();
}

// Killed or (for tweens a sequence still holds) complete.
bool FinishedCore(TweenKey k) {
    TweenCore* c = Get(k);
    return !c || c->complete;
}

// Owners kill their tweens as they go, so this only guards the rare paths (start, Complete).
bool TargetLost(TweenCore& c) { return !c.target; }

// An owner is being destroyed: its tweens (inside sequences too) die now, while it is still whole.
void KillOwned(Object* owner) {
    Busy busy;
    auto& r = R();
    // Walks the whole pool, because tweens inside sequences are not kept in the active list. The
    // size is read again each time round, as onKill may create tweens.
    for (std::uint32_t i = 1; i < r.pool.size(); ++i) {
        TweenCore& c = r.pool[i];
        if (c.alive && c.target.get() == owner) KillCore(c);
    }
}

float Eased(const TweenCore& c, float p) {
    if (c.customEase) {
        float v = c.customEase(p);
        // A curve drawn from 0 to 1 still lands exactly on the end values.
        if (p >= 1.0f && std::fabs(v - 1.0f) < 1e-4f) return 1.0f;
        if (p <= 0.0f && std::fabs(v) < 1e-4f) return 0.0f;
        return v;
    }
    return EaseValue(c.ease, p);
}

bool Goto(TweenCore& c, double pos);

// Moves a sequence's timeline to s. Forward passes run entries in time order and fire callbacks
// crossed on the way; backward passes (rewind, yoyo) run them in reverse and fire none.
bool SeqMove(TweenCore& c, double s) {
    const double last = c.seqLast;
    c.seqLast = s;
    if (s >= last) {
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const SeqEntry& e = c.entries[i];
            const double local = s - e.start;
            if (e.callback) {
                // A callback fires when the last position lay before its start and the new one has
                // reached it. With start 1, moving from 0.98 to 1.01 fires it, and the next pass,
                // from 1.01, does not.
                if (last + kEps < e.start && local + kEps >= 0) {
                    e.callback();
                    // Reading c after its death is valid, because the Busy guard further up the
                    // stack holds back the release.
                    if (!c.alive) return false;
                }
                continue;
            }
            TweenCore* ch = Get(e.child);
            if (!ch || local + kEps < 0) continue;
            // A child that is complete and still past its end has nothing left to show.
            if (ch->complete && local + kEps >= e.span) continue;
            // The child gets time from its entry's start with its own delay included, so the delay
            // must not be taken off here.
            Goto(*ch, local);
            if (!c.alive) return false;
        }
    } else {
        // In reverse, the earliest entry is applied last. When two children drive the same value,
        // the earlier one's state is what remains after a rewind.
        for (std::size_t i = c.entries.size(); i-- > 0;) {
            const SeqEntry& e = c.entries[i];
            if (e.callback) continue;
            TweenCore* ch = Get(e.child);
            // A child that never started has applied nothing, so there is nothing to undo.
            if (!ch || !ch->started) continue;
            Goto(*ch, s - e.start);
            if (!c.alive) return false;
        }
        if (s <= 0) c.seqLast = -1;  // so callbacks at 0 fire again on the next forward pass
    }
    return true;
}

// `local` is the time into the loop, for sequences: an unwarped timeline is driven by it directly,
// so entries placed on round times are reached in the frame that reaches them.
bool Render(TweenCore& c, int loop, float p, double local = -1) {
    if (c.isSequence) {
        const double d = c.duration;
        double s;
        // The ends, a missing local time and any real ease go through the eased fraction. Plain
        // linear play uses the double local time instead, since a float fraction times the
        // duration can fall just short of an entry's start.
        if (p <= 0.0f || p >= 1.0f || local < 0 || c.customEase || c.ease != Ease::Linear)
            s = std::clamp(static_cast<double>(Eased(c, p)) * d, 0.0, d);
        else
            s = std::clamp(c.loopType == LoopType::Yoyo && loop % 2 == 1 ? d - local : local, 0.0, d);
        if (loop != c.seqLoop) {
            // Restart and incremental passes begin again from the top.
            if (c.loopType != LoopType::Yoyo && !SeqMove(c, 0)) return false;
            // SeqMove resets this only on a backward move, so it is forced here to let callbacks
            // at 0 fire in each new loop. A yoyo keeps its position, so the odd loop runs
            // backwards from the end.
            if (c.loopType != LoopType::Yoyo) c.seqLast = -1;
            c.seqLoop = loop;
        }
        return SeqMove(c, s);
    }
    // Only incremental loops pass their number on; other loop types pass 0.
    if (c.plugin) c.plugin->Apply(Eased(c, p), p, c.loopType == LoopType::Incremental ? loop : 0);
    return c.alive;
}

// Runs a callback if there is one and reports whether the tween outlived it.
bool Fire(TweenCore& c, const std::function<void()>& fn) {
    if (fn) fn();
    return c.alive;
}

// Puts the tween at `pos` seconds from its creation (delay and loops included), firing the
// callbacks crossed on the way.
bool Goto(TweenCore& c, double pos) {
    const bool infinite = c.Infinite();
    if (!infinite) pos = std::min(pos, c.Full());
    pos = std::max(pos, 0.0);
    const double prev = c.position;
    // Repeating a position does nothing once started. A tween not yet started goes on, so position
    // 0 without a delay still begins it.
    if (c.started && pos == prev) return true;
    // Stored before callbacks run, so one that asks for the elapsed time gets the new value.
    c.position = pos;

    if (pos < c.delay) {
        if (c.started && pos < prev) {  // rewound by a sequence to before its start
            c.complete = false;
            c.completedLoops = 0;
            return Render(c, 0, 0.0f);
        }
        return true;
    }
    if (!c.started) {
        if (TargetLost(c)) {
            KillCore(c);
            return false;
        }
        c.started = true;
        // Begin waits until the delay is over, not just until creation, and comes before onStart.
        if (c.plugin) c.plugin->Begin(c.relative);
        if (!c.alive) return false;
        if (!Fire(c, c.onStart)) return false;
    }

    const double t = pos - c.delay;
    bool done;
    int loop;
    double local = 0;
    double frac = 1;  // local / duration
    // Zero duration is split off because the loop is otherwise found by dividing by it. A finite
    // tween is done at once.
    if (c.duration <= 0) {
        done = !infinite;
        loop = infinite ? 0 : c.loops - 1;
        local = c.duration;
        if (infinite) {  // nothing to play; sit at the end
            if (!Render(c, 0, 1.0f)) return false;
            return Fire(c, c.onUpdate);
        }
        // Earlier loops are marked as counted, so five loops of zero length report one step and
        // one completion, not five steps.
        c.completedLoops = std::max(c.completedLoops, loop);
    } else {
        // With a span of 1, t = 0.999995 already counts as done; otherwise the end could slip to
        // the next frame.
        done = !infinite && t + kEps >= c.Span();
        if (done) {
            loop = c.loops - 1;
            local = c.duration;
        } else {
            // With duration 2 and t = 5, q is 2.5: loop 2, frac 0.5, local 1.
            const double q = t / c.duration;
            const double l = std::floor(q);
            loop = l > std::numeric_limits<int>::max() - 1 ? std::numeric_limits<int>::max() - 1 : static_cast<int>(l);
            frac = std::clamp(q - l, 0.0, 1.0);
            local = std::max(0.0, t - static_cast<double>(loop) * c.duration);
        }
    }

    // A lower loop than already counted means time went back, so the tween can complete and report
    // again.
    if (loop < c.completedLoops) {  // rewound
        c.completedLoops = loop;
        c.complete = false;
    }
    // If loop 1000 is reached from 0, the count jumps to 936 and only the last 64 loop ends are
    // reported.
    if (loop - c.completedLoops > kMaxLoopCallbacksPerStep) c.completedLoops = loop - kMaxLoopCallbacksPerStep;
    const bool yoyo = c.loopType == LoopType::Yoyo;
    while (c.completedLoops < loop) {
        // Each crossed loop shows its end state before it is reported.
        const int i = c.completedLoops;
        // An odd yoyo loop ends back at the start, hence 0.
        if (!Render(c, i, yoyo && i % 2 == 1 ? 0.0f : 1.0f)) return false;
        c.completedLoops = i + 1;
        if (!Fire(c, c.onStepComplete)) return false;
    }

    if (done) {
        if (c.complete) return true;
        if (!Render(c, loop, yoyo && loop % 2 == 1 ? 0.0f : 1.0f)) return false;
        if (!Fire(c, c.onUpdate)) return false;
        // Count and flag are set between onUpdate and onStepComplete, so the last two callbacks
        // already see the tween as complete.
        c.completedLoops = loop + 1;
        c.complete = true;
        if (!Fire(c, c.onStepComplete)) return false;
        return Fire(c, c.onComplete);
    }
    float p = static_cast<float>(frac);
    // An odd yoyo loop plays backwards: a quarter of the way in it shows 0.75.
    if (yoyo && loop % 2 == 1) p = 1.0f - p;
    if (!Render(c, loop, p, local)) return false;
    return Fire(c, c.onUpdate);
}

// Jumps to the end and fires the callbacks crossed on the way. A tween outside a sequence is then
// killed.
void CompleteCore(TweenCore& c) {
    Busy busy;
    if (TargetLost(c)) {
        KillCore(c);
        return;
    }
    // Infinite loops end with the loop under way.
    if (c.Infinite()) {
        const double t = std::max(0.0, c.position - c.delay);
        const int current = c.duration > 0 ? static_cast<int>(std::floor(t / c.duration)) : 0;
        // Makes the loop count finite so that Full has an end to go to. At t = 5 with duration 2,
        // loop 2 is under way, so loops becomes 3 and the end is at 6.
        c.loops = std::max(current, c.completedLoops) + 1;
    }
    if (!Goto(c, c.Full())) return;
    // A nested core is left to its sequence, which may still rewind it and kills it when it dies
    // itself.
    if (!c.nested) KillCore(c);
}

void Advance(TweenCore& c, float dt) {
    if (!Goto(c, c.position + dt)) return;
    // Goto has returned true, so the core is still alive here and its onKill follows its
    // onComplete.
    if (c.complete) KillCore(c);
}

void ResetAll() {
    // The world is gone: drop every tween without calling back into it.
    auto& r = R();
    for (std::uint32_t i = 1; i < r.pool.size(); ++i) {
        TweenCore& c = r.pool[i];
        // A dead slot is already free or queued; adding it again would hand the same slot out
        // twice.
        if (!c.alive) continue;
        // With tween code on the stack the cores are only marked and queued, since a caller may
        // still hold a reference to one. Otherwise they are released right away.
        if (r.depth > 0) {
            c.alive = false;
            r.pendingFree.push_back(c.slot);
        } else {
            c.Release();
            r.freeSlots.push_back(c.slot);
        }
    }
    r.active.clear();
    r.dirty = false;
    r.defaultEase = Ease::OutQuad;
}

// Top-level tweens matching a test, collected first so callbacks may start new ones.
template <class F>
std::vector<TweenKey> Collect(F&& match) {
    std::vector<TweenKey> out;
    for (const TweenKey& k : R().active) {
        TweenCore* c = Get(k);
        if (c && !c->nested && match(*c)) out.push_back(k);
    }
    return out;
}

int KillKeys(const std::vector<TweenKey>& keys, bool complete) {
    Busy busy;
    int n = 0;
    for (const TweenKey& k : keys) {
        TweenCore* c = Get(k);
        if (!c) continue;
        ++n;
        if (complete) CompleteCore(*c);
        // Completing normally kills the core as well, so the key is looked up again to see whether
        // anything is left to kill.
        if ((c = Get(k))) KillCore(*c);
    }
    return n;
}

bool IsAncestor(TweenKey maybeAncestor, TweenKey of) {
    // Starts at the key itself, so a tween counts as its own ancestor. Insert uses this to keep a
    // sequence from ending up inside itself.
    for (TweenCore* c = Get(of); c; c = Get(c->parent))
        if (TweenKey{c->slot, c->gen} == maybeAncestor) return true;
    return false;
}

// Returns null unless the key is a live sequence that has not started; the timeline can be edited
// only until then.
TweenCore* OpenSequence(TweenKey k, const char* what) {
    TweenCore* s = Get(k);
    if (!s || !s->isSequence) return nullptr;
    if (s->started) {
        Debug::LogWarning(std::string("Sequence.") + what + ": the sequence has already started; ignored");
        return nullptr;
    }
    return s;
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

TweenKey TweenControl::Create(Ref<Object> target, std::unique_ptr<TweenPlugin> plugin, float duration) {
    if (!target) {
        Debug::LogWarning("Tween refused: it has no owner");
        return {};
    }
    TweenCore& c = NewCore();
    c.target = target;
    MarkTweenOwner(target.get());
    c.plugin = std::move(plugin);
    c.duration = std::max(0.0f, duration);
    return {c.slot, c.gen};
}

TweenKey TweenControl::CreateSequence(Ref<Object> owner) {
    if (!owner) {
        Debug::LogWarning("Sequence refused: it has no owner");
        return {};
    }
    TweenCore& c = NewCore();
    c.target = owner;
    MarkTweenOwner(owner.get());
    c.isSequence = true;
    // Overrides the default ease so the timeline runs at normal speed. It also lets Render drive
    // the entries by exact local time.
    c.ease = Ease::Linear;
    return {c.slot, c.gen};
}

// ---- settings ---------------------------------------------------------------------------------

void TweenControl::SetEase(TweenKey k, Ease e) {
    if (TweenCore* c = Get(k)) {
        c->ease = e;
        c->customEase = nullptr;
    }
}
void TweenControl::SetEase(TweenKey k, std::function<float(float)> f) {
    if (TweenCore* c = Get(k)) c->customEase = std::move(f);
}
void TweenControl::SetDelay(TweenKey k, float seconds) {
    if (TweenCore* c = Get(k); c && !c->started) c->delay = std::max(0.0f, seconds);
}
void TweenControl::SetLoops(TweenKey k, int loops, LoopType type) {
    TweenCore* c = Get(k);
    if (!c) return;
    if (loops < 0 && c->nested) {
        Debug::LogWarning("A tween inside a sequence cannot loop forever; it plays once");
        loops = 1;
    }
    // Any negative count is stored as -1, and 0 becomes one loop.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
}
void TweenControl::SetRelative(TweenKey k, bool on) {
    if (TweenCore* c = Get(k); c && !c->started) c->relative = on;
}
void TweenControl::SetUpdate(TweenKey k, bool unscaled) {
    if (TweenCore* c = Get(k)) c->unscaled = unscaled;
}
void TweenControl::SetTarget(TweenKey k, Ref<Object> target) {
    TweenCore* c = Get(k);
    if (!c) return;
    if (!target) {
        // Refused as at creation: dropped without a call.
        Debug::LogWarning("Tween refused: SetTarget without an owner");
        c->onStart = c->onUpdate = c->onStepComplete = c->onComplete = c->onKill = nullptr;
        for (auto& e : c->entries) e.callback = nullptr;
        KillCore(*c);
        return;
    }
    c->target = target;
    MarkTweenOwner(target.get());
}
void TweenControl::SetId(TweenKey k, std::string id) {
    if (TweenCore* c = Get(k)) c->id = std::move(id);
}
void TweenControl::SetCallback(TweenKey k, Callback which, std::function<void()> fn) {
    TweenCore* c = Get(k);
    if (!c) return;
    switch (which) {
        case Callback::Start: c->onStart = std::move(fn); break;
        case Callback::Update: c->onUpdate = std::move(fn); break;
        case Callback::StepComplete: c->onStepComplete = std::move(fn); break;
        case Callback::Complete: c->onComplete = std::move(fn); break;
        case Callback::Kill: c->onKill = std::move(fn); break;
    }
}
void TweenControl::SetPaused(TweenKey k, bool paused) {
    if (TweenCore* c = Get(k)) c->paused = paused;
}

void TweenControl::Kill(TweenKey k, bool complete) {
    TweenCore* c = Get(k);
    if (!c) return;
    if (c->nested) {
        Debug::LogWarning("A tween inside a sequence is killed with its sequence; ignored");
        return;
    }
    Busy busy;
    if (complete) CompleteCore(*c);
    if ((c = Get(k))) KillCore(*c);
}

void TweenControl::Complete(TweenKey k) {
    TweenCore* c = Get(k);
    if (!c) return;
    if (c->nested) {
        Debug::LogWarning("A tween inside a sequence completes with its sequence; ignored");
        return;
    }
    CompleteCore(*c);
}

// ---- queries ----------------------------------------------------------------------------------

bool TweenControl::IsActive(TweenKey k) { return Get(k) != nullptr; }
bool TweenControl::IsPlaying(TweenKey k) {
    TweenCore* c = Get(k);
    if (!c || c->complete) return false;
    // Only the pause flag of the outermost tween counts, because Update tests only top-level
    // tweens and a sequence moves its children regardless of theirs.
    for (TweenCore* p = c; p; p = Get(p->parent))
        if (p->paused && !p->nested) return false;
    return true;
}
bool TweenControl::IsComplete(TweenKey k) {
    TweenCore* c = Get(k);
    return c && c->complete;
}
bool TweenControl::Finished(TweenKey k) { return FinishedCore(k); }
float TweenControl::Elapsed(TweenKey k, bool includeLoops) {
    TweenCore* c = Get(k);
    if (!c) return 0;
    double t = std::max(0.0, c->position - c->delay);
    if (!includeLoops) {
        // A finished tween has counted all its loops, so the last one is kept in the result. Three
        // loops of 2 seconds end at t = 6, and 6 - 4 leaves 2 rather than 0.
        const int done = c->Infinite() ? c->completedLoops : std::min(c->completedLoops, c->loops - 1);
        t -= static_cast<double>(done) * c->duration;
    }
    return static_cast<float>(std::max(0.0, t));
}
float TweenControl::Duration(TweenKey k, bool includeLoops) {
    TweenCore* c = Get(k);
    if (!c) return 0;
    if (!includeLoops) return c->duration;
    return c->Infinite() ? std::numeric_limits<float>::infinity() : static_cast<float>(c->Span());
}
int TweenControl::CompletedLoops(TweenKey k) {
    TweenCore* c = Get(k);
    return c ? c->completedLoops : 0;
}
Ref<Object> TweenControl::Target(TweenKey k) {
    TweenCore* c = Get(k);
    return c ? c->target : Ref<Object>();
}
std::string TweenControl::Id(TweenKey k) {
    TweenCore* c = Get(k);
    return c ? c->id : std::string();
}

// ---- sequences --------------------------------------------------------------------------------

void TweenControl::Insert(TweenKey seq, double at, TweenKey child, bool join) {
    TweenCore* s = OpenSequence(seq, "Insert");
    if (!s) return;
    TweenCore* ch = Get(child);
    if (!ch) {
        Debug::LogWarning("Sequence: the tween to add is no longer active; ignored");
        return;
    }
    // A child that has started, or already has a parent, would bring a position of its own that
    // does not fit the new timeline.
    if (ch->nested || ch->started || child == seq || IsAncestor(child, seq)) {
        Debug::LogWarning("Sequence: a tween can join one sequence, once, before it starts; ignored");
        return;
    }
    if (ch->Infinite()) {
        Debug::LogWarning("A tween inside a sequence cannot loop forever; it plays once");
        ch->loops = 1;
    }
    at = std::max(0.0, at);
    ch->nested = true;
    ch->parent = seq;
    R().dirty = true;  // it leaves the top-level list
    SeqEntry e;
    e.start = at;
    e.span = ch->Full();
    e.child = child;
    // Entries stay sorted by start, and a new one goes after those with the same start, so equal
    // times run in the order they were added.
    auto pos = std::upper_bound(s->entries.begin(), s->entries.end(), at,
                                [](double v, const SeqEntry& x) { return v < x.start; });
    s->entries.insert(pos, std::move(e));
    // A child of 2 seconds inserted at 1 stretches the sequence to at least 3; an insert never
    // shortens it.
    s->duration = static_cast<float>(std::max<double>(s->duration, at + ch->Full()));
    if (!join) s->lastStart = at;
}

void TweenControl::Append(TweenKey seq, TweenKey child) {
    // After appending A (2 seconds) and B, B starts at 2, and a following Join starts its tween at
    // 2 as well.
    if (TweenCore* s = Get(seq)) Insert(seq, s->duration, child, false);
}

void TweenControl::Join(TweenKey seq, TweenKey child) {
    if (TweenCore* s = Get(seq)) Insert(seq, s->lastStart, child, true);
}

void TweenControl::AppendInterval(TweenKey seq, float seconds) {
    if (TweenCore* s = OpenSequence(seq, "AppendInterval")) s->duration += std::max(0.0f, seconds);
}

void TweenControl::PrependInterval(TweenKey seq, float seconds) {
    TweenCore* s = OpenSequence(seq, "PrependInterval");
    if (!s) return;
    seconds = std::max(0.0f, seconds);
    // All starts move by the same amount, so the entries stay sorted.
    for (auto& e : s->entries) e.start += seconds;
    s->lastStart += seconds;
    s->duration += seconds;
}

void TweenControl::InsertCallback(TweenKey seq, double at, std::function<void()> fn) {
    TweenCore* s = OpenSequence(seq, "InsertCallback");
    if (!s || !fn) return;
    at = std::max(0.0, at);
    SeqEntry e;
    e.start = at;
    e.callback = std::move(fn);
    auto pos = std::upper_bound(s->entries.begin(), s->entries.end(), at,
                                [](double v, const SeqEntry& x) { return v < x.start; });
    s->entries.insert(pos, std::move(e));
    // lastStart is left alone, so a Join after a callback still lines up with the last tween added
    // without join.
    s->duration = static_cast<float>(std::max<double>(s->duration, at));
}

void TweenControl::AppendCallback(TweenKey seq, std::function<void()> fn) {
    if (TweenCore* s = Get(seq)) InsertCallback(seq, s->duration, std::move(fn));
}

}  // namespace detail

// ---- Tweens -----------------------------------------------------------------------------------

using detail::Get;
using detail::R;
using detail::TweenCore;
using detail::TweenKey;

Tween Tweens::Value(Ref<Object> owner, float from, float to, float duration, std::function<void(float)> onStep) {
    // The getter hands back the captured start value, so the tween reads nothing from its owner.
    return To<float>(owner, [from] { return from; }, std::move(onStep), to, duration);
}
Tween Tweens::Value(Ref<Object> owner, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onStep) {
    return To<Vector2>(owner, [from] { return from; }, std::move(onStep), to, duration);
}
Tween Tweens::Value(Ref<Object> owner, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onStep) {
    return To<Vector3>(owner, [from] { return from; }, std::move(onStep), to, duration);
}
Tween Tweens::Value(Ref<Object> owner, Color from, Color to, float duration, std::function<void(Color)> onStep) {
    return To<Color>(owner, [from] { return from; }, std::move(onStep), to, duration);
}

Sequence Tweens::NewSequence(Ref<Object> owner) { return Sequence(detail::TweenControl::CreateSequence(owner)); }

int Tweens::Kill(Object* target, bool complete) {
    // A null target matches nothing, so it does not act as a wildcard.
    if (!target) return 0;
    Ref<Object> ref(target);
    return detail::KillKeys(detail::Collect([&](const TweenCore& c) { return c.target == ref; }), complete);
}

int Tweens::Kill(const std::string& id, bool complete) {
    return detail::KillKeys(detail::Collect([&](const TweenCore& c) { return c.id == id; }), complete);
}

int Tweens::KillAll(bool complete) {
    return detail::KillKeys(detail::Collect([](const TweenCore&) { return true; }), complete);
}

std::vector<Tween> Tweens::TweensById(const std::string& id) {
    std::vector<Tween> out;
    for (const TweenKey& k : detail::Collect([&](const TweenCore& c) { return c.id == id; })) out.emplace_back(k);
    return out;
}

std::vector<Tween> Tweens::TweensByTarget(Object* target) {
    std::vector<Tween> out;
    if (!target) return out;
    Ref<Object> ref(target);
    for (const TweenKey& k : detail::Collect([&](const TweenCore& c) { return c.target == ref; }))
        out.emplace_back(k);
    return out;
}

bool Tweens::IsTweening(Object* target) {
    if (!target) return false;
    Ref<Object> ref(target);
    for (const TweenKey& k : R().active) {
        TweenCore* c = Get(k);
        // A paused tween still counts as tweening its target.
        if (c && !c->nested && c->target == ref) return true;
    }
    return false;
}

int Tweens::PlayingCount() {
    int n = 0;
    for (const TweenKey& k : R().active) {
        TweenCore* c = Get(k);
        // A sequence counts once, however many children it holds.
        if (c && !c->nested && !c->paused && !c->complete) ++n;
    }
    return n;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (const TweenKey& k : R().active) {
        TweenCore* c = Get(k);
        if (c && !c->nested) ++n;
    }
    return n;
}

void Tweens::SetDefaultEase(Ease e) { R().defaultEase = e; }
Ease Tweens::DefaultEase() { return R().defaultEase; }

void Tweens::Update() {
    auto& r = R();
    if (r.active.empty()) return;
    // Held for the whole pass, so a core killed by a callback keeps its slot until the pass is
    // over.
    detail::Busy busy;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Tweens created during the pass wait for the next frame.
    const std::size_t n = r.active.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* c = Get(r.active[i]);
        if (!c || c->nested) {
            // Dead and nested keys are only noted here; erasing during the walk would shift the
            // indices still to come.
            r.dirty = true;
            continue;
        }
        if (c->paused) continue;
        detail::Advance(*c, c->unscaled ? unscaled : scaled);
    }
    if (r.dirty) {
        // Erasing in one go keeps the remaining tweens in creation order, which is the order they
        // are advanced in.
        std::erase_if(r.active, [](const TweenKey& k) {
            TweenCore* c = Get(k);
            return !c || c->nested;
        });
        r.dirty = false;
    }
}

}  // namespace engine
