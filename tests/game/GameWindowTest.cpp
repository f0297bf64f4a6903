#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/Authoring.h"
#include "game/GameProcess.h"
#include "game/Picture.h"
#include "platform/render/SceneLook.h"

using GameTest::Picture;

namespace {

const std::string Pictures = FULCRUM_PICTURES_DIR;

std::string FreshDir(const std::string& name) {
    const std::string dir = Pictures + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
    return dir;
}

}  // namespace

// A real GLFW window on a virtual X display: the first second of play, written as the screenshot.
TEST(GameWindow, OpensUnderXvfbAndWritesItsFirstSecondAtTheAskedSize) {
    if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = FreshDir("window");
    const std::string shot = dir + "/window.png";
    int code = GameTest::RunToEnd({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", FULCRUM_GAME,
                                   "--data-dir", dir + "/data", "--size", "600x1000", "--screenshot", shot},
                                  dir + "/stderr.txt",
                                  // In a sanitizer build: the X driver's allocations are reported after
                                  // the window system unloads it, past any suppression by module.
                                  {"ASAN_OPTIONS=detect_leaks=0"});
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
        std::vector<std::string> args{FULCRUM_GAME};
        args.insert(args.end(), c.args.begin(), c.args.end());
        int code = GameTest::RunToEnd(args, dir + "/stderr.txt");
        const std::string log = GameTest::ReadFile(dir + "/stderr.txt");
        if (code == 1 && log.find("offscreen context:") != std::string::npos) continue;  // no GPU: nothing to say
        EXPECT_EQ(code, c.code) << c.args[0] << "\n" << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
    }
}
