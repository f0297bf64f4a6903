/*
 * Checks that a value stored under hashed key names beside a check number reads back intact, and
 * that a pair that no longer matches reads as the caller's fallback. The hash tests come first and
 * pin what the rest builds on: key names are string hashes in decimal, and the check number is the
 * value's hash XORed with Salt. The store tests then go through the file: Add writes the pair, the
 * test rewrites the text, the store is reset and GetValue reads again. The reset must stand
 * between rewrite and read, because the store answers from memory and would not see the new text.
 */
#include "persistence/SaveManagerSafe.h"

#include <gtest/gtest.h>


#include "persistence/TamperHash.h"
#include "persistence/TamperSettings.h"
#include "platform/Clock.h"
#include "tests/support/LocalZone.h"
#include "tests/persistence/StoreFixture.h"

namespace {
using Json = SaveManager::Json;
using Platform::DateTime;

using SaveManagerSafeTest = StoreFixture;

// The hash of a text of one or two UTF-16 units, straight from the definition.
std::int32_t HashOfUnits(std::uint32_t first, std::optional<std::uint32_t> second) {
    // Multiplication binds tighter than ^, so the unit is mixed into the finished product. The
    // arithmetic is unsigned, so it wraps at 32 bits with a defined result.
    std::uint32_t h1 = TamperSettings::HashSeed * TamperSettings::SmallMultiplier ^ first;
    // Units alternate between the two halves: the first goes into h1, the second into h2. With one
    // unit h2 keeps the bare seed.
    std::uint32_t h2 = second ? TamperSettings::HashSeed * TamperSettings::SmallMultiplier ^ *second
                              : TamperSettings::HashSeed;
    return static_cast<std::int32_t>(h1 + h2 * TamperSettings::LargeMultiplier);
}

// The expected numbers are literals on purpose: HashOfUnits reads the same TamperSettings
// constants as the real hash and would follow a change to them unnoticed. A different result here
// means different key names, so entries in existing files would no longer be found.
TEST(TamperHashTest, ValuesAreFrozenSoSaveFilesOfEarlierBuildsStillRead) {
    // With a salt of 0 the check number would be the plain value hash, so a stored 3 would simply
    // have 3 beside it.
    EXPECT_NE(SaveManagerSafe::Salt, 0);
    EXPECT_EQ(TamperHash::StringHash(""), 1366864626);
    EXPECT_EQ(TamperHash::StringHash("lvl_passed"), -647934403);
    // The leading underscore is the form CheckKey hashes; the name without it is what ValueKey
    // hashes.
    EXPECT_EQ(TamperHash::StringHash("_offered_at"), 1451159034);
}

TEST(TamperHashTest, StringHashWalksUtf16Units) {
    // Two UTF-8 bytes make the single unit 0xE9, so a hash over bytes would give another result.
    EXPECT_EQ(TamperHash::StringHash("\xC3\xA9"), HashOfUnits(0xE9, std::nullopt));           // é: one unit
    // U+1F600 less 0x10000 is 0xF600; its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200,
    // give 0xDE00.
    EXPECT_EQ(TamperHash::StringHash("\xF0\x9F\x98\x80"), HashOfUnits(0xD83D, 0xDE00));       // 😀: a surrogate pair
    EXPECT_EQ(TamperHash::StringHash("\xFF"), TamperHash::StringHash("\xEF\xBF\xBD"));       // malformed: U+FFFD
    // The explicit length 5 keeps the zero and "cd" inside the string; built from the bare
    // literal, the string itself would end at "ab" and the case would prove nothing.
    EXPECT_EQ(TamperHash::StringHash(std::string("ab\0cd", 5)), TamperHash::StringHash("ab"));  // zero ends it
    EXPECT_NE(TamperHash::StringHash("ab"), TamperHash::StringHash("ba"));
}

TEST(TamperHashTest, ValueHashByKind) {
    const DateTime when{2026, 12, 23, 11, 0, 0};
    const auto ticks = static_cast<std::uint64_t>(when.Ticks());
    struct Case {
        Json value;
        std::int32_t expected;
    };
    // Whole numbers are folded to 32 bits by XORing the high half with the low. For 0x100000002
    // that is 1 ^ 2 = 3, and for -1 both halves are all ones, which gives 0. Small non-negative
    // numbers hash to themselves.
    const std::vector<Case> cases = {
        {0, 0},
        {3, 3},
        {-1, 0},  // all ones folded on all ones
        {std::int64_t{0x100000002}, 3},
        {std::uint64_t{0x100000002}, 3},
        {true, 1},
        {false, 0},
        {nullptr, 0},
        {"abc", TamperHash::StringHash("abc")},
    };
    for (const auto& c : cases) EXPECT_EQ(TamperHash::ValueHash(c.value), c.expected) << c.value.dump();
    // A date-time is hashed by its tick count, folded in the same way as a 64-bit integer, and not
    // by its text.
    EXPECT_EQ(TamperHash::ValueHash(when), static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks) ^
                                                                     static_cast<std::uint32_t>(ticks >> 32)));
}

