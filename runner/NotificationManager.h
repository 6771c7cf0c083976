#pragma once
// The praise pop-ups of centre hits in the bonus stage.
#include <vector>

#include "engine/GameObject.h"

class NotificationManager : public engine::Component {
public:
    static engine::Ref<NotificationManager> Instance;

    std::vector<engine::Ref<engine::GameObject>> _notifications;
    engine::Ref<engine::GameObject> _shitEmoji;
    int rand = 0;
    int current = -1;

    void Awake() override;
    void OpenNotification();
};
