/*
 * Turns raw pointer, touch and key events into state that holds still for a whole frame. The Feed
 * calls check their arguments where an index depends on them and append to a queue in the shared
 * State. BeginFrame clears the one-frame flags, ages the touches and then applies queued events in
 * order until one clashes with what this frame already shows. The getters read that State and
 * never look at the queue, so a fed event is invisible until the next pass. Touches also drive
 * mouse button 0 through the primary finger.
 */
#include "engine/input/Input.h"

#include <array>
#include <deque>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count_);

// `held` lasts from press to release, while `down` and `up` are cleared by the next BeginFrame.
struct Flags {
    bool held = false, down = false, up = false;
};

struct TouchSlot {
    Touch touch;
    // Position at the start of the frame, the base from which deltaPosition is measured.
    Vector2 frameStart{0, 0};
    bool phaseChanged = false;  // began or ended in this frame
};

enum class EvKind { Down, Move, Up, Touch, KeyDown, KeyUp };
struct Ev {
    EvKind kind;
    Vector2 pos{0, 0};
    int button = 0;  // button, finger id or key
    TouchPhase phase = TouchPhase::Began;
};

struct State {
    std::array<Flags, kButtons> mouse{};
    std::array<Flags, kKeys> keys{};
    Vector2 mousePos{0, 0};
    std::vector<TouchSlot> touches;
    // Finger id that drives the mouse, or -1 while no finger does.
    int primaryTouch = -1;
    std::deque<Ev> queue;
    bool anyEvent = false;
    bool installed = false;
};

State& S() {
    static State s;
    return s;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
// Zero is KeyCode::None and is refused along with Count_, so slot 0 of `keys` stays unused.
bool ValidKey(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeys; }
Flags& Key(KeyCode k) { return S().keys[static_cast<std::size_t>(k)]; }

TouchSlot* FindTouch(int id) {
    for (auto& t : S().touches)
        if (t.touch.fingerId == id) return &t;
    return nullptr;
}

// A second press or release of the same thing in one frame waits for the next frame.
bool Conflicts(const Ev& e) {
    // Tests an event against this frame's flags without changing anything. With a Down and an Up
    // of one button queued together, the Down is applied, the Up then finds `down` set and waits,
    // and the next BeginFrame clears the flag and lets it through.
    auto& s = S();
    switch (e.kind) {
        case EvKind::Down: return s.mouse[e.button].down || s.mouse[e.button].up;
        case EvKind::Up: return s.mouse[e.button].down || s.mouse[e.button].up;
        case EvKind::Move: return false;
        case EvKind::KeyDown:
        case EvKind::KeyUp: {
            const Flags& f = s.keys[static_cast<std::size_t>(e.button)];
            return f.down || f.up;
        }
        case EvKind::Touch: {
            TouchSlot* t = FindTouch(e.button);
            if (!t) return false;
            if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
                return t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled;
            }
            if (t->phaseChanged) return true;
            // The finger driving the mouse must not press and release button 0 in one frame.
            return e.button == s.primaryTouch && (s.mouse[0].down || s.mouse[0].up);
        }
    }
    return false;
}

void PressButton(int b, Vector2 pos) {
    auto& s = S();
    s.mousePos = pos;
    // A press while the button is already held still moves the pointer but raises no second
    // `down`.
    if (s.mouse[b].held) return;
    s.mouse[b].held = true;
    s.mouse[b].down = true;
}

void ReleaseButton(int b, Vector2 pos) {
    auto& s = S();
    s.mousePos = pos;
    if (!s.mouse[b].held) return;
    s.mouse[b].held = false;
    s.mouse[b].up = true;
}

void ApplyTouch(const Ev& e) {
    auto& s = S();
    TouchSlot* t = FindTouch(e.button);
    if (e.phase == TouchPhase::Began) {
        if (t) {  // a repeated Began moves the finger
            t->touch.position = e.pos;
            // Measured from the frame's start, not from the last event, so several moves in a
            // frame add up: from x 10 to 14 and then 19 gives 9, not 5.
            t->touch.deltaPosition = e.pos - t->frameStart;
            return;
        }
        if (!Input::multiTouchEnabled && !s.touches.empty()) return;
        TouchSlot slot;
        slot.touch = Touch{e.button, e.pos, {0, 0}, TouchPhase::Began};
        slot.frameStart = e.pos;
        slot.phaseChanged = true;
        s.touches.push_back(slot);
        // Only a Began can take over the mouse. When the primary finger lifts, other fingers still
        // down are not promoted.
        if (s.primaryTouch < 0) {
            s.primaryTouch = e.button;
            PressButton(0, e.pos);
        }
        return;
    }
    if (!t) return;  // a finger we do not track (multi-touch off) or one already lifted
    t->touch.position = e.pos;
    t->touch.deltaPosition = e.pos - t->frameStart;
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
        // The slot stays in the list with its final phase so readers can see the lift; the next
        // BeginFrame erases it.
        t->touch.phase = e.phase;
        t->phaseChanged = true;
        if (e.button == s.primaryTouch) {
            ReleaseButton(0, e.pos);
            s.primaryTouch = -1;
        }
        return;
    }
    // A finger that lands and moves in one frame keeps reporting Began, otherwise readers would
    // miss the landing.
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = e.phase;
    if (e.button == s.primaryTouch) s.mousePos = e.pos;
}

