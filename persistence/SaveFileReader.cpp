/*
 * Builds a JSON document from the events of nlohmann's SAX parser. Parse hands the text to
 * sax_parse, which calls LinearBuilder for each value, key and bracket. Scalars go straight to
 * Place, while containers pass through Open, which places them empty and pushes a frame, and
 * Close, which pops it. The top frame tells where the next value belongs.
 */
#include "persistence/SaveFileReader.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {
using Json = SaveFileReader::Json;
// ordered_map is a vector of pairs underneath; appending to it directly skips the key search.
using Entries = std::vector<std::pair<const std::string, Json>>;

class LinearBuilder : public nlohmann::json_sax<Json> {
public:
    LinearBuilder(Json& root, int maxDepth) : _root(root), _maxDepth(maxDepth) {}

    bool tooDeep = false;

    // Place does not return null, so the scalar handlers always tell the parser to go on.
    bool null() override { return Place(Json(nullptr)) != nullptr; }
    bool boolean(bool value) override { return Place(Json(value)) != nullptr; }
    bool number_integer(number_integer_t value) override { return Place(Json(value)) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Place(Json(value)) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override { return Place(Json(value)) != nullptr; }
    bool string(string_t& value) override { return Place(Json(std::move(value))) != nullptr; }
    bool binary(binary_t& value) override { return Place(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // The parser reports a key before its value, so the key waits in the frame until Place uses
    // it.
    bool key(string_t& value) override {
        _open.back().key = std::move(value);
        return true;
    }

    // Returning false ends the parse without an exception, and sax_parse then returns false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Frame {
        // Points into the parent's storage. It stays valid because the parent gets no further
        // entry, and so cannot reallocate, until this container is closed.
        Json* container;
        std::unordered_map<std::string, std::size_t> index;  // objects only: key -> entry
        std::string key;                                     // the key whose value comes next
    };

    Json* Place(Json&& value) {
        // With no container open, the value is the whole document.
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Frame& frame = _open.back();
        if (frame.container->is_array()) {
            auto& items = frame.container->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        auto& entries = static_cast<Entries&>(frame.container->get_ref<Json::object_t&>());
        // For {"a":1,"b":2,"a":3} the last value finds "a" at entry 0 and overwrites it, giving
        // a=3, b=2. A new key is indexed at the current size, which is the place the append below
        // fills.
        auto [at, fresh] = frame.index.try_emplace(frame.key, entries.size());
        if (!fresh) {
            entries[at->second].second = std::move(value);
            return &entries[at->second].second;
        }
        // The index made its own copy of the key above, so the frame's text can be moved out.
        entries.emplace_back(std::move(frame.key), std::move(value));
        return &entries.back().second;
    }

    bool Open(Json&& container) {
        // The stack size is the depth around the new container. With maxDepth 64 the 64th level
        // sees 63 and opens; the 65th sees 64 and stops the parse.
        if (static_cast<int>(_open.size()) >= _maxDepth) {
            tooDeep = true;
            return false;
        }
        Json* placed = Place(std::move(container));
        _open.push_back({placed, {}, {}});
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    Json& _root;
    int _maxDepth;
    std::vector<Frame> _open;
};
}  // namespace

SaveFileReader::Outcome SaveFileReader::Parse(const std::string& text, int maxDepth, Json& out) {
    // Built in a local, so the caller's document changes only on success.
    Json root;
    LinearBuilder builder(root, maxDepth);
    const bool parsed = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, /*strict=*/true,
                                         /*ignore_comments=*/false);
    // Must come before the parsed test, because stopping for depth makes sax_parse return false as
    // well.
    if (builder.tooDeep) return Outcome::TooDeep;
    if (!parsed) return Outcome::NotJson;
    out = std::move(root);
    return Outcome::Parsed;
}
