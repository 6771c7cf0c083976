#pragma once
// The game-analytics service's entry point. Events go through the publisher's analytics; this only
// records that the game started the service.
namespace engine {

class AnalyticsService {
public:
    static void Initialize();
    static bool IsInitialized();
    static void ResetForTests();
};

}  // namespace engine
