/*
 * Animates UI properties by handing Tweens::To a getter, a setter and an end value for one
 * component. Each starter tests its pointer first and returns a default Tween when it is null. The
 * lambdas capture the raw component pointer, so they rely on the tween ending with its owner, the
 * first argument.
 */
#include "engine/ui/UITweens.h"

#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
bool Present(const void* p, const char* what) {
    if (p) return true;
    Debug::LogWarning(std::string(what) + ": no target given; no tween started");
    return false;
}
// Halves round away from zero, so (2.5, -2.5) becomes (3, -3). Only the written value is rounded,
// on every step.
Vector2 Snap(Vector2 v, bool on) { return on ? Vector2(std::round(v.x), std::round(v.y)) : v; }
}  // namespace

Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration, bool snapping) {
    if (!Present(rt, "DOAnchorPos")) return Tween();
    return Tweens::To<Vector2>(
        rt, [rt] { return rt->anchoredPosition(); }, [rt, snapping](Vector2 v) { rt->SetAnchoredPosition(Snap(v, snapping)); }, end,
        duration);
}

// The setter reads y again on each step and writes it back unchanged, so a DOAnchorPosY on the
// same rect can run alongside.
Tween DOAnchorPosX(RectTransform* rt, float end, float duration, bool snapping) {
    if (!Present(rt, "DOAnchorPosX")) return Tween();
    return Tweens::To<float>(
        rt, [rt] { return rt->anchoredPosition().x; },
        [rt, snapping](float v) { rt->SetAnchoredPosition({snapping ? std::round(v) : v, rt->anchoredPosition().y}); }, end,
        duration);
}

Tween DOAnchorPosY(RectTransform* rt, float end, float duration, bool snapping) {
    if (!Present(rt, "DOAnchorPosY")) return Tween();
    return Tweens::To<float>(
        rt, [rt] { return rt->anchoredPosition().y; },
        [rt, snapping](float v) { rt->SetAnchoredPosition({rt->anchoredPosition().x, snapping ? std::round(v) : v}); }, end,
        duration);
}

Tween DOSizeDelta(RectTransform* rt, Vector2 end, float duration, bool snapping) {
    if (!Present(rt, "DOSizeDelta")) return Tween();
    return Tweens::To<Vector2>(
        rt, [rt] { return rt->sizeDelta(); }, [rt, snapping](Vector2 v) { rt->SetSizeDelta(Snap(v, snapping)); }, end, duration);
}

Tween DOColor(Graphic* g, Color end, float duration) {
    if (!Present(g, "DOColor")) return Tween();
    return Tweens::To<Color>(g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration);
}

// Alpha is replaced in the colour as read at that step, so red, green and blue changed meanwhile
// survive. DOColor writes alpha too, so both on one graphic compete.
Tween DOFade(Graphic* g, float end, float duration) {
    if (!Present(g, "DOFade")) return Tween();
    return Tweens::To<float>(
        g, [g] { return g->color().a; },
        [g](float a) {
            Color c = g->color();
            c.a = a;
            g->SetColor(c);
        },
        end, duration);
}

Tween DOFade(CanvasGroup* g, float end, float duration) {
    if (!Present(g, "DOFade")) return Tween();
    return Tweens::To<float>(g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, end, duration);
}

// The end is clamped to 0..1: asking for 1.4 runs to 1 over the full duration.
Tween DOFillAmount(Image* img, float end, float duration) {
    if (!Present(img, "DOFillAmount")) return Tween();
    return Tweens::To<float>(img, [img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); },
                             Mathf::Clamp01(end), duration);
}

}  // namespace engine
