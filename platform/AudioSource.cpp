#include "platform/AudioSource.h"

namespace Platform {

void AudioSource::Play() {
    // A disabled source keeps silent, as disabling a playing one silences it.
    if (!IsActiveAndEnabled()) return;
    _voice.Play();
}

}  // namespace Platform
