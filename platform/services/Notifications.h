#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/NotificationTypes.h"

namespace Platform {

// Local notifications: channels, a schedule of pending notifications and their delivery.
//
// The schedule lives in "notifications.json" in the persistent-data folder, rewritten whole
// after every change, so a later run sees what is still pending. A file that cannot be read as
// a schedule is logged, set aside as "notifications.json.corrupt.<time stamp>" (the newest few kept) for a developer to look at,
// and the schedule starts empty. The file is read on the first call that needs the schedule.
//
// Delivery: this desktop facility has no system tray of its own, so the game asks TakeDue for
// what has fallen due and shows it itself. A host that can show notifications outside the
// game (the browser's Notification API, once the player has allowed it) installs a system
// presenter; the game offers each due notification to it first.
class Notifications {
public:
    static constexpr const char* FileName = "notifications.json";
    static constexpr const char* CorruptSuffix = ".corrupt";
    // As many as the most frugal phone keeps pending; it also bounds the file.
    static constexpr std::size_t DefaultMaxPending = 64;

    // Shows one notification outside the game; true when it did.
    using SystemPresenter = std::function<bool(const Notification&)>;

    Notifications() = default;
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    // Declares the channels; once per run, before anything is created. A later call replaces
    // the list and keeps the schedule.
    void Initialize(std::vector<NotificationChannel> channels);
    bool IsInitialized() const { return _initialized; }
    const std::vector<NotificationChannel>& Channels() const { return _channels; }
    bool HasChannel(const std::string& id) const;

    // A blank notification to fill in, or none (logged) before Initialize or while the
    // schedule is full.
    std::optional<Notification> CreateNotification();
    // Adds the notification to the schedule. Refused (none, logged) before Initialize, for a
    // group that is no declared channel, or while the schedule is full.
    std::optional<PendingNotification> Schedule(const Notification& notification, bool reschedule = false);
    void CancelAll();
    // In the order they were scheduled.
    const std::vector<PendingNotification>& Pending();
    // Removes and returns every pending notification whose delivery time is not after `now`,
    // earliest first (ties in the order they were scheduled).
    std::vector<PendingNotification> TakeDue(const DateTime& now);

    void SetMaxPending(std::size_t count) { _maxPending = count; }
    void SetSystemPresenter(SystemPresenter presenter) { _systemPresenter = std::move(presenter); }
    // False when no presenter is installed or it did not show the notification.
    bool PresentBySystem(const Notification& notification) const;

    // Holds the file rewrites of a run of changes back until the outermost batch ends, so
    // replacing two weeks of reminders costs one rewrite instead of fifteen.
    class Batch {
    public:
        explicit Batch(Notifications& owner) : _owner(owner) { ++_owner._batchDepth; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Notifications& _owner;
    };

private:
    void EnsureLoaded();
    void Load();
    void Changed();
    void Save();
    bool HasRoom() const { return _pending.size() < _maxPending; }

    std::vector<NotificationChannel> _channels;
    std::vector<PendingNotification> _pending;
    std::string _path;
    SystemPresenter _systemPresenter;
    std::size_t _maxPending = DefaultMaxPending;
    int _nextId = 1;
    int _batchDepth = 0;
    bool _initialized = false;
    bool _loaded = false;
    // The file exists but cannot be read (a FIFO, no permission): it is never overwritten.
    bool _readOnly = false;
    bool _dirty = false;
};

}  // namespace Platform
