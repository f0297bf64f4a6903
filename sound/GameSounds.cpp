#include "sound/GameSounds.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "platform/audio/Synth.h"

namespace SoundPool {
namespace {

using Platform::Envelope;
using Platform::NoiseBurst;
using Platform::Pluck;
using Platform::Synth;
using Platform::Tone;
using Platform::Waveform;

constexpr int EffectRate = 44100;
// The music has no bright content, so half the rate loses nothing and halves the work.
constexpr int MusicRate = 22050;
constexpr float EffectPeak = 0.9f;
constexpr float MusicPeak = 0.7f;

float Note(int midi) { return Synth::NoteFrequency(midi); }

GameSounds::Clip Finish(Synth& synth, float peak, const char* name) {
    synth.Normalize(peak);
    return std::make_shared<const Platform::AudioClip>(std::move(synth).ToClip(name));
}

// --- Music ---------------------------------------------------------------------
// Eight bars, one chord each, C Am F G then C Em F G, with a slow bass, a soft
// pad, a harp-like arpeggio and a bell-like melody with an echo. Everything that
// rings past the last bar wraps round into the first, so the loop has no seam.

constexpr double Beat = 60.0 / GameSounds::MusicTempo;
constexpr double Bar = 4 * Beat;

struct Chord {
    std::array<int, 4> pad;  // close voicing around middle C
    int root, fifth;         // bass
};

constexpr std::array<Chord, GameSounds::MusicBars> Progression{{
    {{52, 55, 59, 64}, 48, 43},  // Cmaj7
    {{52, 55, 60, 64}, 45, 40},  // Am7
    {{53, 57, 60, 64}, 41, 48},  // Fmaj7
    {{55, 59, 62, 64}, 43, 38},  // G6
    {{52, 55, 59, 64}, 48, 43},  // Cmaj7
    {{52, 55, 59, 62}, 40, 47},  // Em7
    {{53, 57, 60, 64}, 41, 48},  // Fmaj7
    {{55, 59, 62, 64}, 43, 38},  // G6, leading back to the first bar
}};

struct MelodyNote {
    double beat, beats;
    int midi;
};

constexpr std::array<MelodyNote, 28> Melody{{
    {0, 1, 76}, {1, 1, 79}, {2, 0.5, 81}, {2.5, 1.5, 79},
    {4, 1, 76}, {5, 1, 74}, {6, 2, 72},
    {8, 1, 69}, {9, 1, 72}, {10, 1, 74}, {11, 1, 72},
    {12, 3, 74},
    {16, 1, 79}, {17, 1, 76}, {18, 1, 79}, {19, 1, 81},
    {20, 1.5, 83}, {21.5, 0.5, 79}, {22, 2, 76},
    {24, 1, 81}, {25, 1, 79}, {26, 1, 76}, {27, 1, 74},
    {28, 1, 74}, {29, 1, 76}, {30, 1, 74}, {31, 0.5, 71}, {31.5, 0.5, 74},
}};

constexpr std::array<int, 8> ArpeggioOrder{0, 2, 1, 3, 2, 1, 3, 2};

void AddPad(Synth& music, std::size_t bar) {
    static const Waveform warm{1.0f, 0.25f, 0.12f, 0.05f, 0.02f};
    constexpr std::array<float, 4> pans{-0.5f, -0.15f, 0.15f, 0.5f};
    for (std::size_t v = 0; v < 4; ++v) {
        Tone tone;
        tone.start = bar * Bar;
        tone.duration = Bar;
        tone.frequency = Note(Progression[bar].pad[v]);
        tone.gain = 0.07f;
        tone.pan = pans[v];
        tone.vibratoDepth = 0.003f;  // slow drift between the voices, like a chorus
        tone.vibratoRate = 0.35f + 0.1f * static_cast<float>(v);
        tone.waveform = &warm;
        tone.envelope = {0.6, 1.2, 0.8f, 0.7};
        music.Add(tone);
    }
}

void AddBass(Synth& music, std::size_t bar) {
    static const Waveform round{1.0f, 0.45f, 0.15f};
    const std::array<int, 2> notes{Progression[bar].root, Progression[bar].fifth};
    for (int half = 0; half < 2; ++half) {
        Tone tone;
        tone.start = bar * Bar + half * 2 * Beat;
        tone.duration = 1.7 * Beat;
        tone.frequency = Note(notes[static_cast<std::size_t>(half)]);
        tone.gain = half == 0 ? 0.26f : 0.2f;
        tone.waveform = &round;
        tone.envelope = {0.015, 0.7, 0.35, 0.25};
        music.Add(tone);
    }
}

void AddArpeggio(Synth& music, std::size_t bar) {
    for (std::size_t step = 0; step < ArpeggioOrder.size(); ++step) {
        Pluck pluck;
        pluck.start = bar * Bar + step * Beat / 2;
        pluck.duration = 0.7;
        pluck.frequency = Note(Progression[bar].pad[ArpeggioOrder[step]] + 12);
        pluck.gain = step % 2 == 0 ? 0.12f : 0.08f;
        pluck.pan = step % 2 == 0 ? -0.35f : 0.35f;
        pluck.brightness = 0.25f;
        pluck.sustain = 0.993f;
        pluck.seed = static_cast<std::uint32_t>(bar * 8 + step + 1);
        music.Add(pluck);
    }
}

void AddMelody(Synth& music) {
    static const Waveform bell{1.0f, 0.3f, 0.1f, 0.05f};
    Synth melody(music.SampleRate(), GameSounds::MusicLength, 1, true);
    for (const MelodyNote& note : Melody) {
        Tone tone;
        tone.start = note.beat * Beat;
        tone.duration = note.beats * Beat * 0.9;
        tone.frequency = Note(note.midi);
        tone.gain = 0.2f;
        tone.waveform = &bell;
        tone.envelope = {0.01, 0.5, 0.25, 0.5};
        melody.Add(tone);
        // A quiet octave that dies fast gives the strike of a bell.
        Tone strike = tone;
        strike.frequency *= 2.0f;
        strike.gain = 0.05f;
        strike.duration = 0.1;
        strike.waveform = nullptr;
        strike.envelope = {0.003, 0.12, 0.0, 0.1};
        melody.Add(strike);
    }
    // The melody a little right of the middle, and two softer echoes a dotted
    // eighth apart, one from each side.
    constexpr double EchoDelay = 0.75 * Beat;
    music.Mix(melody, 1.0f, 0.0, 0.1f);
    music.Mix(melody, 0.3f, EchoDelay, -0.6f);
    music.Mix(melody, 0.12f, 2 * EchoDelay, 0.6f);
}

}  // namespace

GameSounds::Clip GameSounds::MakeStack() {
    Synth synth(EffectRate, StackLength);
    const Envelope knock{0.0008, 0.03, 0.0f, 0.02};
    synth.Add(Tone{.duration = 0.12, .frequency = 820, .endFrequency = 560, .gain = 0.7f, .envelope = knock});
    // Wood rings at partials far from whole multiples.
    synth.Add(Tone{.duration = 0.06, .frequency = 1970, .endFrequency = 1350, .gain = 0.25f,
                   .envelope = {0.0008, 0.012, 0.0f, 0.02}});
    synth.Add(Tone{.duration = 0.12, .frequency = 240, .endFrequency = 200, .gain = 0.35f,
                   .envelope = {0.001, 0.04, 0.0f, 0.02}});
    synth.Add(NoiseBurst{.duration = 0.006, .gain = 0.5f, .filter = NoiseBurst::Filter::Bandpass,
                         .cutoff = 3000, .damping = 0.8f, .envelope = {0.0005, 0.003, 0.0f, 0.003}, .seed = 3});
    return Finish(synth, EffectPeak, "stack");
}

GameSounds::Clip GameSounds::MakeUnstack() {
    Synth synth(EffectRate, UnstackLength);
    synth.Add(Pluck{.duration = 0.28, .frequency = Note(83), .gain = 0.8f, .brightness = 0.55f,
                    .sustain = 0.992f, .seed = 5});
    synth.Add(Tone{.duration = 0.03, .frequency = Note(95), .gain = 0.12f, .envelope = {0.001, 0.03, 0.0f, 0.03}});
    return Finish(synth, 0.85f, "unstack");
}

GameSounds::Clip GameSounds::MakeExplosion() {
    Synth synth(EffectRate, ExplosionLength);
    // The crack of the blast.
    synth.Add(NoiseBurst{.duration = 0.08, .gain = 0.7f, .filter = NoiseBurst::Filter::Bandpass, .cutoff = 2200,
                         .damping = 1.0f, .envelope = {0.0008, 0.03, 0.0f, 0.03}, .seed = 11});
    // The body: noise darkening as it dies away.
    synth.Add(NoiseBurst{.duration = 1.5, .gain = 1.0f, .filter = NoiseBurst::Filter::Lowpass, .cutoff = 5000,
                         .endCutoff = 120, .damping = 1.2f, .envelope = {0.003, 0.45, 0.0f, 0.25}, .seed = 7});
    // A boom in two layers: the low one is felt, the higher octave is what a phone can play.
    synth.Add(Tone{.duration = 0.7, .frequency = 95, .endFrequency = 32, .gain = 1.0f,
                   .envelope = {0.002, 0.35, 0.0f, 0.2}});
    synth.Add(Tone{.duration = 0.45, .frequency = 190, .endFrequency = 70, .gain = 0.55f,
                   .envelope = {0.002, 0.22, 0.0f, 0.12}});
    // Debris crackling after the blast.
    for (int i = 0; i < 5; ++i)
        synth.Add(NoiseBurst{.start = 0.25 + 0.17 * i, .duration = 0.03, .gain = 0.22f - 0.03f * static_cast<float>(i),
                             .pan = i % 2 == 0 ? -0.4f : 0.4f, .filter = NoiseBurst::Filter::Bandpass,
                             .cutoff = 2600.0f - 250.0f * static_cast<float>(i), .damping = 0.9f,
                             .envelope = {0.0005, 0.015, 0.0f, 0.01}, .seed = static_cast<std::uint32_t>(21 + i)});
    return Finish(synth, 0.93f, "explosion");
}

GameSounds::Clip GameSounds::MakeClick() {
    Synth synth(EffectRate, ClickLength);
    synth.Add(Tone{.duration = 0.05, .frequency = 1500, .endFrequency = 1100, .gain = 0.5f,
                   .envelope = {0.0005, 0.018, 0.0f, 0.015}});
    synth.Add(Tone{.duration = 0.05, .frequency = 420, .endFrequency = 330, .gain = 0.35f,
                   .envelope = {0.0008, 0.025, 0.0f, 0.015}});
    synth.Add(NoiseBurst{.duration = 0.004, .gain = 0.3f, .filter = NoiseBurst::Filter::Bandpass, .cutoff = 4500,
                         .damping = 0.8f, .envelope = {0.0003, 0.002, 0.0f, 0.002}, .seed = 31});
    return Finish(synth, 0.6f, "click");
}

GameSounds::Clip GameSounds::MakeCoins() {
    Synth synth(EffectRate, CoinsLength);
    // Two coin rings a small step apart (B6 then E7), each with its inharmonic shimmer.
    constexpr std::array<int, 2> rings{95, 100};
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const double start = 0.07 * static_cast<double>(i);
        const float f = Note(rings[i]);
        synth.Add(Tone{.start = start, .duration = 0.4, .frequency = f, .gain = 0.4f,
                       .envelope = {0.001, 0.3, 0.0f, 0.08}});
        synth.Add(Tone{.start = start, .duration = 0.2, .frequency = f * 2.41f, .gain = 0.12f,
                       .envelope = {0.001, 0.12, 0.0f, 0.05}});
    }
    synth.Add(NoiseBurst{.start = 0.14, .duration = 0.2, .gain = 0.1f, .filter = NoiseBurst::Filter::Bandpass,
                         .cutoff = 7000, .damping = 0.7f, .envelope = {0.01, 0.12, 0.0f, 0.06}, .seed = 41});
    return Finish(synth, 0.7f, "coins");
}

