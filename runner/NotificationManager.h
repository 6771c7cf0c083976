#pragma once
// The praise pop-ups of centre hits in the bonus stage, and the bad-shot pop-up.
#include <vector>

#include "engine/GameObject.h"

class NotificationManager : public engine::Component {
public:
    static engine::Ref<NotificationManager> Instance;

    std::vector<engine::Ref<engine::GameObject>> _notifications;
    engine::Ref<engine::GameObject> _shitEmoji;
    int rand = 0;
    // The last pop-up shown; -1 before the first.
    int current = -1;

    void Awake() override;
    // A random pop-up other than the last one (a single one may repeat; none shows nothing).
    void OpenNotification();
    // Meant for an authored event; nothing calls it.
    void OpenShit();

private:
    void Pop(engine::GameObject* go);
};