TEST(TamperHashTest, DerivedKeysAreDecimalHashes) {
    // "0", or digits without a leading zero after an optional "-".
    auto decimal = [](const std::string& text) {
        // Zero needs its own test, since the rule below refuses any leading zero. That rule also
        // turns down "-0", "007" and a lone "-".
        if (text == "0") return true;
        const std::string digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
        return !digits.empty() && digits[0] != '0' && digits.find_first_not_of("0123456789") == std::string::npos;
    };
    for (const char* key : {"lvl_passed", "offered_at", "", "x"}) {
        EXPECT_EQ(SaveManagerSafe::ValueKey(key), std::to_string(TamperHash::StringHash(key)));
        // The underscore goes in front of the name before hashing, so the check gets a key
        // unrelated in appearance to the value's key.
        EXPECT_EQ(SaveManagerSafe::CheckKey(key), std::to_string(TamperHash::StringHash(std::string("_") + key)));
        EXPECT_TRUE(decimal(SaveManagerSafe::ValueKey(key))) << SaveManagerSafe::ValueKey(key);
    }
}

TEST_F(SaveManagerSafeTest, ProtectedEntryIsStoredUnderHashedKeysAndDetectsEdits) {
    SaveManagerSafe::Add("lvl_passed", 3);
    const std::string valueKey = SaveManagerSafe::ValueKey("lvl_passed");
    const std::string checkKey = SaveManagerSafe::CheckKey("lvl_passed");
    const std::string file = FileText();
    // The small integer 3 is its own hash, so its check number is just 3 ^ Salt. Add writes the
    // value entry first and the check entry second.
    EXPECT_EQ(file, "{\n  \"" + valueKey + "\": 3,\n  \"" + checkKey + "\": " +
                        std::to_string(3 ^ SaveManagerSafe::Salt) + "\n}");
    EXPECT_EQ(file.find("lvl_passed"), std::string::npos);
    EXPECT_EQ(SaveManagerSafe::GetValue("lvl_passed", -1), 3);

    Restart();
    EXPECT_EQ(SaveManagerSafe::GetValue("lvl_passed", -1), 3);

    std::string edited = file;
    // The pattern is five characters long and includes the comma, which only the value entry has,
    // being the first of the two. The check number stays 3 ^ Salt, while a value of 4 would need 4
    // ^ Salt.
    edited.replace(edited.find("\": 3,"), 5, "\": 4,");
    SetFileText(edited);
    Restart();
    EXPECT_EQ(SaveManagerSafe::GetValue("lvl_passed", -1), -1);
}

// Each kind of value: it reads back after a restart, and editing either the value (to
// another valid value of its kind) or the check number makes it read as the fallback.
template <class T>
void CheckProtectedKind(StoreFixture& fixture, const T& value, const Json& edited, const T& wrong) {
    // The fallback passed as wrong must differ from value, or the first read below could not tell
    // a passed check from a failed one.
    SaveManagerSafe::Add("key", value);
    SaveManager::ResetForTests();
    EXPECT_EQ(SaveManagerSafe::GetValue("key", wrong), value);

    const std::string valueKey = SaveManagerSafe::ValueKey("key");
    const std::string checkKey = SaveManagerSafe::CheckKey("key");
    // The untouched pair is kept so that each of the two edits starts from it and changes one
    // entry only.
    Json original = Json::parse(fixture.FileText());
    Json changed = original;
    changed[valueKey] = edited;
    fixture.SetFileText(changed.dump(2));
    SaveManager::ResetForTests();
    EXPECT_EQ(SaveManagerSafe::GetValue("key", wrong), wrong);

    changed = original;
    changed[checkKey] = changed[checkKey].get<int>() + 1;
    fixture.SetFileText(changed.dump(2));
    SaveManager::ResetForTests();
    EXPECT_EQ(SaveManagerSafe::GetValue("key", wrong), wrong);
}

