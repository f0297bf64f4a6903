/*
 * Pins down the key-value store behind one JSON file: the exact text it writes, what typed reads
 * accept, and what it does with files it cannot use. The document is loaded at the first call and
 * then lives in memory, where reads are answered, while a change rewrites the whole file. Tests
 * that prepare a file therefore set its text first, then reset the store if it has already loaded,
 * and only then call it. Results are compared as full file text, and captured log lines show
 * whether a problem was reported, and how often.
 */
#include "persistence/SaveManager.h"
#include "persistence/SaveCoalescer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Clock.h"
#include "tests/persistence/StoreFixture.h"
#include "tests/support/CorruptCopies.h"
#include "tests/support/LocalZone.h"
#include "tests/support/TempFolder.h"

namespace {
using Json = SaveManager::Json;
using Platform::DateTime;
using Platform::Log;
using Platform::LogCapture;
namespace fs = std::filesystem;

using SaveManagerTest = StoreFixture;

TEST_F(SaveManagerTest, FirstStartCreatesAnEmptyObjectFile) {
    // Even this question loads the store, and loading with no file present creates one holding an
    // empty object.
    EXPECT_FALSE(SaveManager::HasKey("game_data"));
    EXPECT_EQ(FileText(), "{}");
    EXPECT_EQ(SaveManager::JsonPath(), FilePath());
}

TEST_F(SaveManagerTest, ReadsOfMissingKeysStoreTheirDefaults) {
    const DateTime when{2026, 12, 23, 11, 0, 0};
    EXPECT_FALSE(SaveManager::GetBoolValue("vibration"));
    EXPECT_EQ(SaveManager::GetStringValue("name"), "");
    EXPECT_EQ(SaveManager::GetValue<int>("count", 7), 7);
    EXPECT_EQ(SaveManager::GetValue<int>("plain"), 0);
    EXPECT_TRUE(SaveManager::GetValue<bool>("flag", true));
    EXPECT_EQ(SaveManager::GetValue<DateTime>("when", when), when);
    // GetBoolValue and GetStringValue store their defaults as JSON values, while GetValue stores
    // numbers and booleans as text: "7", "True". Typed reads must accept both forms, or stored
    // defaults would be lost on the next start.
    EXPECT_EQ(FileText(),
              "{\n"
              "  \"vibration\": false,\n"
              "  \"name\": \"\",\n"
              "  \"count\": \"7\",\n"
              "  \"plain\": \"0\",\n"
              "  \"flag\": \"True\",\n"
              "  \"when\": \"2026-12-23T11:00:00\"\n"
              "}");

    Restart();
    EXPECT_EQ(SaveManager::GetValue<int>("count"), 7);
    // The default of the first read is now a stored value, so a different default passed later has
    // no effect.
    EXPECT_EQ(SaveManager::GetValue<int>("count", 1), 7);
    EXPECT_TRUE(SaveManager::GetValue<bool>("flag"));
    EXPECT_EQ(SaveManager::GetValue<DateTime>("when"), when);
}

TEST_F(SaveManagerTest, FileKeepsInsertionOrderAndReplacesInPlace) {
    SaveManager::Add("a", 1);
    SaveManager::Add("b", "quote \" backslash \\ newline \n tab \t bell \a é 中");
    SaveManager::Add("c", true);
    // Replacing a value keeps the key's place, so b stays between a and c although it was written
    // last.
    SaveManager::Add("b", 2);
    EXPECT_EQ(FileText(),
              "{\n"
              "  \"a\": 1,\n"
              "  \"b\": 2,\n"
              "  \"c\": true\n"
              "}");

    SaveManager::Add("b", "quote \" backslash \\ newline \n tab \t bell \a é 中");
    EXPECT_EQ(FileText(),
              "{\n"
              "  \"a\": 1,\n"
              "  \"b\": \"quote \\\" backslash \\\\ newline \\n tab \\t bell \\u0007 é 中\",\n"
              "  \"c\": true\n"
              "}");

    for (const char* key : {"a", "b", "c"}) SaveManager::Remove(key);
    EXPECT_EQ(FileText(), "{}");
}

TEST_F(SaveManagerTest, RemovingAMissingKeyStillRewritesTheFile) {
    SaveManager::Add("a", 1);
    // A marker that any write replaces. Here it does vanish, unlike with SaveManagerSafe::Remove,
    // which writes nothing when it finds no complete pair.
    SetFileText("changed by someone else");
    SaveManager::Remove("missing");
    EXPECT_EQ(FileText(), "{\n  \"a\": 1\n}");
}

// A tool or a test that moves the store to another data folder with no engine between: what
// waited for the old file is written there, and the store then reads and writes the new one
// (it used to go on writing the old folder, whatever the folder now was).
TEST_F(SaveManagerTest, AStoreMovedToAnotherDataFolderFinishesTheOldFileThenUsesTheNew) {
    SaveManager::Add("first", 1);
    const std::string firstFile = FilePath();
    {
        TestSupport::DataFolder second("second");
        // The miss stores its default, so the new file gets a "first" entry of its own with the
        // text "0". The checks below therefore look for "second" and for the number 1 in the old
        // file, not for the absence of "first".
        EXPECT_EQ(SaveManager::GetValue<int>("first"), 0) << "the new folder's store has none of the old one's";
        SaveManager::Add("second", 2);
        SaveCoalescer::Flush();
        const std::string secondText = ReadText(second.Path() + "/SettingsData.json");
        EXPECT_NE(secondText.find("\"second\": 2"), std::string::npos) << secondText;
        EXPECT_NE(ReadText(firstFile).find("\"first\": 1"), std::string::npos) << "the old file got its waiting write";
        EXPECT_EQ(ReadText(firstFile).find("second"), std::string::npos);
    }
}

TEST_F(SaveManagerTest, ValuesSurviveARestart) {
    const std::string text = "quote \" slash \\ line\nend, Русский 中文 😀";
    const DateTime when{2031, 2, 28, 23, 59, 58};
    SaveManager::Add("int", -42);
    SaveManager::Add("bool", true);
    SaveManager::Add("text", text);
    SaveManager::Add("when", when);
    SaveManager::Add("json", Json{{"nested", {1, 2}}});

    // Without the restart the reads would be answered from memory and say nothing about what the
    // file holds.
    Restart();
    EXPECT_EQ(SaveManager::GetValue<int>("int"), -42);
    EXPECT_TRUE(SaveManager::GetBoolValue("bool"));
    EXPECT_EQ(SaveManager::GetStringValue("text"), text);
    EXPECT_EQ(SaveManager::GetValue<DateTime>("when"), when);
    EXPECT_EQ(SaveManager::GetValue<Json>("json"), (Json{{"nested", {1, 2}}}));
}

TEST_F(SaveManagerTest, ReadsAreAnsweredFromMemory) {
    SaveManager::Add("a", 5);
    fs::remove(FilePath());
    EXPECT_TRUE(SaveManager::HasKey("a"));
    EXPECT_EQ(SaveManager::GetValue<int>("a", 0), 5);
    // Reading a key that exists writes nothing, so the deleted file does not come back.
    EXPECT_FALSE(fs::exists(FilePath()));

    SetFileText("{\"a\": 6, \"b\": 1}");  // changes made behind the store's back are not seen...
    EXPECT_EQ(SaveManager::GetValue<int>("a", 0), 5);
    EXPECT_FALSE(SaveManager::HasKey("b"));
    SaveManager::Add("c", 1);  // ...and are overwritten by its next write
    EXPECT_EQ(FileText(), "{\n  \"a\": 5,\n  \"c\": 1\n}");
}

// A stored value and what each typed read makes of it; nullopt: unreadable, so the
// default comes back with a warning and the stored value stays as it was.
template <class T>
struct ReadCase {
    // The raw JSON of the value, pasted into the file as it stands. Text therefore carries its own
    // quotes: "\"12\"" is the string 12, "12" the number.
    const char* stored;
    std::optional<T> expected;
};

template <class T>
void CheckReads(const StoreFixture& fixture, const std::vector<ReadCase<T>>& cases, const T& fallback,
                const std::function<T()>& read) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string file = std::string("{\n  \"k\": ") + c.stored + "\n}";
        fixture.SetFileText(file);
        SaveManager::ResetForTests();
        // Opened after the reset, so only lines logged while loading and reading are counted.
        LogCapture log;
        EXPECT_EQ(read(), c.expected.value_or(fallback));
        // The warning count is what separates a value that was read from a fallback that happens
        // to equal it, as with false or empty text.
        EXPECT_EQ(log.CountLevel(Log::Level::Warning), c.expected ? 0 : 1);
        if (!c.expected) {
            // An unreadable value is not replaced by the default, unlike a missing key, whose
            // default is stored.
            EXPECT_EQ(fixture.FileText(), file);
        }
    }
}

