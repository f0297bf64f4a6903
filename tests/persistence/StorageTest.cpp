#include "platform/Storage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/DataFolderLock.h"
#include "platform/Log.h"
#include "tests/persistence/StoreFixture.h"

namespace {
using Platform::Storage;
namespace fs = std::filesystem;

// Counts the direct entries, subfolders included, and does not descend into them. It throws if the
// folder cannot be opened, which fails the test.
int CountFiles(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
    return n;
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive the change. A variable that was absent leaves _old empty, and the destructor
        // then unsets it instead of leaving an empty string behind.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Read again in the destructor, so the name must outlive the object; a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

using StorageTest = StoreFixture;

struct PathCase {
    const char* name;
    bool override;
    std::optional<std::string> dataDir, xdgData, xdgState;  // below the test folder, except a relative XDG value
    std::string data, state;                                // the folders expected, below the test folder
};

// Saves: the override, FULCRUM_DATA_DIR, the XDG data home, the home. Session records and
// analytics: the XDG state home, unless a data folder was chosen, which then holds them too (a
// test's or a driver's folder keeps all of its runs in one place).
TEST_F(StorageTest, DataAndStateFoldersFollowOverrideThenEnvironmentThenXdgThenHome) {
    const std::vector<PathCase> cases = {
        {"override wins", true, "env", "xdg", "state", "set", "set"},
        {"FULCRUM_DATA_DIR", false, "env", "xdg", "state", "env", "env"},
        {"XDG homes", false, std::nullopt, "xdg", "state", "xdg/fulcrum", "state/fulcrum"},
        {"relative XDG homes are ignored", false, std::nullopt, "relative", "relative", "home/.local/share/fulcrum",
         "home/.local/state/fulcrum"},
        {"home", false, std::nullopt, std::nullopt, std::nullopt, "home/.local/share/fulcrum", "home/.local/state/fulcrum"},
    };
    const std::string root = Dir() + "/paths";
    auto below = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
        if (!v || *v == "relative") return v;
        return root + "/" + *v;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(root, ignored);
        ScopedEnv dataDir("FULCRUM_DATA_DIR", below(c.dataDir));
        ScopedEnv xdgData("XDG_DATA_HOME", below(c.xdgData));
        ScopedEnv xdgState("XDG_STATE_HOME", below(c.xdgState));
        ScopedEnv home("HOME", root + "/home");
        Storage::SetPersistentDataPath(c.override ? root + "/set" : "");

        EXPECT_EQ(Storage::PersistentDataPath(), root + "/" + c.data);
        EXPECT_TRUE(fs::is_directory(root + "/" + c.data));
        EXPECT_EQ(Storage::StatePath(), root + "/" + c.state);
        EXPECT_TRUE(fs::is_directory(root + "/" + c.state));
    }
}

TEST_F(StorageTest, AtomicWriteCreatesAndReplacesAndLeavesNoTemporary) {
    const std::string path = Dir() + "/file.txt";
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "first"));
    // The string keeps its full length around the zero byte. A write or read that treated it as C
    // text would stop after 7 characters and fail the comparison.
    std::string big(200000, 'x');
    big[7] = '\0';  // binary-safe
    ASSERT_TRUE(Storage::WriteFileAtomic(path, big));

    std::string read;
    ASSERT_TRUE(Storage::ReadFile(path, read));
    EXPECT_EQ(read, big);
    // Two writes but one entry: the second took the place of the first, and nothing stayed beside
    // it.
    EXPECT_EQ(CountFiles(Dir()), 1);
}

// The file's size at the start of the read is only a first guess: an empty file reads empty,
// and one whose size the system does not know in advance (a kernel's status file says 0) or
// that grew meanwhile is read to its end.
TEST_F(StorageTest, AReadTakesTheFileToItsEndWhateverItsSizeSaidAtTheStart) {
    const std::string empty = Dir() + "/empty";
    ASSERT_TRUE(Storage::WriteFileAtomic(empty, ""));
    std::string read = "before";
    ASSERT_TRUE(Storage::ReadFile(empty, read));
    EXPECT_EQ(read, "");

    ASSERT_EQ(fs::file_size("/proc/self/status"), 0u) << "this test needs a file that says it is empty";
    ASSERT_TRUE(Storage::ReadFile("/proc/self/status", read));
    EXPECT_EQ(read.rfind("Name:", 0), 0u) << read.substr(0, 40);
    EXPECT_NE(read.find("\nVmPeak:"), std::string::npos);
    EXPECT_EQ(read.back(), '\n');
}

TEST_F(StorageTest, FailuresAnswerFalseAndLeaveOutputUntouched) {
    // Filled in beforehand so that a read which clears its output before failing is caught.
    std::string out = "untouched";
    EXPECT_FALSE(Storage::ReadFile(Dir() + "/missing", out));
    EXPECT_FALSE(Storage::ReadFile(Dir(), out));  // a folder is not a file
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(Storage::WriteFileAtomic(Dir() + "/no/such/folder/file", "text"));
    EXPECT_FALSE(Storage::MoveAside(Dir() + "/missing", Dir() + "/elsewhere"));
    EXPECT_FALSE(Storage::Exists(Dir() + "/missing"));
}

