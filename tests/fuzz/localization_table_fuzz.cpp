// The localisation table parser over any text: every language's lookup, the problem report and
// the column search end without a crash, and a key maps to text of the row it came from.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "localization/CSVLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::MuteLog();
    Localization::CSVLoader loader;
    loader.LoadCSVText(std::string(reinterpret_cast<const char*>(data), size));
    const auto lines = loader.SplitLines();
    Fuzz::Require(!lines.empty(), "a loaded table has a header line");
    for (const char* id : {"en", "ru", "fr", "ger", "cn", "", "key"}) {
        const auto values = loader.GetDictionaryValues(id);
        const int column = loader.ColumnIndex(id);
        Fuzz::Require(values.empty() || column > 0, "texts come only from a language column");
        for (const auto& [key, text] : values) {
            Fuzz::Require(!key.empty(), "no text is stored under an empty key");
            Fuzz::Require(text.size() <= size && key.size() <= size, "cells are parts of the table");
        }
    }
    loader.ReportProblems();
    return 0;
}
