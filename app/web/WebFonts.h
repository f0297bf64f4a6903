#pragma once
#include <array>

#include "localization/LocalizationSystem.h"

namespace App::Web {

class WebRender;

// The glyphs only one language needs (the Chinese ones, the Cyrillic ones) travel in files of
// their own beside the page, so players of the other languages never download them. Once the
// game is in that language (at start or when the player picks it), its file is fetched once and
// merged into the renderer's font; until it is in, those texts draw stand-ins. A failed fetch
// (offline before the file was ever cached) is tried again on the next change to that language.
class WebFonts {
public:
    struct Script {
        Localization::LocalizationSystem::Language language;
        const char* url;
        const char* name;  // for the log: "the Chinese glyphs are in"
    };
    static constexpr std::array<Script, 2> Scripts{{
        {Localization::LocalizationSystem::Language::Chinese, "fonts-han.atlas", "Chinese"},
        {Localization::LocalizationSystem::Language::Russian, "fonts-cyr.atlas", "Russian"},
    }};

    explicit WebFonts(WebRender& render) : _render(render) {}
    WebFonts(const WebFonts&) = delete;
    WebFonts& operator=(const WebFonts&) = delete;

    // Called every frame: starts a fetch when the language asks for it.
    void Update();

private:
    enum class State { Absent, Fetching, Merged, Failed };
    // What one fetch's callbacks need: the fonts and which script it brings.
    struct Fetch {
        WebFonts* fonts;
        std::size_t script;
    };
    static void OnLoaded(void* fetch, void* data, int size);
    static void OnFailed(void* fetch);

    WebRender& _render;
    std::array<State, Scripts.size()> _state{};
    std::array<Fetch, Scripts.size()> _fetches{};
    bool _hadLanguage = false;
    Localization::LocalizationSystem::Language _language{};
};

}  // namespace App::Web
