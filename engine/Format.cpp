/*
 * Fills indexed holes in one left-to-right pass over the format, and turns floating-point numbers
 * into text through a template shared by float and double. Argument text is appended and not
 * scanned again, so braces inside an argument come out unchanged. A hole that cannot be filled is
 * copied through instead of raising an error.
 */
#include "engine/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before holes, so "{{0}}" yields "{0}" whatever the arguments
        // are.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inner = format.substr(i + 1, close - i - 1);
                std::size_t index = 0;
                auto [ptr, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
                // The number must fill the braces: with two arguments "{1}" is replaced, while
                // "{2}", "{}" and "{0:x}" fall through and are copied from the '{' on.
                if (ec == std::errc() && ptr == inner.data() + inner.size() && !inner.empty() && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

namespace {
// Shortest digits that read back to the same value: plainly while the leading digit's power of
// ten is within [-5, 14], else as "1.5E+15" / "2E-06". C's shortest form alone switches to
// exponents from 1e+05, which no text of the game should show.
template <class T>
std::string FloatText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    std::string text(buf, end);
    const std::size_t e = text.find('e');
    // atoi takes the signed exponent: "1e-05" gives -5 and prints as "0.00001", "1e+15" gives 15
    // and keeps the exponent.
    const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    if (value != 0 && (exponent < -5 || exponent >= 15)) {
        text[e] = 'E';
        return text;
    }
    auto [fixedEnd, fixedEc] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return fixedEc == std::errc() ? std::string(buf, fixedEnd) : text;
}
}  // namespace

std::string ToText(double value) { return FloatText(value); }
// Stays a float: widened to double, 0.1f would print as 0.10000000149011612.
std::string ToText(float value) { return FloatText(value); }

}  // namespace engine
