// The stackworks executable: parses the command line and runs the game.
#include <chrono>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/DemoSummary.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/QuietConsole.h"
#include "app/Script.h"
#include "app/report/ReportRecorder.h"
#include "app/window/Window.h"
#include "app/window/WindowedRunner.h"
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
    return app::ReadScriptFile(o.script ? *o.script : demoPath);
}

// The window, or nullptr after saying why the run falls back to the headless demo.
std::unique_ptr<app::Window> OpenWindow(const app::Options& o) {
    std::string why;
    auto window = app::Window::Open("Stackworks", {o.width, o.height}, why);
    if (!window) std::cerr << "stackworks: " << why << "; running the headless demo instead\n";
    return window;
}

// --screenshot adds its wait, the shot and the end of the run after the script.
void AddScreenshot(const app::Options& o, std::vector<app::ScriptCommand>& commands) {
    if (!o.screenshot) return;
    app::ScriptCommand wait, shot, quit;
    wait.kind = app::ScriptCommand::Kind::Wait;
    wait.seconds = static_cast<float>(o.after);
    shot.kind = app::ScriptCommand::Kind::Screenshot;
    shot.path = *o.screenshot;
    quit.kind = app::ScriptCommand::Kind::Quit;
    commands.insert(commands.end(), {wait, shot, quit});
}

// The headless run, with the balancing report when --report asks for one. The report is
// written after the run whatever became of it, and a report that cannot be written makes the
// status non-zero without undoing anything the run did. The demo prints a summary for a player
// in place of its dump lines.
int RunHeadless(app::GameSession& session, const std::vector<app::ScriptCommand>& commands, bool quitAtEnd,
                const std::optional<std::string>& demoProgram) {
    std::ostream nowhere(nullptr);  // no buffer: what is written to it goes nowhere
    app::HeadlessRunner runner(session, demoProgram ? nowhere : std::cout);
    const std::optional<std::string>& folder = session.options().report;
    if (!folder && !demoProgram) return runner.Run(commands, quitAtEnd);
    app::ReportRecorder recorder(session.engine());
    recorder.Attach();
    runner.OnFrame([&recorder] { recorder.AfterFrame(); });
    int status = runner.Run(commands, quitAtEnd);
    if (demoProgram) std::cout << app::DemoSummary(recorder.totals(), session.engine().dataFolder(), *demoProgram);
    if (!folder) return status;
    if (std::string error = recorder.Finish(*folder); !error.empty()) {
        std::cerr << "stackworks: report error: " << error << "\n";
        status = status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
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
    std::unique_ptr<app::Window> window = options.headless ? nullptr : OpenWindow(options);
    if (!window && options.screenshot) return Fail("--screenshot needs a window", 1);
    options.headless = !window;
    app::GameSession session(options);
    if (const std::string& problem = session.engine().assets().RootProblem(); !problem.empty())
        return Fail("error: " + problem, 1);
    const std::string demo = (session.engine().assets().Root() / "scripts" / "demo.txt").string();
    // The windowed game plays on without a script; the headless one runs the demo, or with
    // --minutes or --autoplay plays on until the time is up or the autoplay is done.
    const bool scripted = options.Scripted();
    const bool playOn = options.headless && (options.minutes || options.autoplay) && !options.script;
    app::ParsedScript script =
        (options.headless && !playOn) || options.script ? ReadScript(options, demo) : app::ParsedScript{};
    if (!script.error.empty()) return Fail("script error: " + script.error, 2);
    AddScreenshot(options, script.commands);
    // The demo's console shows problems only; its summary tells the rest.
    const bool demoRun = options.headless && !playOn && !options.script;
    std::optional<app::QuietConsole> quiet;
    if (demoRun) quiet.emplace();
    if (std::string error = session.Start(); !error.empty()) return Fail(error, 1);
    if (window) return app::WindowedRunner(session, *window, started).Run(script.commands, scripted);
    return RunHeadless(session, script.commands, !playOn, demoRun ? std::optional<std::string>(argv[0]) : std::nullopt);
}
