#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/BuildTree.h"
#include "game/GameProcess.h"
#include "game/VirtualDisplay.h"

using nlohmann::json;

// Sessions of the real game, recorded in the window (offscreen or under Xvfb) and replayed in
// the headless driver, which must end where the window ended.
namespace {

const std::string Pictures = Platform::BuildTree::Find().InBuild("pictures/game");
const char* const SameKeys[] = {"level", "plank", "verdict", "sticks", "spheres", "bombs", "coins", "windows", "settings"};

std::string FreshDir(const std::string& name) {
    const std::string dir = Pictures + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
    return dir;
}

std::vector<std::string> Sessions(const std::string& dataDir, const std::string& prefix) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dataDir + "/sessions", ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

struct Replayed {
    int code = -1;
    json state;
    std::string err;
};

// fulcrum-sim --replay into a folder of the test's own, so the save file can be compared.
Replayed Replay(const std::string& session, const std::string& dataDir) {
    std::filesystem::remove_all(dataDir);
    const std::string errPath = dataDir + ".stderr";
    const std::string command = std::string("'") + Platform::BuildTree::Find().InBuild(FULCRUM_SIM_IN_BUILD) + "' --replay '" + session + "' --data-dir '" + dataDir +
                                "' 2>'" + errPath + "'";
    Replayed r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::string out;
    char chunk[65536];
    while (std::size_t n = fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.state = json::parse(out, nullptr, false);
    r.err = GameTest::ReadFile(errPath);
    return r;
}

void ExpectSameState(const json& session, const json& replay) {
    ASSERT_TRUE(session.is_object() && replay.is_object()) << session.dump() << "\n" << replay.dump();
    for (const char* key : SameKeys) EXPECT_EQ(session[key], replay[key]) << key;
}

bool NoGpu(const std::string& log) { return log.find("offscreen context:") != std::string::npos; }

json StickScreen(const json& state, int slot) {
    for (const json& stick : state["sticks"])
        if (stick["slot"] == slot) return stick["screen"];
    return json();
}

std::string DragCommand(const json& from, const json& to) {
    std::ostringstream s;
    s << "drag " << from[0] << " " << from[1] << " " << to[0] << " " << to[1];
    return s.str();
}

}  // namespace

// A hand on the mouse at the real frame rate: the frame times are the machine's own, and the
// replay, fed the same times and pointer events, comes to the same place and the same save.
TEST(GameSession, APersonsSessionUnderXvfbReplaysToTheSameStateAndSave) {
    GameTest::VirtualDisplay display;
    if (!display.Start()) GTEST_SKIP() << display.Why();
    const std::string dir = FreshDir("session_window");
    GameTest::GameProcess game;
    // No seed and no clock given: the session chooses and writes them down.
    ASSERT_TRUE(game.Start({Platform::BuildTree::Find().InBuild(FULCRUM_GAME_IN_BUILD), "--data-dir", dir + "/data", "--size", "540x960", "--lang", "en", "--script",
                            "/dev/stdin"},
                           dir + "/stderr.txt", {"DISPLAY=" + display.Name(), "ASAN_OPTIONS=detect_leaks=0"}));
    game.Send("wait 1");
    json window = game.Ask("window");
    json state = game.Ask("state");
    ASSERT_TRUE(window.is_object() && state.contains("spheres")) << GameTest::ReadFile(dir + "/stderr.txt");
    const float sx = window["framebuffer"][0].get<float>() / window["size"][0].get<float>();
    const float sy = window["framebuffer"][1].get<float>() / window["size"][1].get<float>();
    auto toScreen = [&](const json& p) {
        return std::pair<int, int>{static_cast<int>(window["position"][0].get<float>() + p[0].get<float>() / sx),
                                   static_cast<int>(window["position"][1].get<float>() + p[1].get<float>() / sy)};
    };
    const auto from = toScreen(state["spheres"][0]["screen"]);
    const auto to = toScreen(StickScreen(state, 1));

    game.Send("play 3");
    auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    pause(300);
    display.Move(from.first, from.second);
    pause(150);
    display.Button(true);
    pause(150);
    for (int i = 1; i <= 15; ++i) {
        display.Move(from.first + (to.first - from.first) * i / 15, from.second + (to.second - from.second) * i / 15);
        pause(40);
    }
    pause(150);
    display.Button(false);
    json after = game.Ask("state");
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
    ASSERT_TRUE(after.contains("spheres")) << GameTest::ReadFile(dir + "/stderr.txt");
    ASSERT_EQ(after["spheres"][0]["stick"], 1) << "the hand's drag did not take";

    const auto sessions = Sessions(dir + "/data", "session-");
    ASSERT_EQ(sessions.size(), 1u);
    // The real rate: frame times vary from frame to frame, and each is written down exactly.
    std::set<std::string> times;
    std::istringstream lines(GameTest::ReadFile(sessions[0]));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("f ", 0) == 0) times.insert(line.substr(2, line.find(' ', 2) - 2));
    EXPECT_GT(times.size(), 3u);

    Replayed replay = Replay(sessions[0], dir + "/replay");
    EXPECT_EQ(replay.code, 0) << replay.err;
    EXPECT_NE(replay.err.find("ends as the session did"), std::string::npos) << replay.err;
    ExpectSameState(after, replay.state);
    EXPECT_EQ(GameTest::ReadFile(dir + "/replay/SettingsData.json"), GameTest::ReadFile(dir + "/data/SettingsData.json"));
}

