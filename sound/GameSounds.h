#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PendingClip.h"

namespace Platform {
class Synth;
}

namespace SoundPool {

// The game's sounds, made in code at start-up so the game ships no audio files.
// Every call makes the same sound: noise is seeded, nothing reads the game's
// random source.
class GameSounds {
public:
    using Clip = std::shared_ptr<const Platform::AudioClip>;
    struct Set {
        Clip stack, unstack, explosion, lose, music, win, click, coins, flyBack, refuse;
    };
    struct Effects {
        Clip stack, unstack, explosion, lose, win, click, coins, flyBack, refuse;
    };

    // Lengths in seconds.
    static constexpr double StackLength = 0.16;
    static constexpr double UnstackLength = 0.3;
    static constexpr double ExplosionLength = 1.8;
    static constexpr double ClickLength = 0.07;
    static constexpr double CoinsLength = 0.55;
    static constexpr double FlyBackLength = 0.5;
    static constexpr double RefuseLength = 0.22;
    static constexpr double LoseLength = 1.8;
    static constexpr double WinLength = 1.1;
    static constexpr double MusicTempo = 80.0;  // beats a minute
    static constexpr int MusicBars = 8;          // of four beats
    static constexpr double MusicLength = MusicBars * 4 * 60.0 / MusicTempo;

    // A sphere set down on a stick: a short wooden knock.
    static Clip MakeStack();
    // A sphere lifted off: a lighter pluck.
    static Clip MakeUnstack();
    // A bomb going off: a crack, a deep boom that shakes a phone's small speaker, and a burst
    // of noise darkening as it dies away with a few late crackles.
    static Clip MakeExplosion();
    // A button pressed: a short soft tick with a little body.
    static Clip MakeClick();
    // Coins counted in: two bright coin rings, then a sparkle.
    static Clip MakeCoins();
    // A sphere flying back to its row: a short airy whoosh falling in pitch.
    static Clip MakeFlyBack();
    // A press the game refuses (a fixed sphere): a dull, low double knock.
    static Clip MakeRefuse();
    // A lost level: a short falling phrase.
    static Clip MakeLose();
    // A balanced plank: a short rising chime of bells.
    static Clip MakeWin();
    // The background music: a gentle stereo loop that joins its own start.
    static Clip MakeMusic();

    // The short clips, which must be there at once; the music is made by MusicRecipe.
    static Effects MakeEffects();
    static Set MakeAll();
    // The same clips as lengths only (AudioClip::Silence): for an output that plays nothing,
    // so a silent run spends no time making sound.
    static Set Silent();
};

// One short clip from its Make function, in one step: made between frames (or on a worker)
// so that the first frame does not wait for the effects either.
class EffectRecipe : public Platform::ClipRecipe {
public:
    explicit EffectRecipe(GameSounds::Clip (*make)()) : _make(make) {}
    bool Step() override {
        _clip = _make();
        return true;
    }
    std::shared_ptr<const Platform::AudioClip> Take() override { return std::move(_clip); }

private:
    GameSounds::Clip (*_make)();
    GameSounds::Clip _clip;
};

// The music a step at a time (a layer's bar each), for making it while the game runs.
class MusicRecipe : public Platform::ClipRecipe {
public:
    MusicRecipe();
    ~MusicRecipe() override;
    bool Step() override;
    std::shared_ptr<const Platform::AudioClip> Take() override;

private:
    std::unique_ptr<Platform::Synth> _music;
    std::size_t _step = 0;
    std::shared_ptr<const Platform::AudioClip> _clip;
};

}  // namespace SoundPool
