// Every input from outside the program, fed hostile or broken values: each one is answered by a
// clear log line or error message, nothing crashes, and nothing the player had is lost.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/Driver.h"
#include "app/common/Options.h"
#include "content/AppInfo.h"
#include "content/GameScene.h"
#include "content/PromoSettings.h"
#include "content/SphereKinds.h"
#include "engagement/RateAppWindow.h"
#include "foundation/ConfigLibrary.h"
#include "gameplay/LevelsFile.h"
#include "localization/CSVLoader.h"
#include "persistence/DataController.h"
#include "persistence/DataConverter.h"
#include "persistence/SaveManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/Resources.h"
#include "platform/services/Analytics.h"
#include "platform/services/Notifications.h"
#include "platform/services/OpenUrl.h"
#include "tests/support/CorruptCopies.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using Platform::LogCapture;
using Level = Platform::Log::Level;

// Builds an evenly nested text: '[', ']' and 3 give "[[[]]]". Every bracket is closed, so what is
// tested is the depth and not a torn text.
std::string Deep(char open, char close, int depth) { return std::string(depth, open) + std::string(depth, close); }

// Reads in binary, so comparisons are byte for byte. A file that cannot be opened gives an empty
// string, just like an empty file, so a test that cares must first check that the file is there.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts warnings and errors together, for tests that ask only that something was reported,
// whatever its level.
int Complaints(const LogCapture& log) { return log.CountLevel(Level::Warning) + log.CountLevel(Level::Error); }

// Base for tests that touch files: each test gets a folder of its own, and the paths built from it
// are those where the game's own files are expected.
class Folder : public ::testing::Test {
protected:
    // The save manager's state is static and outlives a test, so it is reset on both sides: a test
    // neither starts from another's records nor leaves its own behind.
    void SetUp() override {
        SaveManager::ResetForTests();
    }
    void TearDown() override { SaveManager::ResetForTests(); }
    std::string SavePath() const { return _dir + "/" + SaveManager::FileName; }
    // The stream is a temporary and closes at the end of the statement, so the whole text is in
    // the file before the caller loads it.
    void WriteSave(const std::string& text) const { std::ofstream(SavePath(), std::ios::binary) << text; }

    TestSupport::DataFolder _folder{"badinput"};
    // Set from _folder, so it must stay declared after it: members are initialised in the order
    // they are declared.
    std::string _dir = _folder.Path();
};

// --- The save file -----------------------------------------------------------------------------

struct SaveCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores only.
    const char* name;
    // A std::string and not a C string, because one case holds a zero byte in the middle of its
    // text.
    std::string text;
    bool object;  // a JSON object whose records cannot be read: loaded and kept in a copy
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SaveCase. It prints the name alone, which keeps texts of 200000 characters out of the test
// output.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveFileTest : public Folder, public ::testing::WithParamInterface<SaveCase> {};

// Runs once for each case below. The two groups differ in what stays at the save path: a file that
// is a JSON object is left there unchanged beside its copy, while for any other text only the copy
// is checked.
TEST_P(SaveFileTest, BrokenFileIsKeptAsideAndPlayStartsFromANewRecord) {
    const SaveCase& c = GetParam();
    WriteSave(c.text);
    LogCapture log;
    // Both records are loaded from the same file, so the counts below cover two loads: a copy or
    // an error line made by each load would show up as 2.
    const GameData game = DataController::LoadGame();
    (void)DataController::LoadCustomization();
    if (c.object) {
        EXPECT_GT(Complaints(log), 0) << "a record that cannot be read is reported";
        // The new record would replace it at the next save: the file is kept as it was first,
        // once however many of its records are broken, and stays in use.
        const auto copies = CorruptCopies(SavePath());
        // Must be an ASSERT: copies[0] on the next line would be out of bounds if no copy had been
        // made.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadAll(copies[0]), c.text);
        EXPECT_EQ(ReadAll(SavePath()), c.text);
    } else {
        // The level is checked too: a file that is no JSON object has to give an error, where a
        // single bad record may give just a warning.
        EXPECT_EQ(log.CountLevel(Level::Error), 1) << "one clear line for a file that is not a JSON object";
        const auto copies = CorruptCopies(SavePath());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadAll(copies[0]), c.text) << "the broken file is kept byte for byte";
    }
    // Holds for both groups. In RecordWrongTypes the stored level is the text "3", and it has to
    // give 0: a value of the wrong type is not converted.
    EXPECT_EQ(game.currentLevel, 0);
    // The game goes on saving, and what it saves reads back.
    DataController::SaveGame(GameData{.currentLevel = 3, .fakeLevel = 9, .pushHour = 10, .localization = "English"});
    // Drops what is held in memory, so the 9 on the next line has to come from the file that was
    // just written.
    SaveManager::ResetForTests();
    EXPECT_EQ(DataController::LoadGame().fakeLevel, 9);
}

