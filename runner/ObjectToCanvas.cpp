/*
 * Converts world points to hub canvas positions and flies pooled popups from there to the coin
 * icon. The Action variants differ only in pool, offset, timing, which images fade and whether
 * loot is paid; Fly does the work for them. Payment hangs on the end of the movement tween, so a
 * flight that pays must always start that tween or pay directly.
 */
#include "runner/ObjectToCanvas.h"

#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "frame/ObjectPooler.h"
#include "frame/UIManager.h"

engine::Ref<ObjectToCanvas> ObjectToCanvas::Instance;

namespace {

engine::RectTransform* HubCanvasRect() {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ui->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ObjectToCanvas::Awake() { engine::ClaimNewest(Instance, this); }

void ObjectToCanvas::Start() { UI_Canvas = HubCanvasRect(); }

engine::Vector2 ObjectToCanvas::GetObjectCanvasPos(engine::Vector3 world) {
    engine::Camera* cam = engine::Camera::main();
    // The direct lookup serves calls made before Start has cached the canvas, or with no instance
    // at all.
    engine::RectTransform* canvas = Instance && Instance->UI_Canvas ? Instance->UI_Canvas.get() : HubCanvasRect();
    if (!cam || !canvas) {
        engine::Debug::LogWarning("ObjectToCanvas: no main camera or hub canvas; the canvas centre is used");
        return {0, 0};
    }
    const engine::Vector3 v = cam->WorldToViewportPoint(world);
    const engine::Rect r = canvas->rect();
    // Viewport coordinates run from 0 to 1 from the lower left corner, so half the size is taken
    // off to measure from the centre: on a canvas 1000 wide, 0.75 becomes 750 - 500 = 250.
    return {v.x * r.width - r.width / 2, v.y * r.height - r.height / 2};
}

void ObjectToCanvas::Action() {
    Fly(transform()->position(), {poolName, {20, 0}, 0.4f, 0.4f, false, false});
}

void ObjectToCanvas::Action(engine::Transform* start) {
    if (!start) return;
    Fly(start->position(), {poolName, {40, -10}, 1.0f, 0.9f, true, true});
}

void ObjectToCanvas::BadAction(engine::Transform* start) {
    if (!start) return;
    Fly(start->position(), {poolBadName, {40, 0}, 1.0f, 0.9f, true, false});
}

void ObjectToCanvas::Fly(engine::Vector3 from, const Flight& flight) {
    ObjectPooler* pooler = ObjectPooler::Instance.get();
    engine::GameObject* go = pooler ? pooler->SpawnFromPoolCanvas(flight.pool, GetObjectCanvasPos(from)) : nullptr;
    if (!go) {
        if (flight.pays) PayLoot();  // the loot is paid even with nothing to show it
        return;
    }
    engine::Transform* t = go->transform();
    // A popup the ring hands out again ends its earlier flight first (and pays for it).
    engine::Tweens::Kill(t);

    std::vector<engine::Image*> images;
    if (flight.childImages) {
        images = go->GetComponentsInChildren<engine::Image>(true);
    } else if (auto* own = go->GetComponent<engine::Image>()) {
        images.push_back(own);
    }
    for (engine::Image* img : images) {
        // A reused popup was faded towards zero by its last flight, so that fade is stopped and
        // the alpha put back to 1 before a new one begins.
        engine::Tweens::Kill(img);
        engine::Color c = img->color();
        c.a = 1;
        img->SetColor(c);
        engine::DOFade(img, 0.0f, flight.fadeDuration).SetEase(engine::Ease::InQuad);
    }

    UIManager* ui = UIManager::Instance.get();
    engine::GameObject* icon = ui ? ui->moneyImage.get() : nullptr;
    // Without a coin icon the popup stays where it is, but the tween still runs its full time, so
    // it is hidden and paid for as usual.
    engine::Vector3 target = t->localPosition();
    if (icon) {
        // Brings the icon's layout up to date before its world position is read.
        if (auto* rt = icon->GetComponent<engine::RectTransform>()) rt->ForceUpdate();
        const engine::Vector3 world = icon->transform()->position();
        engine::Transform* parent = t->parent();
        const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
        // The icon's place is expressed in the popup's parent space, as DOLocalMove expects, and
        // the popup keeps its own depth.
        target = {local.x + flight.offset.x, local.y + flight.offset.y, t->localPosition().z};
    }
    // Paid once: on arrival, or when the flight is cut short (its popup destroyed or reused).
    auto owed = std::make_shared<bool>(flight.pays);
    engine::Ref<engine::GameObject> popup(go);
    engine::DOLocalMove(t, target, flight.duration)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([popup] {
            if (popup) popup->SetActive(false);
        })
        .OnKill([owed] {
            // Paying here rather than in OnComplete covers both a finished and an interrupted
            // flight; the shared flag is cleared before paying, so a second call finds nothing
            // owed.
            if (!*owed) return;
            *owed = false;
            PayLoot();
        });
}

void ObjectToCanvas::PayLoot() {
    // Widened before the multiplication, so a large count cannot overflow an int. A count of 3
    // pays 15, and a missing entry counts as 1 and pays 5.
    const long long loot = static_cast<long long>(engine::Prefs::GetInt("LootCount", 1)) * 5;
    engine::Prefs::SetInt("Coin", UIManager::SaturatedAdd(engine::Prefs::GetInt("Coin", 0), loot));
    if (UIManager* ui = UIManager::Instance.get()) ui->AdjustCoinText();
}