// A second session starts from the save the first one left: the replay starts from it too
// (level, coins), and each session has its own file.
TEST(GameSession, AScriptedSessionOffscreenReplaysFromTheSaveItStartedWith) {
    const std::string dir = FreshDir("session_offscreen");
    auto play = [&](bool win, json& last) {
        GameTest::GameProcess game;
        if (!game.Start({Platform::BuildTree::Find().InBuild(FULCRUM_GAME_IN_BUILD), "--headless-render", "--data-dir", dir + "/data", "--size", "540x960", "--lang",
                         "en", "--script", "/dev/stdin"},
                        dir + "/stderr.txt"))
            return false;
        game.Send("wait 0.5");
        json s = game.Ask("state");
        if (!s.contains("spheres") || s["spheres"].size() < 2) return false;
        game.Send(DragCommand(s["spheres"][0]["screen"], StickScreen(s, 1)));
        game.Send("wait 1.3");
        if (win) {
            game.Send(DragCommand(s["spheres"][1]["screen"], StickScreen(s, 5)));
            game.Send("wait 6");
        }
        game.Send("ads capped");  // the session's own command, replayed as such
        last = game.Ask("state");
        game.Send("quit");
        return game.Finish() == 0;
    };
    json first, second;
    if (!play(true, first)) {
        const std::string log = GameTest::ReadFile(dir + "/stderr.txt");
        if (NoGpu(log)) GTEST_SKIP() << log;
        FAIL() << log;
    }
    ASSERT_EQ(first["level"]["id"], 1) << "the first session wins level 0";
    ASSERT_TRUE(play(false, second)) << GameTest::ReadFile(dir + "/stderr.txt");
    EXPECT_EQ(second["coins"], first["coins"]);

    const auto sessions = Sessions(dir + "/data", "session-");
    ASSERT_EQ(sessions.size(), 2u);
    Replayed replay = Replay(sessions[1], dir + "/replay");
    EXPECT_EQ(replay.code, 0) << replay.err;
    ExpectSameState(second, replay.state);
    EXPECT_EQ(replay.state["level"]["id"], 1);
    EXPECT_EQ(GameTest::ReadFile(dir + "/replay/SettingsData.json"), GameTest::ReadFile(dir + "/data/SettingsData.json"));
}

// A crash keeps the session as a bug report, written out by the signal handler up to the
// frame it happened in, and the replay leads to where the game was.
TEST(GameSession, ACrashKeepsTheSessionAsABugReportThatReplays) {
    const std::string dir = FreshDir("session_crash");
    GameTest::GameProcess game;
    ASSERT_TRUE(game.Start({Platform::BuildTree::Find().InBuild(FULCRUM_GAME_IN_BUILD), "--headless-render", "--data-dir", dir + "/data", "--size", "540x960",
                            "--script", "/dev/stdin"},
                           dir + "/stderr.txt", {"ASAN_OPTIONS=detect_leaks=0:handle_segv=0"}));
    game.Send("wait 0.5");
    json s = game.Ask("state");
    if (!s.contains("spheres")) {
        const std::string log = GameTest::ReadFile(dir + "/stderr.txt");
        if (NoGpu(log)) GTEST_SKIP() << log;
        FAIL() << log;
    }
    game.Send(DragCommand(s["spheres"][1]["screen"], StickScreen(s, 4)));
    game.Send("wait 1.3");
    json before = game.Ask("state");
    game.Signal(SIGSEGV);
    game.Finish();
    const std::string log = GameTest::ReadFile(dir + "/stderr.txt");

    ASSERT_TRUE(Sessions(dir + "/data", "session-").empty()) << log;
    const auto reports = Sessions(dir + "/data", "bugreport-");
    ASSERT_EQ(reports.size(), 1u) << log;
    EXPECT_NE(log.find("kept as a bug report: " + reports[0]), std::string::npos) << log;
    Replayed replay = Replay(reports[0], dir + "/replay");
    EXPECT_EQ(replay.code, 0) << replay.err;
    EXPECT_NE(replay.err.find("has no end"), std::string::npos) << replay.err;
    ExpectSameState(before, replay.state);
}

// An error the game logs (here: a save file broken before the start) keeps the session as a
// bug report at once; its replay starts from the same broken file and logs the same error.
TEST(GameSession, ALoggedErrorKeepsTheSessionAndTheReplayMeetsTheSameError) {
    const std::string dir = FreshDir("session_error");
    {
        std::FILE* f = std::fopen((dir + "/data/SettingsData.json").c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("{\"game_data\": tru", f);
        std::fclose(f);
    }
    int code = GameTest::RunToEnd({Platform::BuildTree::Find().InBuild(FULCRUM_GAME_IN_BUILD), "--headless-render", "--data-dir", dir + "/data", "--size", "270x480",
                                   "--screenshot", dir + "/shot.png"},
                                  dir + "/stderr.txt");
    const std::string log = GameTest::ReadFile(dir + "/stderr.txt");
    if (code != 0 && NoGpu(log)) GTEST_SKIP() << log;
    ASSERT_EQ(code, 0) << log;
    const auto reports = Sessions(dir + "/data", "bugreport-");
    ASSERT_EQ(reports.size(), 1u) << log;
    EXPECT_NE(log.find("kept as a bug report: " + reports[0]), std::string::npos) << log;

    Replayed replay = Replay(reports[0], dir + "/replay");
    EXPECT_EQ(replay.code, 0) << replay.err;
    bool sameError = false;
    for (const json& line : replay.state["log"])
        sameError |= line["level"] == "error" && line["text"].get<std::string>().find("SettingsData.json") != std::string::npos;
    EXPECT_TRUE(sameError) << replay.state["log"].dump();
}
