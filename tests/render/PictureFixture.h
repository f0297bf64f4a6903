#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/BuildTree.h"
#include "platform/render/Gl.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"

namespace RenderTest {

// Draws frames offscreen through surfaceless EGL and keeps each picture as a PNG in the build
// folder. One context and renderer serve the whole suite (EGL has one display per process).
class RenderPicture : public ::testing::Test {
public:
    static constexpr int Width = 540, Height = 960;

    static void SetUpTestSuite() {
        if (context) return;
        context = std::make_unique<Platform::Render::OffscreenContext>();
        if (!context->Create(Width, Height, 4)) {
            skipReason = "no offscreen OpenGL ES 2 context: " + context->Failure();
            return;
        }
        renderer = std::make_unique<Platform::Render::Renderer>();
        if (!renderer->Initialize()) skipReason = "the renderer's shaders did not build (see the log)";
        else if (!renderer->LoadFont(Platform::BuildTree::Find().fontAtlas))
            skipReason = "no font atlas at " + Platform::BuildTree::Find().fontAtlas;
    }
    static void TearDownTestSuite() {
        renderer.reset();
        context.reset();
    }

protected:
    void SetUp() override {
        if (!skipReason.empty()) GTEST_SKIP() << skipReason;
        ASSERT_TRUE(context->MakeCurrent());
    }

    // Runs one frame (draw fills it between BeginFrame and EndFrame), reads it back and saves it.
    Platform::Render::Image Frame(const std::string& name, const std::function<void(Platform::Render::Renderer&)>& draw) {
        renderer->BeginFrame(Width, Height);
        draw(*renderer);
        renderer->EndFrame();
        Platform::Render::Image image = Platform::Render::Screenshot::Capture(Width, Height);
        std::filesystem::create_directories(Platform::BuildTree::Find().InBuild("pictures"));
        Platform::Render::Screenshot::WritePng(Platform::BuildTree::Find().InBuild("pictures") + "/" + name + ".png", image);
        return image;
    }

    static inline std::unique_ptr<Platform::Render::OffscreenContext> context;
    static inline std::unique_ptr<Platform::Render::Renderer> renderer;
    static inline std::string skipReason;
};

// Where a world point lands on the picture (pixels, origin top-left).
inline Platform::Vec2 Project(const Platform::Render::Camera& camera, Platform::Vec3 world, int width, int height) {
    Platform::Vec3 ndc = (camera.projection * camera.view).TransformPoint(world);
    return {(ndc.x + 1) * 0.5f * static_cast<float>(width), (1 - ndc.y) * 0.5f * static_cast<float>(height)};
}

inline float Brightness(Platform::Render::Rgba8 p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; }

// Angle between two colours as RGB directions: near zero for the same hue and saturation at
// any brightness, which is what lighting changes.
inline float HueAngle(Platform::Render::Rgba8 p, Platform::Color c) {
    float a[3] = {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f}, b[3] = {c.r, c.g, c.b};
    float dot = 0, la = 0, lb = 0;
    for (int i = 0; i < 3; ++i) {
        dot += a[i] * b[i];
        la += a[i] * a[i];
        lb += b[i] * b[i];
    }
    if (la <= 0 || lb <= 0) return 3.14159f;
    return std::acos(std::clamp(dot / std::sqrt(la * lb), -1.0f, 1.0f));
}

inline int ColourDistance(Platform::Render::Rgba8 p, Platform::Color c) {
    return std::abs(p.r - static_cast<int>(c.r * 255 + 0.5f)) + std::abs(p.g - static_cast<int>(c.g * 255 + 0.5f)) +
           std::abs(p.b - static_cast<int>(c.b * 255 + 0.5f));
}

// Pixels of the framebuffer whose alpha is short of 1, read as they are (Screenshot::Capture
// reports every pixel opaque). A page's canvas has alpha, so such a pixel lets the page show
// through the game.
inline int NotOpaquePixels(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    int count = 0;
    for (std::size_t i = 3; i < pixels.size(); i += 4) count += pixels[i] < 255 ? 1 : 0;
    return count;
}

}  // namespace RenderTest
