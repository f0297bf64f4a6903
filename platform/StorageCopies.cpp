// The files beside a data file: temporaries of interrupted writes and set-aside broken copies.
#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Storage.h"

namespace Platform {
namespace {
struct Split {
    std::string dir;
    std::string name;
};

Split SplitPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::vector<std::string> NamesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    closedir(d);
    return names;
}

constexpr long MaxRepeats = 999;

// A copy's place in time: its stamp, then its repeat number ("-2" after the stamp).
struct CopyAge {
    std::string stamp;
    long repeat = 1;
    std::string name;
    bool operator<(const CopyAge& other) const {
        if (stamp != other.stamp) return stamp < other.stamp;
        return repeat < other.repeat;
    }
};

CopyAge AgeOf(const std::string& name, const std::string& base) {
    CopyAge age;
    age.name = name;
    if (name == base) return age;  // the old undated copy: older than any stamp
    std::string rest = name.substr(base.size() + 1);
    age.stamp = rest;
    // "YYYYMMDD-HHMMSS" is 15 characters; a repeat follows as "-N".
    if (rest.size() > 16 && rest[15] == '-') {
        age.stamp = rest.substr(0, 15);
        age.repeat = std::strtol(rest.c_str() + 16, nullptr, 10);
    }
    return age;
}

void RemoveOldestCopies(const Split& where, const std::string& base) {
    std::vector<CopyAge> copies;
    for (const auto& name : NamesStartingWith(where.dir, base + "."))
        copies.push_back(AgeOf(name, base));
    if (Storage::Exists(where.dir + "/" + base)) copies.push_back(AgeOf(base, base));
    std::sort(copies.begin(), copies.end());
    const int extra = static_cast<int>(copies.size()) - Storage::MaxCorruptCopies;
    for (int i = 0; i < extra; ++i) std::remove((where.dir + "/" + copies[i].name).c_str());
}
}  // namespace

int Storage::RemoveStaleTemporaries(const std::string& path) {
    const Split where = SplitPath(path);
    int removed = 0;
    for (const auto& name : NamesStartingWith(where.dir, where.name + ".tmp.")) {
        if (std::remove((where.dir + "/" + name).c_str()) == 0) ++removed;
    }
    return removed;
}

namespace {
// The name the next set-aside copy of `path` takes: `path.corrupt.STAMP`, with "-N" when copies
// of this second exist. Empty (EEXIST) when a thousand copies were made within one second: only a
// loop gone wrong does that. `newest`: the newest copy there is, if any.
std::string NextCopyName(const std::string& path, std::string* newest) {
    const DateTime now = Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year % 10000, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string base = path + ".corrupt";
    const Split where = SplitPath(base);
    std::vector<CopyAge> copies;
    for (const auto& name : NamesStartingWith(where.dir, where.name + "."))
        copies.push_back(AgeOf(name, where.name));
    if (newest && !copies.empty()) *newest = where.dir + "/" + std::max_element(copies.begin(), copies.end())->name;
    // The next number after the newest copy of this second, never a gap the pruning left, so
    // the new copy always sorts as the newest.
    long latest = 0;
    for (const CopyAge& age : copies)
        if (age.stamp == stamp) latest = std::max(latest, age.repeat);
    if (latest >= MaxRepeats) {
        errno = EEXIST;
        return "";
    }
    return base + "." + stamp + (latest == 0 ? "" : "-" + std::to_string(latest + 1));
}
}  // namespace

std::string Storage::KeepCorruptCopy(const std::string& path) {
    const std::string aside = NextCopyName(path, nullptr);
    if (aside.empty() || !MoveAside(path, aside)) return "";
    const Split where = SplitPath(path + ".corrupt");
    RemoveOldestCopies(where, where.name);
    return aside;
}

std::string Storage::KeepCorruptCopyOf(const std::string& path, const std::string& text, bool* written) {
    if (written) *written = false;
    std::string newest, kept;
    const std::string aside = NextCopyName(path, &newest);
    if (!newest.empty() && ReadFile(newest, kept) && kept == text) return newest;
    if (aside.empty() || !WriteFileAtomic(aside, text)) return "";
    if (written) *written = true;
    const Split where = SplitPath(path + ".corrupt");
    RemoveOldestCopies(where, where.name);
    return aside;
}

}  // namespace Platform
