/*
 * Reads the command line into a plain options record, applies it to the platform, and takes the
 * data folder's lock. The three steps run in that order: parsing only checks and stores, applying
 * sets the storage path, and locking asks storage for that path, so a lock taken earlier could be
 * on another folder. The window flag decides which options exist, so one meant for the other kind
 * of program is refused as unknown.
 */
#include "app/common/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/common/Driver.h"
#include "platform/Clock.h"
#include "platform/DataFolderLock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Storage.h"

namespace App {
namespace {
// Splits at the first x, and since ParseInt wants a whole number, "1080x1920x2" fails on "1920x2".
// The sizes are written only when both are good, so a refused text leaves the defaults.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = a;
    h = b;
    return true;
}
}  // namespace

bool ParseOptions(int argc, char** argv, Options& o, std::string& error, bool window) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Moves i past the value it takes, so the loop does not read that word as a flag.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (flag == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            // An empty value would otherwise read as 0, and strtoull accepts a minus sign and
            // wraps the number around. Overflow needs no errno test, as strtoull then returns its
            // largest value, which the upper limit refuses.
            if (v.empty() || *end || v[0] == '-' || s > 0xffffffffULL) {
                error = "--seed takes a whole number from 0 to 4294967295";
                return false;
            }
            o.hasSeed = true;
            o.seed = static_cast<std::uint32_t>(s);
        } else if (flag == "--now") {
            if (!value(o.now)) return false;
            Platform::DateTime t;
            if (!Platform::DateTime::ParseIso(o.now, t)) {
                error = "--now takes a local date-time such as 2026-12-23T11:00:00";
                return false;
            }
        } else if (flag == "--lang") {
            if (!value(o.lang)) return false;
        } else if (flag == "--screen" || (window && flag == "--size")) {
            // A missing value ends up with this message too, as it replaces the one the lambda
            // set.
            if (!value(v) || !ParseSize(v, o.width, o.height)) {
                error = flag + " takes WIDTHxHEIGHT, each 64 to 8192";
                return false;
            }
        } else if (flag == "--script") {
            if (!value(o.script)) return false;
        } else if (window && flag == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (!window && flag == "--autoplay") {
            if (!value(v) || !ParseInt(v, o.autoplay) || o.autoplay < 0) {
                error = "--autoplay takes a number of levels";
                return false;
            }
        } else if (!window && flag == "--monkey") {
            if (!value(v) || !ParseInt(v, o.monkey) || o.monkey < 0) {
                error = "--monkey takes a number of commands";
                return false;
            }
        } else if (!window && flag == "--replay") {
            if (!value(o.replay)) return false;
        } else if (!window && flag == "--overwrite") {
            o.overwrite = true;
        } else if (flag == "--record") {
            if (!value(o.record)) return false;
        } else if (window && flag == "--no-record") {
            o.noRecord = true;
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--no-lock") {
            o.noLock = true;
        } else {
            error = "unknown option \"" + flag.substr(0, 100) + "\"";
            return false;
        }
    }
    return true;
}

bool ApplyOptions(const Options& o, std::string& error) {
    if (!o.dataDir.empty()) {
        // Creates the folder before switching to it, so on failure storage keeps the path it had.
        if (!Platform::Storage::CreateDirectories(o.dataDir)) {
            error = "cannot use the data folder " + o.dataDir;
            return false;
        }
        Platform::Storage::SetPersistentDataPath(o.dataDir);
    }
    if (o.hasSeed) Platform::Random::Seed(o.seed);
    if (!o.now.empty()) {
        Platform::DateTime t;
        // The result is not checked because ParseOptions has already refused a text that does not
        // parse; options filled in any other way must hold a valid time or an empty string.
        Platform::DateTime::ParseIso(o.now, t);
        Platform::Clock::Set(t);
    }
    // The device language is read from the locale variables; LC_ALL wins over a plain "C" LANG,
    // which would make the reader skip LANGUAGE.
    if (!o.lang.empty()) {
        // The final 1 replaces a value inherited from the user's environment.
        setenv("LANGUAGE", o.lang.c_str(), 1);
        setenv("LC_ALL", o.lang.c_str(), 1);
    }
    return true;
}

}  // namespace App

namespace App {

// True means the caller may go on, which is not the same as holding the lock: it is also returned
// with --no-lock and when locking failed. Only a lock held elsewhere gives false, and only then is
// the message set.
bool LockDataFolder(const Options& options, std::string& message) {
    if (options.noLock) return true;
    const std::string dir = Platform::Storage::PersistentDataPath();
    std::string holder;
    switch (Platform::DataFolderLock::Acquire(dir, &holder)) {
        case Platform::DataFolderLock::Result::Acquired:
            return true;
        case Platform::DataFolderLock::Result::HeldElsewhere:
            message = "Fulcrum is already running with the data folder " + dir +
                      (holder.empty() ? "" : " (" + holder + ")") +
                      "; close it first. This copy exits and leaves the files alone.";
            return false;
        case Platform::DataFolderLock::Result::Failed:
            // Without the lock another copy would not be noticed, and the last to save would win.
            Platform::Log::Error("The data folder " + dir + " cannot be locked (" + std::strerror(errno) +
                                 "); this copy writes nothing there and progress is kept in memory only");
            // Play goes on, but from here storage must refuse writes, since nothing keeps a second
            // copy off the same files.
            Platform::Storage::RefuseWrites(true);
            return true;
    }
    // Each case above returns, so only a result value without a case gets here.
    return true;
}

}  // namespace App
