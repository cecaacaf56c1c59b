// Level files the game must refuse rather than obey: asset names that climb out of the assets
// folder, objects nested until the stack runs out, absurd capacities and speeds, a catalogue
// without a record the scene needs, managers without their services. Each run ends with status 1
// and a message naming the file, object and field, and never quotes a file it should not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/support/RunGame.h"
#include "support/TestFiles.h"

namespace {

using testsupport::RunGame;

constexpr const char* kSecret = "TOPSECRET";

testsupport::GameRun RunAssets(const std::filesystem::path& assets, const std::string& name) {
    return RunGame(
        {"--headless", "--script", "-", "--data-dir", testsupport::FreshFolder(name), "--assets", assets.string()},
        "wait 1\ndump\n");
}

void ExpectRefused(const testsupport::GameRun& run, const std::vector<std::string>& mentions) {
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("stackworks: error: "), std::string::npos) << run.err;
    for (const std::string& want : mentions)
        EXPECT_NE(run.err.find(want), std::string::npos) << "want: " << want << "\ngot: " << run.err;
    EXPECT_EQ(run.err.find(kSecret), std::string::npos) << "the message quotes a file outside the assets folder";
}

// Every folder under fixtures/refused is an assets folder whose bootstrap scene must be
// refused; its expected.txt holds text the message must contain. secret.json lies beside them,
// outside every one of those folders.
TEST(AppRefusedFiles, EachBrokenFixtureIsRefusedNamingWhere) {
    const std::filesystem::path root = STACKWORKS_TEST_FIXTURES "/refused";
    ASSERT_TRUE(std::filesystem::is_regular_file(root / "secret.json"));
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (!entry.is_directory()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream expected(entry.path() / "expected.txt");
        ASSERT_TRUE(expected) << "missing expected.txt";
        std::vector<std::string> mentions;
        for (std::string line; std::getline(expected, line);)
            if (!line.empty()) mentions.push_back(line);
        ExpectRefused(RunAssets(entry.path(), "refused"), mentions);
    }
}

// Written at run time: 50,000 levels of children overflowed an 8 MB stack (status 139).
TEST(AppRefusedFiles, DeeplyNestedSceneIsRefusedNotACrash) {
    const auto assets = testfiles::FreshFolder("refused", "deep");
    testfiles::WriteFile(assets / "build.json", R"({"scenes": ["scenes/Bootstrap"]})");
    std::string objects;
    for (int i = 0; i < 50000; ++i) objects += R"({"name": "Level", "children": [)";
    for (int i = 0; i < 50000; ++i) objects += "]}";
    testfiles::WriteFile(assets / "scenes/Bootstrap.json", R"({"name": "Bootstrap", "objects": [)" + objects + "]}");
    ExpectRefused(RunAssets(assets, "deep"), {"Bootstrap.json", "nest deeper than 256 levels"});

    // Within the parser's limit, the scene reader's own limit of objects names the object.
    objects.clear();
    for (int i = 0; i < 80; ++i) objects += R"({"name": "Level", "children": [)";
    for (int i = 0; i < 80; ++i) objects += "]}";
    testfiles::WriteFile(assets / "scenes/Bootstrap.json", R"({"name": "Bootstrap", "objects": [)" + objects + "]}");
    ExpectRefused(RunAssets(assets, "deep"),
                  {"Bootstrap.json: object \"Level\", field \"children\": objects nest deeper than 64 levels"});
}

}  // namespace