TEST_F(SaveManagerSafeTest, EveryKindReadsBackAndDetectsEdits) {
    {
        SCOPED_TRACE("integer");
        CheckProtectedKind<int>(*this, 1234567, 1234568, -1);
    }
    {
        // A plain integer read accepts the text "5" as 5, so comparing converted values would miss
        // this edit. The check has to go by the stored form, in which text and number hash
        // differently.
        SCOPED_TRACE("integer edited to its text");
        CheckProtectedKind<int>(*this, 5, "5", -1);
    }
    {
        SCOPED_TRACE("boolean");
        CheckProtectedKind<bool>(*this, true, false, false);
    }
    {
        SCOPED_TRACE("text");
        CheckProtectedKind<std::string>(*this, "Русский", "English", "wrong");
    }
    {
        SCOPED_TRACE("date-time");
        CheckProtectedKind<DateTime>(*this, DateTime{2026, 12, 23, 11, 0, 0}, "2026-12-24T11:00:00", DateTime{});
    }
    {
        // The edit lowers the last digit of the fraction by one, a single tick, so the check must
        // cover the full precision.
        SCOPED_TRACE("greatest date-time");
        CheckProtectedKind<DateTime>(*this, DateTime::MaxValue(), "9999-12-31T23:59:59.9999998", DateTime{});
    }
    {
        SCOPED_TRACE("text that looks like a date-time stays text");
        CheckProtectedKind<std::string>(*this, "2026-12-23T11:00:00", "2026-12-23T11:00:01", "wrong");
    }
}

// Date-times as files hold them: the default writer's spelling (fraction of a second, offset of
// a local time, "Z"), the game's older whole-second one and the two extremes. Each is stored
// with the check its reading must give, read through the tamper check, and written back.
TEST_F(SaveManagerSafeTest, StoredDateTimeSpellingsPassTheCheckByTheirFullTicksAndWriteBackTheSame) {
    using Platform::DateTimeKind;
    constexpr int Hour = 3600;
    struct Case {
        const char* name;
        int zone;             // the local zone's offset while reading, in seconds
        const char* stored;   // the value as the file holds it
        std::int64_t ticks;   // what it means here: ticks of the date-time read
        DateTimeKind kind;
        const char* written;  // how it is written back
    };
    // Text without an offset keeps its digits in every zone. Text with an offset is converted:
    // midnight at +03:00 is 21:00 universal time the day before, hence 22:00 at +01:00. In the
    // last case .25 of a second is 2,500,000 ticks.
    const Case cases[] = {
        {"greatest, to the tick", Hour, "9999-12-31T23:59:59.9999999", 3155378975999999999, DateTimeKind::Unspecified,
         "9999-12-31T23:59:59.9999999"},
        {"greatest as older files hold it", Hour, "9999-12-31T23:59:59", 3155378975990000000,
         DateTimeKind::Unspecified, "9999-12-31T23:59:59"},
        {"smallest", 0, "0001-01-01T00:00:00", 0, DateTimeKind::Unspecified, "0001-01-01T00:00:00"},
        {"older postponement, no zone", Hour, "2025-03-04T00:00:00", DateTime{2025, 3, 4, 0, 0, 0}.Ticks(),
         DateTimeKind::Unspecified, "2025-03-04T00:00:00"},
        {"today's local midnight", Hour, "2025-03-04T00:00:00+01:00", DateTime{2025, 3, 4, 0, 0, 0}.Ticks(),
         DateTimeKind::Local, "2025-03-04T00:00:00+01:00"},
        {"another zone's offset becomes local time", Hour, "2025-03-04T00:00:00+03:00",
         DateTime{2025, 3, 3, 22, 0, 0}.Ticks(), DateTimeKind::Local, "2025-03-03T22:00:00+01:00"},
        {"west of universal time, with a fraction", -5 * Hour, "2025-03-04T10:30:00.1234567+01:00",
         DateTime{2025, 3, 4, 4, 30, 0, 1234567}.Ticks(), DateTimeKind::Local, "2025-03-04T04:30:00.1234567-05:00"},
        {"universal time stays universal", Hour, "2025-03-04T10:30:00Z", DateTime{2025, 3, 4, 10, 30, 0}.Ticks(),
         DateTimeKind::Utc, "2025-03-04T10:30:00Z"},
        {"short fraction, compact offset", 0, "2025-03-04T10:30:00.25+0000", DateTime{2025, 3, 4, 10, 30, 0}.Ticks() + 2500000,
         DateTimeKind::Local, "2025-03-04T10:30:00.25+00:00"},
    };
    const std::string valueKey = SaveManagerSafe::ValueKey("offered_at");
    const std::string checkKey = SaveManagerSafe::CheckKey("offered_at");
    const DateTime wrong{1900, 1, 1, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives to the end of the pass, so reading and writing back use the same offset; the
        // spelling in written depends on it.
        LocalZone zone(c.zone);
        // Computed from the expected ticks alone, so the read below passes only if the store
        // arrives at exactly this tick count. Kind and zone play no part.
        const std::int32_t check = TamperHash::ValueHash(c.ticks) ^ SaveManagerSafe::Salt;
        // The pair is put together by hand because Add writes just one spelling, and several of
        // these are ones it would not produce.
        Json file = Json::object();
        file[valueKey] = c.stored;
        file[checkKey] = check;
        SetFileText(file.dump(2));
        Restart();
        const DateTime read = SaveManagerSafe::GetValue("offered_at", wrong);
        EXPECT_EQ(read.Ticks(), c.ticks) << "the check passed on every digit";
        EXPECT_EQ(read.kind, c.kind);

        SaveManagerSafe::Add("offered_at", read);
        const Json rewritten = Json::parse(FileText());
        EXPECT_EQ(rewritten[valueKey], c.written);
        EXPECT_EQ(rewritten[checkKey], check) << "the same tick count, the same check";
        Restart();
        EXPECT_EQ(SaveManagerSafe::GetValue("offered_at", wrong).Ticks(), c.ticks) << "and back once more";
    }

    // The check number of the greatest date-time, fixed by its tick count alone.
    EXPECT_EQ(TamperHash::ValueHash(DateTime::MaxValue()) ^ SaveManagerSafe::Salt, -1738553757);
    // A fraction dropped on reading would fail the check of a file that holds one.
    Json file = Json::object();
    file[valueKey] = "9999-12-31T23:59:59.9999999";
    // This check belongs to the same second without its fraction, 9,999,999 ticks less. A reader
    // that dropped the fraction would accept the pair, so getting the fallback shows that the
    // digits are kept.
    file[checkKey] = TamperHash::ValueHash(std::int64_t{3155378975990000000}) ^ SaveManagerSafe::Salt;
    SetFileText(file.dump(2));
    Restart();
    EXPECT_EQ(SaveManagerSafe::GetValue("offered_at", wrong), wrong);
}

