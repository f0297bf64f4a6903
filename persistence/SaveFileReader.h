#pragma once
#include <string>

#include <nlohmann/json.hpp>

// Reads the settings file's text into a document in time linear in its size. The library's own
// reader inserts each key into an insertion-ordered object by a search of the keys before it,
// which makes a file of n keys cost n² string comparisons (100,000 keys took seconds); this one
// keeps a hash index of each open object's keys while it reads, and keeps the same meaning: keys
// in file order, and a repeated key takes the later value in the first one's place.
class SaveFileReader {
public:
    using Json = nlohmann::ordered_json;

    enum class Outcome { Parsed, NotJson, TooDeep };

    // `maxDepth`: containers nested deeper than this make the text TooDeep (reading stops there).
    static Outcome Parse(const std::string& text, int maxDepth, Json& out);
};
