#pragma once
// UI tweens: thin wrappers over Tweens::To; the owner is the component, so destroying it kills
// the tween during that destruction. A null component logs a warning and gives a dead handle.
#include "engine/Tween.h"

namespace engine {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

Tween DOAnchorPos(RectTransform* rt, Vector2 endValue, float duration, bool snapping = false);
Tween DOAnchorPosX(RectTransform* rt, float endValue, float duration, bool snapping = false);
Tween DOAnchorPosY(RectTransform* rt, float endValue, float duration, bool snapping = false);
Tween DOSizeDelta(RectTransform* rt, Vector2 endValue, float duration, bool snapping = false);
Tween DOColor(Graphic* g, Color endValue, float duration);
Tween DOFade(Graphic* g, float endAlpha, float duration);
Tween DOFade(CanvasGroup* g, float endAlpha, float duration);
Tween DOFillAmount(Image* img, float endValue, float duration);

}  // namespace engine
