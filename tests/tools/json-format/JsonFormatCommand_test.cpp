// The formatter's command line on real files: what --check and --write report, what they leave
// on disk, and the refusal of text that is not JSON.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestFiles.h"
#include "tools/json-format/JsonFormatCommand.h"

namespace {

// The exact bytes the formatter settles on for this data: type before fields, one space after each
// colon and comma, and a final newline.
constexpr const char* kCanonical = "{\"type\": \"VideoClip\", \"fields\": {\"duration\": 3.0}}\n";
// Holds the same data as kCanonical but differs in two ways, the key order and the missing
// newline, so a rewrite must yield kCanonical byte for byte.
constexpr const char* kMisformatted = "{\"fields\": {\"duration\": 3.0}, \"type\": \"VideoClip\"}";

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Format(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = jsonformat::RunJsonFormat(args, out, err);
    return {status, out.str(), err.str()};
}

// Directory iteration has no defined order, so comparing the result with a fixed list holds only
// for a folder of at most one entry.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

// One run over one file. The name serves both as the test's name and as its folder's, so it must
// be unique in the suite and fit for a gtest parameter name.
struct FileCase {
    const char* name;
    const char* mode;
    const char* content;
    int status;
    const char* out;  // after the file name
    const char* err;  // after the file name; "" for nothing at all
    const char* contentAfter;
};

class JsonFormatFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(JsonFormatFile, ReportsTheFileAndLeavesTheExpectedContent) {
    const FileCase& c = GetParam();
    const auto folder = testfiles::FreshFolder("json-format", c.name);
    const std::string file = (folder / "Clip.json").string();
    testfiles::WriteFile(file, c.content);

    const Outcome run = Format({c.mode, file});

    EXPECT_EQ(run.status, c.status);
    // An empty expectation means no output at all; otherwise the line must start with the path
    // exactly as it was passed in.
    EXPECT_EQ(run.out, *c.out ? file + c.out : "");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // that leaves the rest of the parser's message open.
    if (*c.err)
        EXPECT_EQ(run.err.rfind(file + c.err, 0), 0u) << run.err;
    else
        EXPECT_EQ(run.err, "");
    EXPECT_EQ(testfiles::ReadFile(file), c.contentAfter);
    // A rewrite that goes through a second file in the same folder would show up here as an extra
    // name.
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"Clip.json"}) << "a temporary file was left";
}

