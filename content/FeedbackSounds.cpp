/*
 * Listens to the clicks of all buttons while enabled, and plays the authored sound if one is set.
 */
#include "content/FeedbackSounds.h"

#include "platform/ui/Button.h"
#include "sound/SoundManager.h"

namespace Content {

void ButtonClickSound::OnEnable() {
    _any = Platform::Button::AnyClick().Connect([this] {
        if (_click) SoundPool::SoundManager::Instance()->PlayEffect(_click);
    });
}

void ButtonClickSound::OnDisable() { _any = {}; }

}  // namespace Content
