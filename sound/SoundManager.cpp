#include "sound/SoundManager.h"

namespace SoundPool {

void SoundManager::Init() { SurviveSceneLoads(); }

SoundPlayer* SoundManager::Play(SoundConfig*, Platform::Transform*, bool, bool, bool) { return nullptr; }

void SoundManager::ChangeVolume(SoundConfig*, float, float) {}

}  // namespace SoundPool
