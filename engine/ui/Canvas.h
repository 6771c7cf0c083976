#pragma once
// Canvases, the scaler, canvas groups and masks.
#include <vector>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A root canvas in screen space fills the screen (its rect is the screen over scaleFactor); in
// camera space it sits planeDistance in front of worldCamera and fills its view. Overlay canvases
// draw (and take pointer input) above camera and world ones; within that, higher sortingOrder is
// on top. A nested canvas belongs to its parent's order unless overrideSorting is set.
class Canvas final : public UIBehaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Canvas units to screen pixels; a CanvasScaler on the object writes it.
    float scaleFactor = 1.0f;

    void Awake() override;
    bool isRootCanvas() const;
    // Camera used to map this canvas to the screen (null for overlay; world space falls back to
    // the main camera).
    Camera* eventCamera() const;
    float EffectiveScaleFactor() const;

    static const std::vector<Canvas*>& All();
    // Runs the layout and placement pass now.
    static void ForceUpdateCanvases();
};

class CanvasScaler final : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    // 0: match width, 1: match height, blended logarithmically between.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    float ComputeScaleFactor() const;
};

// Alpha multiplies every graphic below; interactable false disables selectables (and clicks)
// below; blocksRaycasts false makes everything below transparent to the pointer.
class CanvasGroup final : public UIBehaviour {
public:
    CanvasGroup();
    ~CanvasGroup() override;
    static const std::vector<CanvasGroup*>& All();

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

private:
    float alpha_ = 1.0f;
};

// Children outside the mask's rect neither draw nor take pointer input.
class Mask final : public UIBehaviour {
public:
    bool showMaskGraphic = true;
};
class RectMask2D final : public UIBehaviour {};

// Alpha, interactable and raycast blocking from the groups above (and on) the object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState ResolveGroups(const GameObject* go);

}  // namespace engine
