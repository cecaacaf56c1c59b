#include "app/support/RunGame.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::string FreshFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("stackworks-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

GameRun RunGame(const std::vector<std::string>& args, const std::string& script) {
    const std::string dir = FreshFolder("run");
    {
        std::ofstream(dir + "/script.txt") << script;
    }
    std::string cmd = Quote(STACKWORKS_BINARY);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " < " + Quote(dir + "/script.txt") + " > " + Quote(dir + "/out.txt") + " 2> " + Quote(dir + "/err.txt");
    GameRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(dir + "/out.txt");
    run.err = Slurp(dir + "/err.txt");
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace testsupport
