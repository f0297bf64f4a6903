#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"

namespace Platform::Render {

// Bakes signed-distance glyphs from TrueType files into a FontAtlas. Used by the build's
// font tool, so the game ships a small bitmap instead of megabytes of font files.
class FontBaker {
public:
    struct Source {
        std::string path;
        int collectionIndex = 0;  // face inside a .ttc
        float embolden = 0;       // pixels (at the base size) the outlines grow: a bolder face
    };
    // A face draws each character from the first source that has it; line metrics and
    // kerning come from the first source.
    struct FaceRecipe {
        std::string name;
        std::vector<Source> sources;
    };
    struct Settings {
        float baseSize = 40;  // em size in pixels the distances are sampled at
        int spread = 5;       // pixels of distance kept around each outline
        int width = 1024;     // atlas width; the height is the smallest multiple of 64 that fits
        int maxHeight = 4096;
    };

    // Every face gets the given characters plus the stand-ins '?' and U+FFFD. Characters no
    // source has are left out with a warning. Unreadable fonts or an overfull atlas: error, nullopt.
    static std::optional<FontAtlas> Bake(const std::vector<FaceRecipe>& faces, std::vector<char32_t> characters,
                                         const Settings& settings);
};

}  // namespace Platform::Render
