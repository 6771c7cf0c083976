/*
 * Writes the saved level number and the one after it when it starts, then eases the bar's fill
 * towards the share of the track already covered. Filling waits for started and a usable
 * _maxDistance.
 */
#include "runner/LevelProgressBarController.h"

#include <cmath>
#include <string>

#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"

void LevelProgressBarController::Start() {
    const long long level = engine::Prefs::GetInt("Level", 0);
    if (currentLevelText) currentLevelText->SetText(std::to_string(level));
    if (nextLevelText) nextLevelText->SetText(std::to_string(level + 1));
}

void LevelProgressBarController::Update() {
    if (!started) return;
    engine::Transform* finish = _finishPosition.get();
    engine::Transform* player = _playerPosition.get();
    engine::Image* fill = _filledImage.get();
    // Until the level has given the track's length there is nothing to divide by.
    if (!finish || !player || !fill || !(_maxDistance > 0) || !std::isfinite(_maxDistance)) return;
    const float finishZ = finish->position().z;
    const float playerZ = player->position().z;
    // Past the finish the bar keeps its last fill, as p would exceed 1.
    if (playerZ > _maxDistance || playerZ > finishZ) return;
    // With the finish at 200, a length of 200 and the player at 50, p is 1 - 150 / 200 = 0.25.
    const float p = 1.0f - (finishZ - playerZ) / _maxDistance;
    fill->SetFillAmount(engine::Mathf::Lerp(fill->fillAmount(), p, 2.0f * engine::Time::deltaTime()));
}
