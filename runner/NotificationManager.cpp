/*
 * Shows short pop-ups: a random one from a list, or a fixed one that also shakes. Both go through
 * Pop, which activates the object, fades it in and hides it after 0.7 s. The index of the last
 * random pick is kept so that the next one differs.
 */
#include "runner/NotificationManager.h"

#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"

engine::Ref<NotificationManager> NotificationManager::Instance;

void NotificationManager::Awake() { engine::ClaimNewest(Instance, this); }

void NotificationManager::OpenNotification() {
    const int n = static_cast<int>(_notifications.size());
    if (n == 0) return;
    // With one image the draw cannot differ from the last one, so a repeat is allowed.
    rand = engine::Random::Range(0, n);
    while (n > 1 && rand == current) {
        if (engine::GameObject* last = _notifications[static_cast<std::size_t>(rand)].get()) last->SetActive(false);
        rand = engine::Random::Range(0, n);
    }
    current = rand;
    Pop(_notifications[static_cast<std::size_t>(rand)].get());
}

void NotificationManager::OpenShit() {
    engine::GameObject* go = _shitEmoji.get();
    if (!go) return;
    Pop(go);
    engine::DOShakeRotation(go->transform(), 0.7f, 90.0f, 10, 90);
}

void NotificationManager::Pop(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    if (auto* g = go->GetComponent<engine::Graphic>()) {
        // An earlier fade is stopped first, or two would write the same alpha.
        engine::Tweens::Kill(g);
        g->SetColor(engine::Color(1, 1, 1, 0.5f));
        engine::DOFade(g, 1.0f, 0.3f).SetEase(engine::Ease::Linear);
    }
    engine::Ref<engine::GameObject> ref(go);
    // A pop-up shown again keeps its full time.
    engine::Tweens::Kill(go);
    // An empty tween serves as the timer. It belongs to the object, so the Kill above cancels a
    // pending hide, and the Ref covers an object destroyed meanwhile.
    engine::Tweens::Value(go, 0.0f, 1.0f, 0.7f, [](float) {}).OnComplete([ref] {
        if (engine::GameObject* g = ref.get()) g->SetActive(false);
    });
}
