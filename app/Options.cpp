/*
 * Turns the words of the command line into an Options value or one error text. ParseOptions walks
 * the words from left to right, and a flag that needs a value pulls in the next word through the
 * `value` lambda. The number helpers only answer true or false; the branch of the flag words the
 * message. The first error ends the walk but leaves the options set so far in place, so a caller
 * has to look at `error` before using them. When a flag is repeated, the later value wins.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "app/Script.h"

namespace app {

namespace {
// std::stod stops at the first character that does not fit, so the count of characters used is
// compared with the length: "1.5x" uses 3 of 4 and is refused. It accepts "inf" and "nan", which
// isfinite turns away, and throws on empty or out-of-range text, which becomes a plain false.
// `out` changes only on success.
bool ParseNumber(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v)) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

// from_chars takes no leading blank and no sign here, so "-1" fails instead of wrapping to a huge
// number. On "12x" it returns false with 12 already stored in `out`, so the result counts only
// when this returns true.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The range is checked on the 64-bit value before it is narrowed: 4294967360 would otherwise
// become 64 as an int and pass. Both 64 and 16384 are accepted.
bool ParseSize(const std::string& text, int& out) {
    std::uint64_t v = 0;
    if (!ParseUnsigned(text, v) || v < 64 || v > 16384) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

std::string UsageText() {
    return "usage: stackworks [--headless] [--script FILE|-] [--seed N] [--data-dir DIR]\n"
           "                  [--dt SECONDS] [--dev] [--assets DIR] [--help] [--version]\n"
           "                  [--width N] [--height N] [--screenshot FILE.png --after SECONDS]\n"
           "                  [--autoplay] [--minutes M] [--report DIR] [--speed N]\n"
           "  --headless        run without a window, driven by the script\n"
           "  --script FILE     commands, one a line (wait, frames, key, dump, screenshot, quit); - reads stdin\n"
           "  --seed N          seed of the game's random source (default 0)\n"
           "  --data-dir DIR    folder for saves and logs (default $XDG_DATA_HOME/stackworks)\n"
           "  --dt SECONDS      frame time of scripted runs, headless or windowed (default 1/60)\n"
           "  --dev             developer mode: enables the developer shortcuts\n"
           "  --assets DIR      folder of scenes, templates and data assets\n"
           "  --width N, --height N   window size (default 1280 x 720)\n"
           "  --screenshot FILE.png   windowed: write one frame to FILE after --after seconds, then exit\n"
           "  --after SECONDS   game time before that screenshot (default 0)\n"
           "  --autoplay        the game plays itself (on the fixed clock of --dt); headless without\n"
           "                    --script or --minutes, until the level is complete\n"
           "  --minutes M       end the run after M minutes of game time; headless without --script,\n"
           "                    the game plays on until then instead of running the demo\n"
           "  --report DIR      write the balancing report (report.csv, unlocks.csv, report.png) into DIR\n"
           "                    when the run ends; a window also keeps a screenshot there at each unlock\n"
           "  --speed N         window on the fixed clock: run N game frames per drawn frame (default 1)\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    // Moves `i` onto the value, so the loop does not read it as a flag next. The word is taken
    // whatever it looks like, which lets "-" name standard input and lets "-1" reach the range
    // checks.
    auto value = [&](std::size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            parsed.error = fmt::format("{} needs a value", flag);
            return std::nullopt;
        }
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--script") {
            if (auto v = value(i, a)) o.script = *v;
        } else if (a == "--data-dir") {
            // An empty folder would quietly mean the default one, and the player's own saves.
            if (auto v = value(i, a); v && v->empty())
                parsed.error = "--data-dir needs a folder, got \"\"";
            else if (v)
                o.dataDir = *v;
        } else if (a == "--assets") {
            if (auto v = value(i, a)) o.assetsDir = *v;
        } else if (a == "--seed") {
            if (auto v = value(i, a); v && !ParseUnsigned(*v, o.seed))
                parsed.error = fmt::format("--seed needs a non-negative integer, got \"{}\"", *v);
        } else if (a == "--dt") {
            // The range tests read what ParseNumber has just stored in o.dt, so they have to come
            // after it. The upper end is allowed, zero is not.
            if (auto v = value(i, a); v && (!ParseNumber(*v, o.dt) || o.dt <= 0.0 || o.dt > 1.0))
                parsed.error = fmt::format("--dt needs a number of seconds in (0, 1], got \"{}\"", *v);
        } else if (a == "--screenshot") {
            if (auto v = value(i, a)) o.screenshot = *v;
        } else if (a == "--after") {
            // The limit gets its own message: 90000 is a good number but lies above the 86400 of
            // kLongestWaitSeconds.
            if (auto v = value(i, a); v && (!ParseNumber(*v, o.after) || o.after < 0.0))
                parsed.error = fmt::format("--after needs a non-negative number of seconds, got \"{}\"", *v);
            else if (v && o.after > kLongestWaitSeconds)
                parsed.error =
                    fmt::format("--after needs at most {} seconds (24 hours), got \"{}\"", kLongestWaitSeconds, *v);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--minutes") {
            // Parsed into a local first, so `minutes` stays unset unless the value is good. Zero
            // is refused, as TimeIsUp would then hold from the start.
            double m = 0.0;
            if (auto v = value(i, a); v && (!ParseNumber(*v, m) || m <= 0.0))
                parsed.error = fmt::format("--minutes needs a positive number of minutes, got \"{}\"", *v);
            else if (v)
                o.minutes = m;
        } else if (a == "--speed") {
            double n = 0.0;
            // Read as a double, so "1e2" counts as 100 while 2.5 fails the floor test. The range
            // check also keeps the later cast to int within bounds.
            if (auto v = value(i, a); v && (!ParseNumber(*v, n) || n < 1.0 || n > 1000.0 || n != std::floor(n)))
                parsed.error = fmt::format("--speed needs a whole number of frames from 1 to 1000, got \"{}\"", *v);
            else if (v)
                o.speed = static_cast<int>(n);
        } else if (a == "--report") {
            if (auto v = value(i, a); v && v->empty())
                parsed.error = "--report needs a folder, got \"\"";
            else if (v)
                o.report = *v;
        } else if (a == "--width" || a == "--height") {
            if (auto v = value(i, a); v && !ParseSize(*v, a == "--width" ? o.width : o.height))
                parsed.error = fmt::format("{} needs a whole number of pixels from 64 to 16384, got \"{}\"", a, *v);
        } else {
            parsed.error = fmt::format("unknown option \"{}\"", a);
        }
    }
    return parsed;
}

}  // namespace app
