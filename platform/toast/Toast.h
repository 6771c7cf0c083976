#pragma once
// A one-line toast at the bottom of the screen, over everything, as the phone shows them: the
// native side's "showToast" and a notification that fires while the game runs both end here.
// It is plain engine UI, so the window draws it and the headless driver sees it in the tree.
#include <string>

namespace platform {

class Toast {
public:
    // Shows the text for that many seconds of real time; a new toast replaces the one shown.
    static void Show(const std::string& text, float seconds = 2.0f);
    // The text on screen now, "" when none.
    static std::string Current();
};

}  // namespace platform
