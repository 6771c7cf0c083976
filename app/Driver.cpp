/*
 * Turns a text script into play: Run reads it line by line, CommandOf strips comments, and Execute
 * carries out one command and returns one JSON object, which goes out through the emit callback.
 * Commands that need game time to pass step it themselves through Frame, so nothing moves between
 * commands. Pointer and key events are fed first and take effect in the frame stepped after them.
 * A bad command throws from wherever it is noticed; Execute turns that into an answer with an
 * error and the stop flag, and Run then ends with 1.
 */
#include "app/Driver.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "app/DriverUi.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/input/Input.h"

#include "platform/AnalyticsLog.h"
#include "frontend/Window.h"
#include "platform/native/DesktopNative.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Config.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;
using engine::GameObject;
using engine::Vector2;

// The reference screen that script coordinates and reported rects use (top-left origin).
constexpr float kRefWidth = 1080.0f;
constexpr float kRefHeight = 1920.0f;
// A drag spreads its way over this many moves, one frame apiece, between the press and the
// release.
constexpr int kDragSteps = 10;
constexpr double kDefaultUntilSeconds = 10.0;

// Carries the text that ends up as "error" in the answer. Execute catches it as a std::exception,
// so it also stops the script.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A command the script may use whose stand-in is missing: reported, and the script goes on.
struct NotAvailable {};

// Never returns, so the code after a failed check may rely on what was checked, for example on a
// pointer not being null.
[[noreturn]] void Fail(const std::string& why) { throw CommandError(why); }

// Keeps the position next to the text because the quotes are gone from the text: RestAfter and
// PathAfter go back to the raw command through begin.
struct Word {
    std::size_t begin = 0;  // where it starts in the command (its opening quote, if any)
    std::string text;       // without the quotes
};

// The cast is needed because isspace is undefined for negative values, which a plain char of
// non-ASCII text can have.
bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Blanks separate words. A word that starts with a double quote runs to the next one, blanks and
// '#' included, and drops the quotes (`drag "Main Camera" Board/Slot1`); text right after the
// closing quote stays in the word. A quote that is never closed is an ordinary character.
std::vector<Word> Words(std::string_view s) {
    std::vector<Word> out;
    std::size_t i = 0;
    for (;;) {
        while (i < s.size() && Blank(s[i])) ++i;
        // Ends the loop after trailing blanks too, so they make no empty word. An empty pair of
        // quotes, on the other hand, does give a word with empty text.
        if (i >= s.size()) break;
        Word w;
        w.begin = i;
        if (s[i] == '"') {
            if (std::size_t close = s.find('"', i + 1); close != std::string_view::npos) {
                w.text = std::string(s.substr(i + 1, close - i - 1));
                // Continues behind the closing quote, and the loop below appends what adjoins it:
                // "Main Camera"2 reads as Main Camera2. Without a closing quote i still stands on
                // the opening one, which that loop then takes like any other character.
                i = close + 1;
            }
        }
        while (i < s.size() && !Blank(s[i])) w.text += s[i++];
        out.push_back(std::move(w));
    }
    return out;
}

std::vector<std::string> Split(std::string_view s) {
    std::vector<std::string> out;
    for (Word& w : Words(s)) out.push_back(std::move(w.text));
    return out;
}

// The text after the first n words as it stands, trimmed (keeps inner blanks and quotes of texts).
std::string RestAfter(std::string_view s, std::size_t words) {
    const std::vector<Word> all = Words(s);
    // With too few words the answer is empty rather than an error, so callers check for an empty
    // text where they need one.
    if (words >= all.size()) return {};
    // Cuts from the raw command, so for `tap-text "Play now"` the quotes stay part of the text
    // that is searched for.
    std::string_view rest = s.substr(all[words].begin);
    while (!rest.empty() && Blank(rest.back())) rest.remove_suffix(1);
    return std::string(rest);
}

// A path or file name that takes the rest of the line: one quoted word, or the rest as it stands
// (so an unquoted name with blanks still works).
std::string PathAfter(std::string_view s, std::size_t words) {
    const std::vector<Word> all = Words(s);
    // `tap "Main Camera"` has one word after the verb, and its text without quotes is the path.
    // `tap Main Camera` has two, so the rest of the line is taken as it stands; both give Main
    // Camera.
    if (all.size() == words + 1 && s[all[words].begin] == '"') return all[words].text;
    return RestAfter(s, words);
}

