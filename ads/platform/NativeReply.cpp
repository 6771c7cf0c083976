/*
 * Parses SDK reply texts without keeping any state: one function cuts a text at "#", one reads a
 * strict 32-bit number, one counts characters.
 */
#include "ads/platform/NativeReply.h"

#include <charconv>

namespace Zq {

std::vector<std::string> NativeReply::Split(std::string_view text, int count) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Stops one field short of the count so the tail goes out whole: "a#b#c" with count 2 gives
    // "a" and "b#c".
    while (count < 1 || static_cast<int>(out.size()) < count - 1) {
        std::size_t at = text.find('#', start);
        if (at == std::string_view::npos) break;
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    out.emplace_back(text.substr(start));
    return out;
}

std::optional<std::int32_t> NativeReply::WholeNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t\r\n");
    text = text.substr(first, last - first + 1);
    // std::from_chars takes a minus sign but no plus, so the plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The parse must reach the end, so "12a" gives nothing, as does 2147483648, which is out of
    // range.
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

std::size_t NativeReply::Characters(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace Zq
