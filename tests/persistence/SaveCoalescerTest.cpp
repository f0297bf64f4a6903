#include "persistence/SaveCoalescer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SaveManager.h"
#include "platform/Storage.h"
#include "tests/persistence/StoreFixture.h"

namespace {
using Platform::Storage;

// Counts the store's rewrites of its file (the write hook is told of each one on disk).
class SaveCoalescerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SaveManager::LoadJson();
        Storage::SetWriteHook([this](const std::string& path) { _writes += path == SaveManager::JsonPath(); });
    }
    void TearDown() override {
        while (SaveCoalescer::Installed()) SaveCoalescer::Uninstall();
        Storage::SetWriteHook({});
        StoreFixture::TearDown();
    }
    SaveManager::Json OnDisk() {
        std::string text;
        EXPECT_TRUE(Storage::ReadFile(Dir() + "/" + SaveManager::FileName, text));
        return SaveManager::Json::parse(text, nullptr, false);
    }
    int _writes = 0;
};

TEST_F(SaveCoalescerTest, WithoutAnOwnerEverySaveIsWrittenAtOnce) {
    SaveManager::Add("a", 1);
    SaveManager::Add("b", 2);
    EXPECT_EQ(_writes, 2);
    EXPECT_EQ(OnDisk().value("b", 0), 2);
    EXPECT_FALSE(SaveCoalescer::Pending());
}

// A won level: several changes in one frame are one rewrite, holding the last of each value.
TEST_F(SaveCoalescerTest, ChangesBeforeAFlushMakeOneWriteOfTheLatestDocument) {
    SaveCoalescer::Install();
    SaveManager::Add("level", 4);
    SaveManager::Add("coins", 10);
    SaveManager::Add("level", 5);
    SaveManager::Remove("gone");
    EXPECT_EQ(_writes, 0) << "nothing on disk before the frame ends";
    EXPECT_TRUE(SaveCoalescer::Pending());
    EXPECT_EQ(SaveManager::GetValue<int>("level"), 5) << "reads come from memory all the same";
    const long before = SaveCoalescer::Flushed();

    SaveCoalescer::Flush();
    EXPECT_EQ(_writes, 1);
    EXPECT_EQ(SaveCoalescer::Flushed(), before + 1);
    EXPECT_EQ(OnDisk(), (SaveManager::Json{{"level", 5}, {"coins", 10}}));
    SaveCoalescer::Flush();
    EXPECT_EQ(_writes, 1) << "a flush with nothing due writes nothing";
}

// The end of the program (the engine goes) must not lose the last frame's saves; a second
// owner going keeps deferring for the first.
TEST_F(SaveCoalescerTest, TheLastOwnerGoingWritesWhatIsDue) {
    SaveCoalescer::Install();
    SaveCoalescer::Install();
    SaveManager::Add("level", 7);
    SaveCoalescer::Uninstall();
    EXPECT_EQ(_writes, 0);
    EXPECT_TRUE(SaveCoalescer::Installed());
    SaveCoalescer::Uninstall();
    EXPECT_EQ(_writes, 1);
    EXPECT_EQ(OnDisk().value("level", 0), 7);
    SaveManager::Add("level", 8);
    EXPECT_EQ(_writes, 2) << "no owner left: at once again";
}

// The store forgets its document in tests as a program that ends would: after writing it.
TEST_F(SaveCoalescerTest, AResetStoreWritesWhatWasDueFirst) {
    SaveCoalescer::Install();
    SaveManager::Add("level", 3);
    SaveManager::ResetForTests();
    EXPECT_EQ(OnDisk().value("level", 0), 3);
}
}  // namespace
