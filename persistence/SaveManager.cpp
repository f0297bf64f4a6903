/*
 * Keeps the settings as one JSON document in memory, one per engine, and mirrors it to a file.
 * Reads and changes reach the document through Document(), which loads the file on first use or
 * after the data folder changed. A change edits the document and then asks SaveCoalescer for
 * WriteJson, so the new value can be read at once while the file may follow at the next flush. The
 * writable flag guards a file that could be neither read nor kept aside: while it is false,
 * nothing is written.
 */
#include "persistence/SaveManager.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "persistence/SaveCoalescer.h"
#include "persistence/SaveFileReader.h"
#include "platform/DataFolderLock.h"
#include "platform/EngineValue.h"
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

// A read can write: a missing key is stored as false and a save is requested. A value that cannot
// be converted stays in the document untouched, and the caller gets false with a warning.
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

// Follows the same rule as GetBoolValue, with empty text as the default. After the first read of a
// missing key HasKey answers true, so a caller that must tell absent from empty has to ask HasKey
// first.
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
    State& s = S();
    if (!s.loaded) LoadJson();  // the file it was asked for: a write never follows a new folder
    if (!s.writable) return;
    // Text that is not valid UTF-8 is written with replacement characters rather than refused.
    const std::string text = s.document.dump(2, ' ', false, Json::error_handler_t::replace);
    if (Storage::WriteFileAtomic(s.jsonPath, text)) {
        s.writeFailureReported = false;
        return;
    }
    // One error line per run of failures; the next successful write clears the flag, so a later
    // failure is reported again.
    if (s.writeFailureReported) return;
    s.writeFailureReported = true;
    Log::Error("Cannot write " + s.jsonPath + " (" + Storage::Problem(s.jsonPath, errno) +
               "); progress is kept in memory only");
}

const SaveManager::Json& SaveManager::LoadJson() {
    State& s = S();
    // The flag, path and empty document are set before anything below can call SaveJson. With no
    // coalescer installed that runs WriteJson at once, and a false loaded flag there would call
    // LoadJson again without end.
    s.loaded = true;
    s.writable = true;
    s.jsonPath = Storage::PersistentDataPath() + "/" + FileName;
    s.document = Json::object();
    // Another running copy's temporary is in flight, not stale: only the folder's holder sweeps.
    if (Platform::DataFolderLock::MaySweep(Storage::PersistentDataPath())) {
        if (int stale = Storage::RemoveStaleTemporaries(s.jsonPath); stale > 0)
            Log::Info("Removed " + std::to_string(stale) + " unfinished save file(s) left by an interrupted write");
    }
    if (!Storage::Exists(s.jsonPath)) {
        SaveJson();
        return s.document;
    }
    std::string text;
    if (!Storage::ReadFile(s.jsonPath, text)) {
        // The file exists but its content is unknown, so writing the empty document would destroy
        // it.
        s.writable = false;
        Log::Error("Cannot read " + s.jsonPath + " (" + Storage::Problem(s.jsonPath, errno) +
                   "); it is left as it is and progress is kept in memory only");
        return s.document;
    }
    Json parsed;
    const auto outcome = SaveFileReader::Parse(text, MaxDepth, parsed);
    // Valid JSON is not enough: a file holding [1] parses, but has no keys to look up and is set
    // aside like broken text.
    if (outcome == SaveFileReader::Outcome::Parsed && parsed.is_object()) {
        s.document = std::move(parsed);
        if (text.size() > LargeFile) LeaveOutLargeEntries(text);
        return s.document;
    }
    SetAsideCorrupt(outcome == SaveFileReader::Outcome::TooDeep ? "is nested more than " + std::to_string(MaxDepth) + " deep"
                                                                : "does not hold a JSON object");
    return s.document;
}

// Starts an empty settings file under the resources folder and points the store at it. Document()
// accepts this path as well as the data folder's, so later calls keep using it instead of
// reloading.
void SaveManager::CreateAndFillSettingsFile() {
    State& s = S();
    const std::string path = GetSettingsDataFilePath();
    Storage::CreateDirectories(path.substr(0, path.find_last_of('/')));
    s.loaded = true;
    s.writable = true;
    s.writeFailureReported = false;
    s.jsonPath = path;
    s.document = Json::object();
    SaveJson();
}

std::string SaveManager::GetSettingsDataFilePath() {
    return Platform::Resources::Root() + "/Resources/Settings/" + FileName;
}

