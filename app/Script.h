#pragma once
// The headless script: one command a line; blank lines and '#' comments are ignored.
//   wait <seconds>   run frames until that much game time has passed (at most 24 hours)
//   frames <n>       run n frames (at most 86400000)
//   key <name>       the key goes down on the next frame and up on the frame after
//   dump             print one line of JSON with the game state to standard output
//   quit             end the run (the end of the script does the same)
//   move <x> <z>     steer the player towards that floor point until it is within 0.2 units;
//                    the run fails (exit status 1) if it is not there after 30 s of game time
//   input <dx> <dz> <seconds>  hold one steering direction for that long, then let go
//   click <name>     press and release the button of the object with that name, or whose
//                    path ends with "Parent/Child/Name" (names may hold spaces), at its centre
//                    through the UI input a finger uses; the run fails (exit status 1) when
//                    no such button is active, interactable and uncovered
//   console <option> run a debug-console action or print a property's value as one line of
//                    JSON; developer mode only, and the run fails (exit status 1) outside it
//                    or for an option the console does not have
//   screenshot <png> write the next drawn frame to a PNG (windowed build; the headless
//                    runner skips it with a warning)

#include <istream>
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace app {

// The longest wait a script may ask for: a day of game time, or that many frames at 1000 a
// second. Anything longer is a slip (a wrong exponent) and would keep the run going for ever.
inline constexpr double kLongestWaitSeconds = 24.0 * 3600.0;
inline constexpr long kMostFrames = 24L * 3600L * 1000L;

struct ScriptCommand {
    enum class Kind { Wait, Frames, Key, Dump, Quit, Screenshot, Move, Input, Click, Console };
    Kind kind = Kind::Dump;
    int line = 0;
    float seconds = 0.0f;
    long frames = 0;
    engine::Key key = engine::Key::None;
    std::string path;    // screenshot file
    std::string target;  // click: the button's object name or path; console: the option
    float x = 0.0f;      // move: target point; input: direction
    float z = 0.0f;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // "line N: ..." for the first bad line; empty when the script is good.
    std::string error;
};

// Reads and checks a whole script before anything runs.
ParsedScript ParseScript(std::istream& in);
// Reads and checks the script file at `path`; the error names the file ("cannot read script
// \"...\": is a folder", or "<path>: line N: ...").
ParsedScript ReadScriptFile(const std::string& path);

}  // namespace app