GameSounds::Clip GameSounds::MakeFlyBack() {
    Synth synth(EffectRate, FlyBackLength);
    synth.Add(NoiseBurst{.duration = 0.34, .gain = 0.6f, .filter = NoiseBurst::Filter::Bandpass, .cutoff = 2400,
                         .endCutoff = 500, .damping = 1.4f, .envelope = {0.06, 0.2, 0.2f, 0.1}, .seed = 51});
    synth.Add(Tone{.duration = 0.3, .frequency = Note(79), .endFrequency = Note(67), .gain = 0.18f,
                   .envelope = {0.02, 0.2, 0.2f, 0.08}});
    return Finish(synth, 0.6f, "flyback");
}

GameSounds::Clip GameSounds::MakeRefuse() {
    Synth synth(EffectRate, RefuseLength);
    for (int i = 0; i < 2; ++i) {
        const double start = 0.09 * i;
        synth.Add(Tone{.start = start, .duration = 0.09, .frequency = 150, .endFrequency = 110,
                       .gain = i == 0 ? 0.8f : 0.45f,
                       .envelope = {0.001, 0.05, 0.0f, 0.03}});
        synth.Add(NoiseBurst{.start = start, .duration = 0.03, .gain = 0.3f, .filter = NoiseBurst::Filter::Lowpass,
                             .cutoff = 700, .damping = 1.2f, .envelope = {0.0008, 0.02, 0.0f, 0.01},
                             .seed = static_cast<std::uint32_t>(61 + i)});
    }
    return Finish(synth, 0.75f, "refuse");
}

