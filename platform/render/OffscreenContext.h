#pragma once
#include <string>

namespace Platform::Render {

// An OpenGL ES 2.0 context drawing into an offscreen surface, with no window system at all
// (Mesa's surfaceless EGL platform): picture tests and screenshots on machines without X.
// Creation fails (one error line, false) where that platform or an ES 2 driver is missing.
class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool Create(int width, int height, int samples = 4);
    void Destroy();
    bool IsValid() const { return _context != nullptr; }
    bool MakeCurrent() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Samples() const { return _samples; }
    // The driver's renderer string, for log lines and skip messages.
    const std::string& Description() const { return _description; }
    // Why the last Create failed.
    const std::string& Failure() const { return _failure; }

private:
    bool Fail(const std::string& why);

    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    int _width = 0, _height = 0, _samples = 0;
    std::string _description, _failure;
};

}  // namespace Platform::Render