std::optional<double> Number(const std::string& text) {
    // stod throws when the text does not begin with a number or is out of range; here that just
    // means "not a number".
    try {
        std::size_t used = 0;
        double v = std::stod(text, &used);
        // stod stops at the first character it cannot use, so "5s" would pass as 5 without the
        // length check. It also reads "inf" and "nan", which the second test refuses.
        if (used != text.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

double NeedNumber(const std::string& text, const std::string& what) {
    auto v = Number(text);
    if (!v) Fail(what + " must be a number, not '" + text + "'");
    return *v;
}

double NeedSeconds(const std::string& text) {
    double v = NeedNumber(text, "seconds");
    // Zero is allowed: it means no frames to wait, or a single look in "until".
    if (v < 0) Fail("seconds must not be negative");
    return v;
}

// To a fixed number of decimals, so times read as 2.5 rather than 2.5000001.
double Round(double v, double perUnit) { return std::round(v * perUnit) / perUnit; }

// Adds both the scaled game time and the unscaled time, so a script can tell them apart while the
// game runs slowed or stopped. Four decimals are kept.
void AddTimes(json& j) {
    j["time"] = Round(engine::Time::timeAsDouble(), 1e4);
    j["real"] = Round(engine::Time::unscaledTimeAsDouble(), 1e4);
}

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the name with malloc, so the owner must release it with free, not
    // delete. If it fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : type.name();
    // Each prefix is erased wherever it occurs, also inside template arguments, so the reported
    // names stay short.
    for (std::string_view drop : {"engine::", "(anonymous namespace)::"})
        for (std::size_t at; (at = out.find(drop)) != std::string::npos;) out.erase(at, drop.size());
    return out;
}

// ---- paths -----------------------------------------------------------------------------------

GameObject* Walk(engine::Transform* from, const std::vector<std::string_view>& parts, std::size_t i, bool activeOnly) {
    // i counts the parts already matched, so from is the object the whole path names. A null here
    // sends the caller on to its next child: with two siblings of the same name, the second is
    // still tried when the path breaks off below the first.
    if (i == parts.size()) return from->gameObject()->activeInHierarchy() || !activeOnly ? from->gameObject() : nullptr;
    for (engine::Transform* ch : from->children()) {
        GameObject* go = ch->gameObject();
        if (go->IsDestroyPending() || go->name() != parts[i]) continue;
        if (GameObject* hit = Walk(ch, parts, i + 1, activeOnly)) return hit;
    }
    return nullptr;
}

// A path from a scene root ("Canvas/Home/Coin") or a bare name. Active objects win; inactive
// ones are found too when asked, so a command can say why it cannot use them.
GameObject* Resolve(std::string_view path, bool includeInactive) {
    // A leading slash carries no meaning: "/Canvas" becomes the bare name "Canvas" and is looked
    // up anywhere, not just among the roots.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    if (path.find('/') == std::string_view::npos) {
        if (GameObject* go = GameObject::Find(path)) return go;
        if (!includeInactive) return nullptr;
        for (GameObject* go : engine::AllGameObjects())
            if (go && !go->IsDestroyPending() && go->name() == path) return go;
        return nullptr;
    }
    std::vector<std::string_view> parts;
    // The bound includes path.size(), so a path that ends in a slash gets an empty last part, and
    // that matches nothing but a child with an empty name. After the last part start is size + 1,
    // which ends the loop.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    auto scenes = engine::SceneManager::LoadedScenes();
    // The persistent scene is kept apart from the loaded ones, so it is added by hand, and last:
    // the loaded scenes are searched before it.
    if (auto* p = engine::SceneManager::PersistentScene()) scenes.push_back(p);
    // Two full passes over all scenes rather than one, so an active object in a later scene wins
    // over an inactive one in an earlier scene.
    for (bool activeOnly : {true, false}) {
        if (!activeOnly && !includeInactive) break;
        for (engine::Scene* s : scenes)
            for (GameObject* root : s->GetRootGameObjects()) {
                if (!root || root->IsDestroyPending() || root->name() != parts[0]) continue;
                if (GameObject* hit = Walk(root->transform(), parts, 1, activeOnly)) return hit;
            }
    }
    return nullptr;
}

GameObject* Require(const std::string& path) {
    if (path.empty()) Fail("a path is needed");
    // Inactive objects are accepted on purpose: "active" and "text" work on them, and "drag"
    // refuses them with a message that says more than "no object".
    GameObject* go = Resolve(path, true);
    if (!go) Fail("no object " + path);
    return go;
}

// ---- screen coordinates ----------------------------------------------------------------------

Vector2 FromReference(double x, double y) {
    // The y axis is turned over, since reference y grows downwards and screen y upwards. On a 540
    // by 960 screen both scales are 0.5, so (540, 480) becomes (270, 720).
    const float sx = static_cast<float>(engine::Screen::width()) / kRefWidth;
    const float sy = static_cast<float>(engine::Screen::height()) / kRefHeight;
    return Vector2(static_cast<float>(x) * sx, (kRefHeight - static_cast<float>(y)) * sy);
}

// The way back from FromReference, for a rect. The upper edge is yMax on the screen and becomes y
// here: on a 540 by 960 screen a rect with y 700 and height 60 has its top at 960 - 760 = 200,
// reported as y 400 and h 120.
json RectJson(const engine::Rect& r) {
    const float sx = kRefWidth / static_cast<float>(engine::Screen::width());
    const float sy = kRefHeight / static_cast<float>(engine::Screen::height());
    const float top = static_cast<float>(engine::Screen::height()) - r.yMax();
    return json{{"x", Round(r.x * sx, 100)},
                {"y", Round(top * sy, 100)},
                {"w", Round(r.width * sx, 100)},
                {"h", Round(r.height * sy, 100)}};
}

// Describes an object and, down to depth, its children. Depth falls by one per level and 0 stops
// the descent, so a negative start never stops it and the whole subtree is written.
json Node(GameObject* go, int depth) {
    json n;
    n["name"] = go->name();
    n["active"] = go->activeInHierarchy();
    json comps = json::array();
    for (const auto& c : go->components())
        if (c) comps.push_back(Demangle(typeid(*c)));
    n["components"] = std::move(comps);
    if (auto t = ui::OwnText(go)) n["text"] = *t;
    if (auto r = ui::ScreenRect(go)) n["rect"] = RectJson(*r);
    const auto& children = go->transform()->children();
    if (depth != 0 && !children.empty()) {
        json list = json::array();
        for (engine::Transform* ch : children)
            if (!ch->gameObject()->IsDestroyPending()) list.push_back(Node(ch->gameObject(), depth - 1));
        n["children"] = std::move(list);
    } else if (!children.empty()) {
        // Marks where the depth cut the tree, so a reader can tell a leaf from an object whose
        // children were left out.
        n["childCount"] = children.size();
    }
    return n;
}

std::optional<engine::KeyCode> KeyFor(std::string name) {
    using engine::KeyCode;
    // The name is a copy, so it can be lowered in place; key names are therefore matched whatever
    // their case.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "back" || name == "escape" || name == "esc") return KeyCode::Escape;
    if (name == "space") return KeyCode::Space;
    if (name == "return" || name == "enter") return KeyCode::Return;
    if (name == "backspace") return KeyCode::Backspace;
    if (name == "tab") return KeyCode::Tab;
    if (name == "shift") return KeyCode::LeftShift;
    if (name == "up") return KeyCode::UpArrow;
    if (name == "down") return KeyCode::DownArrow;
    if (name == "left") return KeyCode::LeftArrow;
    if (name == "right") return KeyCode::RightArrow;
    if (name == "f8") return KeyCode::F8;
    // Counts on the letters following one another in KeyCode: "c" is A + 2. The digits below count
    // from Alpha0 in the same way.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    return std::nullopt;
}

bool OnOff(const std::vector<std::string>& w, const std::string& usage) {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) Fail("usage: " + usage);
    return w[1] == "on";
}

