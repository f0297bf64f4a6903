#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/Fail.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/render/Primitives.h"

namespace Platform::Render {

namespace {

// The atlas's distance values change by 127/255 over `spread` atlas pixels.
float DistancePerAtlasPixel(const FontAtlas& atlas) { return 127.0f / 255.0f / atlas.Spread(); }

// At weight 0 glyphs are filled up to exactly this distance value, about 0.502; a positive weight
// lowers the edge from here.
constexpr float OutlineValue = 128.0f / 255.0f;

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Initialize() { return StartInitialize() && FinishInitialize(); }

bool Renderer::StartInitialize() {
    if (_ready || _starting) return true;
    // Every program is compiled and linked first, and the driver asked how they went once,
    // in FinishInitialize (a driver in another process compiles meanwhile).
    ShaderProgram::OpenBatch();
    _startOk = _skyPass.Initialize();
    _startOk = _meshPass.Initialize() && _startOk;
    _startOk = _particlePass.Initialize() && _startOk;
    _startOk = _worldText.Initialize() && _startOk;
    _startOk = _interface.Initialize() && _startOk;
    // Built-in meshes first, so Mesh(Primitive) is their index.
    for (const MeshData& mesh : {Primitives::Box(), Primitives::Sphere(), Primitives::Cylinder(),
                                 Primitives::Capsule(), Primitives::Quad(), Primitives::Disc()})
        _meshes.emplace_back(mesh, _meshPass.PlacementsPerCall());
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _textures.emplace_back(1, 1, Texture::Format::Rgba8, white, false);
    glFlush();  // the driver starts on them now
    _starting = true;
    return true;
}

bool Renderer::FinishInitialize() {
    if (_ready) return true;
    if (!_starting) StartInitialize();
    _starting = false;
    bool ok = ShaderProgram::CloseBatch() && _startOk;
    _worldText.SetBeforeDraw([this] { PrepareTarget(); });
    _interface.SetBeforeDraw([this] { PrepareTarget(); });
    if (!ok) {
        Log::Error("renderer: a shader program failed; nothing will be drawn");
        return false;
    }
    _skyPass.FindUniforms();
    _meshPass.FindUniforms();
    _particlePass.FindUniforms();
    _worldText.FindUniforms();
    _interface.FindUniforms();
    _ready = true;
    return true;
}

// Exactly 65536 vertices still fit, as the highest index is then 65535. Initialize must run first,
// or the new mesh would take an index that belongs to a built-in shape.
MeshId Renderer::AddMesh(const MeshData& mesh) {
    if (mesh.vertices.size() > 65536) {
        Log::Error("renderer: a mesh of " + std::to_string(mesh.vertices.size()) +
                   " vertices exceeds 16-bit indices; drawing a box instead");
        return Mesh(Primitive::Box);
    }
    _meshes.emplace_back(mesh, _meshPass.PlacementsPerCall());
    return static_cast<MeshId>(_meshes.size() - 1);
}

TextureId Renderer::AddTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    FULCRUM_FAIL_IF(width <= 0 || height <= 0 || !rgba, "renderer: refused an empty texture", 0);
    _textures.emplace_back(width, height, Texture::Format::Rgba8, rgba, smooth);
    ++_generation;
    return static_cast<TextureId>(_textures.size() - 1);
}

bool Renderer::LoadFont(const std::string& atlasPath) {
    std::optional<FontAtlas> atlas = FontAtlas::Load(atlasPath);
    if (!atlas) return false;
    SetFont(std::move(*atlas));
    // Scripts baked apart ("fonts-han.atlas", "fonts-cyr.atlas" beside "fonts.atlas") join at
    // once where they are on disk; a page fetches its own later.
    const std::string suffix = ".atlas";
    if (atlasPath.size() > suffix.size() && atlasPath.ends_with(suffix)) {
        for (const char* script : {"-han", "-cyr"}) {
            const std::string path = atlasPath.substr(0, atlasPath.size() - suffix.size()) + script + suffix;
            if (Storage::Exists(path)) AddFontSupplement(path);
        }
    }
    return true;
}

void Renderer::SetFont(FontAtlas atlas) {
    _font = std::move(atlas);
    ++_generation;
    _fontTexture.emplace(_font->Width(), _font->Height(), Texture::Format::Alpha8, _font->Pixels().data(), true);
}

bool Renderer::AddFontSupplement(const std::string& atlasPath) {
    if (!_font) return false;
    std::optional<FontAtlas> supplement = FontAtlas::Load(atlasPath);
    return supplement && AddFontSupplement(*supplement);
}

// Merging happens on a copy, so a failed merge cannot leave the font in use half changed. Success
// replaces the whole texture, not just the added part.
bool Renderer::AddFontSupplement(const FontAtlas& supplement) {
    if (!_font) return false;
    FontAtlas merged = *_font;
    if (!merged.Merge(supplement)) return false;
    SetFont(std::move(merged));
    return true;
}

Renderer::BoldLook Renderer::Bold() const {
    if (_font && _font->FaceIndex("Bold") >= 0) return {_font->FaceIndex("Bold"), 0, 0};
    // A bold face's stems are about a sixth of an em wider than the regular's, and its letters
    // wider by as much: at the atlas's size, most of an atlas pixel on each side.
    const float grow = _font ? 0.025f * _font->BaseSize() : 0.8f;
    return {FontFace("Regular"), grow, 2 * grow};
}

int Renderer::FontFace(std::string_view name) const { return _font ? std::max(_font->FaceIndex(name), 0) : 0; }

Vec2 Renderer::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) const {
    return _font ? TextLayout::Measure(*_font, text, style, maxWidth) : Vec2{};
}