// The last field is false where the text as a whole is not a JSON object, and true where it is one
// but its records are bad. Binary passes its length, 4 bytes and 7 letters, because a plain C
// string would end at the zero byte. In InvalidUtf8, C3 opens a two-byte character and 28 cannot
// continue it. A record is a JSON text stored inside a JSON string, hence the double escapes;
// 1e400 is beyond the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Hostile, SaveFileTest,
    ::testing::Values(SaveCase{"Empty", "", false}, SaveCase{"Torn", "{\n  \"game_data\": \"{\\\"curr", false},
                      SaveCase{"Array", "[1, 2]", false}, SaveCase{"Null", "null", false},
                      SaveCase{"Binary", std::string("\xff\xfe\0\x01garbage", 11), false},
                      SaveCase{"InvalidUtf8", "{\"game_data\": \"\xc3\x28\"}", false},
                      SaveCase{"DeepNesting", "{\"game_data\": 1, \"x\": " + Deep('[', ']', 100000) + "}", false},
                      SaveCase{"Comment", "{\"game_data\": 1 /* a note */}", false},
                      SaveCase{"ManyKeysTorn", "{" + std::string(200000, ' ') + "\"a\": 1, \"a\": ", false},
                      SaveCase{"RecordIsNumber", "{\"game_data\": 5, \"skin_data\": true}", true},
                      SaveCase{"RecordNotJson", "{\"game_data\": \"level five\", \"skin_data\": \"[\"}", true},
                      SaveCase{"RecordWrongTypes",
                               "{\"game_data\": \"{\\\"currentLevel\\\": \\\"3\\\", \\\"fakeLevel\\\": 1e400}\"}",
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

// One load and two saves meet a folder where the file should be. The file inside it shows that the
// folder was neither emptied nor replaced.
TEST_F(Folder, SaveFileThatIsAFolderIsLeftAloneAndPlayGoesOnInMemory) {
    fs::create_directory(SavePath());
    std::ofstream(SavePath() + "/keep") << "player's";
    LogCapture log;
    EXPECT_EQ(DataController::LoadGame().currentLevel, 0);
    DataController::SaveGame(GameData{.currentLevel = 2, .fakeLevel = 2, .pushHour = 10, .localization = ""});
    DataController::SaveGame(GameData{.currentLevel = 3, .fakeLevel = 3, .pushHour = 10, .localization = ""});
    EXPECT_EQ(log.CountLevel(Level::Error), 1) << "reported once, not on every save";
    // There is no ResetForTests before this load, as it would drop the records in memory, the one
    // place they can be here. The 3 comes from the second save, so saving still takes effect after
    // the first failure.
    EXPECT_EQ(DataController::LoadGame().currentLevel, 3) << "progress is kept in memory";
    EXPECT_EQ(ReadAll(SavePath() + "/keep"), "player's");
}

// --- Files that are no regular files -----------------------------------------------------------

// A FIFO (or a device) in place of a data file once hung the start for ever: each is refused at
// once, with a line naming it, and the game plays on without it and never replaces it.
class SpecialFileTest : public Folder {
protected:
    // Makes missing parent folders first, since the localisation table lies two folders down.
    // Nothing opens the other end of the pipe, so a plain blocking open would wait for ever and
    // the test would hang instead of failing. The check is an EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    std::string Fifo(const std::string& path) {
        fs::create_directories(fs::path(path).parent_path());
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        return path;
    }
    // Passes when a single log line holds both the path and the kind of file; the two spread over
    // separate lines do not count.
    static void ExpectRefused(const LogCapture& log, const std::string& path, const char* kind = "a FIFO") {
        EXPECT_GE(log.CountLevel(Level::Error) + log.CountLevel(Level::Warning), 1) << path;
        bool named = false;
        // One matching line is enough; the other lines in the capture may say anything.
        for (const auto& line : log.Lines())
            named = named || (line.text.find(path) != std::string::npos && line.text.find(kind) != std::string::npos);
        EXPECT_TRUE(named) << "a line names " << path << " as " << kind;
    }
};

// One block for each reader, with a capture of its own, so a line logged for one file cannot
// satisfy the check of another. The FIFO is made first in each block, before anything that would
// open the file.
TEST_F(SpecialFileTest, AFifoInPlaceOfAnyDataFileIsRefusedAtOnce) {
    {
        const std::string path = Fifo(SavePath());
        LogCapture log;
        // Saving comes first here, so the write path meets the FIFO too. The load that follows has
        // to return the 4 just saved, although it could not reach the disk.
        DataController::SaveGame(GameData{.currentLevel = 4, .fakeLevel = 4, .pushHour = 10, .localization = ""});
        EXPECT_EQ(DataController::LoadGame().currentLevel, 4) << "progress goes on in memory";
        ExpectRefused(log, path);
        EXPECT_TRUE(fs::is_fifo(path)) << "never replaced";
    }
    {
        const std::string path = Fifo(_dir + "/" + Platform::Notifications::FileName);
        LogCapture log;
        // Created after the FIFO, so both reading an earlier schedule and writing the new one meet
        // it.
        Platform::Notifications facility;
        facility.Initialize({{"game", "Game", "Generic"}});
        Platform::Notification n;
        n.title = "t";
        n.body = "b";
        n.group = "game";
        n.deliveryTime = {2026, 12, 25, 10, 0, 0};
        // Scheduling succeeds even though the file cannot be written: the result tells whether the
        // notification was accepted, not whether it was stored.
        EXPECT_TRUE(facility.Schedule(n));
        ExpectRefused(log, path);
        EXPECT_TRUE(fs::is_fifo(path));
    }
    {
        const std::string path = Fifo(_dir + "/" + Platform::Analytics::FileName);
        LogCapture log;
        Platform::Analytics::CustomEvent("start_level", {});
        ExpectRefused(log, path);
        EXPECT_EQ(Platform::Analytics::SessionEvents().size(), 1u) << "the session keeps its events";
        // The session's list is static, so the event is removed here and does not count in a later
        // test.
        Platform::Analytics::ResetSession();
    }
    {
        const std::string path = Fifo(_dir + "/levels.json");
        LogCapture log;
        std::vector<Configs::LevelData> levels;
        EXPECT_FALSE(Configs::LevelsFile::Load(path, Content::SphereTemplateNames(), levels));
        ExpectRefused(log, path);
    }
    {
        // The loader takes no path: it finds the table under the resource root, so the FIFO has to
        // stand at exactly this place below the root set on the next line.
        const std::string path = Fifo(_dir + "/assets/Localization/Localization.csv");
        Platform::Resources::SetRoot(_dir + "/assets");
        LogCapture log;
        Localization::CSVLoader loader;
        EXPECT_FALSE(loader.LoadCSV());
        // The root is static as well. Left as it was, it would still point into this test's folder
        // when later tests look for their resources.
        Platform::Resources::SetRoot("");
        ExpectRefused(log, path);
    }
}

// A link to a device needs its own test: the path itself is a symbolic link, and only following it
// shows that there is a device behind it.
TEST_F(SpecialFileTest, ADeviceInPlaceOfTheSaveIsNeverRead) {
    fs::create_symlink("/dev/zero", SavePath());  // reading it would never end
    LogCapture log;
    EXPECT_EQ(DataController::LoadGame().currentLevel, 0);
    // The line has to name the save's own path, which is what a reader of the log can act on, and
    // call the target a device.
    ExpectRefused(log, SavePath(), "a device");
    // The link is still a link, so the load did not put a regular file in its place.
    EXPECT_TRUE(fs::is_symlink(SavePath()));
}

// --- Appended lines ----------------------------------------------------------------------------

TEST_F(Folder, AnAnalyticsLineCutShortIsEndedBeforeTheNextOne) {
    const std::string path = _dir + "/" + Platform::Analytics::FileName;
    // One whole line with its line break, then one that stops in the middle of a string without
    // any.
    std::ofstream(path, std::ios::binary) << "{\"name\":\"whole\"}\n{\"name\":\"cut by a fu";
    Platform::Analytics::CustomEvent("next_session", {{"level_number", 3}});
    Platform::Analytics::ResetSession();
    std::istringstream lines(ReadAll(path));
    std::vector<std::string> read;
    for (std::string line; std::getline(lines, line);) read.push_back(line);
    // Three lines: the whole one, the torn one and the new one. Had the new event been written
    // straight after the torn text, there would be two, and the second could not be parsed.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1], "{\"name\":\"cut by a fu") << "the torn line is kept as it was, ended";
    // With false as the last argument a bad text gives a discarded value instead of an exception,
    // and is_object() is false for it, so the next line fails with the text shown.
    const auto last = nlohmann::json::parse(read[2], nullptr, false);
    ASSERT_TRUE(last.is_object()) << read[2];
    EXPECT_EQ(last["name"], "next_session");
}

// --- Temporaries -------------------------------------------------------------------------------

TEST_F(Folder, TheLevelToolsWriteNeverFollowsAPlantedLink) {
    const std::string levels = _dir + "/levels.json";
    const std::string victim = _dir + "/victim";
    std::ofstream(victim) << "keep me";
    std::ofstream(levels) << "{}";
    fs::create_symlink(victim, levels + ".tmp");  // the name the tool once wrote through
    // A list of one level with a uid and one kind of sphere; the other fields keep their defaults.
    std::vector<Configs::LevelData> list(1);
    list[0].uid = "a";
    list[0].spheres = {{"Sphere2", 2}};
    ASSERT_TRUE(Configs::LevelsFile::Save(levels, list));
    EXPECT_EQ(ReadAll(victim), "keep me");
    // Looks for the text with the space after the colon, so it depends on the layout Save writes
    // as well as on the value.
    EXPECT_NE(ReadAll(levels).find("\"uid\": \"a\""), std::string::npos);
    EXPECT_FALSE(fs::is_symlink(levels));
    // The trailing dot in the searched name matters: the link made above is called
    // "levels.json.tmp" and stays in the folder, and without the dot it would be taken for a
    // leftover.
    for (const auto& entry : fs::directory_iterator(_dir))
        EXPECT_EQ(entry.path().filename().string().find("levels.json.tmp."), std::string::npos) << "no temporary left";
}

// --- Dates -------------------------------------------------------------------------------------

TEST_F(Folder, DatesPastTheYear9999AreNeverWritten) {
    // Both ends of the calendar hold a date instead of passing them.
    const Platform::DateTime last = Platform::DateTime::MaxValue();
    // One day on would be in the year 10000. The result is the very last moment, so the time of
    // day changes too and 10:00 is not kept.
    EXPECT_EQ(Platform::DateTime({9999, 12, 31, 10, 0, 0}).AddDays(1), last);
    // The largest 64-bit value: added to any positive count of seconds it would overflow, so the
    // limit has to apply before such a sum is made.
    EXPECT_EQ(Platform::DateTime({9999, 12, 31, 10, 0, 0}).AddSeconds(INT64_MAX), last);
    // The lower end works the same way: the day before the first of January of year 1 is that day
    // itself.
    EXPECT_EQ(Platform::DateTime({1, 1, 1, 0, 0, 0}).AddDays(-1).ToIso(), "0001-01-01T00:00:00");
    EXPECT_EQ(last.ToIso(), "9999-12-31T23:59:59");
    // What the schedule writes at the calendar's end reads back on the next start.
    {
        // Lives only in this block, so the next instance has to get the notification from the
        // file.
        Platform::Notifications facility;
        facility.Initialize({{"game", "Game", "Generic"}});
        Platform::Notification n;
        n.title = "t";
        n.body = "b";
        n.group = "game";
        // Three days on from 19:00 on the last day is held at the last moment of the calendar, and
        // that is the date written.
        n.deliveryTime = Platform::DateTime({9999, 12, 31, 19, 0, 0}).AddDays(3);
        ASSERT_TRUE(facility.Schedule(n));
    }
    // Starts after the schedule was written, so the count at the end covers reading it back and
    // nothing else.
    LogCapture log;
    Platform::Notifications next;
    // The new instance was not given anything to schedule, so the one pending entry was read from
    // the file.
    ASSERT_EQ(next.Pending().size(), 1u);
    // The schedule's file keeps whole seconds: the last second of the calendar.
    EXPECT_EQ(next.Pending()[0].notification.deliveryTime.ToIso(), "9999-12-31T23:59:59");
    EXPECT_EQ(Complaints(log), 0) << "the file is not broken";
}

// --- Log captures ------------------------------------------------------------------------------

// The session's analytics list (the driver's state document shows it) once grew with every
// level played; it keeps its newest events, and the file still gets every line.
TEST_F(Folder, TheSessionsAnalyticsKeepABoundedTail) {
    // Empties the static list first, so events from earlier tests do not count.
    Platform::Analytics::ResetSession();
    // More than twice the limit, so the list has to be cut more than once. The extra 7 keeps the
    // run from ending on an exact multiple: a limit of 100 would give 207 events.
    const int count = static_cast<int>(Platform::Analytics::MaxSessionEvents) * 2 + 7;
    for (int i = 0; i < count; ++i) Platform::Analytics::CustomEvent("start_level", {{"level_number", i}});
    // A reference to the live list and not a copy: it has to be read before ResetSession at the
    // end of the test empties it.
    const auto& events = Platform::Analytics::SessionEvents();
    EXPECT_LE(events.size(), Platform::Analytics::MaxSessionEvents);
    // Calling back() on an empty list is undefined, so the test has to stop here if nothing was
    // kept.
    ASSERT_FALSE(events.empty());
    // The events carry the numbers 0 to count - 1 in order, so the last one shows that the old end
    // was cut and not the new one.
    EXPECT_EQ(std::get<int>(events.back().params[0].value), count - 1) << "the newest event is kept";
    std::istringstream file(ReadAll(_dir + "/" + Platform::Analytics::FileName));
    int lines = 0;
    for (std::string line; std::getline(file, line);) ++lines;
    EXPECT_EQ(lines, count) << "the file keeps every event";
    Platform::Analytics::ResetSession();
}

// The tail has two limits, a number of lines and a number of bytes, and both have to hold after
// any push.
TEST(LogCaptureTest, AFloodOfLinesKeepsABoundedTail) {
    Platform::LogTail tail(1000, 64 * 1024);
    for (int i = 0; i < 100000; ++i) tail.Push(Level::Info, "line " + std::to_string(i) + std::string(40, '.'));
    EXPECT_LE(tail.size(), 1000u);
    EXPECT_LE(tail.Bytes(), 64u * 1024u);
    // rfind with position 0 tests only the start of the text, so this reads as "begins with".
    EXPECT_EQ(tail.back().text.rfind("line 99999", 0), 0u) << "the newest line is kept";
    // Each line pushed is either still held or counted as dropped, so the two add up to the 100000
    // pushed.
    EXPECT_EQ(tail.Dropped() + tail.size(), 100000u);
    // 1048576 characters are 16 times the byte limit. The line has to be shortened to fit, but not
    // thrown away: the newest entry must still be this error.
    tail.Push(Level::Error, std::string(1 << 20, 'x'));  // one line beyond the whole budget
    EXPECT_LE(tail.Bytes(), 64u * 1024u);
    EXPECT_EQ(tail.back().level, Level::Error);
}

// --- Record texts ------------------------------------------------------------------------------

TEST(RecordTextTest, HostileRecordTextsGiveNewValuesWithAWarning) {
    // Each text is read as both kinds of record. Some are no JSON object at all; others break
    // fields of one kind only, such as "coins", which counts for the skins. 99999999999 does not
    // fit a 32-bit int, and the last text holds a byte that is not valid UTF-8.
    const std::vector<std::string> texts = {
        "", "null", "[]", "\"text\"", "{", Deep('[', ']', 50000), "{\"currentLevel\": 99999999999}",
        "{\"currentLevel\": -1e308, \"soundOn\": \"yes\", \"localization\": 7}",
        "{\"items\": [null, 1, {\"id\": \"x\", \"purchased\": 2}], \"coins\": \"many\"}",
        std::string("{\"localization\": \"\xff\"}")};
    for (const std::string& text : texts) {
        LogCapture log;
        const GameData game = DataConverter::LoadData<GameData>(text);
        const CustomizationData skins = DataConverter::LoadData<CustomizationData>(text);
        // Each text is broken for at least one of the records, which says what it could not read.
        EXPECT_GE(log.CountLevel(Level::Warning), 1) << text.substr(0, 60);
        // A number too large gives the new record's 0; it is neither wrapped nor held at the
        // largest int.
        EXPECT_EQ(game.currentLevel, 0) << text.substr(0, 60);
        // One text sets this field to "yes", which is no boolean: the value of a new record, true,
        // stays.
        EXPECT_TRUE(game.soundOn);
        EXPECT_EQ(skins.coins, 0);
        // A "purchased" of 2 is not taken for true. The loop also passes when no item was read at
        // all.
        for (const ItemData& item : skins.items) EXPECT_FALSE(item.purchased) << "nothing is bought by a broken text";
    }
}

// --- The level file ----------------------------------------------------------------------------

const std::string GoodLevel =
    R"({"uid": "a", "randomized": false, "rndAmount": 0, "disbalanced": false, "randomDisbalance": false,
        "disbalancedSpheres": [], "spheres": [{"ballTemplate": "Sphere2", "ballAmount": 2}], "sticks": [true]})";

