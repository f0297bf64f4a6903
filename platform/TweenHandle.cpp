/*
 * Resolves a handle to its live timeline, checking the manager's lifetime flag before using the
 * manager pointer.
 */
#include "platform/TweenHandle.h"

#include "platform/TweenManager.h"

namespace Platform {

TweenTimeline* TweenHandle::Resolve() const {
    if (!manager || !alive || !*alive) return nullptr;
    return manager->Find(slot, generation);
}

}  // namespace Platform