// Both modes exit with 2 on text that does not parse and keep the file's bytes. The newline case
// differs from kCanonical by one byte and still fails the check. A key repeated inside one object
// is refused, while the same key in two sibling objects is fine.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonFormatFile,
    ::testing::Values(
        FileCase{"CheckPassesACanonicalFile", "--check", kCanonical, 0, "", "", kCanonical},
        FileCase{"CheckNamesAMisformattedFile", "--check", kMisformatted, 1,
                 ": not in the canonical layout; run scripts/format.sh\n", "", kMisformatted},
        FileCase{"CheckWantsTheFinalNewline", "--check", "{\"type\": \"VideoClip\", \"fields\": {\"duration\": 3.0}}",
                 1, ": not in the canonical layout; run scripts/format.sh\n", "",
                 "{\"type\": \"VideoClip\", \"fields\": {\"duration\": 3.0}}"},
        FileCase{"WriteRewritesAMisformattedFile", "--write", kMisformatted, 0, ": rewritten\n", "", kCanonical},
        FileCase{"WriteLeavesACanonicalFileAlone", "--write", kCanonical, 0, "", "", kCanonical},
        FileCase{"CheckRefusesBrokenJson", "--check", "{\"objects\": [{\"name\": \"Thing\",", 2, "",
                 ": not valid JSON: parse error at line 1", "{\"objects\": [{\"name\": \"Thing\","},
        FileCase{"WriteRefusesBrokenJsonAndKeepsIt", "--write", "{\"a\": 1,}\n", 2, "",
                 ": not valid JSON: parse error at line 1", "{\"a\": 1,}\n"},
        FileCase{"WriteRefusesADuplicateKey", "--write", "{\"a\": {\"b\": 1, \"b\": 2}}", 2, "",
                 ": not valid JSON: duplicate key \"b\"", "{\"a\": {\"b\": 1, \"b\": 2}}"},
        FileCase{"AKeyMayRepeatInSiblingObjects", "--write", "[{\"a\": 1},{\"a\": 2}]", 0, ": rewritten\n", "",
                 "[{\"a\": 1}, {\"a\": 2}]\n"},
        FileCase{"CommentsAreNotJson", "--check", "// a note\n{}\n", 2, "", ": not valid JSON: ", "// a note\n{}\n"},
        FileCase{"AnEmptyFileIsNotJson", "--write", "", 2, "", ": not valid JSON: ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonFormatCommand, EveryFileIsReportedAndTheWorstOutcomeIsTheStatus) {
    const auto folder = testfiles::FreshFolder("json-format", "several");
    const std::string good = (folder / "Good.json").string();
    const std::string messy = (folder / "Messy.json").string();
    const std::string broken = (folder / "Broken.json").string();
    testfiles::WriteFile(good, kCanonical);
    testfiles::WriteFile(messy, kMisformatted);
    testfiles::WriteFile(broken, "{");

    // Statuses 0 and 1 combine to 1, and the canonical file adds no line of its own.
    const Outcome check = Format({"--check", good, messy});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, messy + ": not in the canonical layout; run scripts/format.sh\n");

    // The broken file comes first, so the two after it are reached only if the loop goes on after
    // a failure; 2, 0 and 0 combine to 2.
    const Outcome rewrite = Format({"--write", broken, messy, good});
    EXPECT_EQ(rewrite.status, 2);
    EXPECT_EQ(rewrite.out, messy + ": rewritten\n") << "a broken file must not stop the others";
    EXPECT_EQ(rewrite.err.rfind(broken + ": not valid JSON: ", 0), 0u) << rewrite.err;
    EXPECT_EQ(testfiles::ReadFile(messy), kCanonical);
    EXPECT_EQ(testfiles::ReadFile(broken), "{");
}

TEST(JsonFormatCommand, WriteTouchesOnlyFilesThatChangeAndKeepsTheirPermissions) {
    const auto folder = testfiles::FreshFolder("json-format", "in-place");
    const std::string canonical = (folder / "Canonical.json").string();
    const std::string messy = (folder / "Messy.json").string();
    testfiles::WriteFile(canonical, kCanonical);
    testfiles::WriteFile(messy, kMisformatted);
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so lost
    // permissions would be noticed.
    ASSERT_EQ(::chmod(messy.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(canonical.c_str(), &before), 0);

    ASSERT_EQ(Format({"--write", canonical, messy}).status, 0);

    struct stat after {};
    ASSERT_EQ(::stat(canonical.c_str(), &after), 0);
    // An unchanged inode shows that no new file was moved over this one, which equal content alone
    // could not prove.
    EXPECT_EQ(after.st_ino, before.st_ino) << "a canonical file was replaced";
    struct stat rewritten {};
    ASSERT_EQ(::stat(messy.c_str(), &rewritten), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(rewritten.st_mode & 0777, 0640u);
}

TEST(JsonFormatCommand, ReadFailuresAndBadCommandLinesExitWithStatus2) {
    const auto folder = testfiles::FreshFolder("json-format", "unreadable");
    const std::string missing = (folder / "Missing.json").string();
    const Outcome run = Format({"--check", missing});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, missing + ": cannot be read\n");
    EXPECT_EQ(Format({"--check", folder.string()}).status, 2) << "a folder is not a file";

    // In turn: no arguments, a mode without files, an unknown mode, and a file without a mode.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"--check"}, {"--fix", missing}, {missing}}) {
        const Outcome bad = Format(args);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.err, "usage: stackworks-json-format --check|--write FILE...\n");
    }
}

}  // namespace
