#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "persistence/DataController.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveManagerSafe.h"
#include "platform/Log.h"
#include "tests/persistence/StoreFixture.h"

namespace {
using Json = SaveManager::Json;
namespace fs = std::filesystem;

constexpr int Padding = 60;

std::string PaddingValue(int i) { return "entry " + std::to_string(i) + " " + std::string(100, 'a' + i % 26); }

// Runs in the child: rewrites the store as fast as it can, each state one step on from
// the last, until it is killed. After every finished write it sends one byte through
// `progress`, so that the parent can aim its kills at any moment of a write, however long
// a fork or a write takes on this machine.
[[noreturn]] void RewriteUntilKilled(int progress) {
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
    auto report = [progress] {
        const char byte = 1;
        if (write(progress, &byte, 1) != 1) _exit(4);
    };
    SaveManager::ResetForTests();
    const int reached = DataController::LoadGame().currentLevel;
    SaveManagerSafe::Add("lvl_passed", reached);  // a kill may have come between the two writes of a step
    report();
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int step = reached + 1; std::chrono::steady_clock::now() < stop; ++step) {
        DataController::SaveGame(GameData{
            .currentLevel = step, .fakeLevel = step, .pushHour = step % 24, .localization = "English"});
        report();
        SaveManagerSafe::Add("lvl_passed", step);
        report();
    }
    _exit(3);  // never killed: the parent's check fails
}

// The file must be one complete state the child wrote: canonical text, every padding entry
// intact, a game record naming one step, and a protected counter from that step or the one before.
int CheckWrittenState(const std::string& text, int previousStep) {
    Json file = Json::parse(text, nullptr, false);
    EXPECT_TRUE(file.is_object()) << text;
    if (!file.is_object()) return previousStep;
    EXPECT_EQ(file.dump(2), text);
    for (int i = 0; i < Padding; ++i) EXPECT_EQ(file.value("pad" + std::to_string(i), ""), PaddingValue(i));

    SaveManager::ResetForTests();
    const GameData data = DataController::LoadGame();
    EXPECT_EQ(data.fakeLevel, data.currentLevel);
    EXPECT_EQ(data.pushHour, data.currentLevel % 24);
    EXPECT_GE(data.currentLevel, previousStep) << "an older state came back";
    if (data.currentLevel > 0) {
        const int counter = SaveManagerSafe::GetValue("lvl_passed", -1);
        EXPECT_TRUE(counter == data.currentLevel || counter == data.currentLevel - 1)
            << "counter " << counter << " at step " << data.currentLevel;
    }
    return data.currentLevel;
}

// Kills the child and reaps it; true when it died of that signal, not of its own accord.
bool KillNow(pid_t child) {
    if (kill(child, SIGKILL) != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

using CrashSafetyTest = StoreFixture;

TEST_F(CrashSafetyTest, StoreKilledAtRandomMomentsHoldsOneWrittenState) {
    Platform::LogCapture quiet;
    for (int i = 0; i < Padding; ++i) SaveManager::Add("pad" + std::to_string(i), PaddingValue(i));
    DataController::SaveGame(GameData{.currentLevel = 0, .fakeLevel = 0, .pushHour = 0, .localization = "English"});
    SaveManagerSafe::Add("lvl_passed", 0);

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> writesToWait(1, 3);
    std::uniform_int_distribution<int> delayMicroseconds(0, 1500);
    int step = 0;
    constexpr int Kills = 36;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            RewriteUntilKilled(progress[1]);
        }
        close(progress[1]);
        bool writing = true;
        for (int n = writesToWait(random); writing && n > 0; --n) {
            char byte = 0;
            writing = read(progress[0], &byte, 1) == 1;
        }
        if (!writing) KillNow(child);
        ASSERT_TRUE(writing) << "the child stopped writing";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        const bool killed = KillNow(child);
        close(progress[0]);  // only now: an earlier close would end the child by SIGPIPE
        ASSERT_TRUE(killed);
        step = CheckWrittenState(FileText(), step);
        if (HasFailure()) return;
    }
    EXPECT_GT(step, 0) << "the child never finished a write; the kills tested nothing";

    for (const auto& entry : fs::directory_iterator(Dir())) {
        if (entry.path().filename() != "SettingsData.json") fs::remove(entry.path());  // stray temporaries
    }
    quiet.Clear();
    SaveManager::ResetForTests();
    EXPECT_EQ(DataController::LoadGame().currentLevel, step);
    EXPECT_EQ(quiet.CountLevel(Platform::Log::Level::Error), 0);
}

}  // namespace
