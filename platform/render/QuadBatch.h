#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/render/DrawData.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/FrameDigest.h"
#include "platform/render/Gl.h"
#include "platform/render/ShaderProgram.h"

namespace Platform::Render {

// Flat quads drawn in the order they were added: rounded rectangles, textured images and
// distance-field glyphs. Consecutive quads of one kind, texture and matrix share a draw call.
// The interface uses one with a pixel projection; world text uses one with the camera's
// view-projection, its labels' glyphs placed in the world as they are added.
class QuadBatch {
public:
    // How a run of glyphs is shaded, in the atlas's 0..1 distance units.
    struct GlyphShading {
        Color color;
        Color outlineColor;
        float fillEdge = 0.5f;
        float outlineEdge = 0.5f;  // equal to fillEdge: no outline
        float smoothing = 0.05f;
    };

    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool Initialize();
    // Once its programs are linked (the renderer's batch has closed).
    void FindUniforms();
    // Quads added from now on are transformed by this matrix (pixels or a label's plane to clip space).
    void SetMatrix(const Mat4& matrix);
    // Quads added from now on are cut to this framebuffer box (GL's pixels, origin bottom-left),
    // or not cut at all.
    struct ClipBox {
        int x, y, width, height;
    };
    void SetClip(std::optional<ClipBox> box);
    void AddRect(const RectDraw& draw);
    void AddImage(GLuint texture, const Rect& rect, const Rect& uv, Color color);
    // With `place`, the glyphs' layout plane is carried by it (a label's plane into the world)
    // before the batch's matrix applies, so labels with their own places share draw calls.
    void AddGlyphs(GLuint atlas, const std::vector<PlacedGlyph>& glyphs, const GlyphShading& shading,
                   const Mat4* place = nullptr);
    bool Empty() const { return _commands.empty(); }
    // Draws everything added and empties the batch, or keeps it to draw again (a frame drawn
    // in parts). Blending and depth state are the caller's.
    void Flush(bool keep = false);
    // Empties the batch without drawing (a frame that shows nothing new).
    void Discard();
    // What is waiting to be drawn, for a frame's damage: each quad with its pixels (in a
    // framebuffer of this size) into `list`, and the runs' order, textures, matrices and cuts
    // into the fingerprint of what changes the whole picture.
    void AddTo(FrameDamage& damage, int list, int width, int height) const;
    void AddLayoutTo(FrameDigest& digest) const;
    // Every run of the next flushes is also cut to this box (GL's pixels, in a framebuffer of
    // this size), or not; quads wholly outside it are not sent.
    void SetFrameCut(std::optional<ClipBox> box, int width = 0, int height = 0) {
        _frameCut = box;
        _frameWidth = width;
        _frameHeight = height;
    }
    // Runs before anything of a flush reaches GL (the renderer clears its target late).
    void SetBeforeDraw(std::function<void()> hook) { _beforeDraw = std::move(hook); }
    int DrawCalls() const { return _drawCalls; }

private:
    enum class Kind { Rect, Image, Glyph };
    struct Command {
        Kind kind;
        GLuint texture;
        int matrix;
        int clip;  // index into _clips, -1 for none
        int firstQuad;
        int quadCount;
    };
    struct RectVertex {
        float x, y, localX, localY;
        std::uint8_t color[4], border[4];
        float halfWidth, halfHeight, radius, borderWidth;
    };
    struct ImageVertex {
        float x, y, u, v;
        std::uint8_t color[4];
    };
    struct GlyphVertex {
        float x, y, z, u, v;
        std::uint8_t color[4], outline[4];
        float fillEdge, outlineEdge, smoothing;
    };

    void Append(Kind kind, GLuint texture, int quadCount);
    int QuadCount(Kind kind) const;
    void DrawRun(const Command& command, int firstQuad, int quadCount);
    bool QuadCorners(const Command& command, int quad, int width, int height, std::array<Vec2, 4>& out) const;
    FrameDamage::Box QuadBox(const Command& command, int quad, int width, int height) const;
    static FrameDamage::Box BoxOf(const std::array<Vec2, 4>& corners, int width, int height);

    ShaderProgram _rectProgram, _imageProgram, _glyphProgram;
    GLint _rectMatrix = -1, _imageMatrix = -1, _glyphMatrix = -1, _imageSampler = -1, _glyphSampler = -1;
    GLuint _buffers[3] = {0, 0, 0};
    GLuint _indexBuffer = 0;
    std::vector<RectVertex> _rects;
    std::vector<ImageVertex> _images;
    std::vector<GlyphVertex> _glyphs;
    std::vector<Mat4> _matrices;
    std::vector<ClipBox> _clips;
    int _clip = -1;
    std::vector<Command> _commands;
    int _drawCalls = 0;
    std::function<void()> _beforeDraw;
    std::optional<ClipBox> _frameCut;
    int _frameWidth = 0, _frameHeight = 0;
    bool _uploaded = false;  // the vertices added are in the buffers
};

}  // namespace Platform::Render
