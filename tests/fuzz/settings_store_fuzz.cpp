// The settings store started on a file holding any bytes: loading, the typed reads, the
// protected reads and the records on top of them end without a crash; a change is written
// and reads back from the disk after a restart of the store; a file that is not a JSON object
// is kept aside byte for byte rather than overwritten.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "persistence/DataController.h"
#include "persistence/SaveFileReader.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveManagerSafe.h"
#include "platform/Clock.h"
#include "platform/Storage.h"

namespace {
// A memory-backed folder when there is one: every save syncs to the disk.
const std::string& Folder() {
    // Made once per process and reused for every input. mkdtemp replaces the trailing X characters
    // in place, which is why it is handed the string's own writable buffer.
    static const std::string folder = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fulcrum-fuzz-XXXXXX");
        if (!mkdtemp(pattern.data())) Fuzz::Broken("a scratch folder");
        return pattern;
    }();
    return folder;
}

// Opened in binary mode so that the comparison with the fuzzer's input is byte for byte, zero
// bytes and line endings included.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Finds the files beside `path` whose names start with its file name plus ".corrupt", whatever
// follows. The path must contain a slash, since the folder is cut off at the last one.
std::vector<std::string> Copies(const std::string& path) {
    std::vector<std::string> copies;
    const std::string dir = path.substr(0, path.rfind('/'));
    const std::string prefix = path.substr(path.rfind('/') + 1) + ".corrupt";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(entry.path().string());
    }
    return copies;
}

void RemoveCopies(const std::string& path) {
    // Copies returns a finished list, so files are not deleted while the folder is still being
    // walked.
    for (const auto& copy : Copies(path)) std::remove(copy.c_str());
}

// Requires exactly one match: none would mean that the broken bytes were lost, and two that one
// load set them aside twice.
std::string OnlyCopy(const std::string& path) {
    const auto copies = Copies(path);
    Fuzz::Require(copies.size() == 1, "one copy of the broken file");
    return copies.front();
}

// Asks for present values as several types, whether or not they fit. The results are dropped,
// because the point is that a mismatch must end in a default and not in a crash.
void Reads() {
    for (const char* key : {DataController::GameDataKey, DataController::SkinDataKey, "", "x"}) {
        if (!SaveManager::HasKey(key)) continue;
        (void)SaveManager::GetValue<int>(key, 7);
        (void)SaveManager::GetValue<Platform::DateTime>(key, Platform::DateTime{});
        (void)SaveManager::GetValue<SaveManager::Json>(key, nullptr);
        (void)SaveManager::GetBoolValue(key);
        (void)SaveManager::GetStringValue(key);
    }
    (void)DataController::LoadGame();
    (void)DataController::LoadCustomization();
    for (const char* key : {"lvl_passed", "offered_at"}) {
        if (!SaveManagerSafe::HasKey(key)) continue;
        (void)SaveManagerSafe::GetValue<int>(key, -1);
        (void)SaveManagerSafe::GetValue<Platform::DateTime>(key, Platform::DateTime{});
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::MuteLog();
    const std::string path = Folder() + "/" + SaveManager::FileName;
    // Copies left by the previous input would break the rule of exactly one copy checked in
    // OnlyCopy.
    RemoveCopies(path);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Write(path, text);
    Platform::Storage::SetPersistentDataPath(Folder());
    // Must come after the file is written and the folder is set, so that the next access loads
    // this input and not the state left by the last one.
    SaveManager::ResetForTests();
    // With exceptions switched off, text that is not JSON gives a discarded value, which the
    // comparisons below can test.
    const SaveManager::Json library = SaveManager::Json::parse(text, nullptr, false);
    // LoadJson stands first so that it runs for every input: it makes the store read the file and
    // set a broken one aside before OnlyCopy looks for it. Valid JSON such as [1] also counts as
    // broken here, since it is not an object.
    const bool object = SaveManager::LoadJson().is_object() && library.is_object();
    // The store's own linear reader means what the library's reader means.
    SaveManager::Json linear;
    // The two branches together demand agreement both ways: parsed text must give the library's
    // value, and refused text must be refused by the library too.
    if (SaveFileReader::Parse(text, 1 << 20, linear) == SaveFileReader::Outcome::Parsed)
        Fuzz::Require(!library.is_discarded() && linear == library, "the linear reader reads as the library does");
    else
        Fuzz::Require(library.is_discarded(), "the linear reader refuses only what the library refuses");
    if (!object) Fuzz::Require(FileText(OnlyCopy(path)) == text, "a broken file is kept aside unchanged");
    Reads();

    // Saving has to work from whatever state the input left behind, whether its entries were kept
    // or the file was set aside.
    DataController::SaveGame(GameData{.currentLevel = 4,
                                      .musicOn = false,
                                      .fakeLevel = 7,
                                      .pushEnabled = false,
                                      .pushHour = 20,
                                      .localization = "English"});
    SaveManagerSafe::Add("lvl_passed", 3);
    // Counted after both writes and before the values are read back, so that the last check can
    // show that those reads inserted nothing.
    const std::size_t keys = SaveManager::LoadJson().size();  // from the disk again
    Fuzz::Require(SaveManager::HasKey(DataController::GameDataKey), "the saved record is on the disk");
    const GameData game = DataController::LoadGame();
    Fuzz::Require(game.currentLevel == 4 && game.fakeLevel == 7 && game.pushHour == 20 && game.localization == "English",
                  "the saved record reads back");
    // The default of -1 differs from the stored 3, so a failed check on the protected value cannot
    // pass for success.
    Fuzz::Require(SaveManagerSafe::GetValue<int>("lvl_passed", -1) == 3, "a protected value reads back");
    Fuzz::Require(SaveManager::LoadJson().size() == keys, "reading back adds no entry");
    return 0;
}
