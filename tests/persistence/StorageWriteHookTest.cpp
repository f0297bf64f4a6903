/*
 * Checks the callback that Storage runs once a change has reached the disk. The fixture installs a
 * hook that appends each path to _told; the tests then write, move or save and compare the list.
 * The hook is process-wide, so it is cleared after each test.
 */
#include "platform/Storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SaveManager.h"
#include "tests/persistence/StoreFixture.h"

namespace {
using Platform::Storage;

// The web host copies the data folder to the browser's database from the write hook, so
// every change that reached the disk must be told, and nothing that failed.
class StorageWriteHookTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Storage::SetWriteHook([this](const std::string& path) { _told.push_back(path); });
    }
    void TearDown() override {
        // The hook captures this test object, so it must be gone before the object is.
        Storage::SetWriteHook({});
        StoreFixture::TearDown();
    }
    std::vector<std::string> _told;
};

TEST_F(StorageWriteHookTest, ToldOfEveryChangeAfterItIsOnDisk) {
    const std::string path = Dir() + "/file.txt";
    // Takes the place of the fixture's hook. Reading inside the callback pins the moment: the
    // contents must already be under the final name, and a move is told by its new path.
    Storage::SetWriteHook([&](const std::string& changed) {
        std::string text;
        ASSERT_TRUE(Storage::ReadFile(changed, text)) << "told before the file was in place";
        _told.push_back(changed + "=" + text);
    });
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "one"));
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "two"));
    ASSERT_TRUE(Storage::MoveAside(path, path + ".old"));
    EXPECT_EQ(_told, (std::vector<std::string>{path + "=one", path + "=two", path + ".old=two"}));
}

TEST_F(StorageWriteHookTest, FailedChangesAreNotTold) {
    EXPECT_FALSE(Storage::WriteFileAtomic(Dir() + "/no/such/folder/file", "text"));
    EXPECT_FALSE(Storage::MoveAside(Dir() + "/missing", Dir() + "/elsewhere"));
    EXPECT_TRUE(_told.empty());
}

TEST_F(StorageWriteHookTest, SavingTheGameTellsTheSaveFile) {
    SaveManager::Add("LevelId", 4);
    ASSERT_FALSE(_told.empty());
    // Only the last entry is checked, which leaves open whether other files were told before it.
    EXPECT_EQ(_told.back(), FilePath());
}

TEST_F(StorageWriteHookTest, AnEmptyHookIsNeverCalled) {
    Storage::SetWriteHook({});
    EXPECT_TRUE(Storage::WriteFileAtomic(Dir() + "/file.txt", "text"));
}

}  // namespace
