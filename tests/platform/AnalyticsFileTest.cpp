/*
 * Drives the analytics log through its size limit and checks what is left on disk. The fixture
 * points the storage layer at a fresh temporary folder and resets the analytics session before and
 * after each case, since both are process-wide state. Events of known size are then sent, and the
 * current and previous files are read back as lines of JSON.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Storage.h"
#include "platform/services/Analytics.h"

using Platform::Analytics;

namespace {

// Every case writes into an empty folder of its own.
class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/fulcrum-analytics-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        Platform::Storage::SetPersistentDataPath(_dir);
        Analytics::ResetSession();
    }
    void TearDown() override {
        Platform::Storage::SetPersistentDataPath("");
        Analytics::ResetSession();
        std::filesystem::remove_all(_dir);
    }
    std::string File(const char* name) const { return _dir + "/" + name; }
    // EXPECT is used because ASSERT needs a function returning void; a broken line is reported and
    // the count goes on.
    static int Lines(const std::string& path) {
        std::ifstream in(path);
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.front(), '{') << "a whole line: " << line.substr(0, 80);
            EXPECT_EQ(line.back(), '}') << "a whole line: " << line.substr(0, 80);
            ++n;
        }
        return n;
    }
    // One event of about a kilobyte.
    static void Event(int i) { Analytics::CustomEvent("level_start", {{"pad", std::string(1000, 'x')}, {"i", i}}); }

    std::string _dir;
};

TEST_F(AnalyticsFileTest, AFullFileIsSetAsideWholeAndANewOneBegun) {
    // Each event carries 1000 bytes of padding plus its JSON around it, so this many events more
    // than fill one file.
    const int perFile = static_cast<int>(Analytics::MaxFileBytes / 1000);
    const int events = perFile * 3;  // fills the file about three times over
    for (int i = 0; i < events; ++i) Event(i);

    ASSERT_TRUE(std::filesystem::exists(File(Analytics::PreviousFileName)));
    const auto current = std::filesystem::file_size(File(Analytics::FileName));
    const auto previous = std::filesystem::file_size(File(Analytics::PreviousFileName));
    // An event can carry a file past the limit, so both upper bounds leave 2000 bytes of slack,
    // more than one event.
    EXPECT_LT(current, static_cast<std::uintmax_t>(Analytics::MaxFileBytes) + 2000);
    EXPECT_GE(previous, static_cast<std::uintmax_t>(Analytics::MaxFileBytes));
    EXPECT_LT(previous, static_cast<std::uintmax_t>(Analytics::MaxFileBytes) + 2000);
    // Nothing else is kept, and the newest events are all there, in whole lines.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_dir), std::filesystem::directory_iterator()), 2);
    const int kept = Lines(File(Analytics::FileName)) + Lines(File(Analytics::PreviousFileName));
    EXPECT_GT(kept, perFile);
    std::ifstream in(File(Analytics::FileName));
    std::string last, line;
    while (std::getline(in, line)) last = line;
    // Events are numbered from 0, so the newest carries events - 1.
    EXPECT_NE(last.find("\"i\":" + std::to_string(events - 1)), std::string::npos) << last.substr(last.size() - 40);
}

TEST_F(AnalyticsFileTest, AFileUnderTheBoundStaysAsItIs) {
    for (int i = 0; i < 10; ++i) Event(i);
    EXPECT_EQ(Lines(File(Analytics::FileName)), 10);
    EXPECT_FALSE(std::filesystem::exists(File(Analytics::PreviousFileName)));
}

}  // namespace