GameSounds::Clip GameSounds::MakeLose() {
    static const Waveform horn{1.0f, 0.45f, 0.2f, 0.08f, 0.03f};
    Synth synth(EffectRate, LoseLength);
    constexpr std::array<int, 4> phrase{72, 67, 63, 60};  // C, G, E flat, then a long low C
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const bool last = i + 1 == phrase.size();
        Tone tone;
        tone.start = 0.22 * static_cast<double>(i);
        tone.duration = last ? 0.7 : 0.18;
        tone.frequency = Note(phrase[i]);
        tone.endFrequency = last ? Note(phrase[i] - 1) : 0.0f;  // the last note sags
        tone.gain = 0.5f;
        tone.vibratoDepth = last ? 0.012f : 0.0f;
        tone.vibratoRate = 5.5f;
        tone.waveform = &horn;
        tone.envelope = {0.015, 0.3, 0.6f, last ? 0.4 : 0.08};
        synth.Add(tone);
        Tone body = tone;  // an octave below, for weight
        body.frequency *= 0.5f;
        body.endFrequency *= 0.5f;
        body.gain = 0.2f;
        synth.Add(body);
    }
    return Finish(synth, 0.85f, "lose");
}

// Steps in the order the layers are laid down: each layer's bars, then the melody, then the
// level; the same order whether made at once or a step at a time.
MusicRecipe::MusicRecipe() = default;
MusicRecipe::~MusicRecipe() = default;

