// The browser build's entry point: the page's query parameters arrive as command-line options
// (?seed=3&dev), the assets and the font are packed into the page's file system, the saves
// live in /save, which app/web/storage.js has read back from IndexedDB before main() runs.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/web/PageStatus.h"
#include "app/web/WebRunner.h"

namespace {

// The game lives as long as the page: main() returns while the browser runs its frames.
app::GameSession* session = nullptr;
app::WebRunner* runner = nullptr;
std::string lastText;

int Fail(const std::string& message, int status) {
    std::cerr << "stackworks: " << message << "\n";
    app::ShowOnPage("Stackworks cannot start: " + message);
    return status;
}

// The page plays by touch, mouse and keys; what only a desktop run or the headless runner does
// is refused at start rather than left undone: the reason, or "".
std::string RefusedInTheBrowser(const app::Options& o) {
    const app::Options defaults;
    if (o.help || o.version) return "--help and --version";
    if (o.headless) return "--headless";
    if (o.script) return "--script (the browser plays by touch, mouse and keys)";
    if (o.autoplay) return "--autoplay";
    if (o.minutes) return "--minutes";
    if (o.report) return "--report";
    if (o.screenshot) return "--screenshot";
    if (o.dataDir) return "--data-dir (the browser keeps the save in its own storage)";
    if (o.width != defaults.width || o.height != defaults.height)
        return "--width and --height (the page sets the size)";
    if (o.speed != defaults.speed) return "--speed";
    return "";
}

}  // namespace

extern "C" {

// The game state as one line of JSON (the headless runner's dump), "" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* stackworks_dump() {
    lastText = runner ? runner->Dump() : "";
    return lastText.c_str();
}

// Where a finger would press the button named `name` (as a script's `click` names it), in
// the page's CSS pixels, as JSON: {"x", "y"} or {"error"}.
EMSCRIPTEN_KEEPALIVE const char* stackworks_button_centre(const char* name) {
    lastText = runner ? runner->ButtonCentreJson(name) : "";
    return lastText.c_str();
}

// Start-up times and frame counts of the page as one line of JSON.
EMSCRIPTEN_KEEPALIVE const char* stackworks_stats() {
    lastText = runner ? runner->StatsJson() : "";
    return lastText.c_str();
}
}

int main(int argc, char** argv) {
    const app::ParsedOptions parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return Fail(parsed.error, 2);
    app::Options options = parsed.options;
    if (std::string refused = RefusedInTheBrowser(options); !refused.empty())
        return Fail("not available in the browser: " + refused, 2);
    options.dataDir = "/save";
    // The settings file lives in the stored folder too (beside the save, never inside it), so
    // the player's volumes and frame-rate cap outlast the page.
    setenv("STACKWORKS_CONFIG_DIR", "/save/config", 1);
    if (!options.assetsDir) options.assetsDir = "/assets";
    session = new app::GameSession(options);
    if (std::string error = session->Start(); !error.empty()) return Fail(error, 1);
    try {
        runner = new app::WebRunner(*session);
    } catch (const std::exception& e) {
        return Fail(e.what(), 1);
    }
    runner->Start();
    return 0;
}
