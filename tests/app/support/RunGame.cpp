/*
 * Builds one shell command that runs the game with its three standard streams redirected to files
 * in a scratch folder, then reads the results back and deletes the folder.
 */
#include "app/support/RunGame.h"

#include "support/TestFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace testsupport {

namespace {
std::string Quote(const std::string& s) {
    std::string q = "'";
    // A single quote closes the string, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

std::string FreshFolder(const std::string& name) { return testfiles::FreshFolder("app-tests", name).string(); }

GameRun RunGame(const std::vector<std::string>& args, const std::string& script) {
    const std::string dir = FreshFolder("run");
    testfiles::WriteFile(dir + "/script.txt", script);
    std::string cmd = Quote(STACKWORKS_BINARY);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " < " + Quote(dir + "/script.txt") + " > " + Quote(dir + "/out.txt") + " 2> " + Quote(dir + "/err.txt");
    GameRun run;
    const int raw = std::system(cmd.c_str());
    // system() answers a wait status, not the exit code; -1 marks a run that did not exit
    // normally.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = testfiles::ReadFile(dir + "/out.txt");
    run.err = testfiles::ReadFile(dir + "/err.txt");
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace testsupport
