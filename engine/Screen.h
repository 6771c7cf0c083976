#pragma once
// The screen in pixels. Screen space has its origin at the bottom-left corner, y up. Headless the
// screen is the UI's 1080 x 1920 reference; the window sets its own size.
#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void SetSize(int w, int h) {
        if (w > 0) width_ = w;
        if (h > 0) height_ = h;
    }
    static void SetDpi(float d) { dpi_ = d > 0 ? d : dpi_; }
    // The part of the screen clear of notches and rounded corners, in pixels; the whole screen
    // unless one was set.
    static Rect safeArea() { return hasSafeArea_ ? safeArea_ : Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)); }
    static void SetSafeArea(Rect r) {
        safeArea_ = r;
        hasSafeArea_ = true;
    }
    static void Reset() {
        width_ = 1080;
        height_ = 1920;
        dpi_ = 160;
        hasSafeArea_ = false;
    }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 160;
    static inline Rect safeArea_{};
    static inline bool hasSafeArea_ = false;
};

}  // namespace engine
