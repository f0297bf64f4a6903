/*
 * Opens a real window, draws one sky frame through the renderer and reads the pixels back, then
 * checks that a close request is seen and that Close() really closes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

using namespace Platform;
using namespace Platform::Render;

// Runs where there is a display (a desktop, or Xvfb in CI); skipped on bare machines.
TEST(RenderWindow, OpensAPortraitEs2WindowThatDrawsAndReadsBack) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display to open a window on";
    Window window;
    ASSERT_TRUE(window.Open({"render test", 540, 960, true, 4, false}));
    EXPECT_EQ(window.WindowWidth(), 540);
    EXPECT_EQ(window.WindowHeight(), 960);
    // The framebuffer may be larger than the window on a dense display, so drawing and capture
    // both use its own size.
    int width = window.FramebufferWidth(), height = window.FramebufferHeight();
    ASSERT_GT(width, 0);
    {
        // The inner scope ends the renderer while the window is still open.
        Renderer renderer;
        ASSERT_TRUE(renderer.Initialize());
        renderer.BeginFrame(width, height);
        renderer.DrawSky({Color{0, 0, 1}, Color{1, 0, 0}});
        renderer.EndFrame();
        // Captured before SwapBuffers, since a swap may leave the back buffer undefined.
        Image image = Screenshot::Capture(width, height);
        EXPECT_GT(image.At(width / 2, 1).b, 240);
        EXPECT_GT(image.At(width / 2, height - 2).r, 240);
        window.SwapBuffers();
        window.PollEvents();
        EXPECT_FALSE(window.ShouldClose());
    }
    window.RequestClose();
    EXPECT_TRUE(window.ShouldClose());
    window.Close();
    EXPECT_FALSE(window.IsOpen());
}
