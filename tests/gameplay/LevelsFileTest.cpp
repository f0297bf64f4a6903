/*
 * Exercises the reading, checking and writing of level lists kept as JSON text. Most cases start
 * from one good level text and swap a small piece of it, so a failure points at the field that
 * changed. Refusals go through a shared helper that also checks the output list and the log, and
 * the error lines are then searched for the expected wording. The later tests turn the direction
 * round: levels are written out, read again and compared, first in memory, then against the
 * shipped file, then through a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "content/SphereKinds.h"
#include "gameplay/LevelsFile.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/LevelText.h"
#include "support/TempFolder.h"

using Configs::LevelData;
using Configs::LevelsFile;

namespace {
const std::vector<std::string>& Known = TestSupport::KnownSpheres;
using TestSupport::OneLevel;

std::string With(const std::string& from, const std::string& to) { return TestSupport::OneLevelWith(from, to); }

// Runs a parse that must fail and returns its error lines. The list starts with one default level,
// so finding it empty proves that a refused file also clears what the caller held. The capture has
// to exist before the parse, because the number of logged errors must match the number returned.
// The checks are EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
// value.
std::vector<std::string> Errors(const std::string& text) {
    Platform::LogCapture log;
    std::vector<LevelData> levels = {LevelData{}};
    std::vector<std::string> errors;
    EXPECT_FALSE(LevelsFile::Parse(text, Known, levels, &errors));
    EXPECT_TRUE(levels.empty()) << "the cases hold one level, which is refused";
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), static_cast<int>(errors.size()));
    return errors;
}

// Ends each error with a newline, so a search for a one-line message cannot match across two
// neighbouring errors.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}
}  // namespace

TEST(LevelsFile, ParsesEveryField) {
    std::vector<LevelData> levels;
    ASSERT_TRUE(LevelsFile::Parse(OneLevel, Known, levels));
    ASSERT_EQ(levels.size(), 1u);
    const LevelData& level = levels[0];
    EXPECT_EQ(level.uid, "level_01");
    EXPECT_TRUE(level.disbalanced);
    ASSERT_EQ(level.disbalancedSpheres.size(), 1u);
    EXPECT_EQ(level.disbalancedSpheres[0].ballTemplate, "Sphere2");
    EXPECT_EQ(level.disbalancedSpheres[0].ballAmount, 5);
    ASSERT_EQ(level.spheres.size(), 2u);
    EXPECT_EQ(level.spheres[1].ballTemplate, "Sphere3");
    // The outer parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(level.sticks, (std::vector<bool>{true, false, true, true, true, true, true}));
    EXPECT_TRUE(level.hasBombs);
    ASSERT_EQ(level.bombPositions.size(), 1u);
    // Compared exactly, so the decimal -3.3 in the text must become the same float as the literal.
    EXPECT_EQ(level.bombPositions[0], (Configs::LevelPoint{-3.3f, 0.3f, 0.0f}));
}

// hasBombs records whether the key is there, not whether there are bombs: no key gives false,
// while an empty list gives true with no positions.
TEST(LevelsFile, BombListMayBeAbsentOrEmpty) {
    std::vector<LevelData> levels;
    // The removed piece begins with the comma that ends the previous field; leaving that comma
    // behind would make the JSON invalid.
    ASSERT_TRUE(LevelsFile::Parse(With(R"(,
      "bombPositions": [{"x": -3.3, "y": 0.3, "z": 0}])", ""), Known, levels));
    EXPECT_FALSE(levels[0].hasBombs);
    ASSERT_TRUE(LevelsFile::Parse(With(R"([{"x": -3.3, "y": 0.3, "z": 0}])", "[]"), Known, levels));
    EXPECT_TRUE(levels[0].hasBombs);
    EXPECT_TRUE(levels[0].bombPositions.empty());
}

TEST(LevelsFile, MalformedJsonNamesTheLineAndByte) {
    // The doubled comma breaks the syntax itself, so the message has a place in the text rather
    // than a level and a field.
    const auto errors = Errors(With(R"("rndAmount": 0,)", R"("rndAmount": 0,,)"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("levels.json: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("parse error at line 6, column"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("(byte "), std::string::npos) << errors[0];
    // The JSON library's own exception prefix must not reach the reader of the message.
    EXPECT_EQ(errors[0].find("[json.exception"), std::string::npos) << errors[0];

    // A syntax failure yields a single error, for empty text as well as for a list cut off in the
    // middle.
    EXPECT_EQ(Errors("").size(), 1u);
    EXPECT_EQ(Errors("{\"levels\": [").size(), 1u);
}

TEST(LevelsFile, FieldErrorsNameTheLevelAndTheField) {
    struct Case {
        // The expected text is searched for as a part of the joined errors, so a row can leave out
        // the level prefix and other errors may stand beside it.
        std::string from, to, expected;
    };
    // The value 4294967296 is 2 to the power of 32: cut down to 32 bits it would become 0, the
    // very value it replaces, and the mistake would pass unseen. The row without a uid expects a
    // bare "level 0", as there is no uid to quote after the index.
    const Case cases[] = {
        {R"("randomized": false)", R"("randomized": "no")",
         R"(level 0 ("level_01"): field "randomized": expected a boolean, found a string)"},
        {R"("rndAmount": 0)", R"("rndAmount": 1.5)", R"(field "rndAmount": expected an integer, found a number with a fraction)"},
        {R"("rndAmount": 0)", R"("rndAmount": 4294967296)", R"(field "rndAmount": 4294967296 is out of range)"},
        {R"("ballAmount": 2)", R"("ballAmount": null)", R"(field "spheres[0].ballAmount": expected an integer, found null)"},
        {R"("sticks": [true, false)", R"("sticks": [true, 0)", R"(field "sticks[1]": expected a boolean, found an integer)"},
        {R"("sticks": [true, false, true, true, true, true, true])", R"("sticks": {})", R"(field "sticks": expected an array)"},
        {R"("y": 0.3)", R"("y": "low")", R"(field "bombPositions[0].y": expected a number, found a string)"},
        {R"("z": 0)", R"("w": 0)", R"(field "bombPositions[0].z" is missing)"},
        {R"("uid": "level_01",)", "", R"(level 0: missing field "uid")"},
        {R"("disbalanced": true,)", R"("disbalanced": true, "disbalance": true,)", R"(unknown field "disbalance")"},
        {R"({"ballTemplate": "Sphere2", "ballAmount": 5})", R"({"ballTemplate": "Sphere2"})",
         R"(field "disbalancedSpheres[0].ballAmount" is missing)"},
        {R"("ballTemplate": "Sphere3")", R"("ballTemplate": "Sphere9")",
         R"(field "spheres[1].ballTemplate": unknown sphere template "Sphere9")"},
    };
    for (const auto& c : cases) {
        const std::string all = Joined(Errors(With(c.from, c.to)));
        EXPECT_NE(all.find(c.expected), std::string::npos) << "replacing " << c.from << "\n" << all;
    }
}

TEST(LevelsFile, ReportsEveryProblemAndTheFileLevelProblems) {
    // Two bad levels: both are reported, each by its index.
    std::string text = OneLevel;
    // Cuts out the level object from its opening brace to its closing one. The 5 is the length of
    // four spaces and a brace, so the newline after it stays behind.
    const std::string level = text.substr(text.find("    {"), text.rfind("    }") + 5 - text.find("    {"));
    std::string second = level;
    // The replaced lengths are those of the searched texts: 9 for Sphere1 with its two quotes, and
    // 11 for "true, false" below.
    second.replace(second.find("\"Sphere1\""), 9, "\"Stone\"");
    std::string first = level;
    first.replace(first.find("true, false"), 11, "true, \"x\"");
    // Both copies keep the uid level_01, which causes a third error on purpose. The uid of level 0
    // counts as used even though that level is itself refused.
    text.replace(text.find(level), level.size(), first + ",\n" + second);
    const std::string all = Joined(Errors(text));
    EXPECT_NE(all.find("level 0 (\"level_01\"): field \"sticks[1]\""), std::string::npos) << all;
    EXPECT_NE(all.find("level 1 (\"level_01\"): field \"spheres[0].ballTemplate\": unknown sphere template \"Stone\""),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("level 1: field \"uid\": \"level_01\" is used by an earlier level"), std::string::npos) << all;

    EXPECT_NE(Joined(Errors(R"({"levels": []})")).find("\"levels\" is empty"), std::string::npos);
    EXPECT_NE(Joined(Errors(R"([1, 2])")).find("expected an object with a \"levels\" list, found an array"),
              std::string::npos);
    EXPECT_NE(Joined(Errors(R"({"level": []})")).find("missing the \"levels\" list"), std::string::npos);
    EXPECT_NE(Joined(Errors(R"({"levels": [3]})")).find("level 0: expected an object, found an integer"),
              std::string::npos);
}

TEST(LevelsFile, WritesTheSameShapeBack) {
    std::vector<LevelData> levels;
    ASSERT_TRUE(LevelsFile::Parse(OneLevel, Known, levels));
    // The copy needs a uid of its own, or reading the written text back would fail on the
    // duplicate.
    levels.push_back(levels[0]);
    levels[1].uid = "level_02";
    levels[1].hasBombs = false;
    levels[1].bombPositions.clear();
    const std::string text = LevelsFile::Write(levels);
    // Position 1 means that just the opening brace comes before the newline, so the layout is
    // fixed from the start of the text.
    EXPECT_EQ(text.find("\n  \"levels\": [\n    {\n      \"uid\": \"level_01\""), 1u) << text;
    EXPECT_NE(text.find("\"x\": -3.3,"), std::string::npos) << text;  // not -3.2999999523162842
    // The search starts at the second uid to step over the first level's bomb list; with hasBombs
    // false the key is left out altogether.
    EXPECT_EQ(text.find("bombPositions", text.find("level_02")), std::string::npos);

    std::vector<LevelData> again;
    ASSERT_TRUE(LevelsFile::Parse(text, Known, again));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].bombPositions, levels[0].bombPositions);
    EXPECT_EQ(again[1].hasBombs, false);
    // Writing what was read back gives the same text, so repeated saves do not drift.
    EXPECT_EQ(LevelsFile::Write(again), text);
}

TEST(LevelsFile, TheShippedFileLoadsAndIsWrittenBackUnchanged) {
    const std::string path = Platform::Resources::Root() + "/levels.json";
    // Opened as binary so that line ends arrive unchanged for the comparison of the whole text
    // below.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<LevelData> levels;
    ASSERT_TRUE(LevelsFile::Load(path, Content::SphereTemplateNames(), levels));
    EXPECT_GE(levels.size(), 32u);
    // The shipped file must be in exactly the writer's form: an edit by hand that only changes
    // spacing or the way a number is written fails here.
    EXPECT_EQ(LevelsFile::Write(levels), text.str());
}

TEST(LevelsFile, SavesAndLoadsThroughTheDisk) {
    const TestSupport::TempFolder folder("levels");
    const std::filesystem::path dir = folder.Path();
    const std::string path = (dir / "levels.json").string();
    std::vector<LevelData> levels;
    ASSERT_TRUE(LevelsFile::Parse(OneLevel, Known, levels));
    ASSERT_TRUE(LevelsFile::Save(path, levels));
    // No temporary file may stay beside the target after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::vector<LevelData> loaded;
    ASSERT_TRUE(LevelsFile::Load(path, Known, loaded));
    EXPECT_EQ(LevelsFile::Write(loaded), LevelsFile::Write(levels));

    Platform::LogCapture log;
    std::vector<std::string> errors;
    EXPECT_FALSE(LevelsFile::Load((dir / "missing.json").string(), Known, loaded, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot read the level file"), std::string::npos);
    // The parent folder does not exist; saving must report failure and log it instead of creating
    // the folder.
    EXPECT_FALSE(LevelsFile::Save((dir / "no-such-dir" / "levels.json").string(), levels));
    EXPECT_TRUE(log.Has("cannot write the level file"));
}
