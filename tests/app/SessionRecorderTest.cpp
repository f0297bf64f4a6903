/*
 * Tests the recording of a play session to a text file and its replay into a fresh engine. A
 * recorder is attached to an engine, the test feeds in frames and input, and Finish writes the end
 * line; a replay reads the start line first and then plays the rest of the same stream through a
 * Driver. Other tests cover which old sessions a start deletes, how a bug report keeps its file,
 * and how far a replayed frame moves the silent audio output. The fixture gives each test its own
 * folder, a fixed seed and a fixed clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/Driver.h"
#include "app/common/Options.h"
#include "app/common/SessionRecorder.h"
#include "app/common/SessionReplay.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Storage.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

using App::SessionRecorder;

namespace {

class SessionRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so tests of this fixture don't share files.
        // The name is the same on each run, which is why leftovers of an aborted run are removed
        // first.
        dir = (std::filesystem::temp_directory_path() /
               ("fulcrum-session-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                  .string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/data");
        Platform::Storage::SetPersistentDataPath(dir + "/data");
        // The replay test reads this seed and clock back from the start line, so changing them
        // here means changing its expectations too.
        options.hasSeed = true;
        options.seed = 11;
        options.now = "2026-12-24T12:00:00";
        std::string error;
        ASSERT_TRUE(App::ApplyOptions(options, error)) << error;
    }
    void TearDown() override {
        // The clock and the data path are set for the whole process, so they are put back for the
        // tests that follow.
        Platform::Clock::UseRealTime();
        Platform::Storage::SetPersistentDataPath("");
        std::filesystem::remove_all(dir);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // A directory iterator gives no fixed order; sorting lets a test take front() as the
        // lowest name.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;
    App::Options options;
};

}  // namespace

// The folder keeps the newest sessions and leaves bug reports and other files alone.
TEST_F(SessionRecorderTest, AStartKeepsTheNewestSessionsAndEveryBugReport) {
    // The count after a start includes the session just begun, with a limit of five: 3 old ones
    // give 4, 4 give 5, and 9 also give 5 because only the newest four stay beside the new one.
    struct Case {
        int before;
        int sessionsAfter;
    } cases[] = {{0, 1}, {3, 4}, {4, 5}, {9, 5}};
    for (const Case& c : cases) {
        const std::string folder = dir + "/sessions" + std::to_string(c.before);
        std::filesystem::create_directories(folder);
        for (int i = 0; i < c.before; ++i)
            std::ofstream(folder + "/session-20260101-00000" + std::to_string(i) + "-1.session") << "old";
        // Dated before all the sessions, so it would be the first to go if bug reports were
        // counted with them.
        std::ofstream(folder + "/bugreport-20250101-000000-1.session") << "report";
        std::ofstream(folder + "/notes.txt") << "mine";
        {
            // The recorder is declared after the engine and so is destroyed before it; both are
            // gone when the folder is listed.
            Platform::Engine engine;
            SessionRecorder recorder;
            std::string error;
            ASSERT_TRUE(recorder.StartInFolder(engine, options, "test", folder, error)) << error;
        }
        std::vector<std::string> names = Names(folder), sessions;
        for (const auto& n : names)
            if (n.rfind("session-", 0) == 0) sessions.push_back(n);
        EXPECT_EQ(static_cast<int>(sessions.size()), c.sessionsAfter) << c.before;
        if (c.before > 4) {
            // Of the nine old files, 0 to 8, the newest four are 5 to 8, so 5 is the lowest name
            // left.
            EXPECT_EQ(sessions.front(), "session-20260101-000005-1.session") << "the oldest went first";
        }
        EXPECT_NE(std::find(names.begin(), names.end(), "bugreport-20250101-000000-1.session"), names.end());
        EXPECT_NE(std::find(names.begin(), names.end(), "notes.txt"), names.end());
    }
}

// Age is when a session was written, not what its name says: files named for a far year (and
// written long ago) go before the session of the last real start.
TEST_F(SessionRecorderTest, SessionsArePrunedByWhenTheyWereWrittenNotByTheirNames) {
    const std::string folder = dir + "/sessions";
    std::filesystem::create_directories(folder);
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (int i = 0; i < 5; ++i) {
        // The names run from 20990100 to 20990104 and sort after the real session's 20261224, so
        // pruning by name would delete the real one first.
        const std::string planted = folder + "/session-2099010" + std::to_string(i) + "-000000-1.session";
        std::ofstream(planted) << "planted";
        // Set after the temporary stream has closed, since writing the file would update its time
        // again. The minutes make file 0 the oldest.
        std::filesystem::last_write_time(planted, longAgo + std::chrono::minutes(i));
    }
    const std::string last = folder + "/session-20261224-110000-1.session";
    std::ofstream(last) << "the last real start";
    {
        Platform::Engine engine;
        SessionRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.StartInFolder(engine, options, "test", folder, error)) << error;
    }
    std::vector<std::string> sessions = Names(folder);
    // Five planted files, the last real session and the new one make seven; the two oldest by
    // write time go, leaving five.
    EXPECT_EQ(sessions.size(), 5u);
    EXPECT_NE(std::find(sessions.begin(), sessions.end(), "session-20261224-110000-1.session"), sessions.end())
        << "the previous real session is kept";
    EXPECT_EQ(std::find(sessions.begin(), sessions.end(), "session-20990100-000000-1.session"), sessions.end())
        << "the oldest written goes first, whatever its name";
}

// Everything a host feeds the engine comes back in the same order with the same values: frame
// times to the bit, pointer events, screen changes and pauses. Equal frames share a line.
TEST_F(SessionRecorderTest, AReplayFeedsTheEngineWhatTheSessionFedIt) {
    const std::string path = dir + "/a.session";
    // Values that are easily lost in text: a rounded decimal would change 0.0171234 or 1e-7, and a
    // frame of zero length still has to count as a frame.
    const float times[] = {0.016f, 0.0171234f, 0.1f, 1e-7f, 0.0f};
    double endTime = 0;
    Platform::Vec2 endPointer;
    int pauses = 0;
    {
        Platform::Engine engine;
        engine.SetScreenSize(400, 700);
        engine.Screen().safeArea = {0, 44.5f, 400, 620};  // a notch, known before the game boots
        SessionRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.StartAt(engine, options, "test", path, error)) << error;
        engine.ApplicationPause.Subscribe([&](bool) { ++pauses; });
        for (int i = 0; i < 100; ++i) engine.Frame(1.0f / 60.0f);
        engine.GetInput().QueueDown({10.25f, 20.5f}, true);
        for (float t : times) engine.Frame(t);
        // One third has no exact decimal or binary form, so the replayed position matches only if
        // the text keeps the float to the bit.
        engine.GetInput().QueueMove({1.0f / 3.0f, 99.9f});
        engine.Frame(1.0f / 60.0f);
        engine.SetScreenSize(700, 400);
        engine.Screen().safeArea = {0, 30, 700, 350};
        engine.ApplicationPause.Raise(true);
        engine.ApplicationPause.Raise(false);
        engine.GetInput().QueueUp();
        engine.Frame(1.0f / 60.0f);
        endTime = engine.Time().time;
        endPointer = engine.GetInput().Position();
        recorder.Finish("{}");
    }
    const std::string text = Read(path);
    char sixtieth[32];
    App::FormatExactFloat(1.0f / 60.0f, sixtieth);
    // Equal frames share a line, up to each write-out (once a second of frames).
    EXPECT_NE(text.find("\nf " + std::string(sixtieth) + " 60\nf " + sixtieth + " 40\nd "), std::string::npos) << text;
    // The trailing t comes from the true passed to QueueDown.
    EXPECT_NE(text.find("\nd 10.25 20.5 t\n"), std::string::npos);

    std::ifstream in(path);
    App::SessionReplay replay;
    std::string error;
    ASSERT_TRUE(replay.ReadStart(in, error)) << error;
    EXPECT_EQ(replay.Start().seed, 11u);
    EXPECT_EQ(replay.Start().clock, "2026-12-24T12:00:00");
    EXPECT_EQ(replay.Start().width, 400);
    ASSERT_TRUE(replay.Start().safeArea);
    EXPECT_EQ(*replay.Start().safeArea, (Platform::Rect{0, 44.5f, 400, 620}));
    Platform::Engine engine;
    // The caller sets the starting size itself, before Play. The later change to 700 by 400 has to
    // come from the recorded lines.
    engine.SetScreenSize(replay.Start().width, replay.Start().height);
    std::ostringstream out;
    App::Driver driver(engine, out);
    int replayedPauses = 0;
    engine.ApplicationPause.Subscribe([&](bool) { ++replayedPauses; });
    // Reads on from where ReadStart left the stream, so both calls need the same one, in this
    // order.
    ASSERT_TRUE(replay.Play(in, engine, driver, error)) << error;
    EXPECT_EQ(engine.Time().time, endTime);
    // 100 equal frames, the 5 odd ones, 1 after the move and 1 after the release make 107.
    EXPECT_EQ(engine.Time().frameCount, 107);
    EXPECT_EQ(engine.GetInput().Position().x, endPointer.x);
    EXPECT_EQ(engine.GetInput().Position().y, endPointer.y);
    EXPECT_FALSE(engine.GetInput().Held());
    EXPECT_EQ(engine.Screen().width, 700);
    EXPECT_EQ(engine.Screen().safeArea, (Platform::Rect{0, 30, 700, 350}));
    EXPECT_EQ(replayedPauses, pauses);
    ASSERT_TRUE(replay.Ended());
    // An empty string means no difference. The next check shifts the time by a billionth of a
    // second to show that the comparison can fail.
    EXPECT_EQ(replay.CompareWithEnd(nlohmann::json::object(), dir + "/data", engine.Time().time), "");
    EXPECT_NE(replay.CompareWithEnd(nlohmann::json::object(), dir + "/data", endTime + 1e-9), "");
}

// A bug report is the same file under a name the rotation leaves alone; writing goes on.
TEST_F(SessionRecorderTest, ABugReportKeepsTheFileAndTheRecordGoesOn) {
    const std::string folder = dir + "/sessions";
    Platform::Engine engine;
    SessionRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.StartInFolder(engine, options, "test", folder, error)) << error;
    engine.Frame(0.02f);
    ASSERT_TRUE(recorder.KeepAsBugReport());
    EXPECT_FALSE(recorder.KeepAsBugReport()) << "said once";
    EXPECT_EQ(std::filesystem::path(recorder.Path()).filename().string().rfind("bugreport-", 0), 0u);
    engine.Frame(0.03f);
    recorder.Finish("{}");
    const std::vector<std::string> names = Names(folder);
    // A single file means that the session was renamed, not copied. The frames from before and
    // after the renaming must both be in it.
    ASSERT_EQ(names.size(), 1u);
    const std::string text = Read(recorder.Path());
    EXPECT_NE(text.find("f 0.02\n"), std::string::npos);
    EXPECT_NE(text.find("f 0.03\n"), std::string::npos);
    EXPECT_NE(text.find("\ne {"), std::string::npos);
}

// A recorded frame moves the silent output on as often as it did where it was recorded: a
// sound that played on for the session's frames plays on as long in its replay. Sessions from
// before the field say it by their program: the desktop game and the page moved it on twice.
TEST_F(SessionRecorderTest, AReplayMovesTheSilentOutputOnAsTheRecordingDid) {
    struct Case {
        const char* program;
        const char* advances;  // the start's field as written; "" leaves it out
        // Two frames of 0.25 s give 0.5 s when a frame moves the output on once and 1.0 s when it
        // does so twice. The last two cases show that a written field wins over the program's
        // name.
        double heard;          // seconds of the clip played after two frames of 0.25 s
    };
    const Case cases[] = {
        {"fulcrum-sim 0.1.0", "", 0.5}, {"fulcrum 0.1.0", "", 1.0},   {"fulcrum-web 0.1.0", "", 1.0},
        {"fulcrum 0.1.0", "1", 0.5},    {"fulcrum-sim 0.1.0", "2", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " advances " + c.advances);
        std::string start = std::string(R"({"program": ")") + c.program +
                            R"(", "seed": 1, "clock": "2026-12-24T12:00:00", "screen": [400, 700])";
        if (*c.advances) start += std::string(R"(, "audioAdvances": )") + c.advances;
        // There is no end line here; Play still has to succeed when the stream simply stops after
        // the frames.
        std::istringstream in("fulcrum-session 1\n" + start + "}\nf 0.25 2\n");
        App::SessionReplay replay;
        std::string error;
        ASSERT_TRUE(replay.ReadStart(in, error)) << error;
        Platform::AudioDevice::OpenNull();
        auto output = Platform::AudioDevice::Backend();
        const auto voice = output->CreateVoice();
        // The clip has to outlast the longest case, 1.0 s, or its end would cut the measured time
        // short.
        output->SetClip(voice, std::make_shared<const Platform::AudioClip>(
                                   Platform::AudioClip::Silence("long", 1, 1000, 10'000)));
        output->Play(voice);
        {
            // The voice belongs to the output, not to this engine, so its time can still be read
            // after the engine is gone.
            Platform::Engine engine;
            std::ostringstream out;
            App::Driver driver(engine, out);
            ASSERT_TRUE(replay.Play(in, engine, driver, error)) << error;
        }
        EXPECT_DOUBLE_EQ(output->Time(voice), c.heard);
        Platform::AudioDevice::Close();
    }
}

TEST_F(SessionRecorderTest, ANewSessionSaysItsFramesMoveTheOutputOnOnceAndABadCountIsRefused) {
    const std::string path = dir + "/once.session";
    {
        Platform::Engine engine;
        SessionRecorder recorder;
        std::string error;
        // Without the field this program name would be read as moving the output on twice, so the
        // 1 expected below can only come from the start line that the recorder wrote.
        ASSERT_TRUE(recorder.StartAt(engine, options, "fulcrum 0.1.0", path, error)) << error;
        engine.Frame(0.02f);
        recorder.Finish("{}");
    }
    std::ifstream in(path);
    App::SessionReplay replay;
    std::string error;
    ASSERT_TRUE(replay.ReadStart(in, error)) << error;
    EXPECT_EQ(replay.Start().audioAdvances, 1) << "the desktop game's own sessions are new ones now";

    // Only the whole numbers 1 and 2 are valid: these are one below, one above, a fraction, and a
    // number given as a string. The error has to name the field.
    for (const char* bad : {"0", "3", "1.5", "\"1\""}) {
        App::SessionStart start;
        const auto json = nlohmann::json::parse(
            std::string(R"({"seed": 1, "clock": "2026-12-24T12:00:00", "screen": [400, 700], "audioAdvances": )") + bad + "}");
        EXPECT_FALSE(App::SessionStart::FromJson(json, start, error)) << bad;
        EXPECT_NE(error.find("audioAdvances"), std::string::npos) << error;
    }
}
