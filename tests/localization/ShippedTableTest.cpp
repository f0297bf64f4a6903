/*
 * Checks the translation table as data, apart from the game that displays it. The fixture loads
 * the table from the build tree's assets and makes one dictionary for each language, in the order
 * of Ids, and the tests then look at the raw lines or at those dictionaries. They cover the
 * header, the shape and encoding of the rows, the presence of every key in every language, and the
 * form of text the code relies on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "localization/CSVLoader.h"
#include "platform/BuildTree.h"
#include "platform/Log.h"
#include "platform/Resources.h"

using Localization::CSVLoader;

namespace {

// The order matters: it matches the table's columns after the key, and tests index dictionaries by
// it, so 1 is Russian and 4 is Chinese.
const char* const Ids[] = {"en", "ru", "fr", "ger", "cn"};

// Reads the table the game ships, whatever assets folder the environment points at.
class ShippedTable : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Resources::SetRoot(Platform::BuildTree::Find().assets);
        // Starts before the load so that warnings from both the loading and the building of
        // dictionaries are caught; one line in the log fails the test.
        Platform::LogCapture log;
        ASSERT_TRUE(loader.LoadCSV());
        Platform::Resources::SetRoot("");
        for (const char* id : Ids) dictionaries.push_back(loader.GetDictionaryValues(id));
        ASSERT_TRUE(log.Lines().empty());
    }

    // Code points of a UTF-8 text; false on a malformed or cut sequence.
    static bool Decode(const std::string& text, std::vector<long>& points) {
        points.clear();
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            // The lead byte tells how many bytes follow: 110 in its top bits means one, 1110 two,
            // 11110 three. The value 4 marks a byte that cannot start a character, such as a stray
            // continuation byte.
            const std::size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2
                                    : (lead >> 3) == 30 ? 3 : 4;
            if (extra == 4 || i + extra >= text.size()) return false;
            // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two
            // or three following bytes. For D0 A3 the lead leaves 0x10, and adding the six bits
            // 0x23 gives 0x423, a Cyrillic letter.
            long point = extra == 0 ? lead : lead & (0x3F >> extra);
            for (std::size_t k = 1; k <= extra; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next >> 6) != 2) return false;
                point = (point << 6) | (next & 0x3F);
            }
            points.push_back(point);
            i += extra + 1;
        }
        return true;
    }

    // True as soon as one code point lies in the range, both ends included.
    static bool Has(const std::string& text, long from, long to) {
        std::vector<long> points;
        Decode(text, points);
        for (long point : points) {
            if (point >= from && point <= to) return true;
        }
        return false;
    }

    CSVLoader loader;
    std::vector<CSVLoader::Dictionary> dictionaries;
};

}  // namespace

TEST_F(ShippedTable, HeaderNamesTheFiveLanguagesInOrder) {
    const auto lines = loader.SplitLines();
    EXPECT_EQ(lines.front(), "\"key\", \"en\", \"ru\", \"fr\", \"ger\", \"cn\"");
    // Column 0 holds the key, so the first language is column 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(loader.ColumnIndex(Ids[i]), i + 1) << Ids[i];
}

TEST_F(ShippedTable, EveryRowIsWholeUniqueAndValidText) {
    Platform::LogCapture log;
    loader.ReportProblems();  // short or long rows, repeated keys, stray quotes
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    std::vector<long> points;
    EXPECT_TRUE(Decode(*loader.csvFile, points)) << "the table is not UTF-8";
    std::set<std::string> keys;
    for (const auto line : loader.SplitLines()) {
        if (line.empty()) continue;
        const auto fields = loader.SplitRow(line);
        // One key and five languages.
        EXPECT_EQ(fields.size(), 6u) << line;
        // The insert reports false when the key was already there.
        EXPECT_TRUE(keys.insert(fields.front()).second) << "repeated " << fields.front();
    }
}

TEST_F(ShippedTable, EveryKeyHasTextInAllFiveLanguages) {
    const auto& english = dictionaries.front();
    // With an empty English dictionary the loops below would check nothing and pass.
    ASSERT_FALSE(english.empty());
    for (std::size_t i = 0; i < dictionaries.size(); ++i) {
        // Equal sizes together with the lookup of each English key mean that both hold exactly the
        // same keys.
        EXPECT_EQ(dictionaries[i].size(), english.size()) << Ids[i];
        for (const auto& [key, ignored] : english) {
            const auto it = dictionaries[i].find(key);
            ASSERT_NE(it, dictionaries[i].end()) << key << " has no " << Ids[i];
            EXPECT_FALSE(it->second.empty()) << key << " is empty in " << Ids[i];
        }
    }
}

TEST_F(ShippedTable, HoldsTheKeysTheCodeAsksFor) {
    // Looking in English is enough here, since the test above requires the same keys in the other
    // languages.
    for (const char* key : {"lobby_lvl_btn", "ads_notify", "push_title", "push_body", "language_english",
                            "language_russian", "language_french", "language_german", "language_chinese"}) {
        EXPECT_EQ(dictionaries.front().count(key), 1u) << key;
    }
}

// The HUD appends the number directly to the label, and formatted texts must keep
// their placeholder in every language.
TEST_F(ShippedTable, TextsFitTheWayTheCodeUsesThem) {
    for (std::size_t i = 0; i < dictionaries.size(); ++i) {
        SCOPED_TRACE(Ids[i]);
        const std::string level = dictionaries[i].at("lobby_lvl_btn");
        // The label needs its own trailing space: "Уровень " and 1 give "Уровень 1".
        EXPECT_EQ(level.back(), ' ');
        for (const auto& [key, text] : dictionaries[i]) {
            // Compared in both directions, so a translation may neither lose the placeholder nor
            // add one that English lacks.
            const bool english = dictionaries.front().at(key).find("{0}") != std::string::npos;
            EXPECT_EQ(text.find("{0}") != std::string::npos, english) << key;
            if (key != "lobby_lvl_btn") {
                EXPECT_NE(text.back(), ' ') << key;
            }
        }
    }
}

// Catches a row copied from English and never translated. Language names are written
// in their own language in every column, and stay out of this check.
TEST_F(ShippedTable, RussianIsCyrillicAndChineseIsHan) {
    const auto& russian = dictionaries[1];
    const auto& chinese = dictionaries[4];
    for (const auto& [key, text] : russian) {
        if (key.starts_with("language_")) continue;
        // One Cyrillic letter is enough, so Latin names, digits and placeholders may stand in the
        // text. The Chinese check works the same way with the main block of Han characters.
        EXPECT_TRUE(Has(text, 0x0400, 0x04FF)) << key << ": " << text;
        EXPECT_TRUE(Has(chinese.at(key), 0x4E00, 0x9FFF)) << key << ": " << chinese.at(key);
    }
}
