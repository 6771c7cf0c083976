#pragma once
// The anchors of the platform's native ads. The native SDK draws its message ad "load_msg" and
// its native banner "mini_video" over rectangles of the game's interface; this persistent panel
// holds those rectangles, knows whether the message ad is open and counts the suppressions of
// the banner. The banner may show only while that count is 0.
//
// The markers open or suppress these ads while their object is shown: MonoYuans the message ad
// at the lower anchor, MonoHT a banner suppression, OpenIsHT the banner over its own rectangle.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class RectTransform;
}

enum class YUANSTYPE { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
enum class HTTYPE { LEFT = 0, RIGHT = 1 };

class YuansHTPanel : public engine::Component {
public:
    static constexpr const char* kMessageSlot = "load_msg";
    static constexpr const char* kBannerSlot = "mini_video";

    static inline engine::Ref<YuansHTPanel> Instance;

    // Message-ad anchors by YUANSTYPE, banner anchors by HTTYPE.
    std::vector<engine::Ref<engine::RectTransform>> Yuans;
    std::vector<engine::Ref<engine::RectTransform>> Ht;
    engine::Ref<engine::RectTransform> IconMsg;  // not used
    HTTYPE htType = HTTYPE::LEFT;
    bool yuansState = false;
    int htNumber = 1;

    int HtNumber() const { return htNumber; }
    bool HTState() const { return htNumber == 0; }
    // True releases one suppression, false adds one; the banner then opens or closes to match.
    void SetHTState(bool value);

    // At most one message ad is open: a second open is ignored whatever its anchor, and the
    // first close closes it for every asker.
    void SetYuans(bool state, YUANSTYPE type);
    // Opens the banner once its slot is ready, or closes it (which also ends that wait).
    void SetHT(bool state, bool htState);

    void Awake() override;
};

// Opens the message ad at DOWN while enabled.
class MonoYuans : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// Suppresses the native banner while enabled; with isAuto the suppression is released when
// disabled.
class MonoHT : public engine::Component {
public:
    bool isAuto = false;
    void OnEnable() override;
    void OnDisable() override;
};

// Opens the native banner over its own rectangle 1.5 s (scaled) after it is enabled.
class OpenIsHT : public engine::Component {
public:
    static constexpr float kDelaySeconds = 1.5f;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine OpenLater();
    engine::RoutineHandle opening_;
};
