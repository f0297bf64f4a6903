/*
 * Converts the pending schedule to JSON text and back. Write emits each entry through ToJson; Read
 * checks the outer object, passes each entry to ReadEntry and rejects the whole text at the first
 * fault. Results are built in local objects and moved to the caller only once everything has been
 * checked. Read also repairs the id counter, so that the next id lies above every id in the list.
 */
#include "platform/services/NotificationsFile.h"

#include <algorithm>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace Platform {
namespace {
using Json = nlohmann::ordered_json;

constexpr int FormatVersion = 1;

// The ordered JSON type keeps keys as inserted, so the order of these lines is the order in the
// file. A key renamed here must be renamed in ReadEntry too.
Json ToJson(const PendingNotification& p) {
    const Notification& n = p.notification;
    Json entry = Json::object();
    entry["id"] = p.id;
    entry["title"] = n.title;
    entry["body"] = n.body;
    entry["group"] = n.group;
    entry["deliveryTime"] = n.deliveryTime.ToIso();
    entry["smallIcon"] = n.smallIcon;
    entry["largeIcon"] = n.largeIcon;
    // No badge is written as null, which keeps it distinct from a badge of 0; ReadEntry treats
    // null like a missing key.
    entry["badgeNumber"] = n.badgeNumber ? Json(*n.badgeNumber) : Json(nullptr);
    entry["reschedule"] = p.reschedule;
    return entry;
}

// Accepts whole numbers only: 5 passes, while 5.0 and "5" do not. `out` keeps its value on
// failure.
bool ReadInt(const Json& value, int& out) {
    if (!value.is_number_integer()) return false;
    // Read as 64 bits so that the range is checked before narrowing: 3000000000 is refused rather
    // than wrapped to a negative int.
    auto wide = value.get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
}

// A missing optional key succeeds and leaves `out` as it was. A key that is present must hold a
// string even when optional, so a null icon is an error.
bool ReadText(const Json& entry, const char* key, std::string& out, bool required) {
    auto it = entry.find(key);
    if (it == entry.end()) return !required;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadEntry(const Json& entry, PendingNotification& out, std::string& error) {
    if (!entry.is_object()) {
        error = "a pending entry is not an object";
        return false;
    }
    // Filled in locally, so a failure halfway leaves the caller's entry unchanged.
    PendingNotification p;
    Notification& n = p.notification;
    auto id = entry.find("id");
    // The id is checked before the other fields because their error messages name the entry by it.
    if (id == entry.end() || !ReadInt(*id, p.id) || p.id <= 0) {
        error = "a pending entry has no valid id";
        return false;
    }
    std::string when;
    if (!ReadText(entry, "title", n.title, true) || !ReadText(entry, "body", n.body, true) ||
        !ReadText(entry, "group", n.group, true) || !ReadText(entry, "deliveryTime", when, true) ||
        !ReadText(entry, "smallIcon", n.smallIcon, false) || !ReadText(entry, "largeIcon", n.largeIcon, false)) {
        error = "pending entry " + std::to_string(p.id) + " lacks a text field";
        return false;
    }
    if (!DateTime::ParseIso(when, n.deliveryTime)) {
        error = "pending entry " + std::to_string(p.id) + " has no valid delivery time";
        return false;
    }
    if (auto badge = entry.find("badgeNumber"); badge != entry.end() && !badge->is_null()) {
        int number = 0;
        if (!ReadInt(*badge, number)) {
            error = "pending entry " + std::to_string(p.id) + " has a bad badge number";
            return false;
        }
        n.badgeNumber = number;
    }
    // A missing flag keeps the default, false; a present one must be a real boolean, so 0 or 1 is
    // refused.
    if (auto flag = entry.find("reschedule"); flag != entry.end()) {
        if (!flag->is_boolean()) {
            error = "pending entry " + std::to_string(p.id) + " has a bad reschedule flag";
            return false;
        }
        p.reschedule = flag->get<bool>();
    }
    out = std::move(p);
    return true;
}
}  // namespace

std::string NotificationsFile::Write(const Contents& contents) {
    Json root = Json::object();
    root["version"] = FormatVersion;
    root["nextId"] = contents.nextId;
    Json pending = Json::array();
    for (const auto& p : contents.pending) pending.push_back(ToJson(p));
    root["pending"] = std::move(pending);
    return root.dump(2) + "\n";
}

bool NotificationsFile::Read(const std::string& text, Contents& out, std::string& error) {
    // With exceptions off, a syntax error gives a discarded value instead of throwing.
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto pending = root.find("pending");
    if (pending == root.end() || !pending->is_array()) {
        error = "no list of pending notifications";
        return false;
    }
    Contents read;
    std::set<int> ids;
    int highest = 0;
    for (const auto& entry : *pending) {
        PendingNotification p;
        if (!ReadEntry(entry, p, error)) return false;
        // insert reports false in `second` when the id is already in the set.
        if (!ids.insert(p.id).second) {
            error = "id " + std::to_string(p.id) + " is used twice";
            return false;
        }
        highest = std::max(highest, p.id);
        read.pending.push_back(std::move(p));
    }
    // Stays 1 when the key is missing; a key that is present but not a valid int rejects the text.
    int nextId = 1;
    if (auto next = root.find("nextId"); next != root.end() && !ReadInt(*next, nextId)) {
        error = "a bad next id";
        return false;
    }
    // An id is never handed out twice, even when the stored counter lags behind the entries.
    if (highest == std::numeric_limits<int>::max()) {
        error = "ids are used up";
        return false;
    }
    // With ids 3 and 7 and a stored counter of 5 this gives 8; a stored 12 stays 12. An empty list
    // with a stored -4 gives 1.
    read.nextId = std::max({nextId, highest + 1, 1});
    out = std::move(read);
    return true;
}

}  // namespace Platform
