/*
 * Checks an address, records it and hands it to the browser or to a separate desktop process. Open
 * runs IsAllowed first, then adds the address to the record, asks RecordOnly whether to stop
 * there, and otherwise calls Launch. The scheme list, the program, the record-only choice and the
 * record share one State per engine, reached through S(), so a setter affects the calls that
 * follow it.
 */
#include "platform/services/OpenUrl.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/EngineValue.h"
#include "platform/Fail.h"
#include "platform/Log.h"
#include "platform/services/DetachedProcess.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {
namespace {

struct State {
    std::vector<std::string> schemes{"https", "http", "market", "mailto"};
    // Empty means undecided: SetRecordOnly or the first RecordOnly call fills it, and the
    // environment is not read again for this State.
    std::optional<bool> recordOnly;
    std::string program = "xdg-open";
    std::vector<std::string> opened;
};
// The current engine's: it starts as set before the engine was made (the tests open nothing),
// and the addresses it opens are its own.
State& S() {
    static EngineValue<State> state{{}, EngineStart::FromOutside};
    return state.Get();
}

#ifdef __EMSCRIPTEN__
EM_JS(void, web_open_url, (const char* address), {
    if (typeof window !== 'undefined') window.open(UTF8ToString(address), '_blank', 'noopener');
});
#endif

// Plain ASCII arithmetic, so the result does not depend on the C locale as std::tolower would.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSchemeChar(char c) { return IsAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// The scheme as written before the first ':' (letters, digits, "+-."; a letter first), in lower
// case; empty when the address does not start with one.
std::string SchemeOf(const std::string& address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string::npos || colon == 0 || !IsAlpha(address[0])) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeChar(address[i])) return {};
        scheme.push_back(Lower(address[i]));
    }
    return scheme;
}

// Addresses appear in logs shortened and without their control characters.
std::string Printable(const std::string& address) {
    std::string out;
    for (char c : address.substr(0, 120)) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass as below 0x20
        // without this cast.
        const auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7F ? '?' : c);
    }
    if (address.size() > 120) out += "...";
    return out;
}

void Launch(const std::string& address) {
#ifdef __EMSCRIPTEN__
    web_open_url(address.c_str());
#else
    std::string error;
    if (!DetachedProcess::Spawn(OpenUrl::LaunchArguments(address), error))
        Log::Warning("Could not open " + Printable(address) + ": " + error);
#endif
}

}  // namespace

bool OpenUrl::IsAllowed(const std::string& address, std::string& reason) {
    if (address.empty()) {
        reason = "the address is empty";
        return false;
    }
    if (address.size() > MaxLength) {
        reason = "the address is longer than " + std::to_string(MaxLength) + " characters";
        return false;
    }
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            reason = "the address holds control characters";
            return false;
        }
    }
    const std::string scheme = SchemeOf(address);
    if (scheme.empty()) {
        reason = "the address has no scheme";
        return false;
    }
    const auto& allowed = S().schemes;
    // An exact match is enough because SchemeOf and SetAllowedSchemes both lower the case.
    if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end()) {
        reason = "the scheme \"" + scheme + "\" is not allowed";
        return false;
    }
    // "mailto:" is 7 characters, the scheme's 6 plus the colon, so it is refused here.
    if (address.size() == scheme.size() + 1) {
        reason = "the address names nothing after its scheme";
        return false;
    }
    return true;
}

bool OpenUrl::Open(const std::string& address) {
    std::string reason;
    FULCRUM_REFUSE_IF(!IsAllowed(address, reason),
                      "Refused to open \"" + Printable(address) + "\": " + reason, false);
    // Recorded ahead of the launch, so record-only runs and failed launches leave the same entry.
    S().opened.push_back(address);
    if (RecordOnly()) {
        Log::Info("Open address (recorded only): " + address);
        return true;
    }
    Log::Info("Open address: " + address);
    Launch(address);
    return true;
}

// An empty list makes IsAllowed refuse every address.
void OpenUrl::SetAllowedSchemes(std::vector<std::string> schemes) {
    for (auto& scheme : schemes) std::transform(scheme.begin(), scheme.end(), scheme.begin(), Lower);
    S().schemes = std::move(schemes);
}

const std::vector<std::string>& OpenUrl::AllowedSchemes() { return S().schemes; }

void OpenUrl::SetRecordOnly(bool recordOnly) { S().recordOnly = recordOnly; }

bool OpenUrl::RecordOnly() {
    if (!S().recordOnly) {
        const char* env = std::getenv("FULCRUM_OPEN_URLS");
        // getenv gives null for an unset variable, and a std::string must not be built from null,
        // so env is tested first.
        S().recordOnly = env && std::string(env) == "0";
    }
    return *S().recordOnly;
}

void OpenUrl::SetProgram(std::string program) { S().program = std::move(program); }

const std::string& OpenUrl::Program() { return S().program; }

std::vector<std::string> OpenUrl::LaunchArguments(const std::string& address) { return {S().program, address}; }

// The live list, not a copy: it grows with later calls to Open, which may invalidate iterators
// into it.
const std::vector<std::string>& OpenUrl::Opened() { return S().opened; }

void OpenUrl::ClearOpened() { S().opened.clear(); }

}  // namespace Platform