TEST_F(SaveManagerTest, IntegerReadsTakeNumbersAndNumericText) {
    // JSON fractions are rounded, 2.6 to 3, but text must be a whole number, so "1.5" is refused.
    // Spaces around the digits and a plus sign are accepted. 9999999999 does not fit an int and is
    // refused, not cut down. The fallback -99 is not an expected value of any case.
    CheckReads<int>(*this,
                    {{"5", 5},
                     {"-2147483648", -2147483648},
                     {"\"12\"", 12},
                     {"\" -3 \"", -3},
                     {"\"+4\"", 4},
                     {"3.0", 3},
                     {"2.6", 3},
                     {"\"abc\"", std::nullopt},
                     {"\"1.5\"", std::nullopt},
                     {"\"\"", std::nullopt},
                     {"9999999999", std::nullopt},
                     {"true", std::nullopt},
                     {"null", std::nullopt},
                     {"{}", std::nullopt}},
                    -99, [] { return SaveManager::GetValue<int>("k", -99); });
}

TEST_F(SaveManagerTest, BooleanReadsTakeBooleansAndTheirText) {
    // Text is matched without regard to case or surrounding spaces, and the number 1 does not
    // count as true.
    CheckReads<bool>(*this,
                     {{"true", true},
                      {"false", false},
                      {"\"True\"", true},
                      {"\"False\"", false},
                      {"\" FALSE \"", false},
                      {"\"yes\"", std::nullopt},
                      {"1", std::nullopt},
                      {"[]", std::nullopt}},
                     false, [] { return SaveManager::GetBoolValue("k"); });
}

