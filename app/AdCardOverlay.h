#pragma once
// The full-screen ad card as the window shows it: the kind, the placement, a countdown and a
// Close button, over every page. It follows publisher::AdCard; while the card holds the game no
// frame runs, so the window hands its clicks and real time here directly. The platform banner
// shows as a strip at the bottom, as high as the stand-in reports it; it takes no taps.
#include "engine/Math.h"

namespace app {

class AdCardOverlay {
public:
    // Builds the overlay (once) and keeps it in step with the card from now on.
    static void Install();
    // Mirrors the card: shown with its texts while one is open, hidden otherwise.
    static void Sync();
    // A click while the card holds the game: Close closes it (paid only after the countdown).
    static void Click(engine::Vector2 screenPx);
};

}  // namespace app
