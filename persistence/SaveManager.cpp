#include "persistence/SaveManager.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "persistence/SaveCoalescer.h"
#include "persistence/SaveFileReader.h"
#include "platform/DataFolderLock.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

using Platform::Log;
using Platform::Storage;

bool SaveManager::HasKey(const std::string& key) { return Find(key) != nullptr; }

void SaveManager::Add(const std::string& key, const Json& value) {
    Put(key, value);
    SaveJson();
}

void SaveManager::Add(const std::string& key, const Platform::DateTime& value) {
    Add(key, ValueConverter::TextForm(value));
}

void SaveManager::Remove(const std::string& key) {
    Erase(key);
    SaveJson();
}

bool SaveManager::GetBoolValue(const std::string& key) {
    const Json* token = Find(key);
    if (token == nullptr) {
        Add(key, false);
        return false;
    }
    bool value = false;
    if (ValueConverter::Convert(*token, value)) return value;
    WarnUnreadable(key, ValueConverter::TypeName(value));
    return false;
}

std::string SaveManager::GetStringValue(const std::string& key) {
    const Json* token = Find(key);
    if (token == nullptr) {
        Add(key, "");
        return "";
    }
    std::string value;
    if (ValueConverter::Convert(*token, value)) return value;
    WarnUnreadable(key, ValueConverter::TypeName(value));
    return "";
}

// Within a frame, many changes make one write (SaveCoalescer).
void SaveManager::SaveJson() { SaveCoalescer::Request(&SaveManager::WriteJson); }

void SaveManager::WriteJson() {
    Document();
    if (!_writable) return;
    // Text that is not valid UTF-8 is written with replacement characters rather than refused.
    const std::string text = jObject.dump(2, ' ', false, Json::error_handler_t::replace);
    if (Storage::WriteFileAtomic(_jsonPath, text)) {
        _writeFailureReported = false;
        return;
    }
    if (_writeFailureReported) return;
    _writeFailureReported = true;
    Log::Error("Cannot write " + _jsonPath + " (" + Storage::Problem(_jsonPath, errno) +
               "); progress is kept in memory only");
}

const SaveManager::Json& SaveManager::LoadJson() {
    _loaded = true;
    _writable = true;
    _jsonPath = Storage::PersistentDataPath() + "/" + FileName;
    jObject = Json::object();
    // Another running copy's temporary is in flight, not stale: only the folder's holder sweeps.
    if (Platform::DataFolderLock::MaySweep(Storage::PersistentDataPath())) {
        if (int stale = Storage::RemoveStaleTemporaries(_jsonPath); stale > 0)
            Log::Info("Removed " + std::to_string(stale) + " unfinished save file(s) left by an interrupted write");
    }
    if (!Storage::Exists(_jsonPath)) {
        SaveJson();
        return jObject;
    }
    std::string text;
    if (!Storage::ReadFile(_jsonPath, text)) {
        _writable = false;
        Log::Error("Cannot read " + _jsonPath + " (" + Storage::Problem(_jsonPath, errno) +
                   "); it is left as it is and progress is kept in memory only");
        return jObject;
    }
    Json parsed;
    const auto outcome = SaveFileReader::Parse(text, MaxDepth, parsed);
    if (outcome == SaveFileReader::Outcome::Parsed && parsed.is_object()) {
        jObject = std::move(parsed);
        if (text.size() > LargeFile) LeaveOutLargeEntries(text);
        return jObject;
    }
    SetAsideCorrupt(outcome == SaveFileReader::Outcome::TooDeep ? "is nested more than " + std::to_string(MaxDepth) + " deep"
                                                                : "does not hold a JSON object");
    return jObject;
}

void SaveManager::CreateAndFillSettingsFile() {
    const std::string path = GetSettingsDataFilePath();
    Storage::CreateDirectories(path.substr(0, path.find_last_of('/')));
    _loaded = true;
    _writable = true;
    _writeFailureReported = false;
    _jsonPath = path;
    jObject = Json::object();
    SaveJson();
}

std::string SaveManager::GetSettingsDataFilePath() {
    return Platform::Resources::Root() + "/Resources/Settings/" + FileName;
}

void SaveManager::ResetForTests() {
    // What was saved is on disk before the store forgets it, as when a program ends.
    SaveCoalescer::Flush();
    jObject = Json::object();
    _jsonPath.clear();
    _loaded = false;
    _writable = true;
    _writeFailureReported = false;
}

SaveManager::Json& SaveManager::Document() {
    if (!_loaded) LoadJson();
    return jObject;
}

const SaveManager::Json* SaveManager::Find(const std::string& key) {
    Json& document = Document();
    auto it = document.find(key);
    return it == document.end() ? nullptr : &*it;
}

void SaveManager::Put(const std::string& key, const Json& value) { Document()[key] = value; }

void SaveManager::Erase(const std::string& key) { Document().erase(key); }

void SaveManager::SetAsideCorrupt(const std::string& problem) {
    if (const std::string aside = Storage::KeepCorruptCopy(_jsonPath); !aside.empty()) {
        Log::Error(_jsonPath + " " + problem + "; it was kept as " + aside + " and the settings start empty");
        SaveJson();
        return;
    }
    _writable = false;
    Log::Error(_jsonPath + " " + problem + " and cannot be kept aside (" + std::strerror(errno) +
               "); it is left as it is and progress is kept in memory only");
}

void SaveManager::LeaveOutLargeEntries(const std::string& text) {
    std::vector<std::string> large;
    for (const auto& [key, value] : jObject.items()) {
        // A text's length is its size near enough; anything else is measured as written.
        const std::size_t size = value.is_string() ? value.get_ref<const std::string&>().size()
                                                   : value.dump(-1, ' ', false, Json::error_handler_t::replace).size();
        if (size > LargeEntry) large.push_back(key);
    }
    if (large.empty()) return;
    std::string names;
    for (const std::string& key : large) names += (names.empty() ? "\"" : ", \"") + key.substr(0, 80) + "\"";
    const std::string aside = Storage::KeepCorruptCopyOf(_jsonPath, text);
    if (aside.empty()) {
        // Without a copy nothing is left out: the entries are kept, at their cost.
        Log::Warning(_jsonPath + " is " + std::to_string(text.size() >> 20) + " MB, most of it in entries the game does not use (" +
                     names + "), and no copy can be kept (" + std::strerror(errno) + "); every save rewrites them");
        return;
    }
    for (const std::string& key : large) jObject.erase(key);
    Log::Error(_jsonPath + " is " + std::to_string(text.size() >> 20) + " MB, most of it in entries the game does not use (" +
               names + "); the file was kept as " + aside + " and the saves leave those entries out");
    SaveJson();
}

void SaveManager::WarnUnreadable(const std::string& key, const char* typeName) {
    Log::Warning(std::string("The setting \"") + key + "\" cannot be read as " + typeName +
                 "; the default is used");
}
