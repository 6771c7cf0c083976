/*
 * Holds the remote table and the flag that makes it visible, converts its JSON values to the four
 * types, and tells listeners what changed. Until the flag is set Find returns null, so a table
 * loaded early has no effect on readers. Update sets the flag after the delay, or MakeReady does
 * so directly. Changes made by LoadFile, Set and MakeReady follow one order: snapshot the typed
 * values, change the state, then raise events for the differences.
 */
#include "platform/publisher/Config.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Time.h"
#include "platform/publisher/Pelora.h"

namespace publisher {
namespace {

struct ConfigState {
    nlohmann::json table = nlohmann::json::object();
    bool ready = false;
    RemoteReady mode = RemoteReady::AfterDelay;
    double delay = 0.3;
    // Unscaled engine time from which the delay is counted.
    double start = 0;
};

ConfigState& S() {
    static ConfigState s;
    return s;
}

// Values of every registered key, to raise change events after the table moved.
struct Snapshot {
    std::map<std::string, int> ints;
    std::map<std::string, double> doubles;
    std::map<std::string, bool> bools;
    std::map<std::string, std::string> strings;
};

// Reads through value(), so it stores what the game would see, defaults included, rather than the
// raw JSON.
Snapshot Take() {
    Snapshot s;
    Config::Ints().ForEach([&](Dvr<int>& v) { s.ints[v.key()] = v.value(); });
    Config::Doubles().ForEach([&](Dvr<double>& v) { s.doubles[v.key()] = v.value(); });
    Config::Booleans().ForEach([&](Dvr<bool>& v) { s.bools[v.key()] = v.value(); });
    Config::Strings().ForEach([&](Dvr<std::string>& v) { s.strings[v.key()] = v.value(); });
    return s;
}

// Compares converted values: replacing the text "5" with the number 5 raises nothing for an int
// key. A key missing from the snapshot, such as one registered by an earlier handler, counts as
// changed.
template <class T>
void RaiseChanged(DvrCollection<T>& c, const std::map<std::string, T>& before) {
    c.ForEach([&](Dvr<T>& v) {
        auto it = before.find(v.key());
        T now = v.value();
        if (it == before.end() || !(it->second == now)) v.onChanged(now);
    });
}

// Runs after the whole table has moved, so an int handler that reads a string key already gets its
// new value.
void RaiseAll(const Snapshot& before) {
    RaiseChanged(Config::Ints(), before.ints);
    RaiseChanged(Config::Doubles(), before.doubles);
    RaiseChanged(Config::Booleans(), before.bools);
    RaiseChanged(Config::Strings(), before.strings);
}

}  // namespace

// Leaves out untouched when it refuses. Only whole numbers within the range of int are taken;
// nothing is rounded or clamped.
bool RemoteAs(const nlohmann::json& v, int& out) {
    if (v.is_number_integer()) {
        // Unsigned values are checked on their own, because a very large one would wrap to a
        // negative number if read as signed. 3000000000 exceeds 2147483647 and is refused.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 passes and 3.5 does not. The range test has to come before the cast, which is
        // undefined for a double that int cannot hold.
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(d);
        return true;
    }
    if (v.is_string()) {
        // Remote tables often carry numbers as text.
        const std::string& s = v.get_ref<const std::string&>();
        std::istringstream in(s);
        long long n = 0;
        in >> n;
        // The whole text must be one number, with spaces allowed around it: " 42 " gives 42, while
        // "42x" and "3.5" leave characters behind and fail. Text too large for long long fails in
        // the stream itself.
        if (!in || !(in >> std::ws).eof() || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(n);
        return true;
    }
    return false;
}

bool RemoteAs(const nlohmann::json& v, double& out) {
    if (v.is_number()) {
        out = v.get<double>();
        // The result may already be written when this returns false; Dvr::value discards it and
        // uses the default.
        return std::isfinite(out);
    }
    if (v.is_string()) {
        std::istringstream in(v.get_ref<const std::string&>());
        // Fixes the decimal point as a dot, so "1.5" reads the same whatever the global locale is.
        in.imbue(std::locale::classic());
        double d = 0;
        in >> d;
        if (!in || !(in >> std::ws).eof() || !std::isfinite(d)) return false;
        out = d;
        return true;
    }
    return false;
}

// Accepts true and false, the integers 0 and 1, and the exact spellings below. Text such as "TRUE"
// and the number 1.0 are refused, and the reader gets its default.
bool RemoteAs(const nlohmann::json& v, bool& out) {
    if (v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i != 0 && i != 1) return false;
        out = i == 1;
        return true;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "true" || s == "True" || s == "1") out = true;
        else if (s == "false" || s == "False" || s == "0") out = false;
        else return false;
        return true;
    }
    return false;
}

