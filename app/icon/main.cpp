// fulcrum-icon: the desktop icon, drawn at build time by the game's own renderer: the first
// level's plank and spheres under the game's sky, without the interface, cut square and
// written as PNGs of the sizes the desktop asks for.
//
//   fulcrum-icon --out-dir DIR --size N [--size N ...]   writes DIR/NxN.png for each N
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/common/ProgramInfo.h"
#include "content/GameScene.h"
#include "platform/BuildTree.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/services/OpenUrl.h"

namespace {

using Platform::Render::Image;

// The drawing is portrait, as the game is; the square is the band the plank and the waiting
// spheres stand in.
constexpr int DrawWidth = 1024, DrawHeight = 1820;
constexpr int SquareTop = 620;

// The square cut out and shrunk by averaging blocks of pixels (sizes that divide the
// square give exact boxes; others the nearest).
Image Cut(const Image& frame, int size) {
    Image out;
    out.width = out.height = size;
    out.pixels.resize(static_cast<std::size_t>(size) * size * 4);
    const double scale = static_cast<double>(DrawWidth) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = static_cast<int>(y * scale); sy < static_cast<int>((y + 1) * scale); ++sy)
                for (int sx = static_cast<int>(x * scale); sx < static_cast<int>((x + 1) * scale); ++sx) {
                    auto p = frame.At(sx, SquareTop + sy);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a, ++n;
                }
            for (int c = 0; c < 4; ++c)
                out.pixels[(static_cast<std::size_t>(y) * size + x) * 4 + c] = static_cast<std::uint8_t>(sum[c] / std::max(n, 1));
        }
    return out;
}

// The interface (the level label, the buttons) has no place on an icon.
void HideInterface(Platform::Engine& engine) {
    if (Platform::GameObject* canvas = engine.GetScene().Find("MainCanvas")) canvas->SetActive(false);
}

}  // namespace

int main(int argc, char** argv) {
    if (App::AnswerHelpOrVersion(argc, argv, "fulcrum-icon",
                                 "fulcrum-icon: draws the desktop icon (the first level under the game's sky) with\n"
                                 "the game's renderer, offscreen, as DIR/NxN.png for each size.\n\n"
                                 "usage: fulcrum-icon --out-dir DIR --size N [--size N ...]\n"))
        return 0;
    std::string outDir;
    std::vector<int> sizes;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--out-dir") outDir = argv[i + 1];
        else if (flag == "--size") sizes.push_back(std::atoi(argv[i + 1]));
    }
    if (outDir.empty() || sizes.empty()) {
        std::cerr << "usage: fulcrum-icon --out-dir DIR --size N [--size N ...]\n";
        return 2;
    }
    // The game keeps a save file; the icon's run keeps it in a folder of its own.
    std::string data = (std::filesystem::temp_directory_path() / "fulcrum-icon-XXXXXX").string();
    if (!mkdtemp(data.data())) return 1;
    Platform::Storage::SetPersistentDataPath(data);
    Platform::Random::Seed(1);
    Platform::Clock::Set({2026, 1, 1, 12, 0, 0});
    Platform::AudioDevice::OpenNull();
    Platform::OpenUrl::SetRecordOnly(true);
    Platform::Log::SetSink([](Platform::Log::Level level, std::string_view text) {
        if (level == Platform::Log::Level::Error) std::cerr << "fulcrum-icon: " << text << "\n";
    });

    int code = 1;
    {
        Platform::Render::OffscreenContext context;
        Platform::Render::SceneRenderer renderer;
        Platform::Engine engine;
        std::string error;
        if (!context.Create(DrawWidth, DrawHeight, 4) || !context.MakeCurrent()) {
            std::cerr << "fulcrum-icon: no offscreen drawing: " << context.Failure() << "\n";
        } else if (!renderer.Initialize(Platform::BuildTree::Find().fontAtlas)) {
            std::cerr << "fulcrum-icon: the renderer cannot start\n";
        } else {
            engine.SetScreenSize(DrawWidth, DrawHeight);
            if (!Content::Boot(engine, error)) {
                std::cerr << "fulcrum-icon: the game cannot start: " << error << "\n";
            } else {
                for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // the level built and at rest
                HideInterface(engine);
                renderer.Draw(engine, DrawWidth, DrawHeight);
                const Image frame = Platform::Render::Screenshot::Capture(DrawWidth, DrawHeight);
                code = 0;
                std::filesystem::create_directories(outDir);
                for (int size : sizes) {
                    const std::string path = outDir + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
                    if (size < 16 || size > DrawWidth || !Platform::Render::Screenshot::WritePng(path, Cut(frame, size)))
                        code = 1;
                }
            }
        }
    }
    Platform::Log::SetSink({});
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return code;
}
