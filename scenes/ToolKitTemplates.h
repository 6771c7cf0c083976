#pragma once
// The platform tool kit's templates.
//   "UI/TRELLHTYSPanel": the persistent canvas holding the native ad anchors (YuansHTPanel), in
//   1080 x 1920 reference units from the top-left corner; it takes no pointer input.
#include "engine/Math.h"

namespace scenes {

inline constexpr const char* kAnchorPanelTemplate = "UI/TRELLHTYSPanel";
inline constexpr int kAnchorPanelSortOrder = 9000;
inline constexpr int kAnchorPanelStartCount = 1;  // banner suppressions when created

// x, y of the top-left corner from the canvas's top-left corner, then width and height.
struct AnchorRect {
    float x, y, w, h;
};
// Message-ad anchors by YUANSTYPE: UP, DOWN, LEFT, RIGHT.
inline constexpr AnchorRect kYuansAnchors[] = {
    {40, 160, 1000, 300}, {90, 1500, 900, 350}, {0, 700, 300, 500}, {780, 700, 300, 500}};
// Banner anchors by HTTYPE: LEFT, RIGHT.
inline constexpr AnchorRect kHtAnchors[] = {{0, 1000, 240, 240}, {840, 1000, 240, 240}};
inline constexpr AnchorRect kIconMsgAnchor = {940, 300, 120, 120};

//   "UI/TRELLUIManager": the canvas "TRELLUI" carrying the tool kit's panel manager, its music
//   and its panels, whose controls are their direct children ("TRELLUI/ExitPanel/ButContinue").
inline constexpr const char* kPanelManagerTemplate = "UI/TRELLUIManager";
inline constexpr const char* kPanelManagerName = "TRELLUI";
inline constexpr int kPanelManagerSortOrder = 10000;
inline constexpr float kMusicSeconds = 8;
inline constexpr float kMusicVolume = 0.25f;
inline constexpr AnchorRect kDebugButtonRect = {900, 180, 160, 90};
inline constexpr AnchorRect kMultiTapRect = {940, 0, 140, 40};

// Registers the templates (and the guide texts) not registered yet.
void RegisterToolKitTemplates();

}  // namespace scenes
