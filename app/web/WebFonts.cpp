/*
 * Watches the game's language and, on a change, downloads the glyph file listed for it. A script's
 * index in Scripts also picks its _state and _fetches entries, and the Fetch passed to the browser
 * brings that index back to the callback. There the state leaves Fetching for Merged or Failed.
 */
#include "app/web/WebFonts.h"

#include <emscripten.h>
#include <span>
#include <string>

#include "app/web/WebRender.h"
#include "platform/Log.h"
#include "platform/render/FontAtlas.h"

namespace App::Web {

void WebFonts::Update() {
    using Localization::LocalizationSystem;
    if (!LocalizationSystem::IsInit()) return;
    const LocalizationSystem::Language language = LocalizationSystem::CurrentLanguage();
    // The first pass counts as a change even when the language equals _language's initial value.
    const bool changed = !_hadLanguage || language != _language;
    _hadLanguage = true;
    _language = language;
    if (!changed) return;
    for (std::size_t i = 0; i < Scripts.size(); ++i) {
        // Failed is not skipped, so leaving Russian and returning fetches again.
        if (Scripts[i].language != language || _state[i] == State::Fetching || _state[i] == State::Merged) continue;
        _state[i] = State::Fetching;
        // The callback runs after Update returns, so its argument lives in a member, not a local.
        _fetches[i] = {this, i};
        emscripten_async_wget_data(Scripts[i].url, &_fetches[i], OnLoaded, OnFailed);
    }
}

void WebFonts::OnLoaded(void* fetch, void* data, int size) {
    const auto [fonts, i] = *static_cast<Fetch*>(fetch);
    const Script& script = Scripts[i];
    // Emscripten frees data once this callback returns.
    auto atlas = Platform::Render::FontAtlas::Deserialize(
        std::span(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)));
    if (!atlas) {
        fonts->_state[i] = State::Failed;
        Platform::Log::Error(std::string("web: ") + script.url + " is damaged; " + script.name + " texts show stand-ins");
        return;
    }
    fonts->_render.AddFontSupplement(std::move(*atlas));
    fonts->_state[i] = State::Merged;
    Platform::Log::Info(std::string("web: the ") + script.name + " glyphs are in (" + script.url + ")");
}

void WebFonts::OnFailed(void* fetch) {
    const auto [fonts, i] = *static_cast<Fetch*>(fetch);
    fonts->_state[i] = State::Failed;
    Platform::Log::Warning(std::string("web: ") + Scripts[i].url + " could not be fetched; " + Scripts[i].name +
                           " texts show stand-ins");
}

}  // namespace App::Web
