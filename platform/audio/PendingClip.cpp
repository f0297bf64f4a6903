#include "platform/audio/PendingClip.h"

#include <algorithm>
#include <chrono>

#include "platform/EngineValue.h"

namespace Platform {

namespace {

// A browser build without threads makes the clip between frames, this long at most a frame.
constexpr double SliceSeconds = 0.004;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool Threads = false;
#else
constexpr bool Threads = true;
#endif

// The host's rule, set before it makes the engine.
PendingClip::HandOver& CurrentRule() {
    static EngineValue<PendingClip::HandOver> rule{PendingClip::HandOver::AtOnce, EngineStart::FromOutside};
    return rule.Get();
}

// Whether the host holds the making back for now.
bool& Held() {
    static EngineValue<bool> held{false};
    return held.Get();
}

// The clips the current engine's frames finish.
std::vector<std::weak_ptr<PendingClip>>& Started() {
    static EngineValue<std::vector<std::weak_ptr<PendingClip>>> started;
    return started.Get();
}

}  // namespace

void PendingClip::SetHandOver(HandOver rule) { CurrentRule() = rule; }
PendingClip::HandOver PendingClip::Rule() { return CurrentRule(); }

std::shared_ptr<PendingClip> PendingClip::Start(std::unique_ptr<ClipRecipe> recipe) {
    auto pending = std::make_shared<PendingClip>(std::move(recipe));
    if (Rule() == HandOver::AtOnce) {
        pending->Finish();
        return pending;
    }
    // The worker gets a raw pointer: a shared one would keep the object alive until the work is
    // done, and its destructor could then try to join its own thread.
    if (Threads) pending->_worker = std::thread([p = pending.get()] { p->Work(); });
    auto& started = Started();
    std::erase_if(started, [](const std::weak_ptr<PendingClip>& p) { return p.expired(); });
    started.push_back(pending);
    return pending;
}

void PendingClip::Hold(bool held) { Held() = held; }

void PendingClip::EndOfFrameAll() {
    auto& started = Started();
    if (started.empty() || Held()) return;
    // One slice of the frame for all of them: the clips made a step at a time share it, so a
    // frame never makes more than about a slice's worth (at least one step, the first clip's).
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(SliceSeconds));
    bool first = true;
    for (const auto& weak : started)
        if (auto pending = weak.lock()) {
            if (pending->EndOfFrame(first ? std::chrono::steady_clock::time_point::max() : until, until)) first = false;
        }
    std::erase_if(started, [](const std::weak_ptr<PendingClip>& p) {
        auto pending = p.lock();
        return !pending || pending->Clip();
    });
}

PendingClip::PendingClip(std::unique_ptr<ClipRecipe> recipe) : _recipe(std::move(recipe)) {}

PendingClip::~PendingClip() {
    _cancel.store(true, std::memory_order_relaxed);
    // The worker uses this object's members, so it must end first; it notices _cancel between
    // steps.
    if (_worker.joinable()) _worker.join();
}

void PendingClip::Work() {
    while (!_cancel.load(std::memory_order_relaxed))
        if (_recipe->Step()) {
            _made = _recipe->Take();
            // Release pairs with the acquire in Done(): whoever sees true also sees _made.
            _done.store(true, std::memory_order_release);
            return;
        }
}

void PendingClip::Collect() {
    if (_worker.joinable()) _worker.join();
    _clip = _made;
}

void PendingClip::Finish() {
    if (_clip) return;
    if (_worker.joinable()) _worker.join();
    if (!Done()) {
        _cancel.store(false, std::memory_order_relaxed);
        Work();
    }
    Collect();
}

bool PendingClip::EndOfFrame(std::chrono::steady_clock::time_point firstStepBy, std::chrono::steady_clock::time_point until) {
    if (_clip) return false;
    ++_frames;
    bool stepped = false;
    if (!Threads && !Done()) {
        while (!Done() && std::chrono::steady_clock::now() < (stepped ? until : firstStepBy)) {
            stepped = true;
            if (_recipe->Step()) {
                _made = _recipe->Take();
                _done.store(true, std::memory_order_release);
            }
        }
    }
    switch (Rule()) {
        case HandOver::AtSecondFrame:
            if (_frames >= 2) Finish();
            break;
        case HandOver::WhenReady:
        case HandOver::AtOnce:
            if (Done()) Collect();
            break;
    }
    return stepped;
}

}  // namespace Platform