bool MusicRecipe::Step() {
    // The buffer is a step of its own, so a game that starts the music pays nothing for it yet.
    if (!_music) {
        _music = std::make_unique<Synth>(MusicRate, GameSounds::MusicLength, 2, true);
        return false;
    }
    constexpr std::size_t bars = GameSounds::MusicBars;
    const std::size_t step = _step++;
    if (step < bars)
        AddPad(*_music, step);
    else if (step < 2 * bars)
        AddBass(*_music, step - bars);
    else if (step < 3 * bars)
        AddArpeggio(*_music, step - 2 * bars);
    else if (step == 3 * bars)
        AddMelody(*_music);
    else if (step == 3 * bars + 1)
        _clip = Finish(*_music, MusicPeak, "music");
    return _clip != nullptr;
}

GameSounds::Clip GameSounds::MakeWin() {
    Synth synth(EffectRate, WinLength);
    // A rising major arpeggio of bells, C E G then a high C that rings on, with a soft fifth below.
    constexpr std::array<int, 4> chime{72, 76, 79, 84};
    for (std::size_t i = 0; i < chime.size(); ++i) {
        const bool last = i + 1 == chime.size();
        const double start = 0.075 * static_cast<double>(i);
        synth.Add(Tone{.start = start, .duration = last ? 0.7 : 0.3, .frequency = Note(chime[i]), .gain = 0.45f,
                       .envelope = {0.004, last ? 0.55 : 0.22, 0.0f, 0.1}});
        // The bell's bright partial.
        synth.Add(Tone{.start = start, .duration = 0.18, .frequency = Note(chime[i]) * 2.76f, .gain = 0.12f,
                       .envelope = {0.002, 0.12, 0.0f, 0.05}});
    }
    synth.Add(Tone{.start = 0.225, .duration = 0.6, .frequency = Note(67), .gain = 0.2f,
                   .envelope = {0.01, 0.5, 0.0f, 0.1}});
    return Finish(synth, 0.8f, "win");
}

std::shared_ptr<const Platform::AudioClip> MusicRecipe::Take() { return std::move(_clip); }

GameSounds::Clip GameSounds::MakeMusic() {
    MusicRecipe recipe;
    while (!recipe.Step()) {
    }
    return recipe.Take();
}

GameSounds::Effects GameSounds::MakeEffects() {
    return {MakeStack(), MakeUnstack(), MakeExplosion(), MakeLose(), MakeWin(),
            MakeClick(), MakeCoins(), MakeFlyBack(), MakeRefuse()};
}

GameSounds::Set GameSounds::Silent() {
    auto silence = [](const char* name, int channels, int rate, double seconds) {
        const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
        return std::make_shared<const Platform::AudioClip>(Platform::AudioClip::Silence(name, channels, rate, frames));
    };
    return {silence("stack", 1, EffectRate, StackLength),         silence("unstack", 1, EffectRate, UnstackLength),
            silence("explosion", 1, EffectRate, ExplosionLength), silence("lose", 1, EffectRate, LoseLength),
            silence("music", 2, MusicRate, MusicLength),          silence("win", 1, EffectRate, WinLength),
            silence("click", 1, EffectRate, ClickLength),         silence("coins", 1, EffectRate, CoinsLength),
            silence("flyback", 1, EffectRate, FlyBackLength),     silence("refuse", 1, EffectRate, RefuseLength)};
}

GameSounds::Set GameSounds::MakeAll() {
    return {MakeStack(), MakeUnstack(), MakeExplosion(), MakeLose(), MakeMusic(), MakeWin(),
            MakeClick(), MakeCoins(), MakeFlyBack(), MakeRefuse()};
}

}  // namespace SoundPool
