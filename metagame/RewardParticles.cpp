/*
 * Runs the reward effect as one coroutine: pooled icons are spread at random around the origin,
 * sent to the target in the same order and handed back at the end. Origin and target are read anew
 * for each icon, so a target that moves is followed from one icon to the next. A point test for UI
 * rectangles stands beside it.
 */
#include "metagame/RewardParticles.h"

#include <algorithm>
#include <vector>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "metagame/Tweeners.h"
#include "platform/publisher/SavedData.h"

namespace VorlaGames::Internal::Utilities {

using MetaSystems::PositionTweener;
using MetaSystems::ScaleTweener;

namespace {
engine::Vector2 Anchored(const engine::Ref<engine::RectTransform>& rect) {
    const engine::RectTransform* r = rect.get();
    return r ? r->anchoredPosition() : engine::Vector2(0, 0);
}
}  // namespace

int UI_RewardParticles::IconCount() const {
    // Guards the division. An amount of 25 at 10 per icon with a limit of 8 gives 2 icons, the
    // rest of 5 being dropped; a negative result becomes 0.
    if (_amountPerParticle == 0) return 0;
    return std::max(0, std::min(_amount / _amountPerParticle, _maxParticlesAmount));
}

void UI_RewardParticles::Spawn(std::function<void()> onParticlesReachedEnd) {
    // No coroutine is started in this case, so the callback is not called either.
    if (!isActiveAndEnabled()) {
        engine::Debug::LogWarning("UI_RewardParticles: " + gameObject()->name() + " is not active; nothing spawned");
        return;
    }
    StartCoroutine(SpawnRoutine(std::move(onParticlesReachedEnd)));
}

void UI_RewardParticles::Spawn(int amount, std::function<void()> onParticlesReachedEnd) {
    _amount = amount;
    Spawn(std::move(onParticlesReachedEnd));
}

engine::Routine UI_RewardParticles::SpawnRoutine(std::function<void()> onParticlesReachedEnd) {
    const int n = IconCount();
    // Held as Ref and checked again before use, since an icon can be destroyed during a wait.
    std::vector<engine::Ref<engine::GameObject>> icons;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* icon = publisher::TemplatePool::Get(iconTemplate, transform());
        if (icon) {
            if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = _sprite;
            icons.push_back(icon);
            const engine::Vector2 o = Anchored(_origin);
            const engine::Vector2 d = engine::Random::insideUnitCircle();
            if (auto* move = icon->GetComponent<PositionTweener>()) {
                move->SetValues({o.x, o.y, 0}, {o.x + d.x * _radius, o.y + d.y * _radius, 0});
                move->Play();
            }
            if (auto* scale = icon->GetComponent<ScaleTweener>()) scale->Play();
        }
        co_await engine::WaitForSeconds(0.05f);
    }
    co_await engine::WaitForSeconds(0.3f);
    for (auto& ref : icons) {
        if (engine::GameObject* icon = ref.get()) {
            const engine::Vector2 t = Anchored(_target);
            auto* rect = icon->GetComponent<engine::RectTransform>();
            const engine::Vector2 here = rect ? rect->anchoredPosition() : engine::Vector2(0, 0);
            if (auto* move = icon->GetComponent<PositionTweener>()) {
                // The target is the start and the present place the end, played backwards, so the
                // icon flies from here to the target.
                move->SetValues({t.x, t.y, 0}, {here.x, here.y, 0});
                move->PlayReversed();
            }
            if (auto* scale = icon->GetComponent<ScaleTweener>()) scale->PlayReversed();
        }
        co_await engine::WaitForSeconds(0.05f);
    }
    // With 4 icons this comes after 0.2 + 0.3 + 0.2 = 0.7 seconds; with none it is still called,
    // after 0.3.
    if (onParticlesReachedEnd) onParticlesReachedEnd();
    co_await engine::WaitForSeconds(1.0f);
    for (auto& ref : icons)
        if (engine::GameObject* icon = ref.get()) publisher::TemplatePool::Return(icon);
    icons.clear();
}

}  // namespace VorlaGames::Internal::Utilities

namespace VorlaGames::Internal::MetaSystems::UIExtensions {

bool ContainsPoint(const engine::RectTransform* rect, engine::Vector2 point) {
    if (!rect) return false;
    const engine::Rect r = rect->rect();
    const engine::Vector2 a = rect->anchoredPosition();
    const float w = r.width, h = r.height;
    // A 100 by 40 rectangle at (0, 0) holds x from -50 to 50 and y from -20 to 20. The point must
    // be in the same space as the anchored position.
    return a.x - w / 2 <= point.x && point.x <= a.x + w / 2 && a.y - h / 2 <= point.y && point.y <= a.y + h / 2;
}

}  // namespace VorlaGames::Internal::MetaSystems::UIExtensions
