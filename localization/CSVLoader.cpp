/*
 * Turns the text table into one key-to-text map per language and reports rows that would lose
 * text. Loading only stores the raw text in csvFile; each query splits it afresh into lines, finds
 * the language columns in the header and then splits the rows. The header and the rows are cut by
 * different rules, so a change to one does not carry over to the other. Both splitters return at
 * least one cell, even for an empty line, and the callers rely on this when they read the first
 * one.
 */
#include "localization/CSVLoader.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Localization {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LanguageIds[] = {"en", "ru", "fr", "ger", "cn"};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

bool CSVLoader::LoadCSV() {
    std::string text;
    if (!Platform::Resources::LoadText(ResourcePath, text)) {
        // Drops a table loaded earlier, so a failed reload cannot go on serving old texts.
        csvFile.reset();
        Platform::Log::Error("Localization table " + Quoted(ResourcePath) +
                             " not found; every text shows its key");
        return false;
    }
    LoadCSVText(std::move(text));
    return true;
}

void CSVLoader::LoadCSVText(std::string text) {
    // The mark would otherwise become part of the first header title.
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    csvFile = std::move(text);
}

// The views point into csvFile, so they are valid only until it is changed or reset. A loaded
// table gives at least one line, even when its text is empty, which lets callers take
// lines.front() once they have checked csvFile.
std::vector<std::string_view> CSVLoader::SplitLines() const {
    std::vector<std::string_view> lines;
    if (!csvFile) return lines;
    const std::string_view text = *csvFile;
    // Tables saved on any system read alike: a line ends at LF, CRLF or a lone CR (an old
    // spreadsheet's export), besides the configured separator.
    const auto isEnd = [this](char c) { return c == lineSeperator || c == '\r' || c == '\n'; };
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!isEnd(text[at])) continue;
        lines.push_back(text.substr(start, at - start));
        // Takes CRLF as one end. Counting both characters would put an empty line after every row
        // and shift the line numbers in the reports.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        start = at + 1;
    }
    // The rest after the last line end is kept even when empty, so a text that ends in a line
    // break yields a final blank line; readers skip it.
    lines.push_back(text.substr(start));
    return lines;
}

// The outermost quotes of the line stay on the first and last cells: "key", "en", "ru" gives "key
// then en then ru". That does no harm to the column search, which looks for an id inside the
// title.
std::vector<std::string> CSVLoader::SplitHeader(std::string_view line) const {
    std::vector<std::string> cells;
    // An empty separator would be found at position 0 each time and remove nothing, so the loop
    // below would never end.
    if (fieldSeperator.empty() || fieldSeperator.front().empty()) {
        cells.emplace_back(line);
        return cells;
    }
    const std::string_view separator = fieldSeperator.front();
    for (;;) {
        const auto at = line.find(separator);
        cells.emplace_back(line.substr(0, at));
        if (at == std::string_view::npos) break;
        line.remove_prefix(at + separator.size());
    }
    return cells;
}

