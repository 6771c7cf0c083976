#pragma once
// A reply text of the SDK: fields separated by "#", split into at most a given count so the last
// field keeps any further "#".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zq {

class NativeReply {
public:
    // At most `count` fields (count < 1 means no limit); "" gives one empty field.
    static std::vector<std::string> Split(std::string_view text, int count);
    // A 32-bit whole number, allowing surrounding white space and a sign; nothing otherwise.
    static std::optional<std::int32_t> WholeNumber(std::string_view text);
    // Length in characters (UTF-8 code points).
    static std::size_t Characters(std::string_view text);
};

}  // namespace Zq
