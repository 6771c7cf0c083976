#pragma once
// Composite formatting in the style the game's texts use: "{0} coins", "{1:0.0}" is not supported,
// only plain indexed holes. A hole without an argument stays as written, so a format never fails.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args);

// Number to text as the game shows it: integers plainly, floats in their shortest round-trip digits
// ("1.5", "2", "0.1", "100000", "0.0001"), in exponent form only below 1e-5 or from 1e15 ("1E+15").
std::string ToText(double value);
std::string ToText(float value);
inline std::string ToText(bool value) { return value ? "True" : "False"; }
inline std::string ToText(std::string_view value) { return std::string(value); }
inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToText(T value) {
    return std::to_string(value);
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<std::string>{ToText(args)...});
}

}  // namespace engine
