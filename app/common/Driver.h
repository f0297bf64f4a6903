#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Math.h"

namespace Platform {
class Engine;
}

namespace App {

// Plays the game by commands, one per line, as a person would: pointer events on the screen,
// frames of exactly 1/60 s. A command that prints writes one JSON line; a bad command prints
// {"error": "..."} and the driver goes on. Shared by the headless driver and the window.
class Driver {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    Driver(Platform::Engine& engine, std::ostream& out);

    // Runs one command line; false once the driver was told to quit.
    bool Execute(const std::string& line);
    // The frames of FrameSeconds a "frames N" or "wait SECONDS" command's words play; -1 for any
    // other command, or one that cannot be read.
    static int FramesOf(const std::vector<std::string>& words);
    // Runs one frame of the game (the window also draws after each).
    void Frame();
    // Called after every frame the driver runs (the window draws there).
    std::function<void()> AfterFrame;

    // Told of each command that reaches the game outside the pointer (ads, clock), before it
    // runs: a session recorder writes these down.
    std::function<void(const std::string& line)> OnCommand;

    // The newest log lines since start (a bounded tail), for the state document.
    Platform::LogTail log;

private:
    void Error(const std::string& message);
    void Frames(int n);
    bool Pointer(const std::vector<std::string>& args);
    bool Drag(const std::vector<std::string>& args);
    bool Tap(Platform::Vec2 at);
    bool Button(const std::string& name);
    bool Ads(const std::vector<std::string>& args);

    Platform::Engine& _engine;
    std::ostream& _out;
};

// Splits a command line into words; false for an empty line or a comment.
bool SplitCommand(const std::string& line, std::vector<std::string>& words);
// Strict number parsing for command arguments: the whole word must be a finite number.
bool ParseFloat(const std::string& word, float& out);
bool ParseInt(const std::string& word, int& out);

}  // namespace App
