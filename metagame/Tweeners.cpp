/*
 * Pushes tweened values into the components they drive. The clock and the resets in Tweener call
 * each Interpolate here, which first works out Value for the step and then hands it to a
 * transform, camera, grid, image or other visual. That order matters, since the setters read Value
 * and not the progress. Components other than the transform are looked up when first needed and
 * then kept; if the target is absent, nothing is written.
 */
#include "metagame/Tweeners.h"

#include "engine/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace VorlaGames::Internal::MetaSystems {

namespace {
// Returns the held component or looks for it on the tweener's own object. A failed search is not
// remembered, so a component added later is still picked up, at the cost of a search per call
// until then.
template <class C>
C* Lazy(engine::Ref<C>& held, const engine::Component* self) {
    if (C* c = held.get()) return c;
    held = self->GetComponent<C>();
    return held.get();
}
}  // namespace

// An authored type wins and skips the search, so the matching reference must then be assigned or
// nothing is written. Otherwise found_ keeps the first successful result; while nothing is found,
// the search runs again on each call.
VisualComponentTypes ColorTweener::VisualType() {
    if (_visualType != VisualComponentTypes::None) return _visualType;
    if (found_ != VisualComponentTypes::None) return found_;
    if (!canvasGroup) canvasGroup = GetComponentInChildren<engine::CanvasGroup>();
    if (!image) image = GetComponentInChildren<engine::Image>();
    if (!text && !textMesh) text = GetComponentInChildren<engine::Text>();
    if (!sprite) sprite = GetComponentInChildren<engine::SpriteRenderer>();
    if (!mesh) mesh = GetComponentInChildren<engine::MeshRenderer>();
    // The order decides when several kinds are present: with both a canvas group and an image,
    // only the group's alpha is tweened.
    if (canvasGroup)
        found_ = VisualComponentTypes::CanvasGroup;
    else if (image)
        found_ = VisualComponentTypes::Image;
    else if (text || textMesh)
        found_ = VisualComponentTypes::Text;
    else if (sprite)
        found_ = VisualComponentTypes::Sprite;
    else if (mesh)
        found_ = VisualComponentTypes::Mesh;
    return found_;
}

void ColorTweener::Interpolate(ColorTweenData& tween, float progress) {
    const VisualComponentTypes type = VisualType();
    if (type == VisualComponentTypes::None) {
        engine::Debug::LogError(kUncoloredError);
        return;
    }
    Value = tweening::Mix(tween.Origin(), tween.Target(), progress);
    switch (type) {
        case VisualComponentTypes::Image:
            if (auto* i = image.get()) i->SetColor(Value);
            break;
        case VisualComponentTypes::Text:
        case VisualComponentTypes::TextMesh:
            if (auto* t = text.get())
                t->SetColor(Value);
            else if (auto* tm = textMesh.get())
                tm->SetColor(Value);
            break;
        case VisualComponentTypes::Sprite:
            if (auto* s = sprite.get()) s->color = Value;
            break;
        case VisualComponentTypes::Mesh:
            if (auto* m = mesh.get())
                if (engine::Material* mat = m->material()) mat->SetColor("_BaseColor", Value);
            break;
        case VisualComponentTypes::CanvasGroup:
            // Only alpha is passed on; r, g and b of the steps have no effect here.
            if (auto* g = canvasGroup.get()) g->SetAlpha(Value.a);
            break;
        case VisualComponentTypes::None:
            break;
    }
}

engine::RectTransform* TransformTweener::RectTransform() {
    if (!searched_) {
        // Set even when nothing is found, so an object without a UI rectangle pays for one search
        // only.
        searched_ = true;
        rect_ = GetComponent<engine::RectTransform>();
    }
    return rect_.get();
}

engine::Transform* TransformTweener::TargetTransform() { return transform(); }

void ScaleTweener::Interpolate(Vector3TweenData& tween, float progress) {
    Vector3Tweener::Interpolate(tween, progress);
    if (engine::Transform* t = TargetTransform()) t->SetLocalScale(Value);
}

// Angles mix per axis as plain numbers, not by the shortest turn: 350 to 10 at progress 0.5 gives
// 350 + (10 - 350) * 0.5 = 180.
void RotationTweener::Interpolate(Vector3TweenData& tween, float progress) {
    Vector3Tweener::Interpolate(tween, progress);
    if (engine::Transform* t = TargetTransform()) t->SetLocalEulerAngles(Value);
}

void PositionTweener::Interpolate(Vector3TweenData& tween, float progress) {
    Vector3Tweener::Interpolate(tween, progress);
    // UI objects come first: local space for them means the anchored position, which drops z, and
    // the return keeps the plain branch from writing as well.
    if (engine::RectTransform* rt = RectTransform()) {
        if (_space == Space::Global)
            rt->transform()->SetPosition(Value);
        else
            rt->SetAnchoredPosition({Value.x, Value.y});
        return;
    }
    if (engine::Transform* t = TargetTransform()) {
        if (_space == Space::Global)
            t->SetPosition(Value);
        else
            t->SetLocalPosition(Value);
    }
}

void CameraFOVTweener::Interpolate(FloatTweenData& tween, float progress) {
    FloatTweener::Interpolate(tween, progress);
    if (auto* c = Lazy(camera_, this)) c->fieldOfView = Value;
}

void CameraSizeTweener::Interpolate(FloatTweenData& tween, float progress) {
    FloatTweener::Interpolate(tween, progress);
    if (auto* c = Lazy(camera_, this)) c->orthographicSize = Value;
}

void GridSpacingTweener::Interpolate(Vector3TweenData& tween, float progress) {
    Vector3Tweener::Interpolate(tween, progress);
    // The z of the steps is unused.
    if (auto* g = Lazy(grid_, this)) g->spacingXY = {Value.x, Value.y};
}

void ImageFillTweener::Interpolate(FloatTweenData& tween, float progress) {
    FloatTweener::Interpolate(tween, progress);
    if (auto* i = Lazy(image_, this)) i->SetFillAmount(Value);
}

}  // namespace VorlaGames::Internal::MetaSystems
