#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform {

// How a clip is made in small parts: Step() does one part and says whether the clip is done;
// Take() then gives it. Steps run one after another, on one thread at a time.
class ClipRecipe {
public:
    virtual ~ClipRecipe() = default;
    virtual bool Step() = 0;
    virtual std::shared_ptr<const AudioClip> Take() = 0;
};

// A clip that takes long to make (the music), made while the game runs so that the first
// frame never waits for it: on a worker thread where the build has threads, otherwise a few
// steps at the end of each frame. The clip is handed to the game only at a frame's end, when
// it is done and the hand-over rule allows:
//  - At once (the default, for tests and tools): made on the spot by Start.
//  - AtSecondFrame (a driven run): handed over at the end of the second frame, waited for
//    there if not done yet, so every run of a script hears the same thing at the same frame.
//  - WhenReady (a window or a browser): at the end of the first frame after it is done.
class PendingClip {
public:
    enum class HandOver { AtOnce, AtSecondFrame, WhenReady };
    // For clips started from now on; a host sets it before it builds the game.
    static void SetHandOver(HandOver rule);
    static HandOver Rule();

    static std::shared_ptr<PendingClip> Start(std::unique_ptr<ClipRecipe> recipe);
    // The frame's end: steps without a thread, and hands over what the rule allows.
    static void EndOfFrameAll();
    // While held, frames' ends neither make nor hand over anything (a worker thread goes on):
    // a page holds its sounds back until its first frame is shown, as nothing can sound
    // before the player's first touch anyway.
    static void Hold(bool held);

    explicit PendingClip(std::unique_ptr<ClipRecipe> recipe);
    ~PendingClip();
    PendingClip(const PendingClip&) = delete;
    PendingClip& operator=(const PendingClip&) = delete;

    // Null until handed over.
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    bool Done() const { return _done.load(std::memory_order_acquire); }
    // Makes the rest here (joining the worker) and hands the clip over.
    void Finish();

private:
    void Work();
    // Steps (without threads) while now is before the limit: firstStepBy for the first step,
    // then until. True when it stepped.
    bool EndOfFrame(std::chrono::steady_clock::time_point firstStepBy, std::chrono::steady_clock::time_point until);
    void Collect();

    std::unique_ptr<ClipRecipe> _recipe;
    std::shared_ptr<const AudioClip> _made, _clip;
    std::atomic<bool> _done{false}, _cancel{false};
    std::thread _worker;
    int _frames = 0;
};

}  // namespace Platform
