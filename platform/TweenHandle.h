#pragma once
#include <cstdint>
#include <memory>

namespace Platform {

class TweenManager;
class TweenTimeline;

// Names one timeline slot of a tween manager at one use of it. A slot is reused for later
// sequences with a new generation, so an old handle reads as over instead of reaching a
// stranger's sequence; the manager's lifetime flag keeps a handle that outlives it harmless.
struct TweenHandle {
    TweenManager* manager = nullptr;
    std::shared_ptr<bool> alive;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    // The timeline while this use of the slot lasts (pending or playing), else null.
    TweenTimeline* Resolve() const;
};

}  // namespace Platform
