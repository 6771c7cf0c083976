#pragma once
// Remote-tuned values as the ad policy and the analytics read them: at the moment of use, never
// cached, the given default while the remote configuration is not ready or lacks the key. This is
// the one place they are read, so the remote value table can take it over without touching the
// callers.
#include <string>

namespace ads {

int RemoteInt(const std::string& key, int defaultValue);
bool RemoteBool(const std::string& key, bool defaultValue);

}  // namespace ads
