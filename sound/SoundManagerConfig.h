#pragma once
#include "foundation/ConfigBase.h"
#include "platform/Template.h"

namespace SoundPool {

// The sound manager's settings: the template every sound player is copied from, a scene
// object with an audio source and a SoundPlayer (its roll-off and routing are the template's).
class SoundManagerConfig : public CoreConfigs::Configs::ConfigBase {
public:
    Platform::Template _commonSoundPlayer;

    const Platform::Template& CommonSoundPlayer() const { return _commonSoundPlayer; }
};

}  // namespace SoundPool
