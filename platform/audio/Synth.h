#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform {

// One cycle of a periodic wave, built from the strengths of its harmonics
// ({1} is a sine; soft timbres keep the upper harmonics small). Looked up by a
// 32-bit phase where a full turn is 2^32, so a pitch is just a phase step.
class Waveform {
public:
    explicit Waveform(std::initializer_list<float> harmonics);
    static const Waveform& Sine();

    float At(std::uint32_t phase) const {
        const std::uint32_t index = phase >> FractionBits;
        // Through a signed int, which converts in one instruction.
        const float fraction = static_cast<float>(static_cast<std::int32_t>(phase & FractionMask)) *
                               (1.0f / (FractionMask + 1.0f));
        return _table[index] + (_table[index + 1] - _table[index]) * fraction;
    }

private:
    static constexpr int SizeBits = 11;
    static constexpr int FractionBits = 32 - SizeBits;
    static constexpr std::uint32_t FractionMask = (1u << FractionBits) - 1;
    std::array<float, (1 << SizeBits) + 1> _table{};  // the last entry repeats the first
};

// Loudness over a note: a rise over `attack`, a fall toward `sustain` with time
// constant `decay` while the note is held, and a fade to silence over `release`
// once it is let go. Seconds; the rise and fade are never shorter than a
// millisecond, so no note starts or ends with a click.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;
    float sustain = 0.0f;
    double release = 0.05;
};

// A pitched note. It sounds for `duration` plus its release.
struct Tone {
    double start = 0.0;
    double duration = 0.25;
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // slides there over the duration; 0 keeps the pitch
    float gain = 0.5f;
    float pan = 0.0f;           // -1 left to 1 right, in stereo buffers
    float vibratoDepth = 0.0f;  // a fraction of the frequency
    float vibratoRate = 5.0f;   // Hz
    const Waveform* waveform = nullptr;  // a sine when none
    Envelope envelope{};
};

// White noise through a resonant filter whose cutoff may sweep.
struct NoiseBurst {
    enum class Filter { Lowpass, Bandpass, Highpass };
    double start = 0.0;
    double duration = 0.1;
    float gain = 0.5f;
    float pan = 0.0f;
    Filter filter = Filter::Lowpass;
    float cutoff = 1000.0f;
    float endCutoff = 0.0f;  // sweeps there over the duration; 0 keeps the cutoff
    float damping = 1.0f;    // 2 is gentle, small values ring
    Envelope envelope{};
    std::uint32_t seed = 1;
};

// A plucked string: a burst of noise circulating in a delay line one period
// long, losing its brightness as it goes.
struct Pluck {
    double start = 0.0;
    double duration = 0.5;     // ending in a short fade
    float frequency = 440.0f;
    float gain = 0.5f;
    float pan = 0.0f;
    float brightness = 0.5f;   // 0 dull to 1 bright, of the initial burst
    float sustain = 0.996f;    // kept energy per pass round the string
    std::uint32_t seed = 1;
};

// A buffer that notes are added into, then turned into a clip. A looping buffer
// wraps everything that runs past its end back to its start, so the sound loops
// without a seam; otherwise what runs past the end is cut.
class Synth {
public:
    // Notes are worked out a block of samples at a time; pitch and filter
    // movements step once a block.
    static constexpr std::size_t Block = 16;

    Synth(int sampleRate, double seconds, int channels = 1, bool loop = false);

    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    std::size_t Frames() const { return _frames; }
    const std::vector<float>& Samples() const { return _samples; }

    void Add(const Tone& tone);
    void Add(const NoiseBurst& noise);
    void Add(const Pluck& pluck);
    // Adds another buffer of the same rate, scaled by `gain` and `delay` seconds
    // later (wrapped or cut like a note). A mono buffer goes into a stereo one at
    // `pan`, which is how repeats of a part become echoes from either side.
    void Mix(const Synth& other, float gain = 1.0f, double delay = 0.0, float pan = 0.0f);
    // Scales so the loudest sample is `peak` (a silent buffer stays silent).
    void Normalize(float peak);
    float Peak() const;

    // Hands the samples over to a clip; the buffer is left empty.
    AudioClip ToClip(std::string name) &&;

    // Equal temperament, A4 (note 69) = 440 Hz.
    static float NoteFrequency(int midiNote);

private:
    std::size_t Frame(double seconds) const;
    // Adds `count` values from `start` on, panned, wrapped or cut; `fill(values, n)`
    // makes the next n (at most Block) values of the note.
    template <typename Fill>
    void Render(double start, std::size_t count, float pan, Fill&& fill);
    // Adds `count` frames of `from` (of `fromChannels`) at frame `to`.
    void AddFrames(const float* from, int fromChannels, std::size_t to, std::size_t count, float gain, float pan);

    int _sampleRate;
    int _channels;
    bool _loop;
    std::size_t _frames;
    std::vector<float> _samples;
};

}  // namespace Platform
