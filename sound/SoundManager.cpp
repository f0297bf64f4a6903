#include "sound/SoundManager.h"

#include <algorithm>

#include "foundation/ConfigLibrary.h"
#include "platform/AudioSource.h"
#include "platform/EngineValue.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "sound/SoundConfig.h"
#include "sound/SoundManagerConfig.h"
#include "sound/SoundPlayer.h"

namespace SoundPool {
namespace {
void LogPlayFailure(const SoundConfig& sound) {
    Platform::Log::Error("something goes wrong in sound manager on playing " +
                         (sound.Uid().empty() ? std::string("a sound without uid") : sound.Uid()));
}
}  // namespace

void SoundManager::Init() {
    SingletonComponent::Init();
    // The library logs by itself when it has not been installed yet.
    if (auto* library = CoreConfigs::Configs::ConfigLibrary::Instance())
        _config.Reset(dynamic_cast<SoundManagerConfig*>(library->LoadFirstAvailable<SoundManagerConfig>()));
    _scene = &Owner().GetScene();
    _sceneLoaded = _scene->SceneLoaded.Connect([this](const std::string& scene) { SceneLoaded(scene); });
    SurviveSceneLoads();
}

void SoundManager::OnDestroy() {
    _sceneLoaded.Reset();
    _scene = nullptr;
}

bool SoundManager::Matches(const std::string& candidate, const std::string& soundId) {
    return candidate.find(soundId) != std::string::npos;
}

SoundEntry* SoundManager::FindEntry(std::vector<SoundEntry>& list, const std::string& soundId) {
    for (auto& entry : list)
        if (Matches(entry.SoundId(), soundId)) return &entry;
    return nullptr;
}

SoundEntry SoundManager::CreateEntry(SoundConfig* sound) const { return SoundEntry(sound ? sound->Uid() : ""); }

SoundPlayer* SoundManager::Play(SoundConfig* sound, const PlayOptions& options) {
    const bool music = options.music;
    if (!(music ? _musicEnabled : _soundEnabled)) return nullptr;
    if (!sound) return nullptr;
    // An empty uid would match every entry and take another sound's slots.
    if (sound->Uid().empty()) {
        LogPlayFailure(*sound);
        return nullptr;
    }
    std::vector<SoundEntry>& list = music ? _musicEntries : _entries;
    if (!FindEntry(list, sound->Uid())) list.push_back(CreateEntry(sound));
    if (FindEntry(list, sound->Uid())->ClipsInBackground() >= sound->MaxClipsInBackground()) return nullptr;

    // Counted only once a player exists, so a broken template does not use up the sound's slots.
    SoundPlayer* player = MakePlayer(*sound);
    if (!player) {
        LogPlayFailure(*sound);
        return nullptr;
    }
    // Looked up again: the template's components may have played sounds of their own.
    SoundEntry* entry = FindEntry(list, sound->Uid());
    entry->SetClipsInBackground(entry->ClipsInBackground() + 1);
    Place(*player, options.parent, options.bound);
    player->Init(sound, options.stereo);
    _players.emplace_back(player);
    NoteStarted(sound->Uid());
    return player;
}

std::vector<std::string>& SoundManager::StartedList() {
    static Platform::EngineValue<std::vector<std::string>> started;  // the current engine's
    return started.Get();
}

const std::vector<std::string>& SoundManager::Started() { return StartedList(); }

void SoundManager::NoteStarted(const std::string& uid) {
    std::vector<std::string>& started = StartedList();
    // A bounded tail: a long session keeps its most recent sounds.
    if (started.size() >= MaxStartedKept) started.erase(started.begin(), started.begin() + MaxStartedKept / 2);
    started.push_back(uid);
}

SoundPlayer* SoundManager::MakePlayer(SoundConfig& sound) {
    if (!_config) return nullptr;
    Platform::Scene& scene = Owner().GetScene();
    Platform::GameObject* object = scene.Instantiate(_config->CommonSoundPlayer());
    if (!object) return nullptr;
    auto* player = object->GetComponent<SoundPlayer>();
    if (!player) {
        Platform::Log::Error("The common sound player template \"" + _config->CommonSoundPlayer().name +
                             "\" has no SoundPlayer; cannot play " + sound.Uid());
        scene.Destroy(object);
    }
    return player;
}

void SoundManager::Place(SoundPlayer& player, Platform::Transform* parent, bool bound) {
    if (!parent || parent->Owner().IsDestroying()) return;
    Platform::Transform& t = player.GetTransform();
    if (bound) t.SetParent(parent, true);
    t.SetPosition(parent->Position());
    t.SetRotation(parent->Rotation());
}

void SoundManager::Stop(SoundPlayer* soundPlayer) {
    if (!soundPlayer) return;
    // Only a listed player holds a slot: stopping one twice, or one the last scene load already
    // let go, must not free a slot that another player of its sound holds.
    auto listed = std::find(_players.begin(), _players.end(), soundPlayer);
    if (listed != _players.end()) {
        RemoveSound(soundPlayer->SoundId());
        _players.erase(listed);
    }
    // Silent now rather than at the end of the frame, when its object goes.
    if (Platform::AudioSource* source = soundPlayer->Source()) source->Stop();
    soundPlayer->Owner().GetScene().Destroy(&soundPlayer->Owner());
}

void SoundManager::Forget(SoundPlayer& player) {
    auto listed = std::find(_players.begin(), _players.end(), &player);
    if (listed == _players.end()) return;
    RemoveSound(player.SoundId());
    _players.erase(listed);
}

void SoundManager::RemoveSound(const std::string& soundId) {
    SoundEntry* entry = FindEntry(_entries, soundId);
    if (!entry) entry = FindEntry(_musicEntries, soundId);
    if (entry) entry->SetClipsInBackground(entry->ClipsInBackground() - 1);
}

void SoundManager::StopAll(const std::string& soundId) {
    // Collected first: Stop changes the list being searched.
    std::vector<SoundPlayer*> matching;
    for (const auto& player : _players)
        if (player && Matches(player->SoundId(), soundId)) matching.push_back(player.Get());
    for (SoundPlayer* player : matching) Stop(player);
}

void SoundManager::StopAll(SoundConfig* config) {
    if (config) StopAll(config->Uid());
}

void SoundManager::Pause(SoundConfig* config) {
    if (!config) return;
    for (const auto& player : _players)
        if (player && Matches(player->SoundId(), config->Uid())) player->Pause();
}

void SoundManager::ChangeVolume(SoundConfig* config, float maxValue, float duration) {
    if (!config) return;
    for (const auto& player : _players)
        if (player && Matches(player->SoundId(), config->Uid())) player->ChangeVolume(maxValue, duration);
}

void SoundManager::SceneLoaded(const std::string& /*scene*/) {
    _entries.clear();
    _musicEntries.clear();
    _players.clear();
}

void SoundManager::SetSoundEnabled(bool enabled) {
    _soundEnabled = enabled;
    if (enabled) return;
    for (std::size_t i = 0; i < _entries.size(); ++i) StopAll(_entries[i].SoundId());
}

void SoundManager::SetMusicEnabled(bool enabled) {
    _musicChoice = enabled;
    SwitchMusic(enabled && !_musicHeld);  // a choice made while a video holds the music waits for its end
}

void SoundManager::HoldMusicOff(bool held) {
    if (held == _musicHeld) return;
    _musicHeld = held;
    SwitchMusic(held ? false : _musicChoice);
}

void SoundManager::SwitchMusic(bool enabled) {
    _musicEnabled = enabled;
    if (enabled) return;
    for (std::size_t i = 0; i < _musicEntries.size(); ++i) StopAll(_musicEntries[i].SoundId());
}

}  // namespace SoundPool
