/*
 * Keeps the schedule of pending notifications in memory and mirrors it to a file in the persistent
 * data folder. The file is read once, at the first use, and rewritten whole after a change. Each
 * change ends in Changed, which saves at once or, while a Batch is open, leaves the saving to the
 * end of the outermost one. Creating and scheduling need Initialize first; reading, cancelling and
 * taking due entries do not.
 */
#include "platform/services/Notifications.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/DataFolderLock.h"
#include "platform/Fail.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/services/NotificationsFile.h"

namespace Platform {

void Notifications::Initialize(std::vector<NotificationChannel> channels) {
    _channels = std::move(channels);
    _initialized = true;
    EnsureLoaded();
}

bool Notifications::HasChannel(const std::string& id) const {
    return std::any_of(_channels.begin(), _channels.end(), [&](const auto& c) { return c.id == id; });
}

std::optional<Notification> Notifications::CreateNotification() {
    FULCRUM_REFUSE_IF(!_initialized,
                      "Notifications: created before the channels were declared", std::nullopt);
    EnsureLoaded();
    FULCRUM_REFUSE_IF(!HasRoom(), "Notifications: the schedule is full (" + std::to_string(_maxPending) + " pending)",
                      std::nullopt);
    // Nothing is reserved here, so Schedule checks for room again.
    return Notification{};
}

std::optional<PendingNotification> Notifications::Schedule(const Notification& notification, bool reschedule) {
    FULCRUM_REFUSE_IF(!_initialized,
                      "Notifications: scheduled before the channels were declared", std::nullopt);
    EnsureLoaded();
    if (!HasChannel(notification.group)) {
        Log::Warning("Notifications: no channel \"" + notification.group + "\"; notification dropped");
        return std::nullopt;
    }
    // The id test keeps the increment below from overflowing: the highest id ever given out is one
    // less than the largest int.
    if (!HasRoom() || _nextId == std::numeric_limits<int>::max()) {
        Log::Warning("Notifications: the schedule is full; notification dropped");
        return std::nullopt;
    }
    PendingNotification pending{_nextId++, notification, reschedule};
    _pending.push_back(pending);
    Changed();
    return pending;
}

void Notifications::CancelAll() {
    EnsureLoaded();
    // Cancelling an empty schedule still rewrites it, so a file left by an older run goes too.
    _pending.clear();
    // The id counter is not reset and is saved with the empty schedule, so cancelled ids are not
    // given out again.
    Changed();
}

const std::vector<PendingNotification>& Notifications::Pending() {
    EnsureLoaded();
    return _pending;
}

std::vector<PendingNotification> Notifications::TakeDue(const DateTime& now) {
    EnsureLoaded();
    std::vector<PendingNotification> due;
    const std::int64_t limit = now.Ticks();
    std::erase_if(_pending, [&](const PendingNotification& p) {
        // The limit is inclusive: a notification set for exactly `now` is due.
        if (p.notification.deliveryTime.Ticks() > limit) return false;
        due.push_back(p);
        return true;
    });
    // With nothing due the file is not touched, so frequent polling costs no writes.
    if (due.empty()) return due;
    // The sort is stable, so notifications with equal delivery times keep the order in which they
    // stand in the schedule.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.notification.deliveryTime < b.notification.deliveryTime;
    });
    Changed();
    return due;
}

bool Notifications::PresentBySystem(const Notification& notification) const {
    return _systemPresenter && _systemPresenter(notification);
}

Notifications::Batch::~Batch() {
    // Batches nest, and only the outermost one saves, once and only if something changed: three
    // schedules inside one batch make a single write.
    if (--_owner._batchDepth == 0 && _owner._dirty) _owner.Save();
}

void Notifications::EnsureLoaded() {
    if (_loaded) return;
    // Set before loading, so a load that fails is not tried again; a later one could replace what
    // has been scheduled in memory since.
    _loaded = true;
    Load();
}

void Notifications::Load() {
    _path = Storage::PersistentDataPath() + "/" + FileName;
    // As with the save: the leftovers of a write a crash cut short, swept by the folder's holder.
    if (DataFolderLock::MaySweep(Storage::PersistentDataPath())) {
        if (int stale = Storage::RemoveStaleTemporaries(_path); stale > 0)
            Log::Info("Notifications: removed " + std::to_string(stale) + " unfinished file(s) left by an interrupted write");
    }
    std::string text;
    if (!Storage::ReadFile(_path, text)) {
        // Taken at once, because the calls below may overwrite errno.
        const int reason = errno;
        // No file simply means nothing was saved yet: the schedule starts empty and may be
        // written.
        if (reason == ENOENT) return;
        // A file that is there but cannot be read (a FIFO, a folder) is never replaced.
        _readOnly = Storage::Exists(_path);
        Log::Error("Notifications: cannot read " + _path + " (" + Storage::Problem(_path, reason) + "); " +
                   (_readOnly ? "it is left as it is and the schedule is kept for this run only"
                              : "starting with an empty schedule"));
        return;
    }
    // Read into a separate object, so a file that breaks off halfway leaves the schedule and the
    // id counter untouched.
    NotificationsFile::Contents contents;
    std::string error;
    if (NotificationsFile::Read(text, contents, error)) {
        _pending = std::move(contents.pending);
        _nextId = contents.nextId;
        return;
    }
    // With a copy kept, saving stays allowed and the next change writes a new file in place of the
    // broken one.
    if (const std::string aside = Storage::KeepCorruptCopy(_path); !aside.empty()) {
        Log::Error("Notifications: " + _path + " is broken (" + error + "); set aside as " + aside +
                   ", starting with an empty schedule");
        return;
    }
    const int reason = errno;
    // The broken file is then the only copy of its data, so no save may replace it during this
    // run.
    _readOnly = true;
    Log::Error("Notifications: " + _path + " is broken (" + error + ") and cannot be set aside (" +
               std::strerror(reason) + "); starting with an empty schedule");
}

void Notifications::Changed() {
    _dirty = true;
    if (_batchDepth == 0) Save();
}

void Notifications::Save() {
    // Cleared even when the write is skipped or fails: there is no retry on its own, but the next
    // change writes the whole schedule again.
    _dirty = false;
    if (_readOnly) return;
    NotificationsFile::Contents contents{_nextId, _pending};
    if (Storage::WriteFileAtomic(_path, NotificationsFile::Write(contents))) return;
    const int reason = errno;
    Log::Error("Notifications: cannot write " + _path + " (" + Storage::Problem(_path, reason) +
               "); the schedule is kept for this run only");
}

}  // namespace Platform
