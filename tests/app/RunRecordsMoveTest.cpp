/*
 * Tests the move of session files and the analytics log from the default data folder to the state
 * folder, inside a throwaway home under /tmp. The fixture points the environment at that home
 * before a test and puts the old values back afterwards. The tests lay out files by hand, call the
 * move and then read both sides. They cover a plain move, a merge with files already there, and a
 * chosen data folder.
 */
#include "app/common/RunRecordsMove.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Storage.h"

namespace {
namespace fs = std::filesystem;

// A home with the default folders: XDG data and state homes of its own, no chosen data folder.
class RunRecordsMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique suffix into this buffer, so it has to be a writable array.
        char pattern[] = "/tmp/fulcrum-records-move-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _root = pattern;
        Remember("XDG_DATA_HOME", _root + "/data");
        Remember("XDG_STATE_HOME", _root + "/state");
        Remember("FULCRUM_DATA_DIR", "");
        Platform::Storage::SetPersistentDataPath("");
        _data = _root + "/data/fulcrum";
        _state = _root + "/state/fulcrum";
        fs::create_directories(_data + "/sessions");
    }
    void TearDown() override {
        for (const auto& [name, old] : _saved) {
            if (old.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), old.c_str(), 1);
        }
        fs::remove_all(_root);
    }
    void Remember(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // Copied before the variable changes, as getenv's pointer may not survive setenv or
        // unsetenv. An unset variable is kept as an empty string, which TearDown turns back into
        // unsetenv.
        _saved.emplace_back(name, old ? old : "");
        if (value.empty()) unsetenv(name.c_str());
        else setenv(name.c_str(), value.c_str(), 1);
    }
    static void Write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, so a match with non-empty text also proves that the
    // file exists.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string _root, _data, _state;
    std::vector<std::pair<std::string, std::string>> _saved;
};

TEST_F(RunRecordsMoveTest, RecordsAndEventsMoveOnceAndTheSaveStays) {
    Write(_data + "/SettingsData.json", "{}");
    Write(_data + "/sessions/session-1.jsonl", "one");
    Write(_data + "/sessions/bug-2.jsonl", "two");
    Write(_data + "/analytics.jsonl", "{\"name\":\"old\"}\n");

    // Three files leave the data folder, yet the result is 2: it isn't a plain count of files.
    EXPECT_EQ(App::MoveRunRecordsToStateFolder(), 2);

    EXPECT_EQ(Read(_state + "/sessions/session-1.jsonl"), "one");
    EXPECT_EQ(Read(_state + "/sessions/bug-2.jsonl"), "two");
    EXPECT_EQ(Read(_state + "/analytics.jsonl"), "{\"name\":\"old\"}\n");
    EXPECT_FALSE(fs::exists(_data + "/sessions"));
    EXPECT_FALSE(fs::exists(_data + "/analytics.jsonl"));
    EXPECT_EQ(Read(_data + "/SettingsData.json"), "{}") << "the save stays in the data folder";
    // A second start finds nothing more to move.
    EXPECT_EQ(App::MoveRunRecordsToStateFolder(), 0);
    EXPECT_EQ(Read(_state + "/sessions/session-1.jsonl"), "one");
}

TEST_F(RunRecordsMoveTest, WhatTheStateFolderHoldsIsKeptAndOlderEventsGoFirst) {
    // session-1 is on both sides with different text: the state folder's copy wins and this one is
    // dropped.
    Write(_data + "/sessions/session-1.jsonl", "old copy");
    Write(_data + "/sessions/session-3.jsonl", "three");
    Write(_data + "/analytics.jsonl", "{\"name\":\"older\"}");  // cut short: no newline
    Write(_state + "/sessions/session-1.jsonl", "kept");
    Write(_state + "/analytics.jsonl", "{\"name\":\"newer\"}\n");

    App::MoveRunRecordsToStateFolder();

    EXPECT_EQ(Read(_state + "/sessions/session-1.jsonl"), "kept");
    EXPECT_EQ(Read(_state + "/sessions/session-3.jsonl"), "three");
    // The cut-off older event gets its newline first; otherwise both events would share one line.
    EXPECT_EQ(Read(_state + "/analytics.jsonl"), "{\"name\":\"older\"}\n{\"name\":\"newer\"}\n");
    EXPECT_FALSE(fs::exists(_data + "/sessions"));
    EXPECT_FALSE(fs::exists(_data + "/analytics.jsonl"));
}

TEST_F(RunRecordsMoveTest, AChosenDataFolderKeepsItsRecords) {
    const std::string chosen = _root + "/chosen";
    Write(chosen + "/sessions/session-1.jsonl", "one");
    Write(chosen + "/analytics.jsonl", "{}\n");
    Platform::Storage::SetPersistentDataPath(chosen);

    EXPECT_EQ(App::MoveRunRecordsToStateFolder(), 0);
    EXPECT_EQ(Read(chosen + "/sessions/session-1.jsonl"), "one");
    EXPECT_EQ(Read(chosen + "/analytics.jsonl"), "{}\n");
    // SetUp makes only the data side, so this folder would exist only if the move had created it.
    EXPECT_FALSE(fs::exists(_state));
    // TearDown restores the environment variables but not this path.
    Platform::Storage::SetPersistentDataPath("");
}

}  // namespace