TEST_F(SaveManagerSafeTest, MissingEntriesAreCreatedAndReadAsTheFallback) {
    EXPECT_FALSE(SaveManagerSafe::HasKey("lvl_passed"));
    EXPECT_EQ(SaveManagerSafe::GetValue("lvl_passed", -1), -1);
    // The read itself creates both entries, the check first, each holding the text "0". The pair
    // does not pass the check, so the caller gets its fallback, which is not what was stored.
    EXPECT_EQ(FileText(), "{\n  \"" + SaveManagerSafe::CheckKey("lvl_passed") + "\": \"0\",\n  \"" +
                              SaveManagerSafe::ValueKey("lvl_passed") + "\": \"0\"\n}");
    // After a mere read the key counts as present, so HasKey must be asked before GetValue by code
    // that wants to know whether something was saved.
    EXPECT_TRUE(SaveManagerSafe::HasKey("lvl_passed"));

    const DateTime smallest{};
    EXPECT_EQ(SaveManagerSafe::GetValue("offered_at", DateTime{2000, 1, 1, 0, 0, 0}), (DateTime{2000, 1, 1, 0, 0, 0}));
    // For a date-time the filler in the value entry is the smallest date-time, again not the
    // fallback the caller passed.
    EXPECT_EQ(SaveManager::GetValue<DateTime>(SaveManagerSafe::ValueKey("offered_at")), smallest);
    EXPECT_FALSE(SaveManagerSafe::GetValue("flag", false));
    EXPECT_EQ(SaveManagerSafe::GetValue<std::string>("name", "wrong"), "wrong");
}

TEST_F(SaveManagerSafeTest, HasKeyLooksAtTheValueEntryOnly) {
    SaveManagerSafe::Add("lvl_passed", 3);
    SaveManager::Remove(SaveManagerSafe::CheckKey("lvl_passed"));
    EXPECT_TRUE(SaveManagerSafe::HasKey("lvl_passed"));
    // HasKey being true therefore does not promise a readable value; the missing check makes the
    // read fall back.
    EXPECT_EQ(SaveManagerSafe::GetValue("lvl_passed", -1), -1);
}

TEST_F(SaveManagerSafeTest, RemoveTakesBothEntriesOrNothing) {
    SaveManager::Add("other", 1);
    SaveManagerSafe::Add("lvl_passed", 3);
    SaveManagerSafe::Remove("lvl_passed");
    EXPECT_EQ(FileText(), "{\n  \"other\": 1\n}");

    SaveManager::Add(SaveManagerSafe::ValueKey("lvl_passed"), 3);  // a value without its check
    // Serves as a marker: the store writes its whole document from memory, so any write would
    // replace this text. Remove finds no check entry and leaves the value entry alone too.
    SetFileText("changed by someone else");
    SaveManagerSafe::Remove("lvl_passed");
    EXPECT_TRUE(SaveManagerSafe::HasKey("lvl_passed"));
    EXPECT_EQ(FileText(), "changed by someone else");  // nothing was written
}

}  // namespace
