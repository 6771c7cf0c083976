/*
 * Turns the command line into an Options value, a help flag or an error text. ParseOptions walks
 * the arguments once from left to right, takes an option's value before it looks at the option's
 * name, and leaves the syntax of numbers and times to the small helpers above it. The first bad
 * argument ends the walk. Rules that join two options are checked after the loop, so the order on
 * the command line doesn't matter to them.
 */
#include "app/Options.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/DateTime.h"

namespace app {

namespace {

// Digits only, checked before std::stol because that would also take leading spaces, a sign, or
// "12x" as 12. So "", "-5" and "+5" are refused, and out is written only on success.
bool ParseCount(const std::string& text, long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    try {
        out = std::stol(text);
        return true;
    } catch (...) {
        // A string of digits too large for a long makes std::stol throw, which counts as not a
        // number.
        return false;
    }
}

// std::stod stops at the first character it can't use, so used must reach the end: "0.5" passes
// and "3s" doesn't. It also reads "inf" and "nan", which isfinite turns away. An empty text
// throws. out may already be changed when this returns false.
bool ParseSeconds(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out) && out >= 0;
    } catch (...) {
        return false;
    }
}

// ISO 8601 with a zone: the date first, then a time and Z or an offset.
bool IsIsoWithOffset(const std::string& text) {
    // The length test keeps text[4] in range. The dash must follow a four-character year, so a
    // bare time such as "10:00Z" is refused before parsing.
    if (text.size() < 5 || text[4] != '-') return false;
    auto parsed = engine::DateTime::ParseWithOffset(text);
    return parsed && parsed->offset;
}

}  // namespace

std::string UsageText() {
    return "usage: ironvale [--headless] [--script FILE] [--frames N] [--data-dir DIR] [--scene NAME]\n"
           "                [--lang CODE] [--seed N] [--remote-config FILE]\n"
           "                [--remote-ready SECONDS|never|offline] [--network on|off] [--quiet]\n"
           "                [--screenshot FILE] [--clock TIME]\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options o;
    // Returns a copy of r with the error set. r.options is still empty at that point, which is how
    // main tells a failure.
    auto fail = [&r](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that reads v below must be listed here as well, or it would get an empty value
        // and its argument would be read as the next option.
        const bool takesValue = a == "--script" || a == "--frames" || a == "--data-dir" || a == "--scene" ||
                                a == "--lang" || a == "--seed" || a == "--remote-config" ||
                                a == "--remote-ready" || a == "--network" || a == "--screenshot" ||
                                a == "--clock";
        std::string v;
        if (takesValue) {
            if (i + 1 >= args.size()) return fail(a + " needs a value");
            // The next argument is taken as it stands, even if it looks like an option: "--script
            // --quiet" names a script called "--quiet".
            v = args[++i];
        }
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--screenshot") {
            if (v.empty()) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (a == "--clock") {
            if (!IsIsoWithOffset(v))
                return fail("--clock needs an ISO 8601 time with an offset (such as " + std::string(kHeadlessClockStart) +
                            "), not '" + v + "'");
            o.clock = v;
        } else if (a == "--script") {
            if (v.empty()) return fail("--script needs a file");
            o.script = v;
        } else if (a == "--frames") {
            long n = 0;
            if (!ParseCount(v, n)) return fail("--frames needs a whole number, not '" + v + "'");
            // Zero is accepted and differs from leaving the option out, since frames is then set.
            o.frames = n;
        } else if (a == "--data-dir") {
            if (v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--scene") {
            if (v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--lang") {
            if (v.empty()) return fail("--lang needs a language code");
            o.lang = v;
        } else if (a == "--seed") {
            long n = 0;
            // ParseCount reads a long, so the range of unsigned is checked before the cast below
            // could wrap it. With a 64-bit long and 32-bit unsigned, 4294967295 passes and
            // 4294967296 fails.
            if (!ParseCount(v, n) || n > static_cast<long>(std::numeric_limits<unsigned>::max()))
                return fail("--seed needs a whole number, not '" + v + "'");
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--remote-config") {
            std::error_code ec;
            // The error_code overload reports a missing path as false instead of throwing. The
            // type test rejects folders, and opening the file shows that it can be read.
            if (!std::filesystem::is_regular_file(v, ec) || !std::ifstream(v)) return fail("--remote-config: cannot read " + v);
            o.remoteConfig = v;
        } else if (a == "--remote-ready") {
            o.remoteReadyGiven = true;
            if (v == "never") {
                o.remoteReady = RemoteReadyMode::Never;
            } else if (v == "offline") {
                // ParseSeconds writes straight into o. A half-read value does no harm, because the
                // failure branch returns without handing o over.
                o.remoteReady = RemoteReadyMode::Offline;
            } else if (ParseSeconds(v, o.remoteReadySeconds)) {
                o.remoteReady = RemoteReadyMode::AfterDelay;
            } else {
                return fail("--remote-ready needs seconds, never or offline, not '" + v + "'");
            }
        } else if (a == "--network") {
            if (v == "on") o.network = true;
            else if (v == "off") o.network = false;
            else return fail("--network needs on or off, not '" + v + "'");
        } else if (a == "--help" || a == "-h") {
            // Help ends the walk at once: later arguments go unchecked, while a bad one before it
            // has already returned its error.
            r.help = true;
            return r;
        } else {
            return fail("unknown option " + a);
        }
    }
    // A script always runs headless.
    if (!o.script.empty()) o.headless = true;
    // The window keeps the machine's clock.
    if (!o.clock.empty() && !o.headless) return fail("--clock is for headless runs (--headless or --script)");
    // Filled in only after the script has forced headless mode and the clock rule has passed, so
    // "--clock TIME --script FILE" works without --headless.
    r.options = std::move(o);
    return r;
}

std::vector<std::string> NoticesFor(const Options&) {
    // Every option is acted on now.
    std::vector<std::string> out;
    return out;
}

}  // namespace app
