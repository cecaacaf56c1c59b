/*
 * Turns the two CSV files of a report folder into a picture by running gnuplot as a child process
 * and waiting for it to end. Drawing first removes the old picture and locates the script, then
 * judges the run in three steps: whether gnuplot could run, whether it exited with zero, and
 * whether a non-empty picture exists. Each failed step returns a text that also says where the
 * CSVs are kept.
 */
#include "app/report/ReportPlot.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/ShippedFolder.h"

extern char** environ;

namespace app {

namespace {
// What the child exited with; a negative number when it did not start or was killed.
struct Exit {
    int status = 0;
    std::string error;
};

// gnuplot's own output goes to standard error: standard output carries the run's dump lines.
Exit Spawn(std::vector<std::string> args) {
    // posix_spawnp wants writable char pointers, so argv points straight into the strings of args.
    // Taking args by value keeps them alive until the call returns, and the closing null pointer
    // marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp hands back the error number itself, so errno is not consulted here.
    if (started != 0) return {-1, started == ENOENT ? "not installed" : std::strerror(started)};
    int raw = 0;
    // A signal arriving in this process can interrupt the wait with EINTR. Waiting again is what
    // still collects the child and its status.
    while (waitpid(pid, &raw, 0) < 0)
        if (errno != EINTR) return {-1, std::strerror(errno)};
    // WEXITSTATUS has a meaning only after WIFEXITED holds. It lies within 0..255, so a real exit
    // cannot be mistaken for the -1 used above and below.
    if (WIFEXITED(raw)) return {WEXITSTATUS(raw), ""};
    return {-1, fmt::format("killed by signal {}", WIFSIGNALED(raw) ? WTERMSIG(raw) : 0)};
}

// An installed game keeps the script in <prefix>/share/stackworks/tools.
engine::ShippedFolder ToolsFolder() {
    return engine::FindShippedFolder("tools", "STACKWORKS_TOOLS_DIR", STACKWORKS_DEFAULT_TOOLS_DIR);
}

std::filesystem::path PlotScriptIn(const std::filesystem::path& tools) { return tools / "report" / "report.gp"; }
}  // namespace

std::filesystem::path ReportPlotScript() {
    const engine::ShippedFolder tools = ToolsFolder();
    return tools.path.empty() ? std::filesystem::path() : PlotScriptIn(tools.path);
}

std::string DrawReportPlot(const std::filesystem::path& folder, std::size_t moments) {
    const std::filesystem::path png = folder / "report.png";
    const std::string kept = fmt::format("report.csv and unlocks.csv are kept in \"{}\"", folder.string());
    // A plot left by an earlier run must not pass for this one's.
    std::error_code ec;
    std::filesystem::remove(png, ec);
    const engine::ShippedFolder tools = ToolsFolder();
    if (tools.path.empty()) return fmt::format("no plot: {}; {}", tools.error, kept);
    const std::filesystem::path script = PlotScriptIn(tools.path);
    if (!std::filesystem::is_regular_file(script, ec))
        return fmt::format("no plot: the plot script \"{}\" is missing; {}", script.string(), kept);
    // With -c, gnuplot passes the words after the script to it as ARG1 to ARG4, so their order
    // here must match what the script reads.
    const Exit exit = Spawn({"gnuplot", "-c", script.string(), (folder / "report.csv").string(),
                             (folder / "unlocks.csv").string(), png.string(), std::to_string(moments)});
    if (exit.status < 0)
        return fmt::format("no plot: gnuplot could not run ({}; it comes with the package gnuplot-nox); {}", exit.error,
                           kept);
    if (exit.status != 0) return fmt::format("no plot: gnuplot failed with status {}; {}", exit.status, kept);
    if (!std::filesystem::is_regular_file(png, ec) || std::filesystem::file_size(png, ec) == 0)
        return fmt::format("no plot: gnuplot wrote no \"{}\"; {}", png.string(), kept);
    return "";
}

}  // namespace app
