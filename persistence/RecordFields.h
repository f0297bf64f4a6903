#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The field rules shared by the saved records. Reading: a field the JSON object holds with
// a fitting type is taken; an absent one keeps the record's creation value silently; one of
// the wrong type keeps it too and is named in Problems(). Unknown properties are ignored.
class RecordFields {
public:
    using Json = nlohmann::ordered_json;

    explicit RecordFields(const Json& object, std::string prefix = "");

    void Read(const char* name, int& field);
    void Read(const char* name, bool& field);
    void Read(const char* name, float& field);
    void Read(const char* name, std::string& field);
    // Each element that is an object becomes one Item read with Item::Read; other
    // elements cannot stand for an item and are left out.
    template <class Item>
    void ReadList(const char* name, std::vector<Item>& field);

    const std::vector<std::string>& Problems() const { return _problems; }

    // A float as the JSON number of its shortest text, so 0.1f is written 0.1, and 0 as 0.0.
    static Json Float(float value);

private:
    const Json* Field(const char* name) const;
    void Problem(const std::string& name) { _problems.push_back(_prefix + name); }

    const Json& _object;
    std::string _prefix;
    std::vector<std::string> _problems;
};

template <class Item>
void RecordFields::ReadList(const char* name, std::vector<Item>& field) {
    const Json* list = Field(name);
    if (list == nullptr) return;
    if (!list->is_array()) {
        Problem(name);
        return;
    }
    std::vector<Item> items;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
        const Json& entry = (*list)[i];
        if (!entry.is_object()) {
            Problem(element);
            continue;
        }
        RecordFields fields(entry, _prefix + element + ".");
        Item item;
        item.Read(fields);
        _problems.insert(_problems.end(), fields.Problems().begin(), fields.Problems().end());
        items.push_back(item);
    }
    field = std::move(items);
}
