#pragma once
// Pointer, touch and key state. The window or the headless driver feeds raw events; they are
// queued and applied at the start of the next frame (EarlyUpdate), so every reader in a frame sees
// the same state. Down and Up last exactly one frame: a press and a release fed before the same
// frame still give a Down frame and then an Up frame.
// The primary pointer is mouse button 0 or the first touch (a touch also moves the mouse position).
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode {
    None, Escape, Space, Return, Backspace, Tab, LeftShift,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F8,
    Count_
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Off by default: only the first finger down is tracked until it lifts.
    static inline bool multiTouchEnabled = false;

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left; z is 0.
    static Vector3 mousePosition();

    static int touchCount();
    // A copy of the touch; an out-of-range index gives a default touch and a warning.
    static Touch GetTouch(int index);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();
    // Any pointer, touch or key event was applied this frame.
    static bool AnyInputThisFrame();

    // Feeding, applied at the next frame's EarlyUpdate.
    static void FeedPointerDown(Vector2 screenPx, int button = 0);
    static void FeedPointerMove(Vector2 screenPx);
    static void FeedPointerUp(Vector2 screenPx, int button = 0);
    static void FeedTouch(int id, TouchPhase phase, Vector2 screenPx);
    static void FeedKeyDown(KeyCode key);
    static void FeedKeyUp(KeyCode key);

    // Events fed but not yet applied.
    static int PendingEventCount();
    // Clears state and the queue.
    static void Reset();
    // Hooks the input pass into the engine loop (EarlyUpdate, order -100) and the reset hook. Feeding
    // calls it too; calling it again does nothing.
    static void Install();
    // The frame's pass; the engine calls it.
    static void BeginFrame();
};

}  // namespace engine