TEST_F(SaveManagerTest, TextReadsTakeScalarsInTheirTextForm) {
    // Booleans come out capitalised, as "True". Null reads as empty text with no warning, whereas
    // an array gives the same empty text as the fallback, with one.
    CheckReads<std::string>(*this,
                            {{"\"x\"", "x"},
                             {"5", "5"},
                             {"true", "True"},
                             {"null", ""},
                             {"[1]", std::nullopt},
                             {"{\"a\": 1}", std::nullopt}},
                            "", [] { return SaveManager::GetStringValue("k"); });
}

TEST_F(SaveManagerTest, DateTimeReadsTakeIsoText) {
    LocalZone zone(0);  // offsets become universal time
    const DateTime fallback{2000, 1, 1, 0, 0, 0};
    const DateTime expected{2026, 12, 23, 11, 5, 9};
    // Offsets are applied: 11:05 at +03:00 is 08:05, at -0500 it is 16:05. Digits past the seventh
    // are cut, not rounded, so .123456789 gives 1234567 ticks and not 1234568. A bare date means
    // midnight. The one value expected serves for text with and without "Z", so equality must
    // ignore the kind.
    CheckReads<DateTime>(*this,
                         {{"\"2026-12-23T11:05:09\"", expected},
                          {"\"2026-12-23T11:05:09.1234567+03:00\"", DateTime{2026, 12, 23, 8, 5, 9, 1234567}},
                          {"\"2026-12-23T11:05:09.123456789\"", DateTime{2026, 12, 23, 11, 5, 9, 1234567}},
                          {"\"2026-12-23T11:05:09Z\"", expected},
                          {"\"2026-12-23T11:05:09-0500\"", DateTime{2026, 12, 23, 16, 5, 9}},
                          {"\"2026-12-23T11:05:09+24:00\"", std::nullopt},
                          {"\"2026-12-23\"", DateTime{2026, 12, 23, 0, 0, 0}},
                          {"\"2026-12-23T11:05:09.\"", std::nullopt},
                          {"\"2026-12-23T11:05:09+3\"", std::nullopt},
                          {"\"23/12/2026\"", std::nullopt},
                          {"\"2026-02-30T00:00:00\"", std::nullopt},
                          {"5", std::nullopt}},
                         fallback, [&] { return SaveManager::GetValue<DateTime>("k", fallback); });
}

TEST_F(SaveManagerTest, FileWithByteOrderMarkLoads) {
    // The three bytes of the UTF-8 byte order mark must be skipped, or the file would be taken for
    // a corrupt one.
    SetFileText("\xEF\xBB\xBF{\"a\": 1}");
    EXPECT_EQ(SaveManager::GetValue<int>("a", 0), 1);
}

