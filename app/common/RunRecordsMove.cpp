#include "app/common/RunRecordsMove.h"

#include <filesystem>
#include <system_error>

#include "app/common/SessionRecorder.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/services/Analytics.h"

namespace App {
namespace fs = std::filesystem;
namespace {

// A rename, or across file systems a copy and a removal; false with the old entry untouched.
bool MoveEntry(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    if (ec != std::errc::cross_device_link) return false;
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) {
        fs::remove_all(to, ec);
        return false;
    }
    fs::remove_all(from, ec);
    return true;
}

// The older events go before the newer ones, in one atomic write; then the old file goes.
bool JoinEvents(const fs::path& older, const fs::path& newer) {
    std::string before, after;
    if (!Platform::Storage::ReadFile(older.string(), before) || !Platform::Storage::ReadFile(newer.string(), after))
        return false;
    if (!before.empty() && before.back() != '\n') before += '\n';
    if (!Platform::Storage::WriteFileAtomic(newer.string(), before + after)) return false;
    std::error_code ec;
    return fs::remove(older, ec);
}

int MoveSessions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec) || fs::is_symlink(from, ec)) return 0;
    if (!fs::exists(to, ec)) return MoveEntry(from, to) ? 1 : 0;
    int moved = 0;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        const fs::path target = to / entry.path().filename();
        if (!fs::exists(target, ec) && MoveEntry(entry.path(), target)) ++moved;
    }
    fs::remove_all(from, ec);  // what is left is already in the state folder
    return moved;
}

}  // namespace

int MoveRunRecordsToStateFolder() {
    const fs::path data = Platform::Storage::PersistentDataPath();
    const fs::path state = Platform::Storage::StatePath();
    std::error_code ec;
    if (fs::equivalent(data, state, ec) || data == state) return 0;
    int moved = MoveSessions(data / "sessions", fs::path(SessionRecorder::DefaultFolder()));
    // The older events file first, so the joined file keeps the events in order.
    for (const char* name : {Platform::Analytics::PreviousFileName, Platform::Analytics::FileName}) {
        const fs::path from = data / name, to = state / name;
        if (!fs::is_regular_file(fs::symlink_status(from, ec))) continue;
        const bool ok = fs::exists(to, ec) ? JoinEvents(from, to) : MoveEntry(from, to);
        if (ok) ++moved;
        else Platform::Log::Warning("The run records: " + from.string() + " cannot be moved to " + state.string());
    }
    if (moved > 0)
        Platform::Log::Info("Session records and analytics moved from " + data.string() + " to " + state.string());
    return moved;
}

}  // namespace App
