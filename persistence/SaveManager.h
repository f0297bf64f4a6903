#pragma once
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "persistence/ValueConverter.h"
#include "platform/Clock.h"

// The settings store: one JSON object kept in memory and mirrored in "SettingsData.json"
// in the persistent-data folder. Reads are answered from memory; every change rewrites
// the whole file atomically, so a crash leaves the old or the new file, never a torn one
// (in the running game, all changes of one frame make one rewrite: SaveCoalescer).
//
// The file is loaded on the first call of any operation. A file that is not a JSON
// object is kept aside as "SettingsData.json.corrupt.<time stamp>" (the newest few such copies
// are kept) and the store starts empty; a file
// or folder that cannot be read or written is reported once and play goes on from memory.
class SaveManager {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* FileName = "SettingsData.json";
    // The store writes a flat object; a file nested deeper than this was not written by it, and
    // writing it back would recurse that deep, so it counts as broken.
    static constexpr int MaxDepth = 64;
    // The game's own entries are a few hundred bytes each. A file beyond LargeFile whose entries
    // beyond LargeEntry are none of them (another program's, or planted) would cost its whole size
    // on every save: it is copied aside once, and those entries are left out from then on.
    static constexpr std::size_t LargeFile = 1 << 20;
    static constexpr std::size_t LargeEntry = 64 << 10;

    static bool HasKey(const std::string& key);
    // Replaces the value in place when the key exists, else appends it; then saves.
    static void Add(const std::string& key, const Json& value);
    // Stored as ISO 8601 text.
    static void Add(const std::string& key, const Platform::DateTime& value);
    // Saves even when the key was not there.
    static void Remove(const std::string& key);

    // A missing key is first stored as false.
    static bool GetBoolValue(const std::string& key);
    // A missing key is first stored as empty text.
    static std::string GetStringValue(const std::string& key);

    // For bool and text as above; any other type reads as GetValue(key, T{}).
    template <class T>
    static T GetValue(const std::string& key);
    // A missing key is first stored with the default's text form (ValueConverter::TextForm).
    // A value that cannot be read as T is logged and the default is returned; the stored
    // value is left as it is. T is int, bool, std::string, Platform::DateTime or Json.
    template <class T>
    static T GetValue(const std::string& key, const T& defaultValue);

    static void SaveJson();
    // (Re)reads the file into memory, creating it as "{}" when there is none.
    static const Json& LoadJson();

    // Authoring only: starts an empty settings file among the shipped resources and
    // points the store at it.
    static void CreateAndFillSettingsFile();
    static std::string GetSettingsDataFilePath();

    static const std::string& JsonPath();
    // Forgets the document, its path and the failures already reported, so that the next
    // call loads the file again from Platform::Storage::PersistentDataPath().
    static void ResetForTests();

private:
    friend class SaveManagerSafe;

    static Json& Document();
    static void WriteJson();  // the atomic rewrite that SaveJson asks for
    static const Json* Find(const std::string& key);
    // Change the document without saving; the caller saves once for several changes.
    static void Put(const std::string& key, const Json& value);
    static void Erase(const std::string& key);
    static void SetAsideCorrupt(const std::string& problem);
    static void LeaveOutLargeEntries(const std::string& text);
    static void WarnUnreadable(const std::string& key, const char* typeName);

    // The store of the current engine (each engine loads the file anew), or without an engine
    // (the store's tests, the fuzz harness, the tools) the engine-less one.
    struct State {
        Json document = Json::object();
        std::string jsonPath;
        bool loaded = false;
        // False when the file on disk could not be read or set aside: it is never overwritten.
        bool writable = true;
        bool writeFailureReported = false;
    };
    static State& S();
};

template <class T>
T SaveManager::GetValue(const std::string& key) {
    if constexpr (std::is_same_v<T, bool>) {
        return GetBoolValue(key);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return GetStringValue(key);
    } else {
        return GetValue<T>(key, T{});
    }
}

template <class T>
T SaveManager::GetValue(const std::string& key, const T& defaultValue) {
    const Json* token = Find(key);
    if (token == nullptr) {
        Add(key, ValueConverter::TextForm(defaultValue));
        return defaultValue;
    }
    T value = defaultValue;
    if (ValueConverter::Convert(*token, value)) return value;
    WarnUnreadable(key, ValueConverter::TypeName(defaultValue));
    return defaultValue;
}
