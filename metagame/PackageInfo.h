#pragma once
// The record of one installed package of the meta-game package family.
#include <string>
#include <utility>

namespace VorlaGames::Internal::MetaSystems {

class PackageInfo {
public:
    PackageInfo(std::string id, std::string displayName, std::string analyticsName, std::string version)
        : Id(std::move(id)),
          DisplayName(std::move(displayName)),
          AnalyticsName(std::move(analyticsName)),
          Version(std::move(version)) {}

    const std::string Id;
    const std::string DisplayName;
    const std::string AnalyticsName;
    const std::string Version;
};

// The two packages of this system; the ids are part of stored preference keys, spelling and all.
struct PackageInfo_AFKTimer {
    static constexpr const char* Id = "VorlaGames.MetaSytems.AFKTimer";
    static void RuntimeRegister();
};

struct PackageInfo_ForceInternetPopup {
    static constexpr const char* Id = "VorlaGames.MetaSytems.ForceInternetPopup";
    static void RuntimeRegister();
};

}  // namespace VorlaGames::Internal::MetaSystems
