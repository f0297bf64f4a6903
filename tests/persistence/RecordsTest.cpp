/*
 * Pins down how the game record and the skin record are written to the store and how much of a
 * damaged one is recovered. Tests save through DataController and compare the exact stored text,
 * or plant a text in the store and load it, checking the values and the warnings logged. Both
 * records are JSON texts kept as string entries inside the store's own JSON file, so damage can
 * sit in the inner text while the file around it is sound. A game record falls back to creation
 * values, while a skin record that gives nothing comes back as no value.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "persistence/DataController.h"
#include "persistence/DataConverter.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "tests/persistence/StoreFixture.h"
#include "tests/support/CorruptCopies.h"

namespace {
using Platform::Log;
using Platform::LogCapture;

using RecordsTest = StoreFixture;

// The creation values as the serializer writes them. Comparing text rather than fields also fixes
// the key order and the "0.0" form, so adding, renaming or reordering a field fails the tests that
// use it.
constexpr const char* FreshGameData =
    "{\"currentLevel\":0,\"vibrationOn\":true,\"soundOn\":true,\"musicOn\":true,\"chestProgress\":0.0,"
    "\"fakeLevel\":0,\"pushEnabled\":true,\"pushHour\":-1,\"localization\":\"\"}";

void ExpectFresh(const GameData& data) {
    EXPECT_EQ(DataConverter::SerializeData(data), FreshGameData);
}

// Stands in for the skins' run-time configs: only what the record takes from them.
class FakeSkin {
public:
    // The arguments go id, purchased, selected, while the stored items list purchased, selected,
    // id; mind the difference when comparing the two.
    FakeSkin(int id, bool purchased, bool selected) : _id(id), _purchased(purchased), _selected(selected) {}
    int ID() const { return _id; }
    bool Purchased() const { return _purchased; }
    bool Selected() const { return _selected; }

private:
    int _id;
    bool _purchased, _selected;
};

TEST_F(RecordsTest, FreshGameDataReadsExactly) { ExpectFresh(GameData{}); }

TEST_F(RecordsTest, FirstRunLoadsCreationValuesAndStoresNothing) {
    ExpectFresh(DataController::LoadGame());
    EXPECT_FALSE(DataController::LoadCustomization().has_value());
    // Loading must not write defaults back: the key stays absent and the store's text stays an
    // empty object.
    EXPECT_FALSE(SaveManager::HasKey("game_data"));
    EXPECT_EQ(FileText(), "{}");
}

TEST_F(RecordsTest, SavedGameLoadsBackAndIsStoredAsEscapedText) {
    LogCapture log;
    // The positional form writes the very record the record form does.
    DataController::SaveGame(0, 0, 0, false, true, false, true, 3, "Russian");
    // Here 4 is the current level, 7 the fake level and 0 the chest progress. The different values
    // saved just before must leave no trace, as the whole record is replaced.
    DataController::SaveGame(4, 7, 0, true, false, true, false, 20, "English");
    const std::string positional = SaveManager::GetStringValue("game_data");
    // The fields not named (vibration, sound, chest progress) take their creation values, which
    // match the ones passed by position above, so the two texts can be equal.
    DataController::SaveGame(GameData{.currentLevel = 4,
                                      .musicOn = false,
                                      .fakeLevel = 7,
                                      .pushEnabled = false,
                                      .pushHour = 20,
                                      .localization = "English"});
    EXPECT_EQ(SaveManager::GetStringValue("game_data"), positional);
    // One line for each of the three saves above, whichever form was used.
    EXPECT_EQ(log.Count("Game Saved"), 3);

    const std::string text =
        "{\"currentLevel\":4,\"vibrationOn\":true,\"soundOn\":true,\"musicOn\":false,\"chestProgress\":0.0,"
        "\"fakeLevel\":7,\"pushEnabled\":false,\"pushHour\":20,\"localization\":\"English\"}";
    EXPECT_EQ(SaveManager::GetStringValue("game_data"), text);
    // The record is a string inside the file, not a nested object: dumping it as a JSON string
    // adds the outer quotes and escapes the inner ones, and the file itself is indented by two
    // spaces.
    EXPECT_EQ(FileText(), "{\n  \"game_data\": " + SaveManager::Json(text).dump() + "\n}");

    Restart();
    GameData data = DataController::LoadGame();
    EXPECT_EQ(data.currentLevel, 4);
    EXPECT_EQ(data.fakeLevel, 7);
    EXPECT_EQ(data.chestProgress, 0.0f);
    EXPECT_TRUE(data.vibrationOn);
    EXPECT_FALSE(data.musicOn);
    EXPECT_TRUE(data.soundOn);
    EXPECT_FALSE(data.pushEnabled);
    EXPECT_EQ(data.pushHour, 20);
    EXPECT_EQ(data.localization, "English");
    EXPECT_EQ(log.CountLevel(Log::Level::Warning), 0);
}

TEST_F(RecordsTest, LanguageNamesKeepTheirLetters) {
    DataController::SaveGame(GameData{.currentLevel = 0, .fakeLevel = 0, .localization = "中文 Русский"});
    EXPECT_NE(SaveManager::GetStringValue("game_data").find("\"localization\":\"中文 Русский\""), std::string::npos);
    Restart();
    EXPECT_EQ(DataController::LoadGame().localization, "中文 Русский");
}

TEST_F(RecordsTest, FloatIsWrittenInItsShortestFormWithADecimalPoint) {
    // The first element is spelled out as a std::pair so that the list has a type; the bare braces
    // after it convert to that type.
    for (auto [value, text] : {std::pair{0.0f, "0.0"}, {0.1f, "0.1"}, {0.5f, "0.5"}, {-2.0f, "-2.0"}}) {
        GameData data;
        data.chestProgress = value;
        // The comma closes the match. Were 0.1f widened to double it would print as
        // 0.10000000149011612, and a search for "0.1" alone would still find it.
        EXPECT_NE(DataConverter::SerializeData(data).find(std::string("\"chestProgress\":") + text + ","),
                  std::string::npos)
            << text;
    }
}

struct GameTextCase {
    const char* name;
    const char* stored;
    int currentLevel, pushHour;
    bool soundOn;
    std::string localization;
    // Exact number of warnings for one load. A record with two unreadable fields still gives one,
    // as the last two cases show.
    int warnings;
};

TEST_F(RecordsTest, StoredGameTextsAreReadAsFarAsTheyCanBe) {
    // Damage is contained to the field where it can be: in "wrong types" the level falls back to 0
    // while the hour 8 and the sound setting are kept. A number with a zero fraction is accepted,
    // so 3.0 reads as 3, but 2.5 is refused and the hour stays -1. Text that is not a JSON object
    // gives the creation values throughout. Missing and unknown properties are normal and cause no
    // warning.
    const std::vector<GameTextCase> cases = {
        {"no pushHour", "{\"currentLevel\":3,\"soundOn\":false}", 3, -1, false, "", 0},
        {"unknown property", "{\"currentLevel\":3,\"chest\":{\"a\":[1]},\"localization\":\"German\"}", 3, -1, true,
         "German", 0},
        {"integral float", "{\"currentLevel\":3.0,\"pushHour\":9}", 3, 9, true, "", 0},
        {"not JSON", "{\"currentLevel\":3", 0, -1, true, "", 1},
        {"empty", "", 0, -1, true, "", 1},
        {"null", "null", 0, -1, true, "", 1},
        {"array", "[1,2]", 0, -1, true, "", 1},
        {"wrong types", "{\"currentLevel\":\"5\",\"soundOn\":false,\"pushHour\":8,\"localization\":null}", 0, 8, false,
         "", 1},
        {"out of range", "{\"currentLevel\":99999999999,\"pushHour\":2.5}", 0, -1, true, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the text in directly, past SaveGame, which could not produce such records. The log
        // capture starts afterwards, in each round anew, so the count covers this load.
        SaveManager::Add("game_data", c.stored);
        LogCapture log;
        GameData data = DataController::LoadGame();
        EXPECT_EQ(data.currentLevel, c.currentLevel);
        EXPECT_EQ(data.pushHour, c.pushHour);
        EXPECT_EQ(data.soundOn, c.soundOn);
        EXPECT_EQ(data.localization, c.localization);
        // No case mentions musicOn, so it must keep its creation value however badly the rest of
        // the text reads.
        EXPECT_TRUE(data.musicOn);
        EXPECT_EQ(log.CountLevel(Log::Level::Warning), c.warnings);
    }
}

TEST_F(RecordsTest, GameEntryThatIsNotTextGivesANewRecord) {
    // The entry is a nested object where a string is expected. Its level 3 must not be picked up,
    // even though it could be read.
    SetFileText("{\"game_data\": {\"currentLevel\": 3}}");
    LogCapture log;
    ExpectFresh(DataController::LoadGame());
    EXPECT_GE(log.CountLevel(Log::Level::Warning), 1);
}

// A record whose text is broken inside a sound file (cut short by three bytes) would be replaced
// at the next save: the file is kept aside first, with an error line, once for the same text, and
// the game goes on from a new record.
TEST_F(RecordsTest, ABrokenRecordInASoundFileIsKeptAsideBeforeItIsReplaced) {
    const std::string records[] = {"game_data", "skin_data"};
    for (const std::string& key : records) {
        SCOPED_TRACE(key);
        // The outer JSON is complete, with a second entry after the record, while the inner text
        // stops right after the opening bracket of "items".
        const std::string text = "{\"" + key + "\": \"{\\\"currentLevel\\\":5,\\\"coins\\\":12,\\\"items\\\":[\", \"other\": 1}";
        SetFileText(text);
        Restart();
        LogCapture log;
        if (key == "game_data") {
            ExpectFresh(DataController::LoadGame());
            // The second load meets the same broken text; it must give the same result without
            // another copy or error line.
            ExpectFresh(DataController::LoadGame());
        } else {
            EXPECT_FALSE(DataController::LoadCustomization());
            EXPECT_FALSE(DataController::LoadCustomization());
        }
        const auto copies = CorruptCopies(FilePath());
        ASSERT_EQ(copies.size(), 1u) << "one copy for the same broken text";
        EXPECT_EQ(ReadText(copies[0]), text);
        EXPECT_TRUE(log.Has("the file was kept as " + copies[0])) << "the error line names the copy";
        EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
        EXPECT_EQ(FileText(), text) << "the file itself is left for the game to save into";
        // Clears the copy away so that the round for the next key counts its own copy alone.
        std::filesystem::remove(copies[0]);
    }
}

TEST_F(RecordsTest, SkinsAreStoredInMapOrder) {
    // A vector of pairs serves as the map here, so the saving code must accept more than one kind
    // of container. The number stored is the skin's own ID, not the key of the pair.
    std::vector<std::pair<int, FakeSkin>> skins = {{0, {0, true, true}}, {1, {1, false, false}}, {2, {2, false, false}}};
    DataController::SaveCustomization(skins, 15);
    const std::string text =
        "{\"items\":[{\"purchased\":true,\"selected\":true,\"id\":0},{\"purchased\":false,\"selected\":false,\"id\":1},"
        "{\"purchased\":false,\"selected\":false,\"id\":2}],\"coins\":15}";
    EXPECT_EQ(SaveManager::GetStringValue("skin_data"), text);

    // Skins held by pointer, enumerated in their own order.
    std::map<int, std::shared_ptr<FakeSkin>> held = {{0, std::make_shared<FakeSkin>(5, true, false)},
                                                     {1, std::make_shared<FakeSkin>(3, false, true)}};
    // Keys 0 and 1 hold the ids 5 and 3, so the expected order 5, 3 shows that items follow the
    // map's keys and are not sorted by id. The 0 coins also replace the 15 saved before.
    DataController::SaveCustomization(held, 0);
    Restart();
    auto loaded = DataController::LoadCustomization();
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->items.size(), 2u);
    EXPECT_EQ(loaded->items[0].id, 5);
    EXPECT_TRUE(loaded->items[0].purchased);
    EXPECT_FALSE(loaded->items[0].selected);
    EXPECT_EQ(loaded->items[1].id, 3);
    EXPECT_TRUE(loaded->items[1].selected);
    EXPECT_EQ(loaded->coins, 0);
}

TEST_F(RecordsTest, SkinItemsThatCannotBeReadAreLeftOut) {
    SaveManager::Add("skin_data",
                     "{\"items\":[{\"purchased\":true,\"selected\":true,\"id\":0},null,5,"
                     "{\"id\":\"x\",\"purchased\":true,\"extra\":1},{\"id\":2}],\"coins\":\"many\"}");
    LogCapture log;
    auto loaded = DataController::LoadCustomization();
    ASSERT_TRUE(loaded.has_value());
    // Of the five entries null and 5 are dropped, as they are not objects. The one with the id "x"
    // stays with its other fields, and its unknown "extra" is ignored.
    ASSERT_EQ(loaded->items.size(), 3u);
    EXPECT_TRUE(loaded->items[0].selected);
    EXPECT_EQ(loaded->items[1].id, 0);  // unreadable id: its creation value
    EXPECT_TRUE(loaded->items[1].purchased);
    EXPECT_EQ(loaded->items[2].id, 2);
    EXPECT_FALSE(loaded->items[2].purchased);
    EXPECT_EQ(loaded->coins, 0);
    // One warning covers the whole record, and the log names the places by their position in the
    // stored list: items[3] there is the second item loaded.
    EXPECT_EQ(log.CountLevel(Log::Level::Warning), 1);
    EXPECT_TRUE(log.Has("items[1]"));
    EXPECT_TRUE(log.Has("items[3].id"));
    EXPECT_TRUE(log.Has("coins"));

    // Nothing readable at all: the skins start over as on a first run.
    for (const char* stored : {"null", "", "{\"items\":[", "[]"}) {
        SaveManager::Add("skin_data", stored);
        // No value, unlike the partly readable record above, which still yields one. "[]" is valid
        // JSON but not an object, so it counts as unreadable too.
        EXPECT_FALSE(DataController::LoadCustomization().has_value()) << stored;
    }
}

}  // namespace
