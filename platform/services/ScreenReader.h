#pragma once
#include <deque>
#include <string>

namespace Platform {

// What a player who does not see the screen is told: short news for a screen reader (a level
// begins, is won, is lost) and the language the game's texts are in. In the browser the news
// goes to the page's polite live region and the language to the page's `lang`; elsewhere
// nothing reads them. Each is kept (the news as a bounded tail) for the driver's state and
// for tests.
class ScreenReader {
public:
    static constexpr std::size_t Kept = 20;

    static void Announce(const std::string& text);
    // A BCP 47 tag ("en", "zh-Hans"); a repeat of the current one changes nothing.
    static void SetLanguage(const std::string& tag);

    static const std::deque<std::string>& Announced();  // oldest first
    static const std::string& Language();               // empty until set
    static void Reset();
};

}  // namespace Platform