void SaveManager::ResetForTests() {
    State& s = S();
    // What was saved is on disk before the store forgets it, as when a program ends.
    SaveCoalescer::Flush();
    s.document = Json::object();
    s.jsonPath.clear();
    s.loaded = false;
    s.writable = true;
    s.writeFailureReported = false;
}

// Empty until the store has loaded a file or created one, because asking for the path does not
// load anything.
const std::string& SaveManager::JsonPath() { return S().jsonPath; }

SaveManager::State& SaveManager::S() {
    static Platform::EngineValue<State> state;
    return state.Get();
}

SaveManager::Json& SaveManager::Document() {
    State& s = S();
    // The store follows the data folder: one set to another folder since the file was read
    // (a tool or a test moving on to a new folder, with no engine between) gets its own file,
    // after what is waiting for the old one is written there.
    if (s.loaded && s.jsonPath != GetSettingsDataFilePath() &&
        s.jsonPath != Storage::PersistentDataPath() + "/" + FileName) {
        // The flush must come while loaded is still true: WriteJson then writes the old document
        // to the old path. With the flag cleared first, it would load the new folder's file and
        // the waiting changes would be lost.
        SaveCoalescer::Flush();
        s.loaded = false;
    }
    if (!s.loaded) LoadJson();
    return s.document;
}

// The pointer leads into the document itself. Adding or erasing a key can move the entries, so use
// the result before any change.
const SaveManager::Json* SaveManager::Find(const std::string& key) {
    Json& document = Document();
    auto it = document.find(key);
    return it == document.end() ? nullptr : &*it;
}

void SaveManager::Put(const std::string& key, const Json& value) { Document()[key] = value; }

void SaveManager::Erase(const std::string& key) { Document().erase(key); }

// Expects the empty document LoadJson has already put in place. That document is saved over the
// file only once a copy has been kept; otherwise writing is switched off and the file stays.
void SaveManager::SetAsideCorrupt(const std::string& problem) {
    State& s = S();
    if (const std::string aside = Storage::KeepCorruptCopy(s.jsonPath); !aside.empty()) {
        Log::Error(s.jsonPath + " " + problem + "; it was kept as " + aside + " and the settings start empty");
        SaveJson();
        return;
    }
    s.writable = false;
    Log::Error(s.jsonPath + " " + problem + " and cannot be kept aside (" + std::strerror(errno) +
               "); it is left as it is and progress is kept in memory only");
}

void SaveManager::LeaveOutLargeEntries(const std::string& text) {
    State& s = S();
    // Keys are collected first and erased later, since erasing inside the loop would upset the
    // iteration and the copy has to exist before anything goes.
    std::vector<std::string> large;
    for (const auto& [key, value] : s.document.items()) {
        // A text's length is its size near enough; anything else is measured as written.
        const std::size_t size = value.is_string() ? value.get_ref<const std::string&>().size()
                                                   : value.dump(-1, ' ', false, Json::error_handler_t::replace).size();
        if (size > LargeEntry) large.push_back(key);
    }
    if (large.empty()) return;
    std::string names;
    for (const std::string& key : large) names += (names.empty() ? "\"" : ", \"") + key.substr(0, 80) + "\"";
    // The copy is made from the text as it was read, so it still holds the entries about to be
    // dropped.
    const std::string aside = Storage::KeepCorruptCopyOf(s.jsonPath, text);
    if (aside.empty()) {
        // Without a copy nothing is left out: the entries are kept, at their cost.
        Log::Warning(s.jsonPath + " is " + std::to_string(text.size() >> 20) + " MB, most of it in entries the game does not use (" +
                     names + "), and no copy can be kept (" + std::strerror(errno) + "); every save rewrites them");
        return;
    }
    for (const std::string& key : large) s.document.erase(key);
    // The shift by 20 divides by 1,048,576 and rounds down: 5,000,000 bytes are reported as 4 MB.
    Log::Error(s.jsonPath + " is " + std::to_string(text.size() >> 20) + " MB, most of it in entries the game does not use (" +
               names + "); the file was kept as " + aside + " and the saves leave those entries out");
    SaveJson();
}

void SaveManager::WarnUnreadable(const std::string& key, const char* typeName) {
    Log::Warning(std::string("The setting \"") + key + "\" cannot be read as " + typeName +
                 "; the default is used");
}
