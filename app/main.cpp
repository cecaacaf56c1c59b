// The stackworks executable: parses the command line and runs the game.
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Script.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/platform/AppVersion.h"

namespace {

int Fail(const std::string& message, int status) {
    std::cerr << "stackworks: " << message << "\n";
    return status;
}

// Reads the script named on the command line (or the demo); error text in `error`.
app::ParsedScript ReadScript(const app::Options& o, const std::string& demoPath) {
    if (o.script && *o.script == "-") return app::ParseScript(std::cin);
    const std::string path = o.script ? *o.script : demoPath;
    std::ifstream file(path);
    if (!file) return app::ParsedScript{{}, "cannot read script \"" + path + "\""};
    app::ParsedScript parsed = app::ParseScript(file);
    if (!parsed.error.empty()) parsed.error = path + ": " + parsed.error;
    return parsed;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParsedOptions parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return Fail(parsed.error + "\n" + app::UsageText(), 2);
    app::Options options = parsed.options;
    if (options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "stackworks " << engine::ApplicationVersion() << "\n";
        return 0;
    }
    if (!options.headless) {
        std::cerr << "stackworks: this build has no window; running the headless demo instead\n";
        options.headless = true;
    }
    app::GameSession session(options);
    const std::string demo = (session.engine().assets().Root() / "scripts" / "demo.txt").string();
    const app::ParsedScript script = ReadScript(options, demo);
    if (!script.error.empty()) return Fail("script error: " + script.error, 2);
    if (std::string error = session.Start(); !error.empty()) return Fail("error: " + error, 1);
    return app::HeadlessRunner(session, std::cout).Run(script.commands);
}
