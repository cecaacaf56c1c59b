// Save and hash files the game cannot read: another user's file, an I/O error, something that
// is not a file, a file over the size limit, a symbolic link. Such a file is never written
// over; the game runs on memory and says so once. Root reads through permission bits, so the
// permission case is an injected read failure (and a real unreadable file only when the tests
// run as another user).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "engine/log/ScopedLogCapture.h"
#include "framework/save/SaveFileReader.h"
#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

using Corvanith::Lite::Utils::SaveMode;
using engine::LogLevel;
namespace fs = std::filesystem;

// What is at a path: its inode and type, and its bytes when it is a regular file.
struct Snapshot {
    bool exists = false;
    ino_t inode = 0;
    mode_t type = 0;
    std::string bytes;
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << (s.exists ? "inode " + std::to_string(s.inode) + " type " + std::to_string(s.type) + " bytes " + s.bytes
                      : std::string("nothing"));
}

Snapshot Take(const fs::path& file) {
    Snapshot snapshot;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return snapshot;
    snapshot.exists = true;
    snapshot.inode = info.st_ino;
    snapshot.type = info.st_mode & S_IFMT;
    if (S_ISREG(info.st_mode)) snapshot.bytes = ReadFile(file);
    return snapshot;
}

// One way a file of the store can be unreadable: which file, and what is done to it (on disk,
// or as an errno its read fails with).
struct Unreadable {
    const char* name;
    const char* file;
    // Puts the thing in the file's place; false when this system cannot make it.
    std::function<bool(const fs::path&)> plant;
    int readErrno = 0;
};

class SaveUnreadableTest : public SaveStoreFixture {
protected:
    // The game's store with reads of `failing` failing with `error`.
    std::unique_ptr<Store> OpenFailingRead(const std::string& failing, int error) {
        auto env = Env();
        env.readFault = [failing, error](const fs::path& file) { return file.filename() == failing ? error : 0; };
        return std::make_unique<Store>("SaveData", true, 1.0f, true, nullptr, env);
    }

    // Opens the store over the planted file and checks that nothing replaces either file.
    void ExpectNeverReplaced(const Unreadable& c) {
        const fs::path target = folder / c.file;
        const Snapshot save = Take(SaveFile());
        const Snapshot hash = Take(HashFile());
        ASSERT_TRUE(Take(target).exists);

        engine::ScopedLogCapture log;
        auto store = OpenFailingRead(c.file, c.readErrno);
        EXPECT_TRUE(log.Contains("'" + target.string() + "' could not be read", LogLevel::Error));
        EXPECT_TRUE(log.Contains("nothing is written over it", LogLevel::Error));

        std::vector<bool> calls;
        for (int money : {5, 6, 7})
            EXPECT_NO_THROW(store->SetValue("Money", money, SaveMode::Force, [&](bool ok) { calls.push_back(ok); }));
        EXPECT_NO_THROW(store->RemoveAllData());
        store->SetValue("Money", 8, SaveMode::Force);
        EXPECT_EQ(calls, (std::vector<bool>{false, false, false})) << "no write is reported as done";
        EXPECT_EQ(store->GetValue("Money", 0), 8) << "the game runs on memory";
        EXPECT_EQ(Take(SaveFile()), save) << "the save file is untouched";
        EXPECT_EQ(Take(HashFile()), hash) << "the hash file is untouched";
        std::size_t said = 0;
        for (const engine::LogRecord& record : log.Records())
            said += record.message.find("could not be read") != std::string::npos;
        EXPECT_EQ(said, 1u) << "said once, not at every write";
    }
};

TEST_F(SaveUnreadableTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    const auto directory = [](const fs::path& file) {
        fs::remove(file);
        fs::create_directory(file);
        WriteFile(file / "inside", "x");
        return true;
    };
    // Opening a FIFO for reading waits for a writer; reading it would hold the start for ever.
    const auto fifo = [](const fs::path& file) {
        fs::remove(file);
        return ::mkfifo(file.c_str(), 0644) == 0;
    };
    // The device that never ends: reading it would fill the memory.
    const auto zeroDevice = [](const fs::path& file) {
        fs::remove(file);
        return ::mknod(file.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
    };
    // One byte more than a save file may have (sparse, so the test stays cheap).
    const auto oversize = [](const fs::path& file) {
        fs::resize_file(file, Corvanith::Lite::Utils::MaxSaveFileBytes + 1);
        return true;
    };
    // The file moved elsewhere and a link in its place: reading through it would read (and a
    // write through it replace) whatever the link names.
    const auto link = [this](const fs::path& file) {
        const fs::path elsewhere = folder / "elsewhere" / file.filename();
        fs::create_directories(elsewhere.parent_path());
        fs::rename(file, elsewhere);
        fs::create_symlink(elsewhere, file);
        return true;
    };
    const auto dangling = [this](const fs::path& file) {
        fs::remove(file);
        fs::create_symlink(folder / "nowhere", file);
        return true;
    };
    const Unreadable cases[] = {
        {"save of another user (permission)", "SaveData", nullptr, EACCES},
        {"save with an I/O error", "SaveData", nullptr, EIO},
        {"hash file of another user (permission)", "SaveData_hash", nullptr, EACCES},
        {"a directory as the save file", "SaveData", directory},
        {"a directory as the hash file", "SaveData_hash", directory},
        {"a FIFO as the save file", "SaveData", fifo},
        {"a FIFO as the hash file", "SaveData_hash", fifo},
        {"a device as the save file", "SaveData", zeroDevice},
        {"a save file over the size limit", "SaveData", oversize},
        {"a hash file over the size limit", "SaveData_hash", oversize},
        {"a link as the save file", "SaveData", link},
        {"a link as the hash file", "SaveData_hash", link},
        {"a dangling link as the save file", "SaveData", dangling},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        { OpenGame()->SetValue("Money", 1, SaveMode::Force); }
        if (c.plant && !c.plant(folder / c.file)) {
            std::printf("[ skipped  ] %s: this system cannot make it\n", c.name);
            continue;
        }
        const Snapshot elsewhere = Take(folder / "elsewhere" / c.file);
        ExpectNeverReplaced(c);
        EXPECT_EQ(Take(folder / "elsewhere" / c.file), elsewhere) << "what a link names is untouched";
        EXPECT_FALSE(fs::exists(folder / "nowhere")) << "nothing is made where a dangling link points";
    }
}

TEST_F(SaveUnreadableTest, AFileWithoutReadPermissionIsNeverWrittenOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads through permission bits; the injected failure covers root";
    { OpenGame()->SetValue("Money", 1, SaveMode::Force); }
    ::chmod(SaveFile().c_str(), 0000);
    ExpectNeverReplaced({"no read permission", "SaveData", nullptr});
    ::chmod(SaveFile().c_str(), 0644);
}

TEST_F(SaveUnreadableTest, AReadableFileIsWrittenAsBefore) {
    { OpenGame()->SetValue("Money", 1, SaveMode::Force); }
    engine::ScopedLogCapture log;
    auto store = OpenFailingRead("other-file", EACCES);
    std::vector<bool> calls;
    store->SetValue("Money", 2, SaveMode::Force, [&](bool ok) { calls.push_back(ok); });
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(FileJson(SaveFile())["Money"], "2");
    EXPECT_FALSE(log.Contains("could not be read"));
}

}  // namespace
}  // namespace savetest
