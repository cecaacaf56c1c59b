/*
 * Checks a whole script and turns it into a list of commands or one error. ReadScriptFile opens
 * the file for ParseScript, which cuts comments, splits each line into words and hands it to
 * ParseLine, or to ParseClick, which needs the line unsplit. Both return an empty string for a
 * good line and the complaint otherwise; ParseScript puts the line number in front and
 * ReadScriptFile the path. One bad line empties the list, so no part of a faulty script is passed
 * on.
 */
#include "app/Script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace app {

namespace {
// Splitting with >> also drops the "\r" of a Windows line ending, and a blank line gives no words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// `out` is written before the checks, so after "3x" it holds 3 although the result is false. A
// number too large for a float makes std::stof throw, which counts as a failure too.
bool ToFloat(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Accepts a minus sign, so the caller has to check the range.
bool ToCount(const std::string& text, long& out) {
    try {
        std::size_t used = 0;
        out = std::stol(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// A number of seconds for `wait` or `input`: finite, not negative, at most a day.
std::string ParseSeconds(const std::string& text, float& out) {
    if (!ToFloat(text, out) || out < 0) return fmt::format("bad number of seconds \"{}\"", text);
    // 86400 is exact as a float, so the limit itself still passes.
    if (out > kLongestWaitSeconds)
        return fmt::format("bad number of seconds \"{}\": more than {} (24 hours of game time)", text,
                           kLongestWaitSeconds);
    return "";
}

// The length test comes first because size() - 4 would wrap on a shorter path. It also refuses a
// bare ".png"; case matters, so "a.PNG" fails.
bool EndsWithPng(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0; }

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r"), last = s.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// `click <name or path>`: the rest of the line, since object names may hold spaces.
std::string ParseClick(const std::string& line, ScriptCommand& cmd) {
    cmd.kind = ScriptCommand::Kind::Click;
    // The inner trim puts "click" at index 0, so cutting five characters leaves the name: "  click
    // Shop/Buy Button" gives "Shop/Buy Button", with the inner space kept.
    cmd.target = Trimmed(Trimmed(line).substr(std::string_view("click").size()));
    if (cmd.target.empty()) return "\"click\" takes the name or path of a button";
    const bool emptyPart =
        cmd.target.front() == '/' || cmd.target.back() == '/' || cmd.target.find("//") != std::string::npos;
    if (emptyPart) return fmt::format("bad button path \"{}\": a part between slashes is empty", cmd.target);
    return "";
}

// Fills `cmd` from the words of one line, or returns what is wrong with it.
std::string ParseLine(const std::vector<std::string>& w, ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    // Needs at least one word; ParseScript skips lines that have none.
    const std::string& name = w[0];
    // Counts the words after the command, so "move 1 2" passes argc(2). Each branch calls it
    // before reading its arguments, since a short line has no w[1].
    auto argc = [&](std::size_t n) {
        return w.size() == n + 1 ? std::string()
                                 : fmt::format("\"{}\" takes {} argument{}", name, n, n == 1 ? "" : "s");
    };
    if (name == "wait") {
        cmd.kind = Kind::Wait;
        if (auto e = argc(1); !e.empty()) return e;
        if (auto e = ParseSeconds(w[1], cmd.seconds); !e.empty()) return e;
    } else if (name == "frames") {
        cmd.kind = Kind::Frames;
        if (auto e = argc(1); !e.empty()) return e;
        if (!ToCount(w[1], cmd.frames) || cmd.frames < 0) return fmt::format("bad frame count \"{}\"", w[1]);
        if (cmd.frames > kMostFrames)
            return fmt::format("bad frame count \"{}\": more than {} frames", w[1], kMostFrames);
    } else if (name == "key") {
        cmd.kind = Kind::Key;
        if (auto e = argc(1); !e.empty()) return e;
        auto key = engine::KeyFromName(w[1]);
        if (!key || *key == engine::Key::None) return fmt::format("unknown key \"{}\"", w[1]);
        cmd.key = *key;
    } else if (name == "screenshot") {
        cmd.kind = Kind::Screenshot;
        if (auto e = argc(1); !e.empty()) return e;
        cmd.path = w[1];
        if (!EndsWithPng(cmd.path)) return fmt::format("screenshot needs a .png file, got \"{}\"", cmd.path);
    } else if (name == "move") {
        cmd.kind = Kind::Move;
        if (auto e = argc(2); !e.empty()) return e;
        if (!ToFloat(w[1], cmd.x) || !ToFloat(w[2], cmd.z)) return fmt::format("bad point \"{} {}\"", w[1], w[2]);
    } else if (name == "input") {
        cmd.kind = Kind::Input;
        if (auto e = argc(3); !e.empty()) return e;
        if (!ToFloat(w[1], cmd.x) || !ToFloat(w[2], cmd.z)) return fmt::format("bad direction \"{} {}\"", w[1], w[2]);
        if (auto e = ParseSeconds(w[3], cmd.seconds); !e.empty()) return e;
    } else if (name == "console") {
        cmd.kind = Kind::Console;
        if (w.size() == 1) return "\"console\" takes the name of a console option";
        if (auto e = argc(1); !e.empty()) return e;
        cmd.target = w[1];
    } else if (name == "dump" || name == "quit") {
        cmd.kind = name == "dump" ? Kind::Dump : Kind::Quit;
        if (auto e = argc(0); !e.empty()) return e;
    } else {
        return fmt::format("unknown command \"{}\"", name);
    }
    return "";
}
}  // namespace

ParsedScript ParseScript(std::istream& in) {
    ParsedScript script;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The cut comes before any parsing, so no argument can hold a '#': "click Box #2" asks for
        // "Box".
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        ScriptCommand cmd;
        // Blank and comment lines are counted too, so the number matches the line in the file.
        cmd.line = number;
        const std::string error = words[0] == "click" ? ParseClick(line, cmd) : ParseLine(words, cmd);
        if (!error.empty()) {
            script.error = fmt::format("line {}: {}", number, error);
            script.commands.clear();
            return script;
        }
        script.commands.push_back(cmd);
    }
    return script;
}

ParsedScript ReadScriptFile(const std::string& path) {
    // A folder opens as a stream that reads as empty, which would pass for an empty script.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return ParsedScript{{}, fmt::format("cannot read script \"{}\": is a folder", path)};
    std::ifstream file(path);
    if (!file) return ParsedScript{{}, fmt::format("cannot read script \"{}\"", path)};
    ParsedScript parsed = ParseScript(file);
    // getline stops alike at the end of the file and on a read error; only bad() tells them apart.
    // It is asked before the parse error, so a line cut short by the failure is not blamed.
    if (file.bad()) return ParsedScript{{}, fmt::format("cannot read script \"{}\": read error", path)};
    if (!parsed.error.empty()) parsed.error = path + ": " + parsed.error;
    return parsed;
}

}  // namespace app
