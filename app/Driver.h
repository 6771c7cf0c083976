#pragma once
// The headless scenario driver: runs a script of player actions and checks against the game, one
// command per line, and answers each with one JSON object on its own line.
//   {"cmd":"pref Coin","ok":true,"value":300,"type":"int"}
//   {"cmd":"tap Canvas/Missing","ok":false,"error":"no object Canvas/Missing"}
// A failing command stops the script. A command whose stand-in is not built yet answers
// ok:false with the error "not available yet" and the script goes on.
#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autoplay.h"
#include "app/Game.h"
#include "engine/Debug.h"

namespace app {

class Driver {
public:
    using Emit = std::function<void(const std::string& line)>;

    // The game must be started; the driver steps it at 60 frames per game second.
    Driver(Game& game, Emit emit);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // 0 when every command passed, 1 at the first failing one.
    int Run(std::istream& script);

    struct Answer {
        nlohmann::ordered_json json;
        bool stop = false;  // a failure that ends the script
    };
    // One command (already stripped of comments).
    Answer Execute(const std::string& command);

    // The command of a script line: trimmed, without a trailing "# ..." comment; nullopt for a
    // blank or comment line.
    static std::optional<std::string> CommandOf(std::string_view line);
    // The words of a command: blanks separate them; a word in double quotes keeps its blanks and
    // loses the quotes, so a path may hold spaces (drag "Main Camera" Board/Slot1).
    static std::vector<std::string> WordsOf(std::string_view command);

    static constexpr float kFrame = 1.0f / 60.0f;
    // Whole frames that cover the seconds (a hair under a frame boundary counts as on it).
    static long FramesFor(double seconds);

private:
    void Frame();
    void Frames(long n);

    Game& game_;
    Emit emit_;
    Autoplay autoplay_;
    int sink_ = 0;
    std::vector<engine::LogLine> log_;
};

}  // namespace app
