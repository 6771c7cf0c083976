#include "ads/RemoteValues.h"

#include "frame/Kelmo.h"

namespace ads {

// Keys of the remote value table read with its defaults; the caller's default only covers keys the
// table does not list.
int RemoteInt(const std::string& key, int defaultValue) { return Kelmo::IntByKey(key, defaultValue); }

bool RemoteBool(const std::string& key, bool defaultValue) { return Kelmo::BoolByKey(key, defaultValue); }

}  // namespace ads
