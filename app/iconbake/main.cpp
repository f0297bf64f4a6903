// Draws the web app's icons at build time with the game's own renderer, offscreen (no window
// system needed), and writes them as PNG: a balanced plank on its pivot with a sphere on each
// arm, on the game's sky.
//
//   fulcrum-iconbake --out DIR     writes icon-192.png, icon-512.png, icon-maskable-512.png
//                                  and touch-icon-180.png
//
// The maskable icon keeps its drawing inside the middle 60 %, clear of any launcher's mask,
// and its sky runs to every edge; the touch icon (a phone's home screen, which rounds the
// corners itself and shows clear ones black) is the same drawing as the others, opaque to its
// edges; the others fill a rounded square on a clear ground.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/common/ProgramInfo.h"
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"

using namespace Platform;
using namespace Platform::Render;

namespace {

constexpr Color Sky = Color::Rgb(0x5E9EEB);
constexpr Color SkyLow = Color::Rgb(0xCDE8FA);
constexpr Color Plank = Color::Rgb(0x8A5A3B);
constexpr Color PlankEdge = Color::Rgb(0x5C3A24);
constexpr Color Pivot = Color::Rgb(0x264653);
constexpr Color Left = Color::Rgb(0xC8553D);
constexpr Color Right = Color::Rgb(0x178074);
constexpr Color Shine{1, 1, 1, 0.35f};

struct WebIcon {
    enum class Ground { Rounded, Maskable, Opaque };
    const char* file;
    int size;
    Ground ground;
};

void Ball(Renderer& r, float cx, float cy, float radius, Color color) {
    r.DrawRect({{cx - radius, cy - radius, 2 * radius, 2 * radius}, color, radius, radius * 0.12f, PlankEdge});
    const float shine = radius * 0.36f;
    r.DrawRect({{cx - radius * 0.5f - shine * 0.5f, cy - radius * 0.5f - shine * 0.5f, shine, shine}, Shine, shine * 0.5f});
}

// Everything in a unit box of `box` pixels whose top-left is (x, y).
void Scene(Renderer& r, float x, float y, float box) {
    auto at = [&](float u) { return u * box; };
    const float plankY = y + at(0.56f), plankH = at(0.075f);
    // The pivot: a stack of narrowing blocks reads as a wedge at icon sizes.
    for (int i = 0; i < 4; ++i) {
        const float w = at(0.07f + 0.05f * static_cast<float>(i)), h = at(0.055f);
        r.DrawRect({{x + at(0.5f) - w * 0.5f, plankY + plankH + h * static_cast<float>(i), w, h + 1}, Pivot, at(0.012f)});
    }
    r.DrawRect({{x + at(0.1f), plankY, at(0.8f), plankH}, Plank, plankH * 0.4f, at(0.012f), PlankEdge});
    const float radius = at(0.115f);
    Ball(r, x + at(0.24f), plankY - radius, radius, Left);
    Ball(r, x + at(0.76f), plankY - radius, radius, Right);
}

// The frame is cleared opaque; outside the rounded square the icon must be see-through.
void ClearCorners(Image& image, float radius) {
    const float side = static_cast<float>(image.width);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({radius - px, px - (side - radius), 0.0f});
            const float dy = std::max({radius - py, py - (side - radius), 0.0f});
            const float outside = std::sqrt(dx * dx + dy * dy) - radius;  // > 0 past the curve
            const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
            auto& alpha = image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
            alpha = static_cast<std::uint8_t>(static_cast<float>(alpha) * cover + 0.5f);
        }
}

bool Bake(const WebIcon& icon, const std::string& dir) {
    OffscreenContext context;
    if (!context.Create(icon.size, icon.size) || !context.MakeCurrent()) return false;
    bool ok = false;
    {
        Renderer renderer;
        if (renderer.Initialize()) {
            const float s = static_cast<float>(icon.size);
            renderer.BeginFrame(icon.size, icon.size);
            if (icon.ground == WebIcon::Ground::Maskable) {
                // Flat bands, not a gradient: a launcher shows the icon small, and flat colour
                // keeps the file a few kilobytes.
                renderer.DrawRect({{0, 0, s, s}, Sky});
                renderer.DrawRect({{0, s * 0.62f, s, s * 0.38f}, SkyLow});
                Scene(renderer, s * 0.2f, s * 0.2f, s * 0.6f);
            } else {
                const float corner = icon.ground == WebIcon::Ground::Opaque ? 0 : s * 0.22f;
                renderer.DrawRect({{0, 0, s, s}, Sky, corner});
                renderer.DrawRect({{0, s * 0.5f, s, s * 0.5f}, SkyLow, corner});
                renderer.DrawRect({{0, s * 0.5f, s, s * 0.25f}, SkyLow});
                Scene(renderer, s * 0.04f, s * 0.02f, s * 0.92f);
            }
            renderer.EndFrame();
            Image image = Screenshot::Capture(icon.size, icon.size);
            if (icon.ground == WebIcon::Ground::Rounded) ClearCorners(image, s * 0.22f);
            ok = Screenshot::WritePng(dir + "/" + icon.file, image);
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (App::AnswerHelpOrVersion(argc, argv, "fulcrum-iconbake",
                                 "fulcrum-iconbake: draws the web app's icons with the game's renderer, offscreen.\n\n"
                                 "usage: fulcrum-iconbake --out DIR\n"))
        return 0;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) dir = argv[++i];
        else {
            std::fprintf(stderr, "usage: fulcrum-iconbake --out DIR\n");
            return 2;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: fulcrum-iconbake --out DIR\n");
        return 2;
    }
    using Ground = WebIcon::Ground;
    for (const WebIcon& icon : {WebIcon{"icon-192.png", 192, Ground::Rounded}, WebIcon{"icon-512.png", 512, Ground::Rounded},
                                 WebIcon{"icon-maskable-512.png", 512, Ground::Maskable},
                                 WebIcon{"touch-icon-180.png", 180, Ground::Opaque}}) {
        if (!Bake(icon, dir)) {
            Log::Error(std::string("iconbake: cannot draw ") + icon.file);
            return 1;
        }
    }
    Log::Info("iconbake: icons drawn in " + dir);
    return 0;
}
