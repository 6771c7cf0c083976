#pragma once
// The tool kit's read-through cache in front of the preference store, and its switchable log.
// A key's first read fixes its cached value; keys that go through the cache are written only
// through it. Every write reaches the disk at once, texts as well as integers.
#include <string>
#include <string_view>

namespace ZQTOOL {

class ZqPrefsCache {
public:
    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static std::string GetStr(std::string_view key, std::string_view defaultValue);
    static void SetStr(std::string_view key, std::string_view value);
    // Forgets every cached value (also done by an engine reset).
    static void Clear();
};

class GameLog {
public:
    // Always on in the editor; on the device the activity's "LOGENABLE", asked on every read.
    static bool LogEnable();
    static void Log(std::string_view message);
};

}  // namespace ZQTOOL
