#include "ads/RemoteValues.h"

#include "platform/publisher/Config.h"

namespace ads {

int RemoteInt(const std::string& key, int defaultValue) {
    return publisher::Config::Ints().GetOrCreate(key, defaultValue).value();
}

bool RemoteBool(const std::string& key, bool defaultValue) {
    return publisher::Config::Booleans().GetOrCreate(key, defaultValue).value();
}

}  // namespace ads