void Renderer::BeginFrame(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _stats = {};
    _sky.reset();
    _meshDraws.clear();
    _particles.clear();
    _targetReady = false;
    if (!_skipUnchanged) PrepareTarget();
    _interface.SetMatrix(Mat4::Orthographic(0, static_cast<float>(_width), static_cast<float>(_height), 0, -1, 1));
    _interface.SetClip(std::nullopt);
}

// The frame's first GL work: viewport and clear. Late when unchanged frames are skipped, so a
// skipped frame leaves the framebuffer untouched.
void Renderer::PrepareTarget() {
    if (_targetReady) return;
    _targetReady = true;
    glViewport(0, 0, _width, _height);
    if (_cut) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(_cut->x, _cut->y, _cut->width, _cut->height);
    }
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A mesh counts as changed when its mesh or facing changed, its colour by a step of the
// framebuffer's 8 bits or more, or a corner of its box is a pixel or more from where it was
// last drawn: a slow drift draws again once it has gone a pixel (all the puffs of a drifting
// cloud in the same frame), an idle sway once a limb's end has, a shadow fading with the
// height of what casts it once it shows.
std::optional<FrameDamage::Parts> Renderer::Describe() {
    FrameDigest everywhere;
    everywhere.Add(_width);
    everywhere.Add(_height);
    everywhere.Add(_generation);
    everywhere.Add(_camera);
    everywhere.Add(_lighting);
    everywhere.Add(_sky.has_value());
    if (_sky) everywhere.Add(*_sky);
    everywhere.AddAll(std::span<const Particle>(_particles));
    _worldText.AddLayoutTo(everywhere);
    _interface.AddLayoutTo(everywhere);
    _damage.Begin(everywhere.Value());

    const Mat4 viewProjection = _camera.projection * _camera.view;
    const float w = static_cast<float>(_width), h = static_cast<float>(_height);
    for (const MeshDraw& draw : _meshDraws) {
        FrameDigest look;
        look.Add(draw.mesh);
        look.Add(draw.doubleSided);
        const Vec3 origin{draw.model.At(0, 3), draw.model.At(1, 3), draw.model.At(2, 3)};
        look.Add(static_cast<std::int64_t>(std::floor(viewProjection.TransformPoint(origin).z * 4096.0f)));  // depth order
        std::array<float, 21> measures;
        std::size_t count = 0;
        for (float channel : {draw.color.r, draw.color.g, draw.color.b, draw.color.a, draw.emission})
            measures[count++] = channel * 255;
        FrameDamage::Box box{0, 0, _width, _height};
        const bool known = draw.mesh >= 0 && draw.mesh < static_cast<int>(_meshes.size());
        std::array<Vec2, 8> ndc;
        if (known && MeshPass::ScreenCorners(viewProjection, draw, _meshes[static_cast<std::size_t>(draw.mesh)], ndc)) {
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (const Vec2& c : ndc) {
                const float x = (c.x + 1) * 0.5f * w, y = (c.y + 1) * 0.5f * h;
                measures[count++] = x;
                measures[count++] = y;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
            box = FrameDamage::Box::Around(x0, y0, x1, y1, _width, _height);
        } else {
            // Reaching behind the eye (or unknown): its placement exactly, and anywhere.
            for (int column = 0; column < 4; ++column) look.Add(&draw.model.m[column * 4], 4 * sizeof(float));
        }
        _damage.Add(0, look.Value(), std::span<const float>(measures.data(), count), box);
    }
    _worldText.AddTo(_damage, 1, _width, _height);
    _interface.AddTo(_damage, 2, _width, _height);
    return _damage.Damage(_width, _height);
}

void Renderer::DrawParticles(std::span<const Particle> particles) {
    _particles.insert(_particles.end(), particles.begin(), particles.end());
}

// Turns pixel widths into distance units; a font must be loaded. With a spread of 8, one atlas
// pixel is about 0.062. At 2 screen pixels per atlas pixel, one screen pixel is 0.031, so a 2
// pixel outline at weight 0 moves the outline edge from 0.502 to about 0.440. The lower bound on
// the scale keeps tiny text from dividing by zero.
QuadBatch::GlyphShading Renderer::Shading(Color color, Color outlineColor, float outlineWidthPx, float weight,
                                          float pixelsPerAtlasPixel) const {
    float perScreenPixel = DistancePerAtlasPixel(*_font) / std::max(pixelsPerAtlasPixel, 1e-3f);
    QuadBatch::GlyphShading shading;
    shading.color = color;
    shading.outlineColor = outlineColor;
    // Weight 1 moves the outline one atlas pixel outwards: bolder in proportion at every size.
    shading.fillEdge = std::clamp(OutlineValue - weight * DistancePerAtlasPixel(*_font), 0.15f, 0.85f);
    // A width of zero or less leaves both edges equal, which AddGlyphs takes as no outline. The
    // floor keeps a wide outline above distance 0, where the glyph's whole quad would be filled.
    shading.outlineEdge = std::max(shading.fillEdge - std::max(outlineWidthPx, 0.0f) * perScreenPixel, 0.02f);
    // About one screen pixel of ramp: sharp but not jagged.
    shading.smoothing = std::min(0.55f * perScreenPixel, 0.25f);
    return shading;
}

const TextBlock& Renderer::DrawText(const TextDraw& draw) {
    TextBlock& block = _textBlock;
    if (!_font) {
        block = {};
        return block;
    }
    TextLayout::Layout(*_font, draw.text, draw.rect, draw.style, block);
    if (block.glyphs.empty()) return block;
    float scale = block.fontSize / _font->BaseSize();
    _interface.AddGlyphs(_fontTexture->Handle(), block.glyphs,
                         Shading(draw.color, draw.outlineColor, draw.outlineWidth, draw.weight, scale));
    _stats.glyphs += static_cast<int>(block.glyphs.size());
    return block;
}

void Renderer::DrawWorldText(const WorldTextDraw& draw) {
    if (!_font || draw.size <= 0) return;
    TextStyle style;
    style.fontSize = _font->BaseSize();  // layout units are atlas pixels
    style.face = draw.face;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    TextBlock& block = _textBlock;
    TextLayout::Layout(*_font, draw.text, Rect{0, 0, 0, 0}, style, block);
    if (block.glyphs.empty()) return;
    float k = draw.size / _font->BaseSize();
    Mat4 local = draw.model * Mat4::Scale({k, -k, 1});  // layout's y runs down, the world's up
    Mat4 viewProjection = _camera.projection * _camera.view;
    // How many screen pixels one atlas pixel covers here, for the antialiasing width.
    Mat4 toClip = viewProjection * local;
    float w0 = toClip.At(3, 3), w1 = toClip.At(3, 0) + toClip.At(3, 3);
    if (w0 <= 1e-4f || w1 <= 1e-4f) return;  // behind the camera
    Vec3 a = toClip.TransformPoint({0, 0, 0}), b = toClip.TransformPoint({1, 0, 0});
    float dx = (b.x - a.x) * 0.5f * static_cast<float>(_width), dy = (b.y - a.y) * 0.5f * static_cast<float>(_height);
    float pixels = std::sqrt(dx * dx + dy * dy);
    float outlinePx = draw.outlineWidth * _font->BaseSize() * pixels;
    // Every label shares the camera's matrix, so they all go in the same draw calls.
    if (_worldText.Empty() || std::memcmp(viewProjection.Data(), _worldTextMatrix.Data(), 16 * sizeof(float)) != 0) {
        _worldText.SetMatrix(viewProjection);
        _worldTextMatrix = viewProjection;
    }
    _worldText.AddGlyphs(_fontTexture->Handle(), block.glyphs,
                         Shading(draw.color, draw.outlineColor, outlinePx, draw.weight, pixels), &local);
    _stats.glyphs += static_cast<int>(block.glyphs.size());
}

void Renderer::SetClip(std::optional<Rect> rect) {
    if (!rect) {
        _interface.SetClip(std::nullopt);
        return;
    }
    // Screen rectangles have y down from the top; GL's scissor counts rows from the bottom.
    int left = static_cast<int>(std::floor(rect->x)), right = static_cast<int>(std::ceil(rect->x + rect->width));
    int top = static_cast<int>(std::floor(rect->y)), bottom = static_cast<int>(std::ceil(rect->y + rect->height));
    // Rounding outwards keeps partly covered pixels. On a screen 600 high, y from 10.5 to 20.2
    // becomes rows 10 to 21, giving a box that starts at 579 and is 11 high.
    _interface.SetClip(QuadBatch::ClipBox{left, _height - bottom, right - left, bottom - top});
}

void Renderer::DrawRect(const RectDraw& draw) { _interface.AddRect(draw); }

void Renderer::DrawImage(const ImageDraw& draw) {
    bool known = draw.texture >= 0 && draw.texture < static_cast<int>(_textures.size());
    GLuint handle = known ? _textures[static_cast<std::size_t>(draw.texture)].Handle() : 0;
    if (handle == 0 && !_textures.empty()) handle = _textures.front().Handle();
    _interface.AddImage(handle, draw.rect, draw.uv, draw.color);
}

void Renderer::EndFrame() {
    if (!_ready) return;
    if (_skipUnchanged) {
        const std::optional<FrameDamage::Parts> damage = Describe();
        // A batch that overflowed has drawn already: this frame is on its way, whole.
        if (!_targetReady && damage && damage->Empty()) {
            _worldText.Discard();
            _interface.Discard();
            _stats.drawn = false;
            _stats.meshes = static_cast<int>(_meshDraws.size());
            return;
        }
        _damage.Commit();
        if (_partialRedraw && damage && !_targetReady) {
            // Each changed part alone, everything drawn again inside it.
            _stats.redrawnShare = static_cast<float>(damage->Area()) / (static_cast<float>(_width) * _height);
            for (int i = 0; i < damage->count; ++i) {
                const FrameDamage::Box& b = damage->boxes[static_cast<std::size_t>(i)];
                _cut = QuadBatch::ClipBox{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
                _worldText.SetFrameCut(_cut, _width, _height);
                _interface.SetFrameCut(_cut, _width, _height);
                _targetReady = false;
                PrepareTarget();
                DrawPasses(i + 1 < damage->count);
            }
            glDisable(GL_SCISSOR_TEST);
            _cut.reset();
            _worldText.SetFrameCut(std::nullopt);
            _interface.SetFrameCut(std::nullopt);
            return;
        }
        PrepareTarget();
    }
    DrawPasses(false);
}

void Renderer::DrawPasses(bool keepBatches) {
    int calls = _worldText.DrawCalls() + _interface.DrawCalls();
    if (_sky) {
        _skyPass.Draw(*_sky, _width, _height);
        ++_stats.drawCalls;
    }
    // Within a part of the frame, meshes wholly outside it are not sent.
    std::optional<DrawGroups::Bounds> within;
    if (_cut) {
        auto ndc = [](int v, int size) { return 2.0f * static_cast<float>(v) / static_cast<float>(size) - 1; };
        within = DrawGroups::Bounds{ndc(_cut->x, _width), ndc(_cut->y, _height), ndc(_cut->x + _cut->width, _width),
                                    ndc(_cut->y + _cut->height, _height)};
    }
    _meshPass.Draw(_meshDraws, _meshes, _camera, _lighting, within);
    _stats.drawCalls += _meshPass.DrawCalls();
    _stats.triangles += _meshPass.Triangles();  // over the parts of a frame drawn in parts
    _stats.meshes = static_cast<int>(_meshDraws.size());

    glEnable(GL_BLEND);
    // Colour blends over; destination alpha stays opaque, so a web page never shows through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    _worldText.Flush(keepBatches);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    _particlePass.Draw(_particles, _camera);
    _stats.drawCalls += _particlePass.DrawCalls();
    _stats.particles = static_cast<int>(_particles.size());

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _interface.Flush(keepBatches);
    glDisable(GL_BLEND);
    glUseProgram(0);
    _stats.drawCalls += _worldText.DrawCalls() + _interface.DrawCalls() - calls;
}

}  // namespace Platform::Render
