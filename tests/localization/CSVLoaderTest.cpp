/*
 * Feeds small tables to the CSV loader as text and checks how it splits lines, header and cells,
 * finds a language's column and builds the key-to-text dictionary for it. The header and the rows
 * follow different rules: titles are split at one exact separator, while cells may be quoted or
 * bare. Lookups return what they can and log an error for a missing column. ReportProblems is a
 * separate pass that warns about rows whose text would be lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/CSVLoader.h"
#include "platform/Log.h"

using Localization::CSVLoader;

namespace {

const char* const Header = "\"key\", \"en\", \"ru\", \"fr\", \"ger\", \"cn\"\n";
// In the same order as the titles in Header, so Ids[i] stands in column i + 1, after the key.
const char* const Ids[] = {"en", "ru", "fr", "ger", "cn"};

// Loads from memory, so no asset file is involved. Most tests hold the result const, which also
// shows that lookups and reports need no change to the loader.
CSVLoader Loaded(const std::string& text) {
    CSVLoader loader;
    loader.LoadCSVText(text);
    return loader;
}

}  // namespace

TEST(CSVLoader, StartsWithTheTableSeparators) {
    CSVLoader loader;
    EXPECT_FALSE(loader.csvFile.has_value());
    EXPECT_EQ(loader.lineSeperator, '\n');
    EXPECT_EQ(loader.surround, '"');
    ASSERT_EQ(loader.fieldSeperator.size(), 1u);
    EXPECT_EQ(loader.fieldSeperator[0], "\", \"");
}

// One row per rule of cell splitting and trimming, read through the English and
// Russian columns.
TEST(CSVLoader, SplitsAndTrimsCells) {
    struct Case {
        const char* row;
        const char* en;
        const char* ru;
    };
    // Blanks before a cell's text go, whether they stand outside or just inside the opening quote,
    // but blanks at its end stay. "Level " depends on that, as a number is appended to it. A comma
    // inside quotes does not split, and an empty cell still yields an entry with empty text.
    const Case cases[] = {
        {"\"k\", \"Hello, world\", \"Привет, мир\"", "Hello, world", "Привет, мир"},
        {"\"k\",\"no space\",\"после запятой\"", "no space", "после запятой"},
        {"k, plain, голый", "plain", "голый"},
        {"\"k\",    \"   lead\", \"trail  \"", "lead", "trail  "},
        {"\"k\", \"Level \", \"Уровень \"", "Level ", "Уровень "},
        {"\"k\", \"a, b, c\", \"x\"", "a, b, c", "x"},
        {"\"k\", \"\", \"пусто слева\"", "", "пусто слева"},
        // A doubled quote is kept as written, only the outer quotes go.
        {"\"k\", \"say \"\"hi\"\"\", \"y\"", "say \"\"hi", "y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto loader = Loaded(std::string(Header) + c.row + "\n");
        const auto en = loader.GetDictionaryValues("en");
        const auto ru = loader.GetDictionaryValues("ru");
        // ASSERT rather than EXPECT, because at() below throws when the key is missing.
        ASSERT_EQ(en.count("k"), 1u);
        ASSERT_EQ(ru.count("k"), 1u);
        EXPECT_EQ(en.at("k"), c.en);
        EXPECT_EQ(ru.at("k"), c.ru);
    }
}

// LF, CRLF, a lone CR (an old spreadsheet's export) and a mix of them read the same.
TEST(CSVLoader, EveryLineEndGivesTheSameTexts) {
    const std::string lf = std::string(Header) +
                           "\"a\", \"one\", \"один\", \"un\", \"eins\", \"一\"\n"
                           "\"b\", \"two \", \"два\", \"deux\", \"zwei\", \"二\"\n"
                           "\"c\", \"three\", \"три\"\n";
    // Rewrites the LF table with the given line ends, used in turn. With three ends and four
    // lines, the header and row "c" get the first, row "a" the second and row "b" the third. The
    // table has no blank line, so a lone CR is never followed directly by an LF, which would read
    // as a single CRLF.
    auto replaced = [&](const std::vector<std::string>& ends) {
        std::string out;
        std::size_t line = 0;
        for (char ch : lf) {
            if (ch == '\n') out += ends[line++ % ends.size()];
            else out += ch;
        }
        return out;
    };
    const auto fromLf = Loaded(lf);
    for (const auto& ends : std::vector<std::vector<std::string>>{{"\r\n"}, {"\r"}, {"\r", "\n", "\r\n"}}) {
        const auto other = Loaded(replaced(ends));
        SCOPED_TRACE(ends.size() == 1 ? (ends[0] == "\r" ? "CR" : "CRLF") : "mixed");
        for (const char* id : Ids) {
            SCOPED_TRACE(id);
            EXPECT_EQ(fromLf.GetDictionaryValues(id), other.GetDictionaryValues(id));
        }
        // A CR left behind by the line split would stick to this text.
        EXPECT_EQ(other.GetDictionaryValues("cn").at("a"), "一");  // last cell of a line
        EXPECT_EQ(other.GetDictionaryValues("ru").at("c"), "три");
        EXPECT_EQ(other.GetDictionaryValues("en").at("b"), "two ");
        EXPECT_EQ(other.SplitLines().size(), fromLf.SplitLines().size()) << "a CRLF is one line end, not two";
    }
}

TEST(CSVLoader, FirstRowOfAKeyWinsPerLanguage) {
    // The three rows carry 2, 3 and 4 texts. The winner is chosen for each language by itself, so
    // "dup" ends up with texts from all three rows, and Chinese, which no row reaches, has no
    // entry at all.
    const auto loader = Loaded(std::string(Header) +
                               "\"dup\", \"first\", \"первый\"\n"
                               "\"dup\", \"second\", \"второй\", \"second fr\"\n"
                               "\"dup\", \"third\", \"третий\", \"third fr\", \"dritter\"\n");
    EXPECT_EQ(loader.GetDictionaryValues("en").at("dup"), "first");
    EXPECT_EQ(loader.GetDictionaryValues("ru").at("dup"), "первый");
    // The first row was too short for French and German: the earliest row that has them.
    EXPECT_EQ(loader.GetDictionaryValues("fr").at("dup"), "second fr");
    EXPECT_EQ(loader.GetDictionaryValues("ger").at("dup"), "dritter");
    EXPECT_EQ(loader.GetDictionaryValues("cn").count("dup"), 0u);
}

TEST(CSVLoader, ShortRowsGiveOnlyTheLanguagesTheyReach) {
    // "short" stops after Russian, "solo" has a key and no text, and a blank line lies between
    // them. A column that a row does not reach gives no entry, which differs from an empty cell:
    // that one does give an entry.
    const auto loader = Loaded(std::string(Header) + "\"short\", \"en text\", \"ru text\"\n\n\"solo\"\n");
    EXPECT_EQ(loader.GetDictionaryValues("en").at("short"), "en text");
    EXPECT_EQ(loader.GetDictionaryValues("ru").at("short"), "ru text");
    for (const char* id : {"fr", "ger", "cn"}) {
        EXPECT_EQ(loader.GetDictionaryValues(id).count("short"), 0u) << id;
    }
    for (const char* id : Ids) EXPECT_EQ(loader.GetDictionaryValues(id).count("solo"), 0u) << id;
    // Neither the header nor "solo" counts as an English text.
    EXPECT_EQ(loader.GetDictionaryValues("en").size(), 1u);  // the blank line adds nothing
}

TEST(CSVLoader, HeaderSplitsOnlyAtQuoteCommaSpaceQuote) {
    const auto loader = Loaded("");
    using Cells = std::vector<std::string>;
    // The separator includes the quotes around the comma, so the split removes the inner quotes
    // and leaves the first and the last one of the line in place.
    EXPECT_EQ(loader.SplitHeader("\"key\", \"en\", \"ru\""), (Cells{"\"key", "en", "ru\""}));
    // Without the blank after the comma the separator never occurs, and the whole header stays one
    // cell.
    EXPECT_EQ(loader.SplitHeader("\"key\",\"en\",\"ru\""), (Cells{"\"key\",\"en\",\"ru\""}));
    EXPECT_EQ(loader.SplitHeader("key, en, ru"), (Cells{"key, en, ru"}));
    EXPECT_EQ(loader.SplitHeader("\"key\", \"\", \"ru\""), (Cells{"\"key", "", "ru\""}));
}

TEST(CSVLoader, LanguageColumnIsTheFirstTitleHoldingItsId) {
    // A title matches when it contains the id, so "cn (Chinese)" serves for cn. Both column 5 and
    // column 6 hold "en", and the lower one is taken. The order of the languages in the table does
    // not matter.
    const auto loader = Loaded("\"id\", \"cn (Chinese)\", \"ru\", \"fr\", \"ger\", \"en\", \"en again\"\n"
                               "\"k\", \"中\", \"ру\", \"fr\", \"de\", \"en\", \"en2\"\n");
    EXPECT_EQ(loader.ColumnIndex("cn"), 1);
    EXPECT_EQ(loader.ColumnIndex("en"), 5);
    EXPECT_EQ(loader.GetDictionaryValues("en").at("k"), "en");
    EXPECT_EQ(loader.GetDictionaryValues("cn").at("k"), "中");
}

TEST(CSVLoader, HeaderWithoutALanguageIsAnErrorNotACrash) {
    struct Case {
        const char* header;
        const char* missing;
    };
    const Case cases[] = {
        {"\"key\", \"en\", \"ru\", \"fr\", \"cn\"", "ger"},
        {"\"key\",\"en\",\"ru\",\"fr\",\"ger\",\"cn\"", "en"},  // commas without the space
        {"", "ru"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const auto loader = Loaded(std::string(c.header) + "\n\"k\", \"a\", \"b\", \"c\", \"d\", \"e\"\n");
        // Starts after loading, so the count below covers the lookup alone: one error, naming the
        // missing id in quotes.
        Platform::LogCapture log;
        EXPECT_TRUE(loader.GetDictionaryValues(c.missing).empty());
        EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 1);
        EXPECT_TRUE(log.Has("\"" + std::string(c.missing) + "\""));
    }
}

// A key column title containing an id ("Token" holds "en") must not make the keys
// that language's texts.
TEST(CSVLoader, KeyColumnIsNeverALanguage) {
    // The search has to start at column 1. From column 0, "Token" would match "en", and the text
    // of "k" would be "k" itself.
    const auto loader = Loaded("\"Token\", \"en\", \"ru\", \"fr\", \"ger\", \"cn\"\n\"k\", \"English\"\n");
    EXPECT_EQ(loader.ColumnIndex("en"), 1);
    EXPECT_EQ(loader.GetDictionaryValues("en").at("k"), "English");
    Platform::LogCapture log;
    loader.ReportProblems();
    EXPECT_TRUE(log.Has("key column title \"Token\" contains the language id \"en\""));
}

TEST(CSVLoader, ReportsRowsThatLoseText) {
    const auto loader = Loaded(std::string(Header) +
                               "\"good\", \"a\", \"b\", \"c\", \"d\", \"e\"\n"
                               "\"short\", \"a\"\n"
                               "\"long\", a, b, c, d, e, f\n"
                               "\"good\", \"x\", \"x\", \"x\", \"x\", \"x\"\n"
                               ", \"keyless\", \"b\", \"c\", \"d\", \"e\"\n"
                               "\"odd\", \"a, \"b\", \"c\", \"d\", \"e\"\n"
                               "   \r\n");
    Platform::LogCapture log;
    loader.ReportProblems();
    EXPECT_TRUE(log.Has("line 3 (key \"short\") has 2 cells, the header 6"));
    EXPECT_TRUE(log.Has("line 4 (key \"long\") has 7 cells, the header 6; is a comma unquoted?"));
    EXPECT_TRUE(log.Has("line 5 repeats key \"good\" of line 2; the first row wins"));
    EXPECT_TRUE(log.Has("line 6 has no key"));
    EXPECT_TRUE(log.Has("line 7 has an unbalanced double quote"));
    EXPECT_EQ(log.CountContaining("line 2 "), 0);
    EXPECT_EQ(log.CountContaining("line 8"), 0);  // blank lines are fine
    // Faults in rows are reported below error level, since the rest of the table can still be
    // used.
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 0);
    // A keyless row gives no entry.
    EXPECT_EQ(loader.GetDictionaryValues("en").count(""), 0u);
}

TEST(CSVLoader, CleanTableReportsNothing) {
    // Begins with a UTF-8 byte-order mark and mixes CRLF with LF and quoted cells with bare ones.
    // All of these are accepted forms, so none may cause a warning.
    const auto loader = Loaded(std::string("\xEF\xBB\xBF") + Header +
                               "\"a\", \"1\", \"2\", \"3\", \"4\", \"5\"\r\n"
                               "b,1,2,3,4,5\n");
    Platform::LogCapture log;
    loader.ReportProblems();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(loader.ColumnIndex("en"), 1);  // the byte-order mark did not hide the header
    EXPECT_EQ(loader.GetDictionaryValues("cn").at("b"), "5");
}