void Apply(const Ev& e) {
    auto& s = S();
    switch (e.kind) {
        case EvKind::Down: PressButton(e.button, e.pos); break;
        case EvKind::Up: ReleaseButton(e.button, e.pos); break;
        case EvKind::Move: s.mousePos = e.pos; break;
        case EvKind::KeyDown: {
            Flags& f = s.keys[static_cast<std::size_t>(e.button)];
            // Key repeat sends further KeyDown events while the key is held; these must not raise
            // `down` again.
            if (!f.held) f.down = true;
            f.held = true;
            break;
        }
        case EvKind::KeyUp: {
            Flags& f = s.keys[static_cast<std::size_t>(e.button)];
            if (f.held) f.up = true;
            f.held = false;
            break;
        }
        case EvKind::Touch: ApplyTouch(e); break;
    }
}

void Push(Ev e) {
    Input::Install();
    S().queue.push_back(e);
}

}  // namespace

void Input::Install() {
    auto& s = S();
    if (s.installed) return;
    // The flag guards against registering twice, since each Push comes through here.
    s.installed = true;
    Engine::AddSystem(EnginePhase::EarlyUpdate, [] { Input::BeginFrame(); }, -100);
    Engine::AddResetHook([] { Input::Reset(); });
}

void Input::BeginFrame() {
    auto& s = S();
    for (auto& f : s.mouse) f.down = f.up = false;
    for (auto& f : s.keys) f.down = f.up = false;
    s.anyEvent = false;
    // Erase lifted fingers before the loop below, which would overwrite their phase with
    // Stationary and keep them for good.
    std::erase_if(s.touches, [](const TouchSlot& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        // A finger with no event this frame is left with this phase and a zero delta; queued
        // events change it below.
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {0, 0};
        t.frameStart = t.touch.position;
        t.phaseChanged = false;
    }
    while (!s.queue.empty()) {
        // Copied, because pop_front destroys the queued element before Apply uses it.
        const Ev e = s.queue.front();
        // Stops at the first clash instead of skipping past it, so later events cannot overtake
        // earlier ones; the rest wait for the next frame.
        if (Conflicts(e)) break;
        s.queue.pop_front();
        Apply(e);
        // Set even when the event changes nothing, such as the release of a button that was not
        // held.
        s.anyEvent = true;
    }
}

void Input::Reset() {
    auto& s = S();
    // Carried over the wipe so that a later Install does not add the system and the reset hook a
    // second time.
    const bool installed = s.installed;
    s = State{};
    s.installed = installed;
    multiTouchEnabled = false;
}

int Input::PendingEventCount() { return static_cast<int>(S().queue.size()); }

bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouse[b].down; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouse[b].held; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouse[b].up; }
Vector3 Input::mousePosition() { return {S().mousePos.x, S().mousePos.y, 0.0f}; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// `index` is a place in the current list, not a finger id, and it can shift when an earlier finger
// is erased.
Touch Input::GetTouch(int index) {
    auto& s = S();
    if (index < 0 || index >= static_cast<int>(s.touches.size())) {
        Debug::LogWarning("Input.GetTouch: no touch at index " + std::to_string(index));
        return Touch{};
    }
    return s.touches[static_cast<std::size_t>(index)].touch;
}

bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && Key(k).down; }
bool Input::GetKey(KeyCode k) { return ValidKey(k) && Key(k).held; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && Key(k).up; }

// A primary touch counts too, because it holds mouse button 0.
bool Input::anyKey() {
    for (auto& f : S().keys)
        if (f.held) return true;
    for (auto& f : S().mouse)
        if (f.held) return true;
    return false;
}
bool Input::anyKeyDown() {
    for (auto& f : S().keys)
        if (f.down) return true;
    for (auto& f : S().mouse)
        if (f.down) return true;
    return false;
}
bool Input::AnyInputThisFrame() { return S().anyEvent; }

void Input::FeedPointerDown(Vector2 p, int button) {
    // Checked before queuing, since Conflicts and Apply index the button array without a check.
    if (!ValidButton(button)) return Debug::LogWarning("Input: pointer button out of range");
    Push({EvKind::Down, p, button});
}
void Input::FeedPointerMove(Vector2 p) { Push({EvKind::Move, p, 0}); }
void Input::FeedPointerUp(Vector2 p, int button) {
    if (!ValidButton(button)) return Debug::LogWarning("Input: pointer button out of range");
    Push({EvKind::Up, p, button});
}
void Input::FeedTouch(int id, TouchPhase phase, Vector2 p) { Push({EvKind::Touch, p, id, phase}); }
void Input::FeedKeyDown(KeyCode k) {
    if (!ValidKey(k)) return;
    Push({EvKind::KeyDown, {0, 0}, static_cast<int>(k)});
}
void Input::FeedKeyUp(KeyCode k) {
    if (!ValidKey(k)) return;
    Push({EvKind::KeyUp, {0, 0}, static_cast<int>(k)});
}

}  // namespace engine
