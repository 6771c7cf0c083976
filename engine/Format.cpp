#include "engine/Format.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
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
template <class T>
std::string FloatText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}
}  // namespace

std::string ToText(double value) { return FloatText(value); }
std::string ToText(float value) { return FloatText(value); }

}  // namespace engine