TEST_F(SaveManagerTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    // The literal is split because b is a hex digit, and \xFFb would be read as one escape.
    SaveManager::Add("bad", std::string("a\xFF" "b"));
    Restart();
    EXPECT_EQ(SaveManager::GetStringValue("bad"), "a\xEF\xBF\xBD" "b");
}

TEST_F(SaveManagerTest, FileThatIsNotAJsonObjectIsKeptAsideAndTheStoreStartsEmpty) {
    // Valid JSON is not enough: the top level must be an object, with nothing after it. Bytes that
    // are not UTF-8 make the file corrupt as well; the store's own writes replace such bytes, so
    // they do not cause this.
    const std::vector<std::string> cases = {"",         "   \n",  "{\"a\": 1", "garbage", "[1, 2]",
                                            "42",       "null",   "\"text\"",  "{\"a\": 1} trailing",
                                            "{\"a\": \"\xFF\"}"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        SetFileText(text);
        Restart();
        LogCapture log;

        EXPECT_FALSE(SaveManager::HasKey("a"));
        EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
        EXPECT_TRUE(log.Has("SettingsData.json.corrupt."));
        const auto copies = CorruptCopies(FilePath());
        // Must stop the test here, since back() on an empty list is undefined. The list runs from
        // oldest to newest, so back() is the copy made in this pass.
        ASSERT_FALSE(copies.empty());
        EXPECT_TRUE(log.Has(copies.back())) << "the line names the copy";
        EXPECT_EQ(ReadText(copies.back()), text);
        EXPECT_EQ(FileText(), "{}");

        SaveManager::Add("a", 2);
        EXPECT_EQ(FileText(), "{\n  \"a\": 2\n}");
        EXPECT_EQ(ReadText(copies.back()), text);
    }
}

// A second broken file no longer replaces the first copy: each is kept under its time stamp,
// and only the oldest beyond a few are removed (an undated copy from older builds counts as oldest).
TEST_F(SaveManagerTest, EveryCorruptCopyIsKeptUpToAFewNewest) {
    WriteText(FilePath() + ".corrupt", "undated");
    Platform::Clock::Set({2026, 12, 24, 21, 5, 1});
    const int breaks = Platform::Storage::MaxCorruptCopies + 2;
    // The clock moves on after each odd i, so i = 0 and 1 share second 01, 2 and 3 second 02, and
    // so on. The undated copy and the first two breaks are the ones that must go, leaving "broken
    // 2" as the oldest.
    for (int i = 0; i < breaks; ++i) {
        SetFileText("broken " + std::to_string(i));
        Restart();
        SaveManager::HasKey("a");
        if (i % 2 == 1) Platform::Clock::Advance(1.0);  // two breaks in some seconds, one in others
    }
    // Comes before the assertion, which would leave the function on failure with the clock still
    // set.
    Platform::Clock::UseRealTime();
    const auto copies = CorruptCopies(FilePath());
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(Platform::Storage::MaxCorruptCopies));
    // With seven breaks the kept ones run from i = 2, at second 02, to i = 6, at second 04. Both
    // names follow from a limit of five copies, so changing MaxCorruptCopies means working them
    // out again.
    EXPECT_EQ(copies.front(), FilePath() + ".corrupt.20261224-210502");
    EXPECT_EQ(copies.back(), FilePath() + ".corrupt.20261224-210504");
    for (int i = 0; i < Platform::Storage::MaxCorruptCopies; ++i) {
        EXPECT_EQ(ReadText(copies[i]), "broken " + std::to_string(breaks - Platform::Storage::MaxCorruptCopies + i));
    }
}

TEST_F(SaveManagerTest, CorruptFileThatCannotBeKeptAsideIsNeverOverwritten) {
    // This second's copy numbers have run out.
    Platform::Clock::Set({2026, 12, 24, 21, 5, 1});
    // The folder's name holds the stamp of the clock set above, so the two must agree. Only number
    // 999 is taken, yet no copy is made: the store does not go back to free lower numbers.
    fs::create_directories(FilePath() + ".corrupt.20261224-210501-999/occupied");
    SetFileText("{\"progress\": 12");
    LogCapture log;

    SaveManager::Add("a", 1);
    SaveManager::Add("b", 2);
    Platform::Clock::UseRealTime();
    EXPECT_EQ(SaveManager::GetValue<int>("b", 0), 2);
    // The broken file may be the only trace of the player's progress, so with no copy made the
    // saves stay in memory and the file keeps its text.
    EXPECT_EQ(FileText(), "{\"progress\": 12");
    EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
}

