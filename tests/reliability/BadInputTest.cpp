// Every input from outside the program, fed hostile or broken values: each one is answered by a
// clear log line or error message, nothing crashes, and nothing the player had is lost.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
#include "platform/services/OpenUrl.h"
#include "tests/support/CorruptCopies.h"

namespace {
namespace fs = std::filesystem;
using Platform::LogCapture;
using Level = Platform::Log::Level;

std::string Deep(char open, char close, int depth) { return std::string(depth, open) + std::string(depth, close); }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Complaints(const LogCapture& log) { return log.CountLevel(Level::Warning) + log.CountLevel(Level::Error); }

class Folder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/fulcrum-badinput-XXXXXX";
        _dir = mkdtemp(pattern);
        Platform::Storage::SetPersistentDataPath(_dir);
        SaveManager::ResetForTests();
    }
    void TearDown() override {
        SaveManager::ResetForTests();
        std::error_code ignored;
        fs::permissions(_dir, fs::perms::owner_all, ignored);
        fs::remove_all(_dir, ignored);
    }
    std::string SavePath() const { return _dir + "/" + SaveManager::FileName; }
    void WriteSave(const std::string& text) const { std::ofstream(SavePath(), std::ios::binary) << text; }

    std::string _dir;
};

// --- The save file -----------------------------------------------------------------------------

struct SaveCase {
    const char* name;
    std::string text;
    bool object;  // a JSON object: loaded, not set aside
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveFileTest : public Folder, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveFileTest, BrokenFileIsKeptAsideAndPlayStartsFromANewRecord) {
    const SaveCase& c = GetParam();
    WriteSave(c.text);
    LogCapture log;
    const GameData game = DataController::LoadGame();
    (void)DataController::LoadCustomization();
    if (c.object) {
        EXPECT_GT(Complaints(log), 0) << "a record that cannot be read is reported";
        EXPECT_TRUE(CorruptCopies(SavePath()).empty());
    } else {
        EXPECT_EQ(log.CountLevel(Level::Error), 1) << "one clear line for a file that is not a JSON object";
        const auto copies = CorruptCopies(SavePath());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadAll(copies[0]), c.text) << "the broken file is kept byte for byte";
    }
    EXPECT_EQ(game.currentLevel, 0);
    // The game goes on saving, and what it saves reads back.
    DataController::SaveGame(3, 9, 0, true, true, true, true, 10, "English");
    SaveManager::ResetForTests();
    EXPECT_EQ(DataController::LoadGame().fakeLevel, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, SaveFileTest,
    ::testing::Values(SaveCase{"Empty", "", false}, SaveCase{"Torn", "{\n  \"game_data\": \"{\\\"curr", false},
                      SaveCase{"Array", "[1, 2]", false}, SaveCase{"Null", "null", false},
                      SaveCase{"Binary", std::string("\xff\xfe\0\x01garbage", 11), false},
                      SaveCase{"InvalidUtf8", "{\"game_data\": \"\xc3\x28\"}", false},
                      SaveCase{"DeepNesting", "{\"game_data\": 1, \"x\": " + Deep('[', ']', 100000) + "}", false},
                      SaveCase{"RecordIsNumber", "{\"game_data\": 5, \"skin_data\": true}", true},
                      SaveCase{"RecordNotJson", "{\"game_data\": \"level five\", \"skin_data\": \"[\"}", true},
                      SaveCase{"RecordWrongTypes",
                               "{\"game_data\": \"{\\\"currentLevel\\\": \\\"3\\\", \\\"fakeLevel\\\": 1e400}\"}",
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Folder, SaveFileThatIsAFolderIsLeftAloneAndPlayGoesOnInMemory) {
    fs::create_directory(SavePath());
    std::ofstream(SavePath() + "/keep") << "player's";
    LogCapture log;
    EXPECT_EQ(DataController::LoadGame().currentLevel, 0);
    DataController::SaveGame(2, 2, 0, true, true, true, true, 10, "");
    DataController::SaveGame(3, 3, 0, true, true, true, true, 10, "");
    EXPECT_EQ(log.CountLevel(Level::Error), 1) << "reported once, not on every save";
    EXPECT_EQ(DataController::LoadGame().currentLevel, 3) << "progress is kept in memory";
    EXPECT_EQ(ReadAll(SavePath() + "/keep"), "player's");
}

// --- Record texts ------------------------------------------------------------------------------

TEST(RecordTextTest, HostileRecordTextsGiveNewValuesWithAWarning) {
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
        EXPECT_EQ(game.currentLevel, 0) << text.substr(0, 60);
        EXPECT_TRUE(game.soundOn);
        EXPECT_EQ(skins.coins, 0);
        for (const ItemData& item : skins.items) EXPECT_FALSE(item.purchased) << "nothing is bought by a broken text";
    }
}

// --- The level file ----------------------------------------------------------------------------

const std::string GoodLevel =
    R"({"uid": "a", "randomized": false, "rndAmount": 0, "disbalanced": false, "randomDisbalance": false,
        "disbalancedSpheres": [], "spheres": [{"ballTemplate": "Sphere2", "ballAmount": 2}], "sticks": [true]})";

