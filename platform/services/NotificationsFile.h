#pragma once
#include <string>
#include <vector>

#include "platform/services/NotificationTypes.h"

namespace Platform {

// The text form of the pending schedule: an indented JSON object with the next id to hand out
// and the pending notifications in the order they were scheduled, delivery times as local
// ISO 8601 ("2026-03-11T15:00:00").
class NotificationsFile {
public:
    struct Contents {
        int nextId = 1;
        std::vector<PendingNotification> pending;
    };

    static std::string Write(const Contents& contents);
    // False, with `error` saying what is wrong, when the text is not a whole schedule; `out` is
    // then untouched. A schedule is taken whole or not at all, so a half-broken file never
    // leaves a half-known schedule.
    static bool Read(const std::string& text, Contents& out, std::string& error);
};

}  // namespace Platform
