/*
 * Creates the images as children, sends each on its own tween, and counts them back in as the
 * tweens complete.
 */
#include "engine/ui/UIBurst.h"

#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIBurst::Play() {
    Transform* to = target.get();
    if (!to) return;
    firstPending_ = true;
    // The tween callbacks hold references, so an arrival after this component is gone does
    // nothing.
    Ref<UIBurst> self(this);
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("BurstImage");
        go->transform()->SetParent(transform(), false);
        EnsureRectTransform(go)->SetSizeDelta(imageSize);
        auto* img = go->AddComponent<Image>();
        img->SetColor(color);
        img->sprite = sprite;
        img->raycastTarget = false;
        const Vector2 offset = Random::insideUnitCircle() * spread;
        go->transform()->SetLocalPosition({offset.x, offset.y, 0});
        ++inFlight_;
        Ref<GameObject> ref(go);
        // The target's position is read here once per image; a target that moves later is not
        // followed.
        DOMove(go->transform(), to->position(), duration).SetEase(Ease::InQuad).OnComplete([self, ref] {
            if (UIBurst* b = self.get()) b->Arrive(ref.get());
        });
    }
}

void UIBurst::Arrive(GameObject* image) {
    --inFlight_;
    if (image) Destroy(image);
    if (firstPending_) {
        // Cleared before the event, so a listener that calls Play keeps its new flag.
        firstPending_ = false;
        OnFirstArrived.Invoke();
    }
    OnArrived.Invoke();
}

}  // namespace engine
