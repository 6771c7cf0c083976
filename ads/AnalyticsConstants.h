/*
 * Holds the fixed texts from which checkpoint ids are made. An id passed to
 * EventsManager::LogCheckpoint is also the preference key that marks it as sent, so changing a
 * text makes existing installs send that checkpoint once more.
 */
#pragma once
// Checkpoint names of the game's funnel and the per-level checkpoint ids.
#include <string>
#include <string_view>

class AnalyticsConstants {
public:
    static constexpr const char* EndOfLevel = "EndOfLevel";
    static constexpr const char* Level = "Level";
    static constexpr const char* BlockReached = "BlockReached";
    static constexpr const char* ConsentAccepted = "ConsentAccepted";
    static constexpr const char* LoadingScreenStarted = "LoadingScreenStarted";
    static constexpr const char* BuyNewPieceTutorialCompleted = "BuyNewPieceTutorialCompleted";
    static constexpr const char* MergePieceTutorialCompleted = "MergePieceTutorialCompleted";
    // The text says DragAndDrop where the constant's name says Drag; the text is what counts as
    // the id.
    static constexpr const char* DragPieceTutorialCompleted = "DragAndDropPieceTutorialCompleted";
    static constexpr const char* ItemEquipped = "ItemEquipped";
    static constexpr const char* RatingPopupPassed = "RatingPopupPassed";
    // The _Composite texts are parts of an id: this one comes first, then the level number, then a
    // suffix such as Started_Composite.
    static constexpr const char* Level_Composite = "Level";
    static constexpr const char* Loaded_Composite = "Loaded";
    static constexpr const char* Started_Composite = "Started";
    static constexpr const char* GunUpgrade_Composite = "GunUpgrade";
    static constexpr const char* EoLReached_Composite = "EoLReached";
    static constexpr const char* BlockReached_Composite = "BlockReached";
    static constexpr const char* BestScoreAnimComplete_Composite = "BestScoreAnimationComplete";
    static constexpr const char* RewardsScreenLoaded_Composite = "RewardsScreenLoaded";
    static constexpr const char* RewardsCollected_Composite = "RewardsCollected";
    static constexpr const char* MergeSceneLoaded_Composite = "MergeSceneLoaded";
    // LogCheckpoint drops any id that contains this text, so ids built with it are not sent.
    static constexpr const char* CharmPassed_Composite = "CharmPassed";

    // "Level" + lvlNum + suffix; callers pass the 1-based level.
    static std::string ComposeLevelCheckpointId(int lvlNum, std::string_view suffix);
};