// An object with an empty level list is refused like a torn file, and so is a list in which no
// entry is a level.
TEST(LevelsFileTest, HostileLevelFilesAreRefusedWithAReasonAndGiveNoLevel) {
    const std::vector<std::string> files = {
        "", "{", "[]", "null", R"({"levels": []})", R"({"levels": {}})",
        R"({"levels": )" + Deep('[', ']', 100000) + "}", R"({"levels": [1, "two", null]})",
        std::string("{\"levels\": [\"\xff\"]}")};
    for (const std::string& text : files) {
        // Starts with one level in it, so the check for an empty list at the end shows that Parse
        // cleared it and did not merely leave it alone.
        std::vector<Configs::LevelData> levels(1);
        std::vector<std::string> errors;
        LogCapture log;
        EXPECT_FALSE(Configs::LevelsFile::Parse(text, Content::SphereTemplateNames(), levels, &errors))
            << text.substr(0, 80);
        // The reasons go two ways, to the caller's list and to the log, and both are checked.
        EXPECT_FALSE(errors.empty());
        EXPECT_GT(log.CountLevel(Level::Error), 0) << text.substr(0, 80);
        EXPECT_TRUE(levels.empty()) << text.substr(0, 80);
    }
}

// Each bad entry is refused with its reason; the good level beside it still plays.
TEST(LevelsFileTest, BadLevelEntriesAreRefusedAndTheOthersPlay) {
    // Swaps the first place where the text is found in a copy of GoodLevel. The text has to be
    // there exactly, spaces included: otherwise find gives npos and replace throws, so a change to
    // GoodLevel may need the same change in the cases.
    auto with = [](const std::string& from, const std::string& to) {
        std::string level = GoodLevel;
        level.replace(level.find(from), from.size(), to);
        return level;
    };
    // Copied from GoodLevel character for character, because it is the text that gets replaced.
    const std::string spheres = R"("spheres": [{"ballTemplate": "Sphere2", "ballAmount": 2}])";
    // Three different kinds with 0 spheres each, for the one entry that has to be accepted.
    const std::string random3 = R"("spheres": [{"ballTemplate": "Sphere1", "ballAmount": 0}, {"ballTemplate": "Sphere2", "ballAmount": 0}, {"ballTemplate": "Sphere3", "ballAmount": 0}])";
    struct Case {
        // Shown with each failure, and also compared in the loop to pick out the valid entry, so
        // renaming that case means changing both places.
        const char* name;
        std::string level;
        // A part of the expected message. It stays unused for the valid entry, whose checks end
        // before it is looked for.
        const char* reason;
    };
    // Each case changes one thing in a good level, so the reason found can only come from that
    // change. The numbers in the reasons follow from the entries: 5 and 5 spheres make the 10, and
    // the bombs are listed as 1, 1, 3 and 2 to make 7. The value 1e300 fits a double but is far
    // beyond a float, which ends near 3.4e38.
    const std::vector<Case> cases = {
        {"huge amount", with(R"("ballAmount": 2)", R"("ballAmount": 2147483647)"), "has 2147483647 spheres"},
        {"huge random amount",
         with(R"("randomized": false, "rndAmount": 0)", R"("randomized": true, "rndAmount": 30000)")
             .replace(0, 0, ""),
         "rndAmount 30000 is more than the 8 spheres"},
        {"row too long", with(spheres, R"("spheres": [{"ballTemplate": "Sphere1", "ballAmount": 5}, {"ballTemplate": "Sphere2", "ballAmount": 5}])"),
         "hold 10 spheres"},
        {"negative amount", with(R"("ballAmount": 2)", R"("ballAmount": -1)"), "negative count"},
        {"too many bombs",
         with(R"("sticks": [true])", R"("sticks": [true], "bombPositions": [)" +
                                         std::string(R"({"x": 1, "y": 0, "z": 0},)") + R"({"x": 1, "y": 0, "z": 0},)" +
                                         R"({"x": 1, "y": 0, "z": 0},{"x": 1, "y": 0, "z": 0},{"x": 1, "y": 0, "z": 0},)" +
                                         R"({"x": 1, "y": 0, "z": 0},{"x": 1, "y": 0, "z": 0}])"),
         "7 bombs"},
        {"far bomb", with(R"("sticks": [true])", R"("sticks": [true], "bombPositions": [{"x": 9000, "y": 0, "z": 0}])"),
         "bomb 0 stands more than"},
        {"too many disbalance spheres",
         with(R"("disbalancedSpheres": [])", R"("disbalancedSpheres": [)" +
                                                 std::string(8, ' ') + R"({"ballTemplate": "Sphere1", "ballAmount": 0},)"
                                                 R"({"ballTemplate": "Sphere1", "ballAmount": 0},{"ballTemplate": "Sphere1", "ballAmount": 0},)"
                                                 R"({"ballTemplate": "Sphere1", "ballAmount": 0},{"ballTemplate": "Sphere1", "ballAmount": 0},)"
                                                 R"({"ballTemplate": "Sphere1", "ballAmount": 1},{"ballTemplate": "Sphere1", "ballAmount": 1},)"
                                                 R"({"ballTemplate": "Sphere1", "ballAmount": 1},{"ballTemplate": "Sphere1", "ballAmount": 2}])"),
         "9 disbalance spheres"},
        {"random mode short of its amount", with(spheres, random3).replace(0, 0, ""), ""},
        {"a number beyond a double", with(R"("sticks": [true])", R"("sticks": [true], "bombPositions": [{"x": 1e300, "y": 0, "z": 0}])"),
         "out of range"},
        {"unknown template", with("Sphere2", "Sphere9"), "unknown sphere template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = c.level;
        // Gives the bad entry a uid of its own, so the last check can tell which of the two was
        // kept. The 10 is the length of "uid": "a" with its quotes, colon and space.
        if (const auto uid = bad.find(R"("uid": "a")"); uid != std::string::npos) bad.replace(uid, 10, R"("uid": "bad")");
        // The bad level stands first, so Parse has to go on after refusing an entry to reach the
        // good one.
        const std::string text = R"({"levels": [)" + bad + "," + GoodLevel + "]}";
        std::vector<Configs::LevelData> levels;
        std::vector<std::string> errors;
        LogCapture log;
        // True only if no entry was refused. False does not mean that there is nothing to play:
        // the good levels are still in the list.
        const bool all = Configs::LevelsFile::Parse(text, Content::SphereTemplateNames(), levels, &errors);
        std::string joined;
        for (const auto& e : errors) joined += e + "\n";
        if (std::string(c.name) == "random mode short of its amount") {
            // Three kinds that hand out 0 spheres in random mode with rndAmount 0 is a valid entry.
            EXPECT_TRUE(all) << joined;
            continue;
        }
        EXPECT_FALSE(all);
        EXPECT_NE(joined.find(c.reason), std::string::npos) << joined;
        EXPECT_NE(joined.find("1 level(s) refused; 1 can be played"), std::string::npos) << joined;
        ASSERT_EQ(levels.size(), 1u) << joined;
        EXPECT_EQ(levels[0].uid, "a");
    }
}

// --- The localisation table --------------------------------------------------------------------

TEST(LocalizationTableTest, HostileTablesGiveKeysNotCrashesAndSayWhy) {
    // A byte order mark on its own, a header with another separator, a quote left open, a row
    // without a key, bytes that are not UTF-8, and rows of 100000 commas or 20000 quotes. None of
    // them has a "cn" column, which is why each one must lead to a complaint.
    const std::vector<std::string> tables = {
        "", "\xEF\xBB\xBF", "\"key\", \"en\"", "key,en\nhello",  // header not joined by ", "
        "\"key\", \"en\"\n\"open quote,Hello\n", "\"key\", \"en\"\n,no key\n",
        "\"key\", \"en\"\n" + std::string(100000, ','), std::string("\"key\", \"en\"\nk,\xff\xfe\n"),
        "\"key\", \"en\"\n" + std::string(20000, '"') + "\n"};
    for (const std::string& table : tables) {
        Localization::CSVLoader loader;
        loader.LoadCSVText(table);
        // Starts after the text was loaded, so the complaints counted come from the lookups and
        // from ReportProblems.
        LogCapture log;
        const auto en = loader.GetDictionaryValues("en");
        const auto cn = loader.GetDictionaryValues("cn");
        loader.ReportProblems();
        EXPECT_TRUE(cn.empty());
        EXPECT_GT(Complaints(log), 0) << "a table without a Chinese column says so: " << table.substr(0, 40);
        // A row without a key must not become an entry, or its text would be found under an empty
        // name.
        for (const auto& [key, text] : en) EXPECT_FALSE(key.empty());
    }
}

// --- Addresses the game opens ------------------------------------------------------------------

TEST(AddressTest, OnlyAllowListedAddressesOpen) {
    // The list of opened addresses is static, and the last check compares all of it, so it has to
    // start empty.
    Platform::OpenUrl::ClearOpened();
    const std::vector<std::string> good = {Content::AppInfo::PrivacyPolicyLink, Content::PromoSettings::CommentLink,
                                           std::string(RateAppWindow::StoreLinkPrefix) +
                                               Content::PromoSettings::PackageIdentifier};
    for (const std::string& address : good) EXPECT_TRUE(Platform::OpenUrl::Open(address)) << address;
    // Other schemes, plain paths, words that look like options or shell commands, a line break
    // inside an address, and one of 5000 letters. The last passes its length, 23, so that the zero
    // byte and the four letters after it stay in the string; a C string would end before them.
    const std::vector<std::string> hostile = {
        "", "javascript:alert(1)", "file:///etc/passwd", "/usr/bin/xterm", "--help", "; rm -rf ~",
        "https://x.example/\n--new-window", "data:text/html,<script>", "HTTPS", "https:" + std::string(5000, 'a'),
        std::string("https://x.example/\0evil", 23)};
    for (const std::string& address : hostile) {
        LogCapture log;
        EXPECT_FALSE(Platform::OpenUrl::Open(address)) << address.substr(0, 40);
        // One warning for each refusal, neither silence nor several lines.
        EXPECT_EQ(log.CountLevel(Level::Warning), 1) << address.substr(0, 40);
    }
    // Compares order and content, so a refused address that was still recorded would fail here.
    EXPECT_EQ(Platform::OpenUrl::Opened(), good) << "nothing else was opened";
}

// --- Command-line flags ------------------------------------------------------------------------

TEST(CommandLineTest, BadFlagsAreRefusedWithAMessage) {
    // Values that are missing, out of range or only partly valid. 4294967296 is 2 to the power of
    // 32, one more than an unsigned 32-bit seed can hold; "12abc" must not be read as 12; and the
    // 30th of February has the right form but does not exist.
    const std::vector<std::vector<std::string>> lines = {
        {"--bogus"}, {"--seed"}, {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", "12abc"},
        {"--now", "yesterday"}, {"--now", "2026-02-30T10:00:00"}, {"--screen", "0x0"}, {"--screen", "10x"},
        {"--screen", "99999x99999"}, {"--autoplay", "-3"}, {"--autoplay", "many"}, {"--autoplay"},
        {"--data-dir"}, {std::string(5000, '-')}};
    for (const auto& words : lines) {
        std::vector<std::string> args = {"fulcrum-sim"};
        args.insert(args.end(), words.begin(), words.end());
        // The pointers lead into the strings of args, so args must be complete before this loop
        // and stay unchanged until parsing is over.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        App::Options options;
        std::string error;
        EXPECT_FALSE(App::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error, false))
            << words[0];
        EXPECT_FALSE(error.empty());
        // Matters for the last line of the table, a flag of 5000 dashes.
        EXPECT_LT(error.size(), 300u) << "the message quotes a long flag only in part";
    }
}

// The parent of the wanted folder is a regular file, so making the folder fails whatever rights
// the user running the test has.
TEST_F(Folder, DataFolderThatCannotBeMadeIsRefusedWithAMessage) {
    std::ofstream(_dir + "/file") << "x";
    App::Options options;
    options.dataDir = _dir + "/file/inside";
    std::string error;
    EXPECT_FALSE(App::ApplyOptions(options, error));
    EXPECT_NE(error.find("data folder"), std::string::npos) << error;
}

// --- Driver commands ---------------------------------------------------------------------------

class DriverTest : public Folder {
protected:
    // Puts the static state and the clock in place before Boot, so the game starts from the same
    // records, settings and time in each test.
    void SetUp() override {
        Folder::SetUp();
        CoreConfigs::Configs::ConfigLibrary::ResetForTests();
        Platform::Clock::Set({2026, 12, 23, 15, 0, 0});
        _engine = std::make_unique<Platform::Engine>();
        _engine->SetScreenSize(1080, 1920);
        std::string error;
        // If the boot fails, GoogleTest skips the test body, so no test uses the _driver that was
        // not made.
        ASSERT_TRUE(Content::Boot(*_engine, error)) << error;
        _driver = std::make_unique<App::Driver>(*_engine, _out);
        // Lets the game run a little, so the commands under test meet a scene in play and not one
        // that is just starting.
        _driver->Execute("frames 30");
    }
    // Takes things down in reverse order: the driver holds a reference to the engine, and the
    // engine should be gone before the save manager is reset.
    void TearDown() override {
        _driver.reset();
        _engine.reset();
        Folder::TearDown();
    }
    // Declared before _driver, which writes to it, so it is also destroyed after it.
    std::ostringstream _out;
    std::unique_ptr<Platform::Engine> _engine;
    std::unique_ptr<App::Driver> _driver;
};

TEST_F(DriverTest, BadCommandsAnswerOneErrorLineAndTheGameGoesOn) {
    // Missing, extra or unreadable words, numbers that are negative, not finite or too large, and
    // unknown commands. "quitting" only begins like "quit" and must not end the session.
    const std::vector<std::string> commands = {
        "frames -1", "frames 99999999999", "frames 1e3", "wait nan", "wait -2", "wait 4000", "drag 1 2 3",
        "drag 1 2 3 4 -1", "drag inf 0 0 0", "tap 1", "tap 1e40 0", "down x y", "up now", "move 1",
        "button", "button a b", "button " + std::string(10000, 'B'), "ads", "ads bogus", "clock 2026-13-45T99:00",
        "clock", "stat", std::string("\x01\x02\xff", 3), std::string(100000, 'z'), "quitting"};
    for (const std::string& command : commands) {
        // Clears the answer to the command before, so what follows is checked against this command
        // alone.
        _out.str("");
        LogCapture log;
        // True means that the driver goes on; a bad command must not end the session as "quit"
        // does below.
        EXPECT_TRUE(_driver->Execute(command)) << command.substr(0, 40);
        const std::string answer = _out.str();
        // Has to stop the test on an empty answer: find would give npos, size() - 1 would wrap
        // round to the same value, and the check on the next line would pass.
        ASSERT_FALSE(answer.empty()) << command.substr(0, 40);
        // The first line break is the last character, so there is one line and it is ended.
        EXPECT_EQ(answer.find('\n'), answer.size() - 1) << "exactly one line";
        const auto json = nlohmann::json::parse(answer, nullptr, false);
        // The answer has to be valid JSON even when the command it quotes holds control characters
        // or a byte that is not UTF-8.
        ASSERT_TRUE(json.is_object()) << answer.substr(0, 200);
        EXPECT_TRUE(json.contains("error")) << answer.substr(0, 200);
        EXPECT_LT(answer.size(), 600u) << "a long command is quoted only in part";
    }
    // Still playing: a state document, and the level is where it was.
    _out.str("");
    _driver->Execute("state");
    const auto state = nlohmann::json::parse(_out.str(), nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["level"]["id"], 0);
    // The counterpart of the checks in the loop: a real "quit" does return false.
    EXPECT_FALSE(_driver->Execute("quit"));
}

// A level number beyond any a player can reach (it once showed "Level -2147483647", and the sum
// was undefined behaviour) is held at the last reachable one, with a warning.
TEST_F(Folder, AStoredLevelNumberBeyondReachIsHeldWithAWarning) {
    // Both numbers are the largest 32-bit int, so adding 1 to either would overflow.
    DataController::SaveGame(GameData{
        .currentLevel = 2147483647, .fakeLevel = 2147483647, .pushHour = 10, .localization = "English"});
    // Makes the boot below read the numbers from the file, as a new start of the game would.
    SaveManager::ResetForTests();
    CoreConfigs::Configs::ConfigLibrary::ResetForTests();
    Platform::Clock::Set({2026, 12, 23, 15, 0, 0});
    // Starts before Boot, so a warning given while the save is read is captured too.
    LogCapture log;
    Platform::Engine engine;
    engine.SetScreenSize(1080, 1920);
    std::string error;
    ASSERT_TRUE(Content::Boot(engine, error)) << error;
    std::ostringstream out;
    App::Driver driver(engine, out);
    driver.Execute("frames 30");
    driver.Execute("state");
    // The output of both commands is parsed as one document, which works only because a successful
    // "frames" writes nothing.
    const auto state = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_TRUE(state.is_object());
    // The text shows the number held at 1000000, while the level played is chosen separately, as
    // the next check shows.
    EXPECT_EQ(state["hud"]["levelText"], "Level 1000000");
    EXPECT_EQ(state["level"]["id"], 0) << "the level list is shorter: play starts at its first level";
    EXPECT_TRUE(log.Has("outside the levels a player can reach")) << "a warning says so";
}

}  // namespace
