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
    // The folder for what the program writes down about its runs (session records, analytics),
    // apart from the player's progress, created on first use: $XDG_STATE_HOME/fulcrum, else
    // ~/.local/state/fulcrum. A data folder that was chosen (SetPersistentDataPath,
    // $FULCRUM_DATA_DIR) holds them itself, so such a folder keeps everything of its runs
    // together; on the web the data folder does too.
    static std::string StatePath();

    // Reads a regular file whole. Anything else (a FIFO, a device, a folder, a socket) is refused
    // at once, without blocking on it; Problem then tells what it is.
    static bool ReadFile(const std::string& path, std::string& out);
    // Appends `line` (which ends in a newline) with one write, so two writers never interleave
    // inside a line. A write the disk cuts short is taken back, so the file holds the whole line or
    // none of it. A last line left without its newline (by a crash, or an older build) is ended
    // first, so the new line starts on a line of its own. Regular files only.
    // The write hook is not told: appended logs ride along with the next save's copy.
    static bool AppendLine(const std::string& path, const std::string& line);
    // "a FIFO", "a device", "a folder", "a socket", "a symbolic link"; empty for a regular file or
    // one that does not exist.
    static std::string NonRegularKind(const std::string& path);
    // Why a read or write of `path` failed with `error`, for a log line: "it is a FIFO, not a
    // regular file" when it is one, "it is a link to TARGET: ..." for a link, else the system's
    // text for the error.
    static std::string Problem(const std::string& path, int error);
    // Writes a temporary file beside `path`, flushes it to disk, renames it over `path`
    // and flushes the folder. On failure the old file is untouched and no temporary is left.
    // The temporary is created exclusively under a fresh random name, never through a symbolic
    // link planted at that name. A `path` that is a symbolic link (a player keeping the file
    // elsewhere) is written through: the temporary goes beside the file it names and replaces
    // that one, and the link stays; a link that names no file is refused (ENOENT, and Problem
    // names both paths).
    static bool WriteFileAtomic(const std::string& path, const std::string& text);
    static bool Exists(const std::string& path);
    // Renames `path` to `newPath`, replacing whatever was there.
    static bool MoveAside(const std::string& path, const std::string& newPath);
    // Makes `dir` and every missing parent.
    static bool CreateDirectories(const std::string& dir);
    // Removes temporaries of `path` that a write interrupted by a crash left behind
    // (`path.tmp.*`); returns how many went. Only the holder of the folder's lock may call it:
    // another running copy's temporary is in flight, not stale.
    static int RemoveStaleTemporaries(const std::string& path);

    // How many set-aside copies of one broken file are kept; older ones are removed.
    static constexpr int MaxCorruptCopies = 5;
    // Moves a broken file aside as `path.corrupt.YYYYMMDD-HHMMSS` (the local clock, with "-2",
    // "-3"... when taken), then removes the oldest copies beyond MaxCorruptCopies (a copy named
    // plainly `path.corrupt`, from older builds, counts as the oldest). The new name, or empty
    // with errno set when the file cannot be moved.
    static std::string KeepCorruptCopy(const std::string& path);
    // The same for a file that stays in use (one broken record in a sound file): `text` (the file
    // as read) is written to the next such name, and the file is left where it is. When the newest
    // copy already holds the same text, that one's name is returned and nothing is written
    // (`written`, when given, tells which).
    static std::string KeepCorruptCopyOf(const std::string& path, const std::string& text, bool* written = nullptr);

    // Told the path of every file that WriteFileAtomic or MoveAside (not AppendLine) changed, after the
    // change. The web host copies its browser-backed folder to the browser's database
    // from here, so a save is kept even if the tab closes right after it. Empty: none.
    using WriteHook = std::function<void(const std::string& path)>;
    static void SetWriteHook(WriteHook hook);

    // When set, every write, append and move here fails with EROFS and changes nothing: a copy of
    // the game that cannot lock its data folder plays without writing rather than race another.
    static void RefuseWrites(bool refuse);
};

}  // namespace Platform