// In a,"b,c" there are two quotes. The first comma has two after it and splits; the second has one
// after it and stays in the cell, giving a and b,c.
std::vector<std::string> CSVLoader::SplitRow(std::string_view line) const {
    // A comma splits when an even number of quotes follows it to the end of the line,
    // i.e. when it stands outside every quoted stretch.
    const auto quotesTotal = std::count(line.begin(), line.end(), surround);
    std::vector<std::string> fields;
    std::ptrdiff_t quotesSeen = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == surround) {
            ++quotesSeen;
        } else if (line[i] == ',' && (quotesTotal - quotesSeen) % 2 == 0) {
            fields.push_back(TrimField(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    fields.push_back(TrimField(line.substr(start)));
    return fields;
}

// The two ends are treated differently: the front loses spaces and quotes, the back only carriage
// returns and quotes. A cell holding "Level " with a space before its opening quote becomes Level
// with its trailing space kept, since the loop stops at that space. A cell made only of quotes
// becomes empty.
std::string CSVLoader::TrimField(std::string_view field) const {
    const auto first = std::find_if(field.begin(), field.end(),
                                    [this](char c) { return c != ' ' && c != surround; });
    field.remove_prefix(static_cast<std::size_t>(first - field.begin()));
    while (!field.empty() && (field.back() == '\r' || field.back() == surround)) {
        field.remove_suffix(1);
    }
    return std::string(field);
}

std::vector<std::string> CSVLoader::HeaderCells() const {
    const auto lines = SplitLines();
    if (lines.empty()) return {};
    return SplitHeader(lines.front());
}

// The match is a case-sensitive substring search and the first hit wins, so the order of titles
// matters: a title French standing before en would be taken for the id en.
int CSVLoader::ColumnIn(const std::vector<std::string>& header, std::string_view attributeId) {
    if (attributeId.empty()) return -1;
    // Column 0 holds the keys; a title there that happens to contain an id must not
    // turn every text of that language into its key.
    for (std::size_t i = 1; i < header.size(); ++i) {
        if (header[i].find(attributeId) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

int CSVLoader::ColumnIndex(std::string_view attributeId) const {
    return ColumnIn(HeaderCells(), attributeId);
}

// Treats the single id as a span of length one. The result holds one map per id, even with no
// table loaded, so front() is valid.
CSVLoader::Dictionary CSVLoader::GetDictionaryValues(std::string_view attributeId) const {
    return std::move(GetDictionariesValues({&attributeId, 1}).front());
}

std::vector<CSVLoader::Dictionary> CSVLoader::GetDictionariesValues(std::span<const std::string_view> attributeIds) const {
    std::vector<Dictionary> values(attributeIds.size());
    if (!csvFile) return values;
    const auto lines = SplitLines();
    const auto header = SplitHeader(lines.front());
    std::vector<int> columns;
    for (const auto id : attributeIds) {
        // A missing column is kept as -1 so that columns, ids and result maps share the same
        // index.
        columns.push_back(ColumnIn(header, id));
        if (columns.back() < 0)
            Platform::Log::Error("Localization table header has no column for " + Quoted(id) +
                                 " (titles are joined by \", \"); its texts show their keys");
    }
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const auto fields = SplitRow(lines[n]);
        // Also drops blank lines, whose only cell is empty.
        if (fields.front().empty()) continue;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto index = static_cast<std::size_t>(columns[i]);
            // The sign test must come before the index is used, because -1 cast to size_t is a
            // huge number. try_emplace leaves an existing entry alone, so the text comes from the
            // first row of a key that reaches this column.
            if (columns[i] >= 0 && index < fields.size()) values[i].try_emplace(fields.front(), fields[index]);
        }
    }
    return values;
}

void CSVLoader::ReportProblems() const {
    if (!csvFile) return;
    const auto lines = SplitLines();
    const auto header = SplitHeader(lines.front());
    const std::string keyTitle = header.empty() ? std::string() : TrimField(header.front());
    for (const auto id : LanguageIds) {
        if (keyTitle.find(id) != std::string::npos) {
            Platform::Log::Warning("Localization table key column title " + Quoted(keyTitle) +
                                   " contains the language id " + Quoted(id) +
                                   "; the key column is never read as a language");
        }
    }
    std::unordered_map<std::string, std::size_t> firstLine;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        if (IsBlank(lines[n])) continue;
        const std::string where = "Localization table line " + std::to_string(n + 1);
        // An odd quote flips the splitting rule for the commas before it: a,b",c splits only at
        // the second comma. The row still goes through the checks below.
        if (std::count(lines[n].begin(), lines[n].end(), surround) % 2 != 0) {
            Platform::Log::Warning(where + " has an unbalanced double quote; its cells may split wrongly");
        }
        const auto fields = SplitRow(lines[n]);
        const std::string& key = fields.front();
        if (key.empty()) {
            Platform::Log::Warning(where + " has no key and is ignored");
            continue;
        }
        if (fields.size() != header.size()) {
            Platform::Log::Warning(where + " (key " + Quoted(key) + ") has " +
                                   std::to_string(fields.size()) + " cells, the header " +
                                   std::to_string(header.size()) +
                                   (fields.size() < header.size() ? "; missing languages have no text"
                                                                  : "; is a comma unquoted?"));
        }
        // The map keeps the line where a key first appeared, so a third copy is also reported
        // against the first and not the second.
        const auto [it, fresh] = firstLine.try_emplace(key, n + 1);
        if (!fresh) {
            Platform::Log::Warning(where + " repeats key " + Quoted(key) + " of line " +
                                   std::to_string(it->second) + "; the first row wins");
        }
    }
}

}  // namespace Localization
