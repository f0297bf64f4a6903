/*
 * Watches the game's language each frame and, on a change to Chinese, fetches the extra glyph
 * atlas and hands it to the renderer. The state in _han moves from Fetching to Merged or Failed in
 * the two callbacks, and it decides whether another fetch may start.
 */
#include "app/web/WebFonts.h"

#include <emscripten.h>
#include <span>

#include "app/web/WebRender.h"
#include "localization/LocalizationSystem.h"
#include "platform/Log.h"
#include "platform/render/FontAtlas.h"

namespace App::Web {

void WebFonts::Update() {
    using Localization::LocalizationSystem;
    const bool chinese = LocalizationSystem::IsInit() &&
                         LocalizationSystem::CurrentLanguage() == LocalizationSystem::Language::Chinese;
    // Only the change counts, not the language itself; otherwise a failed fetch would start again
    // on the next frame.
    const bool turnedChinese = chinese && !_wasChinese;
    _wasChinese = chinese;
    if (!turnedChinese || _han == Han::Fetching || _han == Han::Merged) return;
    _han = Han::Fetching;
    // The request carries this pointer, so the object must still exist when either callback runs.
    emscripten_async_wget_data(HanUrl, this, OnLoaded, OnFailed);
}

void WebFonts::OnLoaded(void* self, void* data, int size) {
    auto& fonts = *static_cast<WebFonts*>(self);
    auto atlas = Platform::Render::FontAtlas::Deserialize(
        std::span(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)));
    if (!atlas) {
        fonts._han = Han::Failed;
        Platform::Log::Error(std::string("web: ") + HanUrl + " is damaged; Chinese texts show stand-ins");
        return;
    }
    fonts._render.AddFontSupplement(std::move(*atlas));
    fonts._han = Han::Merged;
    Platform::Log::Info(std::string("web: the Chinese glyphs are in (") + HanUrl + ")");
}

void WebFonts::OnFailed(void* self) {
    static_cast<WebFonts*>(self)->_han = Han::Failed;
    Platform::Log::Warning(std::string("web: ") + HanUrl + " could not be fetched; Chinese texts show stand-ins");
}

}  // namespace App::Web
