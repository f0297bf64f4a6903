#pragma once
#include <string>
#include <vector>

namespace App::Game {

// Per-frame costs of the drawing path, kept for the end-of-run figures (medians, since a
// software rasteriser's frames vary with what the scheduler does).
class FrameRecord {
public:
    struct Frame {
        double describe = 0;  // walking the scene and the interface into draws, seconds
        double submit = 0;    // batching and GL calls
        double finish = 0;    // waiting for the drawing to end (only when timed)
        double cpu = 0;       // this thread's CPU time for the whole frame's drawing
    };

    void Add(const Frame& frame);
    void SetFirstFrame(double secondsSinceStart) { _firstFrame = secondsSinceStart; }
    double FirstFrame() const { return _firstFrame; }
    std::size_t Count() const { return _frames.size(); }

    // One JSON object: frame count, medians in milliseconds, start-up time to the first frame.
    std::string Summary(int meshes, int uiItems) const;

private:
    static constexpr std::size_t MaxFrames = 100000;
    std::vector<Frame> _frames;
    double _firstFrame = -1;
};

}  // namespace App::Game
