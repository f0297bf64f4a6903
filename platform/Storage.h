#pragma once
#include <functional>
#include <string>

namespace Platform {

// Files in the persistent-data folder. Writes go through WriteFileAtomic so a crash
// or power cut leaves either the old or the new file, never a torn one.
// Failures return false and leave errno telling why; nothing here throws.
class Storage {
public:
    // The folder for everything the program keeps between runs, created on first use.
    // In order of precedence: SetPersistentDataPath, $FULCRUM_DATA_DIR,
    // $XDG_DATA_HOME/fulcrum, ~/.local/share/fulcrum. A folder that cannot be made is
    // reported once as an error; its path is still returned, so callers carry on in memory.
    static std::string PersistentDataPath();
    // Tests and the headless driver point the program at a folder of their own;
    // an empty text goes back to the environment and the defaults.
    static void SetPersistentDataPath(const std::string& dir);

    static bool ReadFile(const std::string& path, std::string& out);
    // Writes a temporary file beside `path`, flushes it to disk, renames it over `path`
    // and flushes the folder. On failure the old file is untouched and no temporary is left.
    static bool WriteFileAtomic(const std::string& path, const std::string& text);
    static bool Exists(const std::string& path);
    // Renames `path` to `newPath`, replacing whatever was there.
    static bool MoveAside(const std::string& path, const std::string& newPath);
    // Makes `dir` and every missing parent.
    static bool CreateDirectories(const std::string& dir);
    // Removes temporaries of `path` that a write interrupted by a crash left behind
    // (`path.tmp.*`); returns how many went.
    static int RemoveStaleTemporaries(const std::string& path);

    // Told the path of every file that WriteFileAtomic or MoveAside changed, after the
    // change. The web host copies its browser-backed folder to the browser's database
    // from here, so a save is kept even if the tab closes right after it. Empty: none.
    using WriteHook = std::function<void(const std::string& path)>;
    static void SetWriteHook(WriteHook hook);
};

}  // namespace Platform