json PrefValue(const std::string& key) {
    switch (engine::Prefs::TypeOf(key)) {
        case engine::PrefType::Int: return engine::Prefs::GetInt(key);
        case engine::PrefType::Float: return engine::json_detail::WriteFloat(engine::Prefs::GetFloat(key));
        case engine::PrefType::String: return engine::Prefs::GetString(key);
        case engine::PrefType::None: break;
    }
    // A key that is not stored reads as JSON null, which sets it apart from a stored 0 or an empty
    // string.
    return nullptr;
}

bool SceneLoaded(const std::string& name) {
    for (engine::Scene* s : engine::SceneManager::LoadedScenes())
        if (s && s->isLoaded() && s->name() == name) return true;
    return false;
}

// Reads WallClock, the clock that "clock set" and "clock advance" change, so the answer shows
// their effect.
std::string ClockText() { return engine::WallClock::Now().ToString("yyyy-MM-ddTHH:mm:sszzz"); }

// Splits at line feeds and leaves out empty lines: "a\n\nb\n" gives a and b. A last line without a
// line feed is kept.
json Lines(const std::string& text) {
    json out = json::array();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}


}  // namespace

Driver::Driver(Game& game, Emit emit) : game_(game), emit_(std::move(emit)) {
    // The sink holds this, so a Driver must stay at its address while registered, and the
    // destructor has to remove the sink before log_ goes away. Lines pile up in log_ until a "log"
    // command empties it.
    sink_ = engine::Debug::AddSink([this](const engine::LogLine& line) { log_.push_back(line); });
}

