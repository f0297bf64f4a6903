/*
 * Follows an address through OpenUrl: its scheme, characters and length are checked, an accepted
 * one is recorded, and unless record-only is on a program is started with it through
 * DetachedProcess. OpenUrl's settings and record are static, so the fixture resets them around
 * each case. Cases that need a real launch use small shell scripts in a temporary folder in place
 * of a browser. The last cases call DetachedProcess directly for its launching, error reports and
 * path lookup.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/services/DetachedProcess.h"
#include "platform/services/OpenUrl.h"
#include "support/TempFolder.h"

namespace {

using Platform::DetachedProcess;
using Platform::OpenUrl;
namespace fs = std::filesystem;

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenUrl::ClearOpened();
        // Record-only is the starting state, so a case opens nothing on the machine unless it
        // turns this off.
        OpenUrl::SetRecordOnly(true);
    }
    // Puts back the static settings a case may have changed. The program and schemes must match
    // those that TheDefaultOpenerIsXdgOpen expects, or that case would depend on the order of the
    // run.
    void TearDown() override {
        OpenUrl::SetRecordOnly(true);
        OpenUrl::SetProgram("xdg-open");
        OpenUrl::SetAllowedSchemes({"https", "http", "market", "mailto"});
        OpenUrl::ClearOpened();
    }

    // A stand-in opener that writes its argument count and arguments, one a line, to `out`.
    std::string FakeOpener(const std::string& name = "opener") {
        const std::string path = dir + "/" + name;
        // The script writes to out.tmp and then renames it, so once "out" exists it is complete.
        // The stream closes at the end of the statement, which matters because Linux refuses to
        // execute a file still open for writing.
        std::ofstream(path) << "#!/bin/sh\n"
                               "printf '%s\\n' \"$#\" \"$@\" > \"" << dir << "/out.tmp\"\n"
                               "mv \"" << dir << "/out.tmp\" \"" << dir << "/out\"\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    // The lines the opener wrote, once it has run (the launch does not wait for it).
    std::vector<std::string> OpenerOutput() {
        const std::string path = dir + "/out";
        // Waits at most 500 times 10 ms, which is 5 s. If the opener never ran the result is
        // empty, and the caller's check of the line count fails.
        for (int i = 0; i < 500 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    TestSupport::TempFolder folder{"open"};
    std::string dir = folder.Path();
    Platform::LogCapture log;
};

struct Refusal {
    const char* name;
    // A std::string and not a char pointer, because one of the addresses contains a zero byte.
    std::string address;
    const char* reason;
};

class OpenUrlRefusal : public OpenUrlTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(OpenUrlRefusal, IsLoggedAndNothingOpens) {
    const Refusal& c = GetParam();
    EXPECT_FALSE(OpenUrl::Open(c.address));
    EXPECT_TRUE(OpenUrl::Opened().empty());
    // An ASSERT, because the messages below read the first log line and need it to exist.
    ASSERT_EQ(log.CountLevel(Platform::Log::Level::Warning), 1);
    EXPECT_TRUE(log.Has("Refused to open")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Has(c.reason)) << log.Lines()[0].text;
}

// The reason is a piece of the expected warning, and the name becomes part of the test's name,
// where only letters, digits and underscores fit. The zero byte case passes its length, 22, since
// the text would otherwise end at that byte: 20 characters of address, the zero and the x.
INSTANTIATE_TEST_SUITE_P(
    BadAddresses, OpenUrlRefusal,
    ::testing::Values(Refusal{"Empty", "", "empty"},
                      Refusal{"NoScheme", "www.example.com/page", "no scheme"},
                      Refusal{"RelativeLooking", "/usr/bin/xterm", "no scheme"},
                      Refusal{"OptionLooking", "--help", "no scheme"},
                      Refusal{"File", "file:///etc/passwd", "\"file\" is not allowed"},
                      Refusal{"Script", "javascript:alert(1)", "\"javascript\" is not allowed"},
                      Refusal{"Intent", "intent://scan/#Intent;end", "\"intent\" is not allowed"},
                      Refusal{"Ftp", "ftp://example.com", "\"ftp\" is not allowed"},
                      Refusal{"SchemeWithDigitFirst", "1https://example.com", "no scheme"},
                      Refusal{"NothingAfterScheme", "https:", "names nothing"},
                      Refusal{"NewLine", "https://example.com/\nrm -rf ~", "control characters"},
                      Refusal{"NulByte", std::string("https://example.com/\0x", 22), "control characters"},
                      Refusal{"Escape", "https://example.com/\x1b[2J", "control characters"},
                      Refusal{"Delete", "https://example.com/\x7f", "control characters"},
                      Refusal{"TooLong", "https://example.com/" + std::string(OpenUrl::MaxLength, 'a'), "longer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenUrlTest, AllowedSchemesOpenAndAreRecordedInOrder) {
    // The upper-case scheme shows that case is ignored in the check but kept in the record. The
    // last address has a 20-character start plus MaxLength - 20 letters, exactly the longest
    // length accepted.
    const std::vector<std::string> good = {"https://example.com/a?b=c", "HTTP://example.com", "market://details?id=x.y",
                                           "mailto:team@example.com",
                                           "https://example.com/" + std::string(OpenUrl::MaxLength - 20, 'a')};
    for (const auto& address : good) EXPECT_TRUE(OpenUrl::Open(address)) << address;
    EXPECT_EQ(OpenUrl::Opened(), good);
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Warning), 0);
}

TEST_F(OpenUrlTest, TheAllowListCanBeChanged) {
    // The new list replaces the old one, so market and mailto are now refused, and its entries
    // match whatever their case.
    OpenUrl::SetAllowedSchemes({"HTTPS"});
    EXPECT_TRUE(OpenUrl::Open("https://example.com"));
    EXPECT_FALSE(OpenUrl::Open("market://details?id=x"));
    EXPECT_FALSE(OpenUrl::Open("mailto:a@example.com"));
    EXPECT_EQ(OpenUrl::Opened().size(), 1u);
}

TEST_F(OpenUrlTest, RecordOnlyNeverStartsTheOpener) {
    OpenUrl::SetProgram(FakeOpener());
    EXPECT_TRUE(OpenUrl::Open("https://example.com"));
    // There is no event to wait for when nothing should happen, so an opener started by mistake
    // gets 200 ms to leave its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(dir + "/out"));
    EXPECT_EQ(OpenUrl::Opened().size(), 1u);
}

// The address reaches the opener as one argument, byte for byte: no shell ever reads it, so
// none of its characters can start a command.
TEST_F(OpenUrlTest, TheAddressIsOneArgumentAndNoShellReadsIt) {
    OpenUrl::SetRecordOnly(false);
    OpenUrl::SetProgram(FakeOpener());
    const std::string pwned = dir + "/pwned";
    // Command substitution, backquotes, a semicolon and a pipe would each create the "pwned" file
    // if a shell read the address. Quotes, spaces and the star would change or split the argument.
    const std::string address = "https://example.com/?q=$(touch " + pwned + ")&x=`touch " + pwned + "`;touch " +
                                pwned + "|touch " + pwned + " 'a' \"b\" *";
    ASSERT_TRUE(OpenUrl::Open(address));
    const std::vector<std::string> lines = OpenerOutput();
    // One line for the argument count and one for the address, which has no line break of its own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], address);
    EXPECT_FALSE(fs::exists(pwned));
    EXPECT_EQ(OpenUrl::LaunchArguments(address), (std::vector<std::string>{OpenUrl::Program(), address}));
}

TEST_F(OpenUrlTest, AMissingOpenerIsLoggedAndTheAddressStillCounts) {
    OpenUrl::SetRecordOnly(false);
    OpenUrl::SetProgram(dir + "/no-such-opener");
    // The result says that the address was accepted, not that a program started, so a failed
    // launch appears only in the log.
    EXPECT_TRUE(OpenUrl::Open("https://example.com"));
    EXPECT_TRUE(log.Has("Could not open https://example.com"));
    EXPECT_EQ(OpenUrl::Opened().size(), 1u);
}

TEST_F(OpenUrlTest, TheDefaultOpenerIsXdgOpen) {
    EXPECT_EQ(OpenUrl::Program(), "xdg-open");
    EXPECT_EQ(OpenUrl::AllowedSchemes(), (std::vector<std::string>{"https", "http", "market", "mailto"}));
}

// A launch neither waits for the program nor leaves a child behind to be reaped.
TEST_F(OpenUrlTest, ASpawnedProgramRunsOnItsOwn) {
    const std::string path = dir + "/slow";
    // The sleep outlasts the check below, so a missing "finished" shows that Spawn did not wait.
    // Errors from touch are dropped because the folder may be gone by the time it runs.
    std::ofstream(path) << "#!/bin/sh\nsleep 3\ntouch \"" << dir << "/finished\" 2>/dev/null\n";
    fs::permissions(path, fs::perms::owner_all);
    std::string error;
    ASSERT_TRUE(DetachedProcess::Spawn({path}, error)) << error;
    EXPECT_FALSE(fs::exists(dir + "/finished"));
    errno = 0;
    // With any child left, waitpid would return 0 for a running one or its id for an ended one.
    // Only a process with no children gets -1 with ECHILD.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "no child of ours is left to reap";
}

TEST_F(OpenUrlTest, AProgramThatCannotRunIsReported) {
    const std::string path = dir + "/not-executable";
    // The file exists but has no execute permission, so it is reported in the same way as a
    // missing program.
    std::ofstream(path) << "#!/bin/sh\n";
    std::string error;
    EXPECT_FALSE(DetachedProcess::Spawn({path}, error));
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
    // An empty list names no program and must be refused before its first element is read.
    EXPECT_FALSE(DetachedProcess::Spawn({}, error));

    // Executable, but the kernel refuses it: the failed exec comes back from the child.
    const std::string broken = dir + "/broken";
    // This file passes the lookup, being present and executable, and fails only at exec because
    // its interpreter does not exist.
    std::ofstream(broken) << "#!/no/such/interpreter\n";
    fs::permissions(broken, fs::perms::owner_all);
    EXPECT_FALSE(DetachedProcess::Spawn({broken}, error));
    EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
}

TEST_F(OpenUrlTest, ProgramsAreFoundOnThePath) {
    // Only a non-empty result is asked for, since the folder that holds sh differs between
    // systems. A name that is not found gives an empty string.
    EXPECT_EQ(DetachedProcess::Resolve("sh").empty(), false);
    EXPECT_EQ(DetachedProcess::Resolve("fulcrum-no-such-program"), "");
    EXPECT_EQ(DetachedProcess::Resolve(""), "");
}

}  // namespace