// Anything but null fits: the number 5 becomes "5" and an object becomes its compact JSON text.
// Invalid UTF-8 is replaced while dumping, where the library would otherwise throw.
bool RemoteAs(const nlohmann::json& v, std::string& out) {
    if (v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    if (v.is_null()) return false;
    // A JSON table given as an object rather than as its text.
    out = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return true;
}

bool Config::initialized() { return S().ready; }

DvrCollection<int>& Config::Ints() {
    static DvrCollection<int> c;
    return c;
}
DvrCollection<double>& Config::Doubles() {
    static DvrCollection<double> c;
    return c;
}
DvrCollection<bool>& Config::Booleans() {
    static DvrCollection<bool> c;
    return c;
}
DvrCollection<std::string>& Config::Strings() {
    static DvrCollection<std::string> c;
    return c;
}

// Merges into the current table: keys in the file overwrite, keys it lacks stay. On failure the
// table is left as it was.
bool Config::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogWarning("Remote config: cannot read " + path);
        return false;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string error;
    auto parsed = engine::ParseJson(buf.str(), &error);
    if (!parsed || !parsed->is_object()) {
        engine::Debug::LogWarning("Remote config: " + path + " is not a JSON object" +
                                  (error.empty() ? std::string() : ": " + error));
        return false;
    }
    const Snapshot before = Take();
    for (auto& [k, v] : parsed->items()) S().table[k] = v;
    // Before readiness no reader can see the change, so the events wait for MakeReady.
    if (S().ready) RaiseAll(before);
    return true;
}

void Config::SetReadyMode(RemoteReady mode, double delaySeconds) {
    auto& s = S();
    s.mode = mode;
    // A negative, NaN or infinite delay falls back to 0.3; NaN fails the first comparison.
    s.delay = delaySeconds >= 0 && std::isfinite(delaySeconds) ? delaySeconds : 0.3;
    // The delay counts from this call: set at 10.0 with 0.3, Update turns ready at 10.3. A
    // configuration that is already ready stays so.
    s.start = engine::Time::unscaledTimeAsDouble();
    if (mode == RemoteReady::Offline)
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
}

RemoteReady Config::readyMode() { return S().mode; }

void Config::Update(double unscaledNow) {
    auto& s = S();
    if (s.ready || s.mode != RemoteReady::AfterDelay) return;
    // The tiny allowance keeps a rounding error in the subtraction from costing another frame.
    if (unscaledNow - s.start + 1e-9 >= s.delay) MakeReady();
}

void Config::MakeReady() {
    auto& s = S();
    if (s.ready) return;
    // Taken while the flag is still off, so it holds only defaults. Events therefore go to keys
    // whose remote value differs from their default.
    const Snapshot before = Take();
    // Set before the events, so handlers read remote values and a nested MakeReady returns at
    // once. The initialized event comes last, after the value changes.
    s.ready = true;
    RaiseAll(before);
    Events::onInitialized();
}

void Config::Set(const std::string& key, nlohmann::json value) {
    const Snapshot before = Take();
    // Storing null makes a key read as its default again, since every conversion refuses null.
    S().table[key] = std::move(value);
    if (S().ready) RaiseAll(before);
}

const nlohmann::json& Config::Table() { return S().table; }

// The pointer leads into the table, so use it at once: Set can change the value behind it and
// Reset destroys it.
const nlohmann::json* Config::Find(const std::string& key) {
    auto& s = S();
    if (!s.ready) return nullptr;
    auto it = s.table.find(key);
    return it == s.table.end() ? nullptr : &*it;
}

void Config::Reset() {
    auto& s = S();
    s = ConfigState{};
    // The fresh state has a start of 0, which would make the delay look long past; it has to count
    // from now. No change events are raised here.
    s.start = engine::Time::unscaledTimeAsDouble();
}

}  // namespace publisher
