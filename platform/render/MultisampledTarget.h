#pragma once
#include <span>

#include "platform/render/FrameDamage.h"

namespace Platform::Render {

// A multisampled colour and depth buffer of the renderer's own, for a surface drawn without
// multisampling (a page's canvas): frames are drawn into it and only the parts that changed
// are resolved into the surface, so a frame that changes a corner pays the smoothing of that
// corner and no full-surface resolve. Needs GL ES 3 (WebGL 2); Available() says whether the
// current context offers it.
class MultisampledTarget {
public:
    MultisampledTarget() = default;
    ~MultisampledTarget();
    MultisampledTarget(const MultisampledTarget&) = delete;
    MultisampledTarget& operator=(const MultisampledTarget&) = delete;

    // The samples the current context can give, at most `wanted`; 0 where it has no
    // multisampled framebuffers (GL ES 2, WebGL 1).
    static int Available(int wanted);

    // Binds the buffers for drawing, made again first when the size changed; false (and the
    // surface bound instead) when the driver refused them.
    bool Bind(int width, int height, int samples);
    // Copies the boxes (y up from the bottom, as FrameDamage gives them) from the buffers into
    // the surface, framebuffer 0, averaging the samples, and leaves the surface bound.
    void Resolve(std::span<const FrameDamage::Box> boxes);
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();

    unsigned _framebuffer = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0, _samples = 0;
};

}  // namespace Platform::Render
