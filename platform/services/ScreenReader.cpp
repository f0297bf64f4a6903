#include "platform/services/ScreenReader.h"

#include "platform/EngineValue.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {
namespace {
struct Said {
    std::deque<std::string> news;
    std::string language;
};
// The current engine's news and language.
Said& State() {
    static EngineValue<Said> said;
    return said.Get();
}

#ifdef __EMSCRIPTEN__
// clang-format off
// The region is emptied first and filled a moment later, so a screen reader notices the same
// words twice in a row (a second loss of one level) as news.
EM_JS(void, web_announce, (const char* text), {
    var region = document.getElementById("announce");
    if (!region) return;
    var words = UTF8ToString(text);
    region.textContent = "";
    clearTimeout(region.fulcrumTimer);
    region.fulcrumTimer = setTimeout(function() { region.textContent = words; }, 100);
});
EM_JS(void, web_set_language, (const char* tag), { document.documentElement.lang = UTF8ToString(tag); });
// clang-format on
#endif
}  // namespace

void ScreenReader::Announce(const std::string& text) {
    auto& news = State().news;
    news.push_back(text);
    if (news.size() > Kept) news.pop_front();
#ifdef __EMSCRIPTEN__
    web_announce(text.c_str());
#endif
}

void ScreenReader::SetLanguage(const std::string& tag) {
    if (tag == State().language) return;
    State().language = tag;
#ifdef __EMSCRIPTEN__
    web_set_language(tag.c_str());
#endif
}

const std::deque<std::string>& ScreenReader::Announced() { return State().news; }

const std::string& ScreenReader::Language() { return State().language; }

void ScreenReader::Reset() { State() = {}; }

}  // namespace Platform
