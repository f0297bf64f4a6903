#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Localization {

// Parser of the text table: a header of column titles, then one row per text key with
// one cell per language. The format is hand-edited in spreadsheets, so the rules are
// forgiving about spaces and quotes but never about where a cell ends.
//
// Header: titles joined by the four characters  ", "  (quote, comma, space, quote),
// e.g.  "key", "en", "ru", "fr", "ger", "cn". A language's column is the first title
// (after the key column) that contains its id.
// Rows: split at commas outside double quotes; each cell loses leading spaces and
// quotes and trailing carriage returns and quotes. Trailing spaces stay ("Level ").
class CSVLoader {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;

    // The text resource the game ships its table in.
    static constexpr const char* ResourcePath = "Localization/Localization";

    std::optional<std::string> csvFile;                  // the table's text; none until loaded
    char lineSeperator = '\n';
    char surround = '"';
    std::vector<std::string> fieldSeperator{"\", \""};   // splits the header only

    // Reads ResourcePath; on a missing resource logs an error, leaves csvFile none and
    // returns false.
    bool LoadCSV();
    // Takes a table from memory (tools, tests); a leading byte-order mark is dropped.
    void LoadCSVText(std::string text);

    // Key -> text of the column whose title contains attributeId; the first row of a
    // key wins, rows too short for the column give nothing. An id that names no
    // column is logged as an error and gives an empty map.
    Dictionary GetDictionaryValues(std::string_view attributeId) const;
    // The same for several columns, in the order of the ids, read in one pass over the table.
    std::vector<Dictionary> GetDictionariesValues(std::span<const std::string_view> attributeIds) const;

    // Logs, once per call, every row that silently loses text: unbalanced quotes,
    // no key, fewer or more cells than the header, a key already given above.
    void ReportProblems() const;

    // The column of attributeId, or -1 when no title after the key column holds it.
    int ColumnIndex(std::string_view attributeId) const;

    std::vector<std::string_view> SplitLines() const;
    std::vector<std::string> SplitHeader(std::string_view line) const;
    std::vector<std::string> SplitRow(std::string_view line) const;
    std::string TrimField(std::string_view field) const;

private:
    std::vector<std::string> HeaderCells() const;
    static int ColumnIn(const std::vector<std::string>& header, std::string_view attributeId);
};

}  // namespace Localization