Driver::~Driver() { engine::Debug::RemoveSink(sink_); }

std::optional<std::string> Driver::CommandOf(std::string_view line) {
    // A comment starts at a '#' that begins a word: "a#b" stays a word, and so does a quoted "a #b".
    for (const Word& w : Words(line))
        if (line[w.begin] == '#') {
            // `tap Play # first` is cut to `tap Play `, and RestAfter trims the blank that is
            // left.
            line = line.substr(0, w.begin);
            // The loop must end here: the positions of the later words lie beyond the shortened
            // line.
            break;
        }
    std::string text = RestAfter(line, 0);
    // Blank lines and lines that hold just a comment give nothing, so Run passes over them without
    // an answer.
    if (text.empty()) return std::nullopt;
    return text;
}

std::vector<std::string> Driver::WordsOf(std::string_view command) { return Split(command); }

long Driver::FramesFor(double seconds) {
    if (seconds <= 0) return 0;
    // Rounds up at 60 frames a second, so a wait is never cut short: 0.51 s is 30.6 frames and
    // becomes 31. The small amount taken off keeps a product such as 30.0000000001 from costing an
    // extra frame.
    return static_cast<long>(std::ceil(seconds * 60.0 - 1e-6));
}

// The one place where the driver advances the game. Autoplay feeds its input before the step, so
// it acts in this very frame; every command that lets time pass goes through here, so autoplay
// keeps steering during waits and taps too.
void Driver::Frame() {
    Game::HoldWhileAdShows();
    autoplay_.Tick();
    engine::Engine::Step(kFrame);
}

void Driver::Frames(long n) {
    for (long i = 0; i < n; ++i) Frame();
}

int Driver::Run(std::istream& script) {
    std::string line;
    while (std::getline(script, line)) {
        // getline removes the line feed but not the carriage return of a script with Windows line
        // ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto command = CommandOf(line);
        if (!command) continue;
        Answer a = Execute(*command);
        // Sent before the stop flag is looked at, so the command that ends the script still gets
        // its answer with the error.
        emit_(engine::DumpJson(a.json));
        if (a.stop) return 1;
    }
    return 0;
}

