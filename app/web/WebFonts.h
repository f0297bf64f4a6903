#pragma once
#include <string>

namespace App::Web {

class WebRender;

// The glyphs only Chinese texts need travel in a file of their own beside the page, so players
// of the other languages never download them. Once the game is in Chinese (at start or when the
// player picks it), the file is fetched once and merged into the renderer's font; until it is
// in, those texts draw stand-ins. A failed fetch (offline before the file was ever cached) is
// tried again on the next language change to Chinese.
class WebFonts {
public:
    static constexpr const char* HanUrl = "fonts-han.atlas";

    explicit WebFonts(WebRender& render) : _render(render) {}
    WebFonts(const WebFonts&) = delete;
    WebFonts& operator=(const WebFonts&) = delete;

    // Called every frame: starts the fetch when the language asks for it.
    void Update();

private:
    static void OnLoaded(void* self, void* data, int size);
    static void OnFailed(void* self);

    WebRender& _render;
    enum class Han { Absent, Fetching, Merged, Failed } _han = Han::Absent;
    bool _wasChinese = false;
};

}  // namespace App::Web
