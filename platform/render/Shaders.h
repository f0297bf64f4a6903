#pragma once

namespace Platform::Render {

// GLSL ES 1.00 sources of the renderer's programs, the same text for desktop GLES 2 and WebGL 1.
struct Shaders {
    static const char* const LitVertex;
    static const char* const LitFragment;
    static const char* const SkyVertex;
    static const char* const SkyFragment;
    static const char* const ParticleVertex;
    static const char* const ParticleFragment;
    static const char* const RectVertex;
    static const char* const RectFragment;
    static const char* const GlyphVertex;
    static const char* const GlyphFragment;
    static const char* const ImageVertex;
    static const char* const ImageFragment;
};

}  // namespace Platform::Render
