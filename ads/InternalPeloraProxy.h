#pragma once
// The bridge that is live while the game runs: the meta-game package's service root builds one and
// injects it. It forwards and wraps everything as PeloraProxyImplementation does, except that its
// tracking calls become the SDK's own analytics events. What it sends is recorded with the source
// "package".
#include <optional>
#include <string>
#include <string_view>

#include "ads/PeloraProxyImplementation.h"

namespace PeloraExtension {

class InternalPeloraProxy : public PeloraProxyImplementation {
public:
    void TrackDesignEvent(const std::string& eventName, float eventValue) override;
    void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, int score) override;
    void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                               int score) override;
    void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                               const std::string& part3, int score) override;
    void TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                            const std::string& itemType, const std::string& itemId) override;

    // A 32-bit signed decimal integer with blanks around it and at most one leading sign.
    static std::optional<int> ParseLevel(std::string_view text);
};

}  // namespace PeloraExtension
