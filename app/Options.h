#pragma once
// The command line of the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameClock.h"

namespace app {

struct Options {
    bool headless = false;
    bool dev = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> script;   // file path, or "-" for standard input
    std::optional<std::string> dataDir;  // overrides STACKWORKS_DATA_DIR and the XDG folder
    std::optional<std::string> assetsDir;
    std::uint64_t seed = 0;
    double dt = 1.0 / 60.0;                 // frame time of scripted runs
    std::optional<std::string> screenshot;  // windowed: write one PNG after `after` seconds, then exit
    double after = 0.0;                     // game seconds before that screenshot
    int width = 1280;                       // window size, screen coordinates
    int height = 720;
    bool autoplay = false;              // the game plays itself
    std::optional<double> minutes;      // the run ends after this much game time, minutes
    std::optional<std::string> report;  // folder for the balancing report
    int speed = 1;                      // window on the fixed clock: game frames per drawn frame

    // Headless, or a window driven by --script or --screenshot: such a run goes by the fixed
    // frame time `dt` and counts real time in frames, so it is a pure function of its inputs
    // in either front end and both print the same dumps.
    bool Scripted() const { return headless || script || screenshot || autoplay; }
    // True once `gameSeconds` of game time reach the end set by --minutes.
    bool TimeIsUp(double gameSeconds) const {
        return minutes && gameSeconds + engine::kClockTolerance >= *minutes * 60.0;
    }
};

// The outcome of parsing: options, or an error text for the user.
struct ParsedOptions {
    Options options;
    std::string error;
};

// Parses argv (without the program name).
ParsedOptions ParseOptions(const std::vector<std::string>& args);
// The usage text printed by --help.
std::string UsageText();

}  // namespace app
