#pragma once
// Replacing a file so that a reader, a crash or a full disk sees the old contents or the new, never
// a mix: the data goes to a temporary file beside the target, is flushed to the disk and is then
// renamed over the target.
#include <string>
#include <string_view>

namespace engine {

// False, with the reason in *error, when any step fails; the target is then untouched and the
// temporary file removed. Never throws.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error = nullptr);

}  // namespace engine
