/*
 * Holds two readers of the same level text against each other. The document reader sets the
 * standard: where the quick reader accepts a text, its levels must write out identically, and
 * where it declines, it must leave the caller's list alone. For the declined texts the public
 * Parse is run as well, and must end with the document reader's verdict and levels. Levels are
 * compared through their written text, which spares a field by field comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SphereKinds.h"
#include "gameplay/LevelsFile.h"
#include "gameplay/LevelsQuickReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "support/LevelText.h"

using Configs::LevelData;
using Configs::LevelsFile;
using Configs::LevelsQuickReader;

namespace {
const std::vector<std::string>& Known = TestSupport::KnownSpheres;
using TestSupport::OneLevel;

std::string With(const std::string& from, const std::string& to) { return TestSupport::OneLevelWith(from, to); }

std::string Shipped() {
    std::string text;
    EXPECT_TRUE(Platform::Storage::ReadFile(Platform::Resources::Root() + "/levels.json", text));
    return text;
}

// The document reader's verdict and levels (written out: every field, each float exactly).
struct Outcome {
    bool passed = false;
    std::string written;
};
// The levels are written out even after a refusal, so what a failed read leaves behind can be
// compared too. The capture keeps expected errors out of the log and ends with this function,
// before a caller starts its own.
Outcome Document(const std::string& text, const std::vector<std::string>& known) {
    Platform::LogCapture quiet;
    std::vector<LevelData> levels;
    Outcome out;
    out.passed = LevelsFile::ParseDocument(text, known, levels);
    out.written = LevelsFile::Write(levels);
    return out;
}
}  // namespace

// A file the document reader passes whole is read to the very same levels.
TEST(LevelsQuickReader, ReadsWhatTheDocumentReaderPassesToTheSameLevels) {
    std::string squeezed;
    // Spaces are dropped inside strings as well, which is harmless only while the sample has none
    // there; the check that the document reader passes each case would expose a broken one.
    for (char c : std::string(OneLevel))
        if (c != ' ' && c != '\n') squeezed += c;
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> known;
    };
    // The many-digit value 0.30000001192092896 is the float nearest to 0.3 written out as a
    // double, so both readers must round it to that same float. In the case with numbers of every
    // form, 1.25e-3 is 0.00125 and 2.5E+0 is 2.5.
    const std::vector<Case> cases = {
        {"the shipped file", Shipped(), Content::SphereTemplateNames()},
        {"one level", OneLevel, Known},
        {"without white space", squeezed, Known},
        {"tabs and CRLF", With("\n      \"randomized\"", "\r\n\t\"randomized\""), Known},
        {"keys in another order", [] {
             // Takes the field from its place and puts it back in front of "sticks"; the 8 is the
             // length of that key with its quotes.
             std::string text = With(R"("randomized": false,)", "");
             return text.replace(text.find(R"("sticks")"), 8, R"("randomized": false, "sticks")");
         }(), Known},
        {"no bomb list", With(R"(,
      "bombPositions": [{"x": -3.3, "y": 0.3, "z": 0}])", ""), Known},
        {"an empty bomb list and no disbalance", With(R"([{"x": -3.3, "y": 0.3, "z": 0}])", "[]"), Known},
        {"numbers of every form", With(R"({"x": -3.3, "y": 0.3, "z": 0})", R"({"z": -0, "x": 1.25e-3, "y": 2.5E+0})"), Known},
        {"a float of many digits", With("-3.3", "0.30000001192092896"), Known},
        {"a negative whole number", With(R"("rndAmount": 0)", R"("rndAmount": -0)"), Known},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome document = Document(c.text, c.known);
        // Without this check, a case with a slip in its text would be refused by both readers and
        // prove nothing about equal levels.
        ASSERT_TRUE(document.passed) << "the case must be a good file";
        std::vector<LevelData> levels;
        ASSERT_TRUE(LevelsQuickReader::Read(c.text, c.known, levels));
        EXPECT_EQ(LevelsFile::Write(levels), document.written);
    }
}

// Anything the document reader refuses, or that the quick reader does not take, is left to the
// document reader: Parse then gives exactly what that reader gives, errors and all.
TEST(LevelsQuickReader, LeavesEveryOtherFileToTheDocumentReader) {
    // A case here need not be a bad file. The escaped uid, for example, spells level_01 in plain
    // JSON, so the expected verdict is taken from the document reader and not written in the
    // table.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"levels\": ["},
        {"trailing text", std::string(OneLevel) + " x"},
        {"no list", R"({"levels": []})"},
        {"another key at the top", With(R"("levels":)", R"("extra": 1, "levels":)")},
        {"an unknown field", With(R"("rndAmount": 0,)", R"("rndAmount": 0, "speed": 2,)")},
        {"a missing field", With(R"("randomized": false,)", "")},
        {"a key given twice", With(R"("rndAmount": 0,)", R"("rndAmount": 0, "rndAmount": 1,)")},
        {"a boolean as a number", With(R"("randomized": false)", R"("randomized": 0)")},
        {"a whole number with a fraction", With(R"("rndAmount": 0)", R"("rndAmount": 2.0)")},
        {"a whole number beyond an int", With(R"("ballAmount": 5)", R"("ballAmount": 12345678901)")},
        {"a leading zero", With(R"("ballAmount": 5)", R"("ballAmount": 05)")},
        {"an unknown sphere", With("Sphere3", "Sphere9")},
        {"an empty uid", With(R"("level_01")", R"("")")},
        {"an escaped uid", With(R"("level_01")", R"("level\u005f01")")},
        {"a uid beyond ASCII", With(R"("level_01")", "\"level_\xc3\xa9\"")},
        {"a bomb far away", With("-3.3", "2e6")},
        {"a bomb without z", With(R"(, "z": 0)", "")},
        {"too many spheres", With(R"("ballAmount": 2)", R"("ballAmount": 200)")},
        {"a stick that is no boolean", With("[true, false,", "[1, false,")},
        {"the same uid twice", [] {
             std::string text = OneLevel;
             // The end position lies just past the closing brace, so inserting a comma and the
             // same object there gives two levels with one uid.
             const auto open = text.find("    {"), close = text.rfind("    }") + 5;
             const std::string level = text.substr(open, close - open);
             return text.insert(close, ",\n" + level);
         }()},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // The marker level shows whether the quick reader touches its output before it has
        // accepted the whole text.
        std::vector<LevelData> levels(1);
        levels[0].uid = "untouched";
        EXPECT_FALSE(LevelsQuickReader::Read(text, Known, levels));
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].uid, "untouched");

        const Outcome document = Document(text, Known);
        Platform::LogCapture log;
        std::vector<std::string> errors;
        // The list still holds the marker here, while the document reader began with an empty one;
        // equal written text therefore also proves that Parse drops old content.
        const bool passed = LevelsFile::Parse(text, Known, levels, &errors);
        EXPECT_EQ(passed, document.passed);
        EXPECT_EQ(LevelsFile::Write(levels), document.written);
        // Errors are present exactly when the file is refused: a text the quick reader declines
        // but the document reader passes must not leave an error behind.
        EXPECT_EQ(errors.empty(), document.passed);
    }
}
