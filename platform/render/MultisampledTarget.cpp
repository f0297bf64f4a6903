/*
 * Owns a multisampled colour and depth buffer that a frame is drawn into before its changed parts
 * are copied to framebuffer 0. A caller asks Available for a sample count, hands it to Bind before
 * drawing and calls Resolve once the frame is drawn. Bind keeps the buffers while size and samples
 * stay the same, and Resolve clips its boxes to that stored size. The GL calls, the destructor's
 * included, need the context to be current.
 */
#include "platform/render/MultisampledTarget.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cstring>

#include "platform/Log.h"

namespace Platform::Render {

MultisampledTarget::~MultisampledTarget() { Release(); }

int MultisampledTarget::Available(int wanted) {
    // GL ES 3 and WebGL 2 report "OpenGL ES 3.x" or "WebGL 2.0"; ES 2 and WebGL 1 have no
    // multisampled renderbuffers at all.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return 0;
    const bool three = std::strstr(version, "OpenGL ES 3") || std::strstr(version, "WebGL 2");
    if (!three || wanted <= 0) return 0;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The driver's limit wins: a wish for 8 where GL_MAX_SAMPLES is 4 gives 4.
    return std::min(wanted, static_cast<int>(most));
}

// Zeroing the names and sizes makes a second call do nothing and forces the next Bind to build new
// buffers.
void MultisampledTarget::Release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _width = _height = _samples = 0;
}

bool MultisampledTarget::Bind(int width, int height, int samples) {
    if (_framebuffer && width == _width && height == _height && samples == _samples) {
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        return true;
    }
    Release();
    // A resolve needs the surface's format: RGB where the surface has no alpha (a canvas made
    // opaque), RGBA otherwise.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alphaBits = 0;
    // The query answers for the framebuffer bound for drawing, so framebuffer 0 has to be bound
    // before it.
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    // Depth takes the same sample count as colour; with differing counts the framebuffer would be
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("renderer: the driver refused a multisampled framebuffer of " + std::to_string(width) + "x" +
                   std::to_string(height) + "; drawing without it");
        Release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    // Stored only after success, so a refused size is not taken for buffers that exist.
    _width = width;
    _height = height;
    _samples = samples;
    return true;
}

void MultisampledTarget::Resolve(std::span<const FrameDamage::Box> boxes) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);  // a blit is cut by the scissor too
    for (const FrameDamage::Box& box : boxes) {
        // In a target 800 wide, a box from 790 to 810 is copied from 790 to 800; one wholly
        // outside turns out empty and is skipped.
        const int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
        const int x1 = std::min(box.x1, _width), y1 = std::min(box.y1, _height);
        if (x1 <= x0 || y1 <= y0) continue;
        // From a multisampled buffer the two rectangles must be the same.
        glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Platform::Render