// Needs a command already freed of its comment, as CommandOf gives it. The answer starts as a
// success and a branch adds its own fields; a failure throws and the catch blocks below write the
// answer anew.
Driver::Answer Driver::Execute(const std::string& command) {
    Answer a;
    json& j = a.json;
    j["cmd"] = command;
    j["ok"] = true;
    // Words without quotes, for the verb and the plain arguments. Branches that take free text go
    // back to command instead, to keep its blanks and quotes.
    const std::vector<std::string> w = Split(command);
    if (w.empty()) {
        j["ok"] = false;
        j["error"] = "empty command";
        a.stop = true;
        return a;
    }
    const std::string& verb = w[0];
    try {

        if (verb == "wait") {
            if (w.size() != 2) Fail("usage: wait SECONDS");
            Frames(FramesFor(NeedSeconds(w[1])));
            AddTimes(j);
        } else if (verb == "frames") {
            if (w.size() != 2) Fail("usage: frames N");
            // Read as a double and then tested for being whole, so "1e3" is accepted as 1000 while
            // "2.5" is refused.
            double n = NeedNumber(w[1], "frames");
            if (n < 0 || n != std::floor(n)) Fail("frames must be a whole number");
            Frames(static_cast<long>(n));
            AddTimes(j);
        } else if (verb == "until") {
            std::vector<std::string> args(w.begin() + 1, w.end());
            double timeout = kDefaultUntilSeconds;
            // A number at the end is the time limit: `until Board/Slot1 active 5` leaves two words
            // and 5 seconds. In `until Level 3 active` the 3 is not last, so it stays in the path.
            if (args.size() >= 2 && Number(args.back())) {
                timeout = NeedSeconds(args.back());
                args.pop_back();
            }
            std::function<bool()> done;
            std::string what;
            if (args.size() == 2 && args[0] == "scene") {
                const std::string name = args[1];
                done = [name] { return SceneLoaded(name); };
                what = "scene " + name + " to load";
            } else if (args.size() >= 2 && (args.back() == "active" || args.back() == "inactive")) {
                const bool wantActive = args.back() == "active";
                std::string path = args[0];
                // Joins the words before the final one with single blanks, so a path with blanks
                // works without quotes.
                for (std::size_t i = 1; i + 1 < args.size(); ++i) path += " " + args[i];
                // The path is looked up afresh at every check, since the object may be made,
                // replaced or destroyed while frames run. An object that does not exist counts as
                // inactive.
                done = [path, wantActive] {
                    GameObject* go = Resolve(path, true);
                    return wantActive ? go && go->activeInHierarchy() : !go || !go->activeInHierarchy();
                };
                what = path + (wantActive ? " to be active" : " to be inactive");
            } else {
                Fail("usage: until PATH active|inactive [SECONDS] or until scene NAME [SECONDS]");
            }
            const long limit = FramesFor(timeout);
            long frames = 0;
            // Looks before the first frame, so a condition that already holds costs no time, and
            // once more after the last allowed frame. With a limit of 0 there is a single look and
            // no frame.
            while (!done()) {
                if (frames >= limit) Fail("timed out after " + engine::ToText(timeout) + " s waiting for " + what);
                Frame();
                ++frames;
            }
            AddTimes(j);
        } else if (verb == "tap" || verb == "tap-text") {
            const std::string arg = verb == "tap" ? PathAfter(command, 1) : RestAfter(command, 1);
            GameObject* go = nullptr;
            std::string name = arg;
            if (verb == "tap") {
                go = Require(arg);
            } else {
                if (arg.empty()) Fail("usage: tap-text TEXT");
                go = ui::FindButtonWithText(arg);
                if (!go) Fail("no active button with a label containing '" + arg + "'");
                name = ui::PathOf(go);
                j["target"] = name;
            }
            Vector2 centre;
            // An empty reason means the object can be tapped, and centre then holds the point for
            // both the press and the release.
            if (std::string why = ui::TapProblem(go, name, centre); !why.empty()) Fail(why);
            // Press and release each get their own frame, so the game sees the finger down for one
            // frame before it is lifted.
            engine::Input::FeedPointerDown(centre);
            Frame();
            engine::Input::FeedPointerUp(centre);
            Frame();
        } else if (verb == "drag") {
            if (w.size() != 3) Fail("usage: drag FROM TO");
            GameObject* from = Require(w[1]);
            GameObject* to = Require(w[2]);
            if (!from->activeInHierarchy()) Fail(w[1] + " is inactive");
            if (!to->activeInHierarchy()) Fail(w[2] + " is inactive");
            std::string why;
            // Both ends are worked out before the press. A failure here leaves no finger down, and
            // the path stays a straight line between these points even if an object moves during
            // the drag.
            auto a0 = ui::ScreenPoint(from, &why);
            if (!a0) Fail(why);
            auto b0 = ui::ScreenPoint(to, &why);
            if (!b0) Fail(why);
            engine::Input::FeedPointerDown(*a0);
            Frame();
            // Starts at 1 because the press was already at the start point. Move 3 is 0.3 of the
            // way and move 10 lands on the target, so the release happens without a jump; the drag
            // takes 12 frames in all.
            for (int i = 1; i <= kDragSteps; ++i) {
                const float t = static_cast<float>(i) / kDragSteps;
                engine::Input::FeedPointerMove(*a0 + (*b0 - *a0) * t);
                Frame();
            }
            engine::Input::FeedPointerUp(*b0);
            Frame();
        } else if (verb == "press" || verb == "move" || verb == "release") {
            if (w.size() != 3) Fail("usage: " + verb + " X Y (reference pixels, top-left origin)");
            // One event and one frame per command. The finger stays down between "press" and
            // "release", so a script can put moves or waits in between.
            const Vector2 p = FromReference(NeedNumber(w[1], "x"), NeedNumber(w[2], "y"));
            if (verb == "press") engine::Input::FeedPointerDown(p);
            else if (verb == "move") engine::Input::FeedPointerMove(p);
            else engine::Input::FeedPointerUp(p);
            Frame();
        } else if (verb == "key") {
            if (w.size() != 2) Fail("usage: key back|LETTER|DIGIT|space|return|...");
            auto key = KeyFor(w[1]);
            if (!key) Fail("unknown key '" + w[1] + "'");
            engine::Input::FeedKeyDown(*key);
            Frame();
            engine::Input::FeedKeyUp(*key);
            Frame();
        } else if (verb == "tree") {
            std::vector<std::string> args(w.begin() + 1, w.end());
            int depth = -1;
            // A last word of up to six digits is the depth, as in `tree Canvas 2`; the cap on its
            // length keeps stoi in range. -1 means no limit.
            if (!args.empty() && args.back().size() <= 6 && args.back().find_first_not_of("0123456789") == std::string::npos) {
                depth = std::stoi(args.back());
                args.pop_back();
            }
            if (args.size() > 1) Fail("usage: tree [PATH] [DEPTH]");
            if (!args.empty()) {
                j["value"] = Node(Require(args[0]), depth);
            } else {
                json scenes = json::array();
                auto list = engine::SceneManager::LoadedScenes();
                // The persistent scene is listed just when it holds something.
                if (auto* p = engine::SceneManager::PersistentScene(); p && p->rootCount() > 0) list.push_back(p);
                for (engine::Scene* s : list) {
                    json roots = json::array();
                    for (GameObject* root : s->GetRootGameObjects())
                        if (root && !root->IsDestroyPending()) roots.push_back(Node(root, depth));
                    scenes.push_back(json{{"scene", s->name()}, {"objects", std::move(roots)}});
                }
                j["value"] = std::move(scenes);
            }
        } else if (verb == "text") {
            const std::string path = PathAfter(command, 1);
            GameObject* go = Require(path);
            auto t = ui::LabelText(go);
            if (!t) Fail(path + " has no Text");
            j["value"] = *t;
        } else if (verb == "active") {
            j["value"] = Require(PathAfter(command, 1))->activeInHierarchy();
        } else if (verb == "pref") {
            if (w.size() != 2) Fail("usage: pref KEY");
            j["value"] = PrefValue(w[1]);
            j["type"] = engine::PrefTypeName(engine::Prefs::TypeOf(w[1]));
        } else if (verb == "set-pref") {
            // A string may come without a value, which stores an empty one; int and float need
            // theirs.
            if (w.size() < 4 && !(w.size() == 3 && w[1] == "string")) Fail("usage: set-pref int|float|string KEY VALUE");
            const std::string& key = w[2];
            const std::string value = RestAfter(command, 3);
            if (w[1] == "int") {
                auto v = Number(value);
                // The range is tested on the double, because converting a value outside int's
                // range is undefined. 2147483647 passes and 2147483648 does not.
                if (!v || *v != std::floor(*v) || *v < -2147483648.0 || *v > 2147483647.0) Fail("not an int: '" + value + "'");
                engine::Prefs::SetInt(key, static_cast<int>(*v));
            } else if (w[1] == "float") {
                auto v = Number(value);
                // 1e39 is a finite double but too large for a float, so it is tested again after
                // narrowing.
                if (!v || !std::isfinite(static_cast<float>(*v))) Fail("not a float: '" + value + "'");
                engine::Prefs::SetFloat(key, static_cast<float>(*v));
            } else if (w[1] == "string") {
                engine::Prefs::SetString(key, value);
            } else {
                Fail("the type must be int, float or string, not '" + w[1] + "'");
            }
            // Reads back from the store instead of repeating the input, so the answer shows the
            // value and type that are now kept.
            j["value"] = PrefValue(key);
            j["type"] = engine::PrefTypeName(engine::Prefs::TypeOf(key));
        } else if (verb == "del-pref") {
            if (w.size() != 2) Fail("usage: del-pref KEY");
            // Must be asked before the delete, after which the key is gone either way.
            j["existed"] = engine::Prefs::HasKey(w[1]);
            engine::Prefs::DeleteKey(w[1]);
        } else if (verb == "scene") {
            if (w.size() != 1) Fail("usage: scene");
            json names = json::array();
            for (engine::Scene* s : engine::SceneManager::LoadedScenes())
                if (s) names.push_back(s->name());
            j["value"] = std::move(names);
            if (auto* active = engine::SceneManager::GetActiveScene()) j["active"] = active->name();
        } else if (verb == "clock") {
            if (w.size() >= 3 && w[1] == "set") {
                if (!engine::WallClock::Set(std::string_view(RestAfter(command, 2)))) Fail("cannot read the time '" + RestAfter(command, 2) + "'");
            } else if (w.size() == 3 && w[1] == "advance") {
                engine::WallClock::Advance(engine::TimeSpan::FromSeconds(NeedNumber(w[2], "seconds")));
            } else if (w.size() != 1) {
                Fail("usage: clock set TIME | clock advance SECONDS | clock");
            }
            j["value"] = ClockText();
        } else if (verb == "log") {
            const std::string filter = RestAfter(command, 1);
            json lines = json::array();
            for (const auto& l : log_)
                if (filter.empty() || l.text.find(filter) != std::string::npos) lines.push_back(l.text);
            // Empties the whole log, including lines the filter left out, so the next "log" shows
            // just what was written since this one.
            log_.clear();
            j["value"] = std::move(lines);
        } else if (verb == "pause") {
            engine::Application::SetPaused(OnOff(w, "pause on|off"));
        } else if (verb == "focus") {
            engine::Application::SetFocused(OnOff(w, "focus on|off"));
        } else if (verb == "native") {
            native::DesktopNative* n = game_.nativeSide();
            if (!n) Fail("no native side");
            std::vector<std::string> words(w.begin() + 1, w.end());
            if (!words.empty() && words[0] == "reply") {
                // The reply text is the rest of the line, spaces and all.
                if (words.size() < 3) Fail("usage: native reply OBJECT METHOD TEXT");
                words.resize(3);
                // In the command TEXT is word 4, after native, reply, OBJECT and METHOD. Taking it
                // raw as one argument keeps its inner blanks and quotes; when it is missing an
                // empty text is passed.
                words.push_back(RestAfter(command, 4));
            }
            const std::string out = n->RunCommand(words);
            // RunCommand reports trouble in its returned text, so these two beginnings are what
            // turns it into a failed command.
            if (out.rfind("usage:", 0) == 0 || out.rfind("cannot set", 0) == 0) Fail(out);
            j["value"] = Lines(out);
        } else if (verb == "screenshot") {
            if (w.size() < 2) Fail("usage: screenshot FILE");
            const std::string path = PathAfter(command, 1);
            if (!frontend::SaveScreenshot(path)) Fail("could not render or write " + path);
            j["file"] = path;
        } else if (verb == "toasts") {
            native::DesktopNative* n = game_.nativeSide();
            if (!n) Fail("no native side");
            j["value"] = n->Toasts();
        } else if (verb == "notifications") {
            // Parsed so that the list sits in the answer as JSON rather than as one quoted string.
            j["value"] = json::parse(platform::NotificationCenter::DescribeJson());
        } else if (verb == "ads") {
            if (w.size() == 3 && w[1] == "rewarded") {
                if (w[2] == "succeed") publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
                else if (w[2] == "fail") publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Fail);
                else if (w[2] == "unavailable") publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Unavailable);
                else Fail("usage: ads rewarded succeed|fail|unavailable");
                j["value"] = publisher::ToString(publisher::AdCard::rewardedOutcome());
            } else if (w.size() == 3 && w[1] == "interstitial") {
                if (w[2] == "show") publisher::AdCard::SetInterstitialOutcome(publisher::InterstitialOutcome::Show);
                else if (w[2] == "unavailable") publisher::AdCard::SetInterstitialOutcome(publisher::InterstitialOutcome::Unavailable);
                else Fail("usage: ads interstitial show|unavailable");
                j["value"] = publisher::ToString(publisher::AdCard::interstitialOutcome());
            } else if (w.size() == 3 && w[1] == "hold") {
                const double seconds = NeedSeconds(w[2]);
                publisher::AdCard::SetHoldSeconds(seconds);
                j["value"] = publisher::AdCard::holdSeconds();
            } else if (w.size() == 2 && w[1] == "shown") {
                json list = json::array();
                for (const auto& s : publisher::AdCard::TakeShown()) {
                    json line{{"sdk", s.sdk}, {"kind", s.kind}, {"placement", s.placement}, {"outcome", s.outcome}};
                    // The rect is left out for an entry that has none.
                    if (s.rect) line["rect"] = json{{"x", s.rect->x}, {"y", s.rect->y}, {"w", s.rect->w}, {"h", s.rect->h}};
                    list.push_back(std::move(line));
                }
                // A card still on screen (it closes at the next frame) is listed as showing.
                if (auto c = publisher::AdCard::Current())
                    list.push_back(json{{"sdk", c->request.sdk}, {"kind", c->request.kind},
                                        {"placement", c->request.placement}, {"outcome", "showing"}});
                j["value"] = std::move(list);
            } else {
                Fail("usage: ads rewarded succeed|fail|unavailable | ads interstitial show|unavailable | ads hold SECONDS | ads shown");
            }
        } else if (verb == "analytics") {
            if (w.size() != 1) Fail("usage: analytics");
            json lines = json::array();
            for (auto& line : platform::AnalyticsLog::TakeLines()) lines.push_back(std::move(line));
            j["value"] = std::move(lines);
        } else if (verb == "remote") {
            if (w.size() >= 4 && w[1] == "set") {
                // Taken raw because JSON needs its quotes: `remote set KEY "abc"` stores a string,
                // whereas abc without quotes is refused as not JSON.
                const std::string text = RestAfter(command, 3);
                auto value = engine::ParseJson(text);
                if (!value) Fail("not JSON: '" + text + "'");
                publisher::Config::Set(w[2], *value);
                j["value"] = *value;
            } else if (w.size() == 2 && w[1] == "ready") {
                publisher::Config::MakeReady();
                j["value"] = publisher::Config::initialized();
            } else if (w.size() == 3 && w[1] == "get") {
                const nlohmann::json* v = publisher::Config::Find(w[2]);
                // An unknown key gives null instead of an error, and "ready" tells whether the
                // config was initialised when it was asked.
                j["value"] = v ? *v : nlohmann::json();
                j["ready"] = publisher::Config::initialized();
            } else {
                Fail("usage: remote set KEY JSON | remote ready | remote get KEY");
            }
        } else if (verb == "autoplay") {
            const bool on = w.size() >= 2 && w[1] == "on";
            // "off" takes no difficulty, and "on" without one plays at medium.
            if (w.size() < 2 || w.size() > 3 || (w[1] != "on" && w[1] != "off") || (!on && w.size() == 3))
                Fail("usage: autoplay on [easy|medium|hard] | autoplay off");
            AutoplayDifficulty difficulty = AutoplayDifficulty::Medium;
            if (w.size() == 3) {
                auto d = Autoplay::DifficultyOf(w[2]);
                if (!d) Fail("unknown difficulty '" + w[2] + "' (easy, medium or hard)");
                difficulty = *d;
            }
            // A lifted finger lands in a frame of its own, as "release" does: a press that the
            // next command queues behind it would otherwise wait a frame and click too late.
            if (autoplay_.SetOn(on, difficulty)) Frame();
        } else if (verb == "restart") {
            if (w.size() > 2 || (w.size() == 2 && w[1] != "kill")) Fail("usage: restart [kill]");
            std::string error;
            // The first argument is true for a plain `restart` and false for `restart kill`.
            if (!game_.Restart(w.size() == 1, &error)) {
                Fail("the game did not start again: " + error);
            }
            AddTimes(j);
        } else {
            Fail("unknown command '" + verb + "'");
        }
    } catch (const NotAvailable&) {
        // Replaces the whole answer, so fields a branch had already added do not remain beside the
        // error. stop stays false here, which lets the script go on.
        j = json{{"cmd", command}, {"ok", false}, {"error", "not available yet"}};
    } catch (const std::exception& e) {
        // Covers errors thrown by the standard library and the JSON parser as well as those from
        // Fail, so they too become an answer and stop the script instead of ending the program.
        j = json{{"cmd", command}, {"ok", false}, {"error", e.what()}};
        a.stop = true;
    }
    return a;
}

}  // namespace app