TEST_F(StorageTest, WriteThatFailsHalfwayKeepsTheOldFileAndRemovesItsTemporary) {
    const std::string path = Dir() + "/file.txt";
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "old contents"));

    // A file-size limit makes the write fail part of the way through, as a full disk would.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Left at its default, SIGXFSZ would kill the child at the limit. Ignored, it lets the
        // system call fail with an error that the writer has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // At 4096 bytes the 100000-byte write cannot finish. The limit holds for the whole process
        // and the hard limit is lowered too, hence the child: the parent must go on writing
        // normally.
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool written = Storage::WriteFileAtomic(path, std::string(100000, 'n'));
        // _exit skips static destructors and the stdio buffers copied from the parent, and keeps
        // the child from running the remaining tests. Status 0 means the write was refused, as it
        // should be.
        _exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, not when a signal ended the child.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as a success";
    EXPECT_EQ(ReadText(path), "old contents");
    EXPECT_EQ(CountFiles(Dir()), 1);
}

TEST_F(StorageTest, MoveAsideReplacesAnOlderCopy) {
    WriteText(Dir() + "/a", "new");
    WriteText(Dir() + "/a.old", "older");
    ASSERT_TRUE(Storage::MoveAside(Dir() + "/a", Dir() + "/a.old"));
    EXPECT_FALSE(Storage::Exists(Dir() + "/a"));
    EXPECT_EQ(ReadText(Dir() + "/a.old"), "new");
}

TEST_F(StorageTest, UnusableDataFolderIsReportedOnce) {
    WriteText(Dir() + "/plain-file", "");
    const std::string blocked = Dir() + "/plain-file/data";  // below a file: cannot be made, even by root
    Storage::SetPersistentDataPath(blocked);
    // The capture starts after the path is set, so the single error counted below has to come from
    // the two queries together.
    Platform::LogCapture log;
    EXPECT_EQ(Storage::PersistentDataPath(), blocked);
    EXPECT_EQ(Storage::PersistentDataPath(), blocked);
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 1);
    EXPECT_TRUE(log.Has(blocked));
}

}  // namespace

// Only the holder of the folder's lock sweeps: without it the temporary may be another running
// copy's write in flight.
TEST_F(StoreFixture, TemporariesLeftByAnInterruptedWriteAreSweptAtTheNextStartByTheLockHolder) {
    // One half-written and one empty leftover, next to a file whose name only resembles theirs.
    // All exist before the first GetValue, which is the call that loads the store.
    WriteText(FilePath() + ".tmp.Ab12Cd", "{\"half");
    WriteText(FilePath() + ".tmp.Zz99Yy", "");
    WriteText(Dir() + "/other.tmp.keep", "x");
    SetFileText("{\"k\": 1}");
    {
        Platform::LogCapture log;
        EXPECT_EQ(SaveManager::GetValue<int>("k", 0), 1);
        EXPECT_TRUE(Platform::Storage::Exists(FilePath() + ".tmp.Ab12Cd")) << "not swept without the lock";
        EXPECT_EQ(log.CountContaining("unfinished save file"), 0);
    }
    // The store is already loaded, so it has to be reset for the next GetValue to load it again,
    // this time with the lock held.
    Restart();
    ASSERT_EQ(Platform::DataFolderLock::Acquire(Dir()), Platform::DataFolderLock::Result::Acquired);
    Platform::LogCapture log;
    EXPECT_EQ(SaveManager::GetValue<int>("k", 0), 1);
    // The lock is held through static functions and no object frees it, so it is let go by hand
    // before the fixture removes the folder.
    Platform::DataFolderLock::Release();
    EXPECT_FALSE(Platform::Storage::Exists(FilePath() + ".tmp.Ab12Cd"));
    EXPECT_FALSE(Platform::Storage::Exists(FilePath() + ".tmp.Zz99Yy"));
    EXPECT_TRUE(Platform::Storage::Exists(Dir() + "/other.tmp.keep")) << "only the store's own temporaries go";
    // Two files were removed, yet one message covers both.
    EXPECT_EQ(log.CountContaining("unfinished save file"), 1);
}