TEST(LevelsFileTest, HostileLevelFilesAreRefusedWithAReasonAndGiveNoLevel) {
    const std::vector<std::string> files = {
        "", "{", "[]", "null", R"({"levels": []})", R"({"levels": {}})",
        R"({"levels": )" + Deep('[', ']', 100000) + "}", R"({"levels": [1, "two", null]})",
        std::string("{\"levels\": [\"\xff\"]}")};
    for (const std::string& text : files) {
        std::vector<Configs::LevelData> levels(1);
        std::vector<std::string> errors;
        LogCapture log;
        EXPECT_FALSE(Configs::LevelsFile::Parse(text, Content::SphereTemplateNames(), levels, &errors))
            << text.substr(0, 80);
        EXPECT_FALSE(errors.empty());
        EXPECT_GT(log.CountLevel(Level::Error), 0) << text.substr(0, 80);
        EXPECT_TRUE(levels.empty()) << text.substr(0, 80);
    }
}

// Each bad entry is refused with its reason; the good level beside it still plays.
TEST(LevelsFileTest, BadLevelEntriesAreRefusedAndTheOthersPlay) {
    auto with = [](const std::string& from, const std::string& to) {
        std::string level = GoodLevel;
        level.replace(level.find(from), from.size(), to);
        return level;
    };
    const std::string spheres = R"("spheres": [{"ballTemplate": "Sphere2", "ballAmount": 2}])";
    const std::string random3 = R"("spheres": [{"ballTemplate": "Sphere1", "ballAmount": 0}, {"ballTemplate": "Sphere2", "ballAmount": 0}, {"ballTemplate": "Sphere3", "ballAmount": 0}])";
    struct Case {
        const char* name;
        std::string level;
        const char* reason;
    };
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
        if (const auto uid = bad.find(R"("uid": "a")"); uid != std::string::npos) bad.replace(uid, 10, R"("uid": "bad")");
        const std::string text = R"({"levels": [)" + bad + "," + GoodLevel + "]}";
        std::vector<Configs::LevelData> levels;
        std::vector<std::string> errors;
        LogCapture log;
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
    const std::vector<std::string> tables = {
        "", "\xEF\xBB\xBF", "\"key\", \"en\"", "key,en\nhello",  // header not joined by ", "
        "\"key\", \"en\"\n\"open quote,Hello\n", "\"key\", \"en\"\n,no key\n",
        "\"key\", \"en\"\n" + std::string(100000, ','), std::string("\"key\", \"en\"\nk,\xff\xfe\n"),
        "\"key\", \"en\"\n" + std::string(20000, '"') + "\n"};
    for (const std::string& table : tables) {
        Localization::CSVLoader loader;
        loader.LoadCSVText(table);
        LogCapture log;
        const auto en = loader.GetDictionaryValues("en");
        const auto cn = loader.GetDictionaryValues("cn");
        loader.ReportProblems();
        EXPECT_TRUE(cn.empty());
        EXPECT_GT(Complaints(log), 0) << "a table without a Chinese column says so: " << table.substr(0, 40);
        for (const auto& [key, text] : en) EXPECT_FALSE(key.empty());
    }
}

// --- Addresses the game opens ------------------------------------------------------------------

