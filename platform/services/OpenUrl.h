#pragma once
#include <string>
#include <vector>

namespace Platform {

// Opens an address (a web page, a store page, a mail form) in whatever the system uses for it:
// `xdg-open` on desktop, started with the address as its one argument and never through a
// shell; `window.open` in the browser. Only addresses whose scheme is on the allow-list are
// opened; anything else (no scheme, a scheme not allowed, control characters, empty or longer
// than MaxLength) is refused with a warning.
//
// Every accepted address is recorded in Opened(), in order, for the driver's state and for
// tests. In record-only mode nothing is launched: the headless driver and the tests run so,
// and so does any run with FULCRUM_OPEN_URLS=0 in its environment.
class OpenUrl {
public:
    static constexpr std::size_t MaxLength = 2048;

    // True when the address was accepted (and launched, unless record-only). A launch that
    // fails is logged; the address still counts as opened, as the game never looks back.
    static bool Open(const std::string& address);
    // Whether Open would accept the address; `reason` says why not.
    static bool IsAllowed(const std::string& address, std::string& reason);

    // Lower-case scheme names without the colon; "https", "http", "market", "mailto" at start.
    static void SetAllowedSchemes(std::vector<std::string> schemes);
    static const std::vector<std::string>& AllowedSchemes();

    static void SetRecordOnly(bool recordOnly);
    static bool RecordOnly();  // until set, FULCRUM_OPEN_URLS=0 in the environment decides

    // The desktop opener: a program name looked up on PATH, or a path. "xdg-open" at start.
    static void SetProgram(std::string program);
    static const std::string& Program();
    // The arguments the opener is started with: {Program(), address}.
    static std::vector<std::string> LaunchArguments(const std::string& address);

    static const std::vector<std::string>& Opened();
    static void ClearOpened();
};

}  // namespace Platform
