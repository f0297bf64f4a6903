#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/DrawData.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/MeshPass.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/SkyPass.h"
#include "platform/render/Texture.h"

namespace Platform::Render {

struct FrameStats {
    bool drawn = true;  // false: the frame showed nothing new and was left undrawn
    float redrawnShare = 1;  // of the screen's pixels, where only the changed part was drawn
    int drawCalls = 0;
    int triangles = 0;
    int meshes = 0;
    int particles = 0;
    int glyphs = 0;
};

// Draws one frame from plain draw data. Between BeginFrame and EndFrame the caller describes
// the frame in any order; EndFrame draws it in a fixed order: sky, opaque meshes, see-through
// meshes (back to front), world text, particles, then the interface in the order it was given.
// Needs a current GL ES 2 context for its whole life (create it after the window or offscreen
// context, destroy it before).
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the programs and builds the primitive meshes; false (with error lines) if the
    // driver refused a program.
    bool Initialize();
    // The same in two steps, for a host with other work to do while the driver compiles:
    // StartInitialize hands every program to the driver and asks it nothing; FinishInitialize
    // asks how they went (waiting for the driver where it is not done), finds the programs'
    // uniforms and builds the meshes. Nothing draws before FinishInitialize.
    bool StartInitialize();
    bool FinishInitialize();

    MeshId AddMesh(const MeshData& mesh);
    MeshId Mesh(Primitive primitive) const { return static_cast<MeshId>(primitive); }
    TextureId AddTexture(int width, int height, const std::uint8_t* rgba, bool smooth = true);

    // Also merges the supplements baked beside the atlas, where they exist ("NAME-han.atlas",
    // "NAME-cyr.atlas").
    bool LoadFont(const std::string& atlasPath);
    void SetFont(FontAtlas atlas);
    // Merges a supplement atlas (FontAtlas::Merge) into the loaded font and uploads the grown
    // bitmap; false, with the font unchanged, when there is none or it does not fit.
    bool AddFontSupplement(const std::string& atlasPath);
    bool AddFontSupplement(const FontAtlas& supplement);
    const FontAtlas* Font() const { return _font ? &*_font : nullptr; }
    int FontFace(std::string_view name) const;  // 0 when the atlas has no such face
    // How bold text is drawn: the atlas's "Bold" face where it has one; otherwise the regular
    // face from the same distance field, its strokes thickened and its letters spaced for it.
    struct BoldLook {
        int face = 0;
        float weight = 0;    // added to the text's own weight
        float tracking = 0;  // TextStyle::tracking
    };
    BoldLook Bold() const;
    // Laid-out size in pixels; zero without a font.
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = TextLayout::Unbounded) const;

    void BeginFrame(int width, int height);
    // Needed before DrawWorldText and before EndFrame when meshes or particles were given.
    void SetCamera(const Camera& camera) { _camera = camera; }
    void SetLighting(const Lighting& lighting) { _lighting = lighting; }
    void DrawSky(const SkyGradient& sky) { _sky = sky; }
    void DrawMesh(const MeshDraw& draw) { _meshDraws.push_back(draw); }
    void DrawParticles(std::span<const Particle> particles);
    void DrawWorldText(const WorldTextDraw& draw);
    // Interface draws given from now on are cut to this screen rectangle (a scrolled list's
    // viewport); nullopt stops cutting. BeginFrame clears it.
    void SetClip(std::optional<Rect> rect);
    void DrawRect(const RectDraw& draw);
    void DrawImage(const ImageDraw& draw);
    // Returns the layout drawn (its font size after shrinking, lines, size), valid until the
    // next text is drawn.
    const TextBlock& DrawText(const TextDraw& draw);
    void EndFrame();

    // With this on, a frame that would show what the last drawn one showed is not drawn at
    // all: no clear, no upload, no draw call, and the picture on screen stays. Objects that
    // moved by less than a pixel count as unmoved (a cloud's slow drift then draws only when
    // it has gone a pixel further). The caller must then not present an undrawn frame.
    void SetSkipUnchanged(bool skip) { _skipUnchanged = skip; }
    // With unchanged frames skipped, also draw a frame that changes a small part of the screen
    // only there (cut to the changed box): for a framebuffer that keeps its pixels between
    // frames (a page's canvas that preserves its drawing buffer), never one that swaps.
    void SetPartialRedraw(bool partial) { _partialRedraw = partial; }
    // The next frame draws whatever it holds (a screenshot reads it back, a window was exposed).
    void RedrawNext() { _damage.Forget(); }

    const FrameStats& Stats() const { return _stats; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void PrepareTarget();
    std::optional<FrameDamage::Parts> Describe();  // the frame's damage against the last drawn
    void DrawPasses(bool keepBatches);  // everything given, in its fixed order
    QuadBatch::GlyphShading Shading(Color color, Color outlineColor, float outlineWidthPx, float weight,
                                    float pixelsPerAtlasPixel) const;

    bool _ready = false;
    bool _starting = false, _startOk = true;  // between StartInitialize and FinishInitialize
    SkyPass _skyPass;
    MeshPass _meshPass;
    ParticlePass _particlePass;
    QuadBatch _worldText, _interface;
    Mat4 _worldTextMatrix;  // the camera matrix the world text batch holds
    std::vector<GpuMesh> _meshes;
    std::vector<Texture> _textures;
    std::optional<FontAtlas> _font;
    std::optional<Texture> _fontTexture;

    int _width = 0, _height = 0;
    Camera _camera;
    Lighting _lighting;
    std::optional<SkyGradient> _sky;
    std::vector<MeshDraw> _meshDraws;
    std::vector<Particle> _particles;
    TextBlock _textBlock;  // the last text's layout; its storage serves every label of a frame
    FrameStats _stats;
    bool _skipUnchanged = false, _partialRedraw = false, _targetReady = false;
    FrameDamage _damage;
    std::optional<QuadBatch::ClipBox> _cut;  // this frame is drawn only inside it
    std::uint64_t _generation = 0;  // counts texture changes, which the draw data cannot show
};

}  // namespace Platform::Render