TEST_F(SaveManagerTest, UnreadableFileIsLeftAloneAndPlayGoesOnFromMemory) {
    fs::create_directories(FilePath() + "/inside");  // exists, cannot be read as a file, even by root
    LogCapture log;

    // Repeated saves show that the failure is logged once and not again with each save.
    for (int i = 0; i < 5; ++i) SaveManager::Add("level", i);
    EXPECT_EQ(SaveManager::GetValue<int>("level", -1), 4);
    EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
    // The folder in the file's place must survive too: the store may not delete or replace what it
    // could not read.
    EXPECT_TRUE(fs::is_directory(FilePath() + "/inside"));
}

TEST_F(SaveManagerTest, UnwritableFolderIsReportedOnceAndPlayGoesOnFromMemory) {
    // A plain file stands where a parent folder would be needed, so creating the data folder fails
    // whatever the user's rights.
    WriteText(Dir() + "/plain-file", "");
    Platform::Storage::SetPersistentDataPath(Dir() + "/plain-file/data");
    LogCapture log;

    SaveManager::Add("level", 1);
    const int errors = log.CountLevel(Log::Level::Error);
    EXPECT_GE(errors, 1);
    EXPECT_LE(errors, 2);  // the folder, and the file
    for (int i = 2; i < 10; ++i) SaveManager::Add("level", i);
    // The nine later saves add no line to the count taken after the first, while memory holds the
    // latest value.
    EXPECT_EQ(log.CountLevel(Log::Level::Error), errors);
    EXPECT_EQ(SaveManager::GetValue<int>("level", 0), 9);
}

TEST_F(SaveManagerTest, AuthoringFileLivesAmongTheResources) {
    Platform::Resources::SetRoot(Dir() + "/assets");
    const std::string path = Dir() + "/assets/Resources/Settings/SettingsData.json";
    EXPECT_EQ(SaveManager::GetSettingsDataFilePath(), path);

    // Creates the authoring file along with its folders and makes it the store's file, so the Add
    // below lands there and no save file appears in the data folder.
    SaveManager::CreateAndFillSettingsFile();
    EXPECT_EQ(ReadText(path), "{}");
    SaveManager::Add("a", 1);
    EXPECT_EQ(ReadText(path), "{\n  \"a\": 1\n}");
    EXPECT_FALSE(fs::exists(FilePath()));
    // The root is process-wide, so it is not left pointing into this test's folder.
    Platform::Resources::SetRoot("");
}

}  // namespace

// A save grown huge by an entry the game never wrote would be rewritten whole on every save: the
// file is kept aside once, the entry is left out from then on, and the game's own stay.
TEST_F(SaveManagerTest, AHugeEntryTheGameDoesNotUseIsKeptAsideAndLeftOutOfTheSaves) {
    // The planted entry alone is longer than LargeFile, so the file is over the limit whatever
    // else it holds. The game_data entry is JSON kept as text, hence the doubled escapes.
    const std::string text = "{\"game_data\": \"{\\\"currentLevel\\\":5}\", \"planted\": \"" +
                             std::string(SaveManager::LargeFile + 1, 'x') + "\", \"small\": 1}";
    SetFileText(text);
    Platform::LogCapture log;
    // This first read loads the file, and it is the loading that copies it aside and drops the
    // entry.
    EXPECT_EQ(SaveManager::GetStringValue("game_data"), "{\"currentLevel\":5}");
    EXPECT_FALSE(SaveManager::HasKey("planted"));
    const auto copies = CorruptCopies(FilePath());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadText(copies[0]), text) << "the whole file is kept";
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 1);
    EXPECT_TRUE(log.Has("\"planted\"")) << "the line names the entry";
    SaveManager::Add("k", 1);
    Restart();
    // The Add before the restart rewrote the file without the huge entry. The entry "small" is
    // still there, so being something other than game_data is not enough to be dropped.
    EXPECT_LT(FileText().size(), 1000u) << "the saves are small again";
    EXPECT_EQ(SaveManager::GetValue<int>("small", 0), 1);
    // The second load finds a small file and makes no further copy.
    EXPECT_EQ(CorruptCopies(FilePath()).size(), 1u);
}
