#pragma once
#include <string>
#include <vector>

#include "foundation/SingletonComponent.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "sound/SoundEntry.h"

namespace Platform {
class Scene;
class Transform;
}  // namespace Platform

namespace SoundPool {

class SoundConfig;
class SoundManagerConfig;
class SoundPlayer;

// The one way to make a sound. Accepts play requests, caps how many players of one sound live
// at once, keeps the effects and music switches, and stops, pauses or fades playing sounds by
// sound id. An id selects every entry and player whose SoundId contains it (ordinal,
// case-sensitive), so uids should not contain one another. Created on first use; survives
// scene loads, while its counts and players start again with every loaded scene.
class SoundManager : public SingletonComponent<SoundManager> {
public:
    // Takes the first SoundManagerConfig of the config library and listens for scene loads.
    void Init() override;

    // The new player, which sounds from the next frame on, or null when the request is refused
    // (switch off, no definition, cap reached). A given parent places the player where the
    // parent is; bound, the player also follows it. Stereo makes the sound fully positional.
    struct PlayOptions {
        Platform::Transform* parent = nullptr;
        bool bound = false;   // follows the parent, not only starts where it is
        bool stereo = true;   // fully positional
        bool music = false;   // counted and switched with the music, not the effects
    };
    SoundPlayer* Play(SoundConfig* sound, const PlayOptions& options);
    // An effect that plays where it is heard, not bound to anything.
    SoundPlayer* PlayEffect(SoundConfig* sound) { return Play(sound, PlayOptions{}); }
    SoundPlayer* PlayMusic(SoundConfig* sound) { return Play(sound, PlayOptions{.music = true}); }
    // The named form of the positional call.
    SoundPlayer* Play(SoundConfig* sound, Platform::Transform* parent, bool bound, bool stereo, bool music) {
        return Play(sound, PlayOptions{parent, bound, stereo, music});
    }
    // Frees the player's slot and destroys it. A player already stopped is not counted again.
    void Stop(SoundPlayer* soundPlayer);
    void StopAll(const std::string& soundId);
    void StopAll(SoundConfig* config);
    // Pauses the playing matching players and resumes the paused ones; they keep their slots.
    void Pause(SoundConfig* config);
    // Fades every matching player to maxValue over duration seconds; a player faded to 0 goes
    // on silently and keeps its slot. The definition's own volume is left alone.
    void ChangeVolume(SoundConfig* config, float maxValue, float duration);
    // Releases one slot of the first matching entry, effects before music.
    void RemoveSound(const std::string& soundId);
    SoundEntry CreateEntry(SoundConfig* sound) const;
    // The scene-loaded handler: the old scene's players went with it, so counting starts over.
    void SceneLoaded(const std::string& scene);

    bool SoundEnabled() const { return _soundEnabled; }
    // Off stops every playing effect; on starts nothing.
    void SetSoundEnabled(bool enabled);
    bool MusicEnabled() const { return _musicEnabled; }
    // The player's choice. Off stops the music at once; on does not restart it, the callers
    // play it again (and while the music is held off it waits for the hold's end).
    void SetMusicEnabled(bool enabled);
    // A video with a sound of its own holds the music off; the player's own choice stays as it
    // is and the switch goes back to it when the hold ends.
    void HoldMusicOff(bool held);
    bool MusicHeldOff() const { return _musicHeld; }
    // The music as the player chose it, whatever a video holds: what the settings save.
    bool PlayerMusicChoice() const { return _musicChoice; }

    // The uids of the sounds started since the program began (a bounded tail, oldest first):
    // what a test or a bot reads to know what the player heard.
    static const std::vector<std::string>& Started();

    const SoundManagerConfig* Config() const { return _config.Get(); }
    const std::vector<SoundEntry>& Entries() const { return _entries; }
    const std::vector<SoundEntry>& MusicEntries() const { return _musicEntries; }
    const std::vector<Platform::Ref<SoundPlayer>>& Players() const { return _players; }

protected:
    void OnDestroy() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    friend class SoundPlayer;
    // A player destroyed other than by Stop gives its slot back.
    void Forget(SoundPlayer& player);
    SoundPlayer* MakePlayer(SoundConfig& sound);
    static void Place(SoundPlayer& player, Platform::Transform* parent, bool bound);
    void SwitchMusic(bool enabled);
    static SoundEntry* FindEntry(std::vector<SoundEntry>& list, const std::string& soundId);
    static bool Matches(const std::string& candidate, const std::string& soundId);
    static std::vector<std::string>& StartedList();
    static void NoteStarted(const std::string& uid);
    static constexpr std::size_t MaxStartedKept = 512;

    Platform::Ref<SoundManagerConfig> _config;
    std::vector<SoundEntry> _entries;
    std::vector<SoundEntry> _musicEntries;
    std::vector<Platform::Ref<SoundPlayer>> _players;
    bool _soundEnabled = true;
    bool _musicEnabled = true;
    bool _musicChoice = true;
    bool _musicHeld = false;
    Platform::Scene* _scene = nullptr;
    Platform::Subscription _sceneLoaded;
};

}  // namespace SoundPool
