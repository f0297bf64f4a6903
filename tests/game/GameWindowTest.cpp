#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/BuildTree.h"
#include "content/Authoring.h"
#include "game/GameProcess.h"
#include "game/Picture.h"
#include "game/VirtualDisplay.h"
#include "platform/render/SceneLook.h"

using GameTest::Picture;
using nlohmann::json;

namespace {

const std::string Pictures = Platform::BuildTree::Find().InBuild("pictures/game");

std::string FreshDir(const std::string& name) {
    const std::string dir = Pictures + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
    return dir;
}

}  // namespace

// A real GLFW window on a virtual X display: the first second of play, written as the screenshot.
TEST(GameWindow, OpensUnderXvfbAndWritesItsFirstSecondAtTheAskedSize) {
    GameTest::VirtualDisplay display;
    if (!display.Start()) GTEST_SKIP() << display.Why();
    const std::string dir = FreshDir("window");
    const std::string shot = dir + "/window.png";
    int code = GameTest::RunToEnd({Platform::BuildTree::Find().InBuild(FULCRUM_GAME_IN_BUILD), "--data-dir", dir + "/data", "--size", "600x1000", "--screenshot", shot},
                                  dir + "/stderr.txt",
                                  // In a sanitizer build: the X driver's allocations are reported after
                                  // the window system unloads it, past any suppression by module.
                                  {"DISPLAY=" + display.Name(), "ASAN_OPTIONS=detect_leaks=0"});
    const std::string log = GameTest::ReadFile(dir + "/stderr.txt");
    ASSERT_EQ(code, 0) << log;
    EXPECT_NE(log.find("first frame drawn"), std::string::npos) << log;
    Picture picture;
    ASSERT_TRUE(picture.Load(shot)) << log;
    EXPECT_EQ(picture.Width(), 600);
    EXPECT_EQ(picture.Height(), 1000);
    const auto sky = Platform::Render::SceneLook{}.sky.top;
    EXPECT_LE(GameTest::ColourDistance(picture.At(590, 2), sky), 30);
    // The grass across the middle of the lower half.
    int grass = 0;
    for (int x = 20; x < 600; x += 20) grass += GameTest::HueAngle(picture.At(x, 720), Content::Authoring::Grass) < 0.15f;
    EXPECT_GE(grass, 20);
}

// The whole way from a hand on the mouse to the game: X events, GLFW's callbacks, window
// coordinates scaled to the drawing buffer, the engine's pointer, the sphere's drag and glue.
TEST(GameWindow, APersonsMouseDragsASphereOntoAStick) {
    GameTest::VirtualDisplay display;
    if (!display.Start()) GTEST_SKIP() << display.Why();
    const std::string dir = FreshDir("window_mouse");
    GameTest::GameProcess game;
    ASSERT_TRUE(game.Start({Platform::BuildTree::Find().InBuild(FULCRUM_GAME_IN_BUILD), "--data-dir", dir + "/data", "--size", "540x960", "--seed", "7", "--lang",
                            "en", "--script", "/dev/stdin"},
                           dir + "/stderr.txt", {"DISPLAY=" + display.Name(), "ASAN_OPTIONS=detect_leaks=0"}));
    game.Send("wait 1");
    json window = game.Ask("window");
    json state = game.Ask("state");
    ASSERT_TRUE(window.is_object() && window["window"] == true) << GameTest::ReadFile(dir + "/stderr.txt");
    ASSERT_TRUE(state.contains("spheres"));

    // Screen points of the state are drawing-buffer pixels; the X pointer moves in screen coordinates.
    const float sx = window["framebuffer"][0].get<float>() / window["size"][0].get<float>();
    const float sy = window["framebuffer"][1].get<float>() / window["size"][1].get<float>();
    auto toScreen = [&](const json& point, float& x, float& y) {
        x = window["position"][0].get<float>() + point[0].get<float>() / sx;
        y = window["position"][1].get<float>() + point[1].get<float>() / sy;
    };
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    toScreen(state["spheres"][0]["screen"], x0, y0);
    for (const json& stick : state["sticks"])
        if (stick["slot"] == 1) toScreen(stick["screen"], x1, y1);

    game.Send("mouse on");
    game.Send("wait 2.5");  // frames play at the real rate while the hand moves
    auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    display.Move(static_cast<int>(x0), static_cast<int>(y0));
    pause(150);
    display.Button(true);
    pause(150);
    for (int i = 1; i <= 15; ++i) {
        float t = static_cast<float>(i) / 15;
        display.Move(static_cast<int>(x0 + (x1 - x0) * t), static_cast<int>(y0 + (y1 - y0) * t));
        pause(40);
    }
    pause(150);
    display.Button(false);

    json after = game.Ask("state");
    game.Send("screenshot " + dir + "/mouse_drag.png");
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
    ASSERT_TRUE(after.contains("spheres")) << GameTest::ReadFile(dir + "/stderr.txt");
    EXPECT_EQ(after["spheres"][0]["stick"], 1) << after["spheres"].dump();
}

// Exit codes a launcher can rely on; none of these needs a GPU.
TEST(GameCommandLine, RefusesBadOptionsAndAMissingScript) {
    const std::string dir = FreshDir("command_line");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"--size", "10x10"}, 2, "--size takes"},
        {{"--size"}, 2, "--size takes"},
        {{"--script"}, 2, "needs a value"},
        {{"--fly"}, 2, "unknown option"},
        {{"--headless-render", "--data-dir", dir + "/data", "--script", dir + "/no-such-script"}, 2, "cannot read the script"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{Platform::BuildTree::Find().InBuild(FULCRUM_GAME_IN_BUILD)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        int code = GameTest::RunToEnd(args, dir + "/stderr.txt");
        const std::string log = GameTest::ReadFile(dir + "/stderr.txt");
        if (code == 1 && log.find("offscreen context:") != std::string::npos) continue;  // no GPU: nothing to say
        EXPECT_EQ(code, c.code) << c.args[0] << "\n" << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
    }
}
