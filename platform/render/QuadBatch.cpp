/*
 * Collects rectangles, images and glyphs as quads and draws them in the order they were added,
 * with as few draw calls as that order allows. The Add methods write four vertices into the array
 * of their kind, and Append records them as runs that refer to a matrix and a clip by index. Flush
 * uploads the arrays and plays the runs back; it can keep them, so one frame can be drawn again
 * under another cut. AddTo and AddLayoutTo describe the same queued quads for finding what
 * changed. Initialize and then FindUniforms must come before the first Flush.
 */
#include "platform/render/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Primitives.h"
#include "platform/render/Shaders.h"

namespace Platform::Render {

namespace {

// 16-bit indices reach 65536 vertices: a batch holds at most this many quads of one kind
// before it flushes early.
constexpr int MaxQuads = 16384;

// Rounds to the nearest byte: 0.5 becomes 128, and values outside 0 to 1 are clamped first so that
// the cast cannot wrap.
void Pack(Color c, std::uint8_t out[4]) {
    const float values[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(std::clamp(values[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Turns a byte offset into the pointer type that GL's attribute and index calls take while a
// buffer is bound.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

QuadBatch::QuadBatch() = default;

QuadBatch::~QuadBatch() {
    // The three names are generated together, so the first one tells for all of them.
    if (_buffers[0]) glDeleteBuffers(3, _buffers);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
}

bool QuadBatch::Initialize() {
    bool ok = _rectProgram.Build("interface rectangle", Shaders::RectVertex, Shaders::RectFragment,
                                 {{0, "a_position"}, {1, "a_local"}, {2, "a_color"}, {3, "a_borderColor"}, {4, "a_shape"}});
    // Build stands before the && so that it runs even when an earlier program failed.
    ok = _imageProgram.Build("interface image", Shaders::ImageVertex, Shaders::ImageFragment,
                             {{0, "a_position"}, {1, "a_uv"}, {2, "a_color"}}) && ok;
    ok = _glyphProgram.Build("text", Shaders::GlyphVertex, Shaders::GlyphFragment,
                             {{0, "a_position"}, {1, "a_uv"}, {2, "a_color"}, {3, "a_outlineColor"}, {4, "a_edge"}}) &&
         ok;
    if (!ok) return false;

    glGenBuffers(3, _buffers);
    std::vector<std::uint16_t> indices;
    indices.reserve(MaxQuads * 6);
    // Quad q uses corners 4q to 4q + 3, so the last quad, 16383, ends at index 65535. All three
    // kinds share this one buffer.
    for (int q = 0; q < MaxQuads; ++q)
        for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(q * 4 + corner));
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Append and Discard rely on the list having a last matrix, so quads added before any
    // SetMatrix use the identity.
    _matrices.push_back(Mat4::Identity());
    return true;
}

void QuadBatch::FindUniforms() {
    _rectMatrix = _rectProgram.Uniform("u_matrix");
    _imageMatrix = _imageProgram.Uniform("u_matrix");
    _imageSampler = _imageProgram.Uniform("u_texture");
    _glyphMatrix = _glyphProgram.Uniform("u_matrix");
    _glyphSampler = _glyphProgram.Uniform("u_atlas");
}

// Affects only quads added later. The index -1 stands for no clip; each box set gets an entry of
// its own, so setting an equal box again still starts a new run.
void QuadBatch::SetClip(std::optional<ClipBox> box) {
    if (!box) {
        _clip = -1;
        return;
    }
    _clips.push_back(*box);
    _clip = static_cast<int>(_clips.size()) - 1;
}

void QuadBatch::SetMatrix(const Mat4& matrix) {
    // Without queued runs no index points into the list, so it can start over; otherwise old
    // matrices must stay for the runs that use them.
    if (_commands.empty()) _matrices.clear();
    _matrices.push_back(matrix);
}

int QuadBatch::QuadCount(Kind kind) const {
    switch (kind) {
        case Kind::Rect: return static_cast<int>(_rects.size() / 4);
        case Kind::Image: return static_cast<int>(_images.size() / 4);
        case Kind::Glyph: return static_cast<int>(_glyphs.size() / 4);
    }
    return 0;
}

// Must be called after the vertices are pushed, since the start of the new quads is counted back
// from the end of their array. With 10 rectangles stored and 1 just added, first is 9.
void QuadBatch::Append(Kind kind, GLuint texture, int quadCount) {
    _uploaded = false;
    int matrix = static_cast<int>(_matrices.size()) - 1;
    int first = QuadCount(kind) - quadCount;
    if (!_commands.empty()) {
        Command& last = _commands.back();
        // Only the latest run may grow. Joining an older one would draw these quads beneath
        // whatever was added in between, so rectangle, text, rectangle stays three runs.
        if (last.kind == kind && last.texture == texture && last.matrix == matrix && last.clip == _clip &&
            last.firstQuad + last.quadCount == first) {
            last.quadCount += quadCount;
            return;
        }
    }
    _commands.push_back({kind, texture, matrix, _clip, first, quadCount});
}

void QuadBatch::AddRect(const RectDraw& draw) {
    // Quads with no area or no visible colour are dropped here and cost neither vertices nor a
    // run.
    if (draw.rect.width <= 0 || draw.rect.height <= 0 || (draw.color.a <= 0 && draw.borderColor.a <= 0)) return;
    // Checked before the vertices go in, as the indices cannot reach a further quad. The early
    // flush empties the batch but keeps the current matrix and clip.
    if (QuadCount(Kind::Rect) >= MaxQuads) Flush();
    float hw = draw.rect.width * 0.5f, hh = draw.rect.height * 0.5f;
    // A corner can be no rounder than half the shorter side: radius 30 on a 100 x 20 rectangle
    // becomes 10.
    float radius = std::clamp(draw.cornerRadius, 0.0f, std::min(hw, hh));
    float border = draw.borderWidth > 0 ? draw.borderWidth : 0.0f;
    // A pixel of margin around the shape leaves room for its antialiased edge.
    constexpr float Margin = 1.0f;
    float cx = draw.rect.x + hw, cy = draw.rect.y + hh;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Without a border the rim takes the fill's colour, so a border colour that was set cannot
    // show at the edge.
    Color borderColor = border > 0 ? draw.borderColor : draw.color;
    for (const auto& c : corners) {
        RectVertex v{};
        // A rectangle 100 wide at x 10 has its centre at 60 and local x from -51 to 51, so its
        // quad spans 9 to 111. The half sizes stored below leave the margin out and describe the
        // true shape.
        v.localX = c[0] * (hw + Margin);
        v.localY = c[1] * (hh + Margin);
        v.x = cx + v.localX;
        v.y = cy + v.localY;
        Pack(draw.color, v.color);
        Pack(borderColor, v.border);
        v.halfWidth = hw;
        v.halfHeight = hh;
        v.radius = radius;
        v.borderWidth = border;
        _rects.push_back(v);
    }
    // Rectangles use no texture; the constant 0 lets neighbouring ones join into one run.
    Append(Kind::Rect, 0, 1);
}

void QuadBatch::AddImage(GLuint texture, const Rect& rect, const Rect& uv, Color color) {
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    if (QuadCount(Kind::Image) >= MaxQuads) Flush();
    // The same 0 or 1 picks the side of both rectangles, so the uv rectangle's origin lands on the
    // origin of the drawn one.
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) {
        ImageVertex v{};
        v.x = rect.x + c[0] * rect.width;
        v.y = rect.y + c[1] * rect.height;
        v.u = uv.x + c[0] * uv.width;
        v.v = uv.y + c[1] * uv.height;
        Pack(color, v.color);
        _images.push_back(v);
    }
    Append(Kind::Image, texture, 1);
}

// Takes the glyphs' rectangles as already laid out. Where place is given, it moves them before the
// current matrix applies.
void QuadBatch::AddGlyphs(GLuint atlas, const std::vector<PlacedGlyph>& glyphs, const GlyphShading& shading,
                          const Mat4* place) {
    if (glyphs.empty() || (shading.color.a <= 0 && shading.outlineColor.a <= 0)) return;
    std::uint8_t color[4], outline[4];
    Pack(shading.color, color);
    // An outline exists only where its edge lies below the fill's. Otherwise it takes the fill
    // colour, and its edge is capped to the fill's further down.
    Pack(shading.outlineEdge < shading.fillEdge ? shading.outlineColor : shading.color, outline);
    for (const PlacedGlyph& g : glyphs) {
        // Tested for each glyph, because a long text can fill the batch midway; the rest then
        // continues in the next one.
        if (QuadCount(Kind::Glyph) >= MaxQuads) Flush();
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& c : corners) {
            GlyphVertex v{};
            v.x = g.rect.x + c[0] * g.rect.width;
            v.y = g.rect.y + c[1] * g.rect.height;
            // Applying the placement here rather than through a matrix lets texts with different
            // placements share one run. It can move glyphs out of the plane, hence their z.
            if (place) {
                const Vec3 p = place->TransformPoint({v.x, v.y, 0});
                v.x = p.x;
                v.y = p.y;
                v.z = p.z;
            }
            v.u = c[0] ? g.u1 : g.u0;
            v.v = c[1] ? g.v1 : g.v0;
            std::copy_n(color, 4, v.color);
            std::copy_n(outline, 4, v.outline);
            v.fillEdge = shading.fillEdge;
            v.outlineEdge = std::min(shading.outlineEdge, shading.fillEdge);
            v.smoothing = shading.smoothing;
            _glyphs.push_back(v);
        }
        // Glyphs of one text extend the same run, unless a flush came between them.
        Append(Kind::Glyph, atlas, 1);
    }
}

// Expects the program, buffer and attributes of the command's kind to be bound already, as the
// uniform goes to the program in use. The range may be only part of the command's run.
void QuadBatch::DrawRun(const Command& command, int firstQuad, int quadCount) {
    const Mat4& matrix = _matrices[static_cast<std::size_t>(command.matrix)];
    switch (command.kind) {
        case Kind::Rect:
            glUniformMatrix4fv(_rectMatrix, 1, GL_FALSE, matrix.Data());
            break;
        case Kind::Image:
            glUniformMatrix4fv(_imageMatrix, 1, GL_FALSE, matrix.Data());
            glBindTexture(GL_TEXTURE_2D, command.texture);
            break;
        case Kind::Glyph:
            glUniformMatrix4fv(_glyphMatrix, 1, GL_FALSE, matrix.Data());
            glBindTexture(GL_TEXTURE_2D, command.texture);
            break;
    }
    // The vertex pointers stay at the start of the buffer and the indices select the quads:
    // starting at quad 3 skips 3 * 6 * 2 = 36 bytes.
    glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_SHORT,
                   Offset(static_cast<std::size_t>(firstQuad) * 6 * sizeof(std::uint16_t)));
    ++_drawCalls;
}

// Where a quad's corners land in framebuffer pixels (GL's, origin bottom-left); false when it
// reaches behind the eye.
bool QuadBatch::QuadCorners(const Command& command, int quad, int width, int height, std::array<Vec2, 4>& out) const {
    const Mat4& m = _matrices[static_cast<std::size_t>(command.matrix)];
    const auto first = static_cast<std::size_t>(quad) * 4;
    // Rectangles and images lie in the plane z = 0; only glyphs store a z of their own.
    auto vertexAt = [&](std::size_t k) {
        switch (command.kind) {
            case Kind::Rect: return Vec3{_rects[first + k].x, _rects[first + k].y, 0};
            case Kind::Image: return Vec3{_images[first + k].x, _images[first + k].y, 0};
            case Kind::Glyph: break;
        }
        return Vec3{_glyphs[first + k].x, _glyphs[first + k].y, _glyphs[first + k].z};
    };
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (std::size_t k = 0; k < 4; ++k) {
        const Vec3 p = vertexAt(k);
        // This is the clip-space w, the fourth row of the matrix times the point. At or below zero
        // the perspective division would give a mirrored or endless position.
        const float cw = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
        // Written as a negation so that a NaN is turned away as well.
        if (!(cw > 1e-6f)) return false;
        const Vec3 ndc = m.TransformPoint(p);
        // Maps -1 to 1 onto 0 to the frame's size: an x of 0 in a frame 800 wide lands at 400.
        out[k] = {(ndc.x + 1) * 0.5f * w, (ndc.y + 1) * 0.5f * h};
    }
    return true;
}

FrameDamage::Box QuadBatch::QuadBox(const Command& command, int quad, int width, int height) const {
    std::array<Vec2, 4> corners;
    // Without a usable position the whole frame is taken, so the quad is not left out by mistake.
    if (!QuadCorners(command, quad, width, height, corners)) return {0, 0, width, height};
    return BoxOf(corners, width, height);
}

FrameDamage::Box QuadBatch::BoxOf(const std::array<Vec2, 4>& corners, int width, int height) {
    // The limits start inside out, so the first corner replaces all four of them.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2& c : corners) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    return FrameDamage::Box::Around(x0, y0, x1, y1, width, height);
}

// Each quad's look exactly, and what changes with its size in steps too small to see: its
// corners in pixels, a rectangle's size, corners and rim in pixels, a glyph's outline and
// edge ramp (which follow its size on screen) in steps of 8 bits. A growing button or label
// then shows a change once it has grown a pixel.
void QuadBatch::AddTo(FrameDamage& damage, int list, int width, int height) const {
    // Runs are walked in drawing order and quads in order within them, so the damage list receives
    // them as they will be painted.
    for (const Command& command : _commands) {
        for (int q = command.firstQuad; q < command.firstQuad + command.quadCount; ++q) {
            const auto first = static_cast<std::size_t>(q) * 4;
            FrameDigest look;
            look.Add(command.texture);
            // Twelve is the most that is needed: a rectangle's four sizes plus two coordinates for
            // each of four corners. A glyph uses ten and an image eight.
            std::array<float, 12> measures;
            std::size_t count = 0;
            std::array<Vec2, 4> corners;
            const bool placed = QuadCorners(command, q, width, height, corners);
            switch (command.kind) {
                case Kind::Rect: {
                    // The four vertices of a quad carry the same colours and shape, so the first
                    // one speaks for all.
                    const RectVertex& v = _rects[first];
                    look.Add(v.color);
                    look.Add(v.border);
                    for (float size : {v.halfWidth, v.halfHeight, v.radius, v.borderWidth}) measures[count++] = size;
                    break;
                }
                case Kind::Image:
                    // Texture coordinates differ from corner to corner, so all four count; the
                    // same picture showing another part of its texture is a change.
                    for (std::size_t k = 0; k < 4; ++k) {
                        look.Add(_images[first + k].u);
                        look.Add(_images[first + k].v);
                    }
                    look.Add(_images[first].color);
                    break;
                case Kind::Glyph: {
                    const GlyphVertex& v = _glyphs[first];
                    for (std::size_t k = 0; k < 4; ++k) {
                        look.Add(_glyphs[first + k].u);
                        look.Add(_glyphs[first + k].v);
                    }
                    look.Add(v.color);
                    look.Add(v.outline);
                    look.Add(v.fillEdge);
                    // Scaled so that a difference of 1 is one step of 8 bits, which puts these
                    // values on a scale comparable to the pixel measures beside them.
                    measures[count++] = v.outlineEdge * 255;
                    measures[count++] = v.smoothing * 255;
                    break;
                }
            }
            if (placed) {
                for (const Vec2& c : corners) {
                    measures[count++] = c.x;
                    measures[count++] = c.y;
                }
            } else {
                look.Add(q);  // behind the eye: anywhere, and never the same
                look.Add(&corners, 0);
            }
            // Only the first count measures have been filled in, so only those are passed on.
            damage.Add(list, look.Value(), std::span<const float>(measures.data(), count),
                       placed ? BoxOf(corners, width, height) : FrameDamage::Box{0, 0, width, height});
        }
    }
}

// Covers how the quads are grouped, placed and clipped but not their vertices, which AddTo reports
// quad by quad.
void QuadBatch::AddLayoutTo(FrameDigest& digest) const {
    digest.AddAll(std::span(_matrices));
    digest.AddAll(std::span(_clips));
    digest.AddAll(std::span(_commands));
}

// With keep set, the queue and the uploaded vertices stay for another Flush. Otherwise everything
// queued is dropped after drawing.
void QuadBatch::Flush(bool keep) {
    // Nothing queued means no GL call at all, and the hook does not run either.
    if (_commands.empty()) return;
    if (_beforeDraw) _beforeDraw();
    // Upload each kind's vertices once; the runs then draw slices of them.
    auto upload = [](GLuint buffer, const auto& vertices) {
        if (vertices.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(vertices[0])), vertices.data(),
                     GL_STREAM_DRAW);
    };
    // Adding a quad or discarding the batch clears the flag, so a repeated Flush sends vertices
    // again only when they differ.
    if (!_uploaded) {  // a frame drawn in parts sends its vertices once
        upload(_buffers[0], _rects);
        upload(_buffers[1], _images);
        upload(_buffers[2], _glyphs);
        _uploaded = true;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glActiveTexture(GL_TEXTURE0);

    Kind bound = _commands.front().kind;
    // Forces the first run to bind its kind, although bound already names that kind.
    bool any = false;
    auto bindKind = [&](Kind kind) {
        // Images use three attributes and the other kinds five. Switching all of them off first
        // keeps slots 3 and 4 from still reading another kind's buffer.
        for (GLuint a = 0; a < 5; ++a) glDisableVertexAttribArray(a);
        switch (kind) {
            case Kind::Rect: {
                _rectProgram.Use();
                // Each attribute pointer remembers the buffer bound at the moment it is set, so
                // the bind has to come first.
                glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
                GLsizei s = sizeof(RectVertex);
                glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(RectVertex, x)));
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(RectVertex, localX)));
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, Offset(offsetof(RectVertex, color)));
                glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, Offset(offsetof(RectVertex, border)));
                // Reads four floats in a row from halfWidth on, so the shape fields must stay next
                // to each other in the vertex.
                glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, s, Offset(offsetof(RectVertex, halfWidth)));
                for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
                break;
            }
            case Kind::Image: {
                _imageProgram.Use();
                glUniform1i(_imageSampler, 0);
                glBindBuffer(GL_ARRAY_BUFFER, _buffers[1]);
                GLsizei s = sizeof(ImageVertex);
                glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(ImageVertex, x)));
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(ImageVertex, u)));
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, Offset(offsetof(ImageVertex, color)));
                for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
                break;
            }
            case Kind::Glyph: {
                _glyphProgram.Use();
                glUniform1i(_glyphSampler, 0);
                glBindBuffer(GL_ARRAY_BUFFER, _buffers[2]);
                GLsizei s = sizeof(GlyphVertex);
                // Three components here, where the other kinds have two, because a placed glyph
                // has a depth.
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, Offset(offsetof(GlyphVertex, x)));
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(GlyphVertex, u)));
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, Offset(offsetof(GlyphVertex, color)));
                glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, Offset(offsetof(GlyphVertex, outline)));
                // Reads three floats in a row from fillEdge on, which ties the order of these
                // fields to the shader's attribute.
                glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, s, Offset(offsetof(GlyphVertex, fillEdge)));
                for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
                break;
            }
        }
        bound = kind;
        any = true;
    };
    // A run's cut is its own clip within the frame's (a frame drawn only where it changed).
    auto applyCut = [this](int clip) {
        std::optional<ClipBox> cut = _frameCut;
        if (clip >= 0) {
            const ClipBox& c = _clips[static_cast<std::size_t>(clip)];
            if (!cut) {
                cut = c;
            } else {
                // A frame cut from 0 to 100 and a clip from 80 to 130 leave 80 to 100, a width of
                // 20. Boxes that do not overlap would give a negative width; the 0 used instead
                // draws nothing.
                const int x0 = std::max(cut->x, c.x), y0 = std::max(cut->y, c.y);
                const int x1 = std::min(cut->x + cut->width, c.x + c.width), y1 = std::min(cut->y + cut->height, c.y + c.height);
                cut = ClipBox{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
            }
        }
        if (!cut) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        // GL rejects a negative size and would keep the old scissor, so a cut taken over unchanged
        // is limited here too.
        glScissor(cut->x, cut->y, std::max(cut->width, 0), std::max(cut->height, 0));
    };
    // The value -1 already means a run without a clip, so the start value must differ from it for
    // such a run to apply its cut.
    int scissor = -2;  // none applied yet
    for (const Command& command : _commands) {
        // Inside a frame's cut, only the stretch of the run from its first quad there to its last.
        int first = command.firstQuad, end = command.firstQuad + command.quadCount;
        // Trimming works from both ends only. Quads in the middle that miss the cut are still
        // sent, and the scissor removes their pixels.
        if (_frameCut) {
            const FrameDamage::Box cut{_frameCut->x, _frameCut->y, _frameCut->x + _frameCut->width,
                                       _frameCut->y + _frameCut->height};
            auto meets = [&](int q) {
                const FrameDamage::Box b = QuadBox(command, q, _frameWidth, _frameHeight);
                // Boxes that merely touch count as meeting, which errs towards drawing a quad too
                // many.
                return b.x0 <= cut.x1 && cut.x0 <= b.x1 && b.y0 <= cut.y1 && cut.y0 <= b.y1;
            };
            while (first < end && !meets(first)) ++first;
            while (end > first && !meets(end - 1)) --end;
            // Skipped before any binding, so a run outside the cut costs no state change.
            if (first == end) continue;
        }
        if (!any || command.kind != bound) bindKind(command.kind);
        // Indices are compared, not boxes, so the scissor is set again only when the run refers to
        // another clip entry.
        if (command.clip != scissor) {
            scissor = command.clip;
            applyCut(scissor);
        }
        DrawRun(command, first, end - first);
    }
    // Applying no clip restores the frame's cut, or switches the scissor off where there is none.
    applyCut(-1);  // the frame's cut stays for what is drawn after
    for (GLuint a = 0; a < 5; ++a) glDisableVertexAttribArray(a);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!keep) Discard();
}

// Empties the queue without drawing it and carries the current matrix and clip over.
void QuadBatch::Discard() {
    // What was set last still holds for quads added after this.
    Mat4 current = _matrices.back();
    // The box is copied out because clearing the list would leave the index pointing at nothing.
    std::optional<ClipBox> clip;
    if (_clip >= 0) clip = _clips[static_cast<std::size_t>(_clip)];
    _rects.clear();
    _images.clear();
    _glyphs.clear();
    _commands.clear();
    _uploaded = false;
    // The current matrix becomes entry 0, so the list again has the last entry that Append refers
    // to.
    _matrices.assign(1, current);
    _clips.clear();
    _clip = -1;
    // Stores the saved box as the first entry of the new list, or leaves the clip off where none
    // was set.
    SetClip(clip);
}

}  // namespace Platform::Render