// The lock is the operating system's: a second holder is refused while the first lives (two
// processes on one folder are played in the driver scenario), and it is free once let go.
TEST_F(StoreFixture, TheDataFolderLockIsHeldByOneAtATime) {
    ASSERT_EQ(Platform::DataFolderLock::Acquire(Dir()), Platform::DataFolderLock::Result::Acquired);
    EXPECT_TRUE(Platform::DataFolderLock::Holds(Dir()));
    // A second open file description of the same lock file stands for another process.
    const int other = ::open((Dir() + "/" + Platform::DataFolderLock::FileName).c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // flock ties a lock to the open file description, not to the process, so this descriptor
    // conflicts even here. LOCK_NB makes it fail at once where it would otherwise wait forever.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    Platform::DataFolderLock::Release();
    EXPECT_FALSE(Platform::DataFolderLock::Holds(Dir()));
    // From here on the second descriptor is the holder, which sets up the refusal of the next
    // Acquire.
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    std::string holder;
    EXPECT_EQ(Platform::DataFolderLock::Acquire(Dir(), &holder), Platform::DataFolderLock::Result::HeldElsewhere);
    EXPECT_NE(holder.find("process "), std::string::npos) << "the holder is named: " << holder;
    ::close(other);
    // Closing the only descriptor of that description dropped its lock, so no explicit unlock was
    // needed.
    EXPECT_EQ(Platform::DataFolderLock::Acquire(Dir()), Platform::DataFolderLock::Result::Acquired);
    Platform::DataFolderLock::Release();
}

// Whatever stands at the lock file's name, the folder is locked: a second holder (a second open
// file description of the folder stands for another process) is refused, and nothing outside
// the folder is touched.
TEST_F(StoreFixture, NoLockFileKeepsTheFolderFromBeingLocked) {
    const std::string lockFile = Dir() + "/" + Platform::DataFolderLock::FileName;
    const std::string outside = Dir() + "-outside";
    WriteText(outside, "someone else's");
    struct Case {
        const char* name;
        void (*plant)(const std::string& lockFile, const std::string& outside);
    } cases[] = {
        {"a link elsewhere", [](const std::string& f, const std::string& o) { ASSERT_EQ(::symlink(o.c_str(), f.c_str()), 0); }},
        {"a folder", [](const std::string& f, const std::string&) { fs::create_directory(f); }},
        {"a read-only file", [](const std::string& f, const std::string&) {
             WriteText(f, "process 1\n");
             fs::permissions(f, fs::perms::owner_read);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant(lockFile, outside);
        ASSERT_EQ(Platform::DataFolderLock::Acquire(Dir()), Platform::DataFolderLock::Result::Acquired);
        const int other = ::open(Dir().c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(other, 0);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "a second copy would take the folder too";
        ::close(other);
        EXPECT_EQ(Storage::NonRegularKind(lockFile), "") << "the lock file is a plain file again";
        Platform::DataFolderLock::Release();
        EXPECT_EQ(ReadText(outside), "someone else's");
        fs::remove_all(lockFile);
    }
    fs::remove(outside);
}

// A save kept elsewhere through a link gets the progress: the file it names is replaced (its
// temporary beside it), the link stays. A link that names nothing is refused, naming both paths.
TEST_F(StorageTest, AWriteThroughALinkReplacesTheFileItNames) {
    const std::string elsewhere = Dir() + "/synced";
    fs::create_directory(elsewhere);
    const std::string target = elsewhere + "/SettingsData.json";
    WriteText(target, "{}");
    ASSERT_EQ(::symlink(target.c_str(), FilePath().c_str()), 0);
    ASSERT_TRUE(Storage::WriteFileAtomic(FilePath(), "{\"k\": 1}"));
    EXPECT_EQ(Storage::NonRegularKind(FilePath()), "a symbolic link");
    EXPECT_EQ(ReadText(target), "{\"k\": 1}");
    EXPECT_EQ(CountFiles(elsewhere), 1) << "no temporary is left beside the target";
    EXPECT_EQ(CountFiles(Dir()), 2);

    fs::remove(target);
    EXPECT_FALSE(Storage::WriteFileAtomic(FilePath(), "{}"));
    const std::string problem = Storage::Problem(FilePath(), errno);
    EXPECT_NE(problem.find("a link to " + target), std::string::npos) << problem;
    EXPECT_EQ(Storage::NonRegularKind(FilePath()), "a symbolic link") << "the link is never replaced";
}

// A line the disk cuts short is taken back: the file holds whole lines only.
TEST_F(StorageTest, AnAppendTheDiskCutsShortLeavesNoHalfLine) {
    const std::string path = Dir() + "/events.jsonl";
    ASSERT_TRUE(Storage::AppendLine(path, "{\"first\": 1}\n"));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{20, 20};  // room for a few bytes more
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(Storage::AppendLine(path, "{\"second\": \"a line too long for the room left\"}\n") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut append was reported as a success";
    EXPECT_EQ(ReadText(path), "{\"first\": 1}\n");
}

// A copy that could not lock its folder writes nothing there.
TEST_F(StorageTest, RefusedWritesChangeNothing) {
    const std::string path = Dir() + "/file.txt";
    WriteText(path, "old");
    Storage::RefuseWrites(true);
    EXPECT_FALSE(Storage::WriteFileAtomic(path, "new"));
    EXPECT_EQ(errno, EROFS);
    EXPECT_FALSE(Storage::AppendLine(path, "more\n"));
    EXPECT_EQ(Storage::KeepCorruptCopy(path), "");
    Storage::RefuseWrites(false);
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(CountFiles(Dir()), 1);
}