TEST(AddressTest, OnlyAllowListedAddressesOpen) {
    Platform::OpenUrl::ClearOpened();
    const std::vector<std::string> good = {Content::AppInfo::PrivacyPolicyLink, Content::PromoSettings::CommentLink,
                                           std::string(RateAppWindow::StoreLinkPrefix) +
                                               Content::PromoSettings::PackageIdentifier};
    for (const std::string& address : good) EXPECT_TRUE(Platform::OpenUrl::Open(address)) << address;
    const std::vector<std::string> hostile = {
        "", "javascript:alert(1)", "file:///etc/passwd", "/usr/bin/xterm", "--help", "; rm -rf ~",
        "https://x.example/\n--new-window", "data:text/html,<script>", "HTTPS", "https:" + std::string(5000, 'a'),
        std::string("https://x.example/\0evil", 23)};
    for (const std::string& address : hostile) {
        LogCapture log;
        EXPECT_FALSE(Platform::OpenUrl::Open(address)) << address.substr(0, 40);
        EXPECT_EQ(log.CountLevel(Level::Warning), 1) << address.substr(0, 40);
    }
    EXPECT_EQ(Platform::OpenUrl::Opened(), good) << "nothing else was opened";
}

// --- Command-line flags ------------------------------------------------------------------------

TEST(CommandLineTest, BadFlagsAreRefusedWithAMessage) {
    const std::vector<std::vector<std::string>> lines = {
        {"--bogus"}, {"--seed"}, {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", "12abc"},
        {"--now", "yesterday"}, {"--now", "2026-02-30T10:00:00"}, {"--screen", "0x0"}, {"--screen", "10x"},
        {"--screen", "99999x99999"}, {"--autoplay", "-3"}, {"--autoplay", "many"}, {"--autoplay"},
        {"--data-dir"}, {std::string(5000, '-')}};
    for (const auto& words : lines) {
        std::vector<std::string> args = {"fulcrum-sim"};
        args.insert(args.end(), words.begin(), words.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        App::Options options;
        std::string error;
        EXPECT_FALSE(App::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error, false))
            << words[0];
        EXPECT_FALSE(error.empty());
        EXPECT_LT(error.size(), 300u) << "the message quotes a long flag only in part";
    }
}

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
    void SetUp() override {
        Folder::SetUp();
        CoreConfigs::Configs::ConfigLibrary::ResetForTests();
        Platform::Clock::Set({2026, 12, 23, 15, 0, 0});
        _engine = std::make_unique<Platform::Engine>();
        _engine->SetScreenSize(1080, 1920);
        std::string error;
        ASSERT_TRUE(Content::Boot(*_engine, error)) << error;
        _driver = std::make_unique<App::Driver>(*_engine, _out);
        _driver->Execute("frames 30");
    }
    void TearDown() override {
        _driver.reset();
        _engine.reset();
        Folder::TearDown();
    }
    std::ostringstream _out;
    std::unique_ptr<Platform::Engine> _engine;
    std::unique_ptr<App::Driver> _driver;
};

TEST_F(DriverTest, BadCommandsAnswerOneErrorLineAndTheGameGoesOn) {
    const std::vector<std::string> commands = {
        "frames -1", "frames 99999999999", "frames 1e3", "wait nan", "wait -2", "wait 4000", "drag 1 2 3",
        "drag 1 2 3 4 -1", "drag inf 0 0 0", "tap 1", "tap 1e40 0", "down x y", "up now", "move 1",
        "button", "button a b", "button " + std::string(10000, 'B'), "ads", "ads bogus", "clock 2026-13-45T99:00",
        "clock", "stat", std::string("\x01\x02\xff", 3), std::string(100000, 'z'), "quitting"};
    for (const std::string& command : commands) {
        _out.str("");
        LogCapture log;
        EXPECT_TRUE(_driver->Execute(command)) << command.substr(0, 40);
        const std::string answer = _out.str();
        ASSERT_FALSE(answer.empty()) << command.substr(0, 40);
        EXPECT_EQ(answer.find('\n'), answer.size() - 1) << "exactly one line";
        const auto json = nlohmann::json::parse(answer, nullptr, false);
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
    EXPECT_FALSE(_driver->Execute("quit"));
}

}  // namespace
