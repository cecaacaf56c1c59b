/*
 * Checks how the config folder is resolved from environment variables: each table row pairs a
 * made-up environment with the path that must come out. The lookup function passed in replaces the
 * real environment, so rows cannot affect each other or depend on the machine.
 */
#include "engine/platform/ConfigFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace engine {
namespace {

using Environment = std::map<std::string, std::string>;

// The map is captured by value, so the returned lookup stays valid after the argument is gone. A
// missing name gives no value, while an empty one gives an empty string; the table tests both.
EnvironmentLookup FakeEnvironment(const Environment& env) {
    return [env](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

TEST(PlatformConfigFolderTest, ResolvesInPrecedenceOrder) {
    const Environment all{{"STACKWORKS_CONFIG_DIR", "/env/config"},
                          {"XDG_CONFIG_HOME", "/xdg"},
                          {"HOME", "/home/pat"},
                          {"STACKWORKS_DATA_DIR", "/data"},
                          {"XDG_DATA_HOME", "/xdg-data"}};
    const struct {
        const char* name;
        Environment env;
        std::filesystem::path expected;
    } cases[] = {
        {"the override wins", all, "/env/config"},
        {"XDG_CONFIG_HOME next", {{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/pat"}}, "/xdg/stackworks"},
        {"a relative XDG_CONFIG_HOME is ignored",
         {{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/pat"}},
         "/home/pat/.config/stackworks"},
        {"empty values count as unset",
         {{"STACKWORKS_CONFIG_DIR", ""}, {"XDG_CONFIG_HOME", ""}, {"HOME", "/home/pat"}},
         "/home/pat/.config/stackworks"},
        {"the data folder's variables play no part",
         {{"STACKWORKS_DATA_DIR", "/data"}, {"XDG_DATA_HOME", "/xdg-data"}, {"HOME", "/home/pat"}},
         "/home/pat/.config/stackworks"},
        {"nothing set: under the working directory", {}, "stackworks-config"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveConfigFolder(FakeEnvironment(c.env)), c.expected) << c.name;
}

}  // namespace
}  // namespace engine
