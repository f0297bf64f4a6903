/*
 * Adds tones, filtered noise and plucked strings into one float buffer, then hands the samples
 * over as a clip. Each Add overload sets up its generators and gives Render a lambda that makes
 * the next block of values; Render pans them, adds them in and wraps or cuts at the buffer's end.
 * The lambdas carry phase, filter and envelope state from one block to the next, so blocks have to
 * be made in order and without gaps. Notes sum without a limit, so Normalize belongs after the
 * last Add or Mix, and ToClip comes last because it empties the buffer.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/Fail.h"
#include "platform/Log.h"

namespace Platform {
namespace {

constexpr double PhaseTurn = 4294967296.0;  // 2^32, one full cycle of phase

// Rounds to the nearest sample: 0.002 s at 44100 Hz is 88.2, so 88. Negative times count as 0,
// which keeps the cast to an unsigned type in range.
std::size_t SampleCount(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * rate));
}

// Works an Envelope out at block ends and draws straight lines between them:
// exact where it matters (starts, ends, levels) and cheap enough for every note
// of a song.
class EnvelopeRun {
public:
    // The decay factor is per sample, so after `decay` seconds the part above sustain has shrunk
    // to 1/e, about 0.37. With a decay of 0 the factor is 0 and the level drops to sustain right
    // after the peak.
    EnvelopeRun(const Envelope& envelope, double duration, int rate)
        : _attack(std::max<std::size_t>(1, SampleCount(std::max(envelope.attack, 0.001), rate))),
          _gate(SampleCount(duration, rate)),
          _release(std::max<std::size_t>(1, SampleCount(std::max(envelope.release, 0.001), rate))),
          _sustain(envelope.sustain),
          _decayFactor(envelope.decay > 0.0 ? std::exp(-1.0 / (envelope.decay * rate)) : 0.0),
          _gateLevel(Held(_gate)) {}

    std::size_t Length() const { return _gate + _release; }

    // The straight line over the next n samples: level `from`, rising by `step` a sample.
    struct Ramp {
        float from, step;
    };
    // Starts where the last line ended, so neighbouring blocks join without a jump. n must be
    // above 0, as it divides. With an attack of 240 samples the first block of 16 runs from 0
    // toward 16/240, about 0.067.
    Ramp Next(std::size_t n) {
        const double from = _last;
        _i += n;
        _last = LevelAt(_i);
        return {static_cast<float>(from), static_cast<float>((_last - from) / static_cast<double>(n))};
    }

private:
    // The release is a straight fade from the level reached at the gate, not from sustain. A note
    // of 120 samples with an attack of 240 is let go at 0.5 and fades from there.
    double LevelAt(std::size_t i) {
        if (i <= _gate) return Held(i);
        const double left = 1.0 - static_cast<double>(i - _gate) / static_cast<double>(_release);
        return _gateLevel * std::max(0.0, left);
    }

    // The level while the note is held: the rise, then the fall toward sustain.
    double Held(std::size_t i) {
        if (i < _attack) return static_cast<double>(i) / static_cast<double>(_attack);
        const std::size_t since = i - _attack;
        // Blocks come in order, so the fall is one multiply a block, not a pow.
        if (since != _fallSince) {
            // The multiply holds only when exactly one full block has passed since the last call.
            // The first block of the fall, a short block, or the call after the constructor's look
            // ahead to the gate takes the pow instead.
            _fall = since == _fallSince + Synth::Block ? _fall * _blockFactor : std::pow(_decayFactor, since);
            if (_fall < 1e-12) _fall = 0.0;  // long gone; keeps denormals out
            _fallSince = since;
        }
        return _sustain + (1.0 - _sustain) * _fall;
    }

    std::size_t _attack, _gate, _release;
    double _sustain, _decayFactor;
    double _blockFactor = std::pow(_decayFactor, Synth::Block);
    std::size_t _fallSince = 0;
    double _fall = 1.0;
    // Must stay declared below the fields above it: members are initialised in declaration order,
    // and this one's initialiser calls Held, which reads the attack, sustain and factors and also
    // writes _fall and _fallSince.
    double _gateLevel;
    std::size_t _i = 0;
    double _last = 0.0;
};

// Small, fast and the same on every machine, so the sounds are too.
class NoiseSource {
public:
    // A state of 0 would stay 0 through every shift and xor, so a zero seed is swapped for a fixed
    // nonzero one.
    explicit NoiseSource(std::uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Scales the 32-bit state to -1 to 1. The largest states round up to 2^32 as floats, so 1
        // itself can come out.
        return static_cast<float>(_state) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    std::uint32_t _state;
};

// A state-variable filter in its trapezoidal form, which stays stable at any
// cutoff and while the cutoff moves.
class Filter {
public:
    Filter(NoiseBurst::Filter mode, float damping, int rate) : _mode(mode), _k(damping), _rate(rate) {}

    // Has to run before the first Process, since the coefficients start at 0. The cap at 0.45 of
    // the rate (19845 Hz at 44100) keeps the tan away from its pole at half the rate. The
    // integrator states are left alone, so a moving cutoff does not restart the sound.
    void SetCutoff(double hz) {
        const double clamped = std::clamp(hz, 10.0, _rate * 0.45);
        const double g = std::tan(std::numbers::pi * clamped / _rate);
        _a1 = 1.0 / (1.0 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }

    // One step gives both outputs at once: v1 is the band and v2 the low part, and the high part
    // is what remains of the input without them. The two states carry over to the next sample, so
    // each sample must pass through once, in order.
    float Process(float in) {
        const double v3 = in - _ic2;
        const double v1 = _a1 * _ic1 + _a2 * v3;
        const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        switch (_mode) {
            case NoiseBurst::Filter::Lowpass: return static_cast<float>(v2);
            case NoiseBurst::Filter::Bandpass: return static_cast<float>(v1);
            case NoiseBurst::Filter::Highpass: return static_cast<float>(in - _k * v1 - v2);
        }
        return 0.0f;
    }

private:
    NoiseBurst::Filter _mode;
    double _k;
    int _rate;
    double _a1 = 0.0, _a2 = 0.0, _a3 = 0.0, _ic1 = 0.0, _ic2 = 0.0;
};

// Equal-power panning keeps a note as loud in the middle as at a side.
void PanGains(float pan, float& left, float& right) {
    // Maps -1 to 1 onto a quarter turn. In the middle both gains are cos(45°), about 0.707, and
    // their squares add up to 1 as they do at either side.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

}  // namespace

Waveform::Waveform(std::initializer_list<float> harmonics) {
    const std::size_t size = _table.size() - 1;
    for (std::size_t i = 0; i < size; ++i) {
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(size);
        double value = 0.0;
        int n = 1;
        for (float strength : harmonics) value += strength * std::sin(angle * n++);
        _table[i] = static_cast<float>(value);
    }
    // Compares magnitudes but returns the signed value, so the peak can be negative and is taken
    // through fabs below. A table of zeros skips the division.
    const float peak = *std::max_element(_table.begin(), _table.end() - 1,
                                         [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    if (std::fabs(peak) > 0.0f) {
        for (float& v : _table) v /= std::fabs(peak);
    }
    // At reads the entry after its index to interpolate, and this extra one lets the last step of
    // the cycle run into the first without a wrap test.
    _table.back() = _table.front();
}

const Waveform& Waveform::Sine() {
    static const Waveform sine{1.0f};
    return sine;
}

// Any channel count other than 2 becomes mono. The initialisers depend on the declaration order:
// _frames needs the corrected rate, and _samples needs _frames and _channels.
Synth::Synth(int sampleRate, double seconds, int channels, bool loop)
    : _sampleRate(std::max(1, sampleRate)), _channels(channels == 2 ? 2 : 1), _loop(loop),
      _frames(SampleCount(seconds, _sampleRate)), _samples(_frames * static_cast<std::size_t>(_channels), 0.0f) {}

std::size_t Synth::Frame(double seconds) const { return SampleCount(seconds, _sampleRate); }

template <typename Fill>
void Synth::Render(double start, std::size_t count, float pan, Fill&& fill) {
    // An empty buffer has to leave here, as the wrap below would divide by zero.
    if (_frames == 0) return;
    std::size_t index = Frame(start);
    if (index >= _frames) {
        if (!_loop) return;
        index %= _frames;
    }
    float left = 1.0f, right = 0.0f;
    if (_channels == 2) PanGains(pan, left, right);
    std::array<float, Block> values;
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(Block, count - done);
        fill(values.data(), n);
        done += n;
        for (std::size_t written = 0; written < n;) {
            // A block can straddle the buffer's end, so it is written in pieces. In a loop of 100
            // frames with index at 92, a block of 16 puts 8 values at the end and 8 at the start;
            // a note longer than the loop goes round again and adds onto itself.
            const std::size_t m = std::min(n - written, _frames - index);
            float* out = _samples.data() + index * static_cast<std::size_t>(_channels);
            const float* in = values.data() + written;
            if (_channels == 1) {
                for (std::size_t i = 0; i < m; ++i) out[i] += in[i];
            } else {
                for (std::size_t i = 0; i < m; ++i) {
                    out[2 * i] += in[i] * left;
                    out[2 * i + 1] += in[i] * right;
                }
            }
            written += m;
            index += m;
            if (index == _frames) {
                if (!_loop) return;
                index = 0;
            }
        }
    }
}

void Synth::Add(const Tone& tone) {
    const Waveform& wave = tone.waveform ? *tone.waveform : Waveform::Sine();
    const Waveform& sine = Waveform::Sine();
    EnvelopeRun envelope(tone.envelope, tone.duration, _sampleRate);
    const std::size_t gate = Frame(tone.duration);
    const double stepPerHz = PhaseTurn / _sampleRate;
    const double highest = _sampleRate * 0.45;
    // Pitch moves slowly next to the wave itself, so slides and vibrato are worked
    // out once a block; within a block a sample is a table lookup and a multiply.
    const double glide = tone.endFrequency > 0.0f && tone.frequency > 0.0f && gate > 0
                             ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency,
                                        static_cast<double>(Block) / static_cast<double>(gate))
                             : 1.0;
    // The vibrato phase moves once a block, so its step covers 16 samples: 5 Hz at 48000 Hz is
    // 1/600 of a turn, and 600 blocks make 0.2 s. The clamp keeps the cast within 32 bits.
    const auto vibratoStep = static_cast<std::uint32_t>(
        std::clamp(tone.vibratoRate * stepPerHz * Block, 0.0, highest * stepPerHz));
    double frequency = tone.frequency;
    std::uint32_t vibratoPhase = 0;
    std::uint32_t phase = 0;
    std::size_t i = 0;
    Render(tone.start, envelope.Length(), tone.pan, [&](float* out, std::size_t n) {
        // Vibrato bends a copy, so its swing never builds up in the sliding frequency.
        double hz = frequency;
        if (tone.vibratoDepth > 0.0f) {
            hz *= 1.0 + tone.vibratoDepth * sine.At(vibratoPhase);
            vibratoPhase += vibratoStep;
        }
        const auto step = static_cast<std::uint32_t>(std::clamp(hz, 0.0, highest) * stepPerHz);
        // Equal ratios a block make the slide even in pitch: 440 to 880 Hz over 1600 samples is
        // 100 steps of 2^0.01. It stops at the gate, and the release keeps the pitch reached.
        if (i < gate) frequency *= glide;
        i += n;
        const EnvelopeRun::Ramp ramp = envelope.Next(n);
        const float from = ramp.from * tone.gain;
        const float rise = ramp.step * tone.gain;
        for (std::size_t j = 0; j < n; ++j) {
            // Unsigned overflow is the wrap to the next cycle. The phase runs on across blocks, so
            // a change of pitch makes no jump in the wave.
            phase += step;
            out[j] = (from + rise * static_cast<float>(j)) * wave.At(phase);
        }
    });
}

void Synth::Add(const NoiseBurst& noise) {
    EnvelopeRun envelope(noise.envelope, noise.duration, _sampleRate);
    NoiseSource source(noise.seed);
    Filter filter(noise.filter, std::clamp(noise.damping, 0.05f, 2.0f), _sampleRate);
    const std::size_t gate = Frame(noise.duration);
    const bool sweeps = noise.endCutoff > 0.0f && noise.cutoff > 0.0f && gate > 0;
    const double ratio = sweeps ? static_cast<double>(noise.endCutoff) / noise.cutoff : 1.0;
    std::size_t i = 0;
    Render(noise.start, envelope.Length(), noise.pan, [&](float* out, std::size_t n) {
        // The cutoff moves once a block: a tan per sample would cost more than the rest.
        const double along = std::min(1.0, static_cast<double>(i) / static_cast<double>(std::max<std::size_t>(gate, 1)));
        // The sweep is even in ratio, not in Hz: from 1000 to 4000 it passes 2000 halfway. Past
        // the gate `along` stays at 1, so the release sounds at the end cutoff.
        filter.SetCutoff(noise.cutoff * std::pow(ratio, along));
        i += n;
        const EnvelopeRun::Ramp ramp = envelope.Next(n);
        for (std::size_t j = 0; j < n; ++j) {
            const float level = (ramp.from + ramp.step * static_cast<float>(j)) * noise.gain;
            out[j] = level * filter.Process(source.Next());
        }
    });
}

void Synth::Add(const Pluck& pluck) {
    if (pluck.frequency <= 0.0f) return;
    // The string's averaging delays by half a sample; the period makes up for it.
    const double period = _sampleRate / static_cast<double>(pluck.frequency) - 0.5;
    // At 44100 Hz a 440 Hz string has a period of 99.7, so 100 samples. At least two are kept,
    // because each sample is averaged with a different neighbour.
    std::vector<float> string(std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(period))));
    NoiseSource source(pluck.seed);
    // Feeds a one-pole smoother over the starting noise: 1 lets the noise through unchanged, while
    // 0.1 takes only a tenth of each difference and so dulls it.
    const float smoothing = 0.1f + 0.9f * std::clamp(pluck.brightness, 0.0f, 1.0f);
    float state = 0.0f;
    for (float& s : string) s = state += smoothing * (source.Next() - state);
    // An offset would pass the averaging unchanged except for `sustain`, and so outlast the higher
    // harmonics.
    float mean = 0.0f;
    for (float s : string) mean += s;
    mean /= static_cast<float>(string.size());
    for (float& s : string) s -= mean;  // a string at rest has no offset

    const std::size_t length = Frame(pluck.duration);
    const std::size_t rise = std::max<std::size_t>(1, Frame(0.002));
    // The fade takes 30 ms, or a quarter of the note if that is shorter.
    const std::size_t fade = std::max<std::size_t>(1, std::min(Frame(0.03), length / 4));
    // The half turns the sum of two neighbours into their mean. With sustain capped at 1 the
    // string can never grow louder as it circulates.
    const float keep = 0.5f * std::clamp(pluck.sustain, 0.0f, 1.0f);
    std::size_t position = 0;
    std::size_t i = 0;
    Render(pluck.start, length, pluck.pan, [&](float* out, std::size_t n) {
        for (std::size_t j = 0; j < n; ++j, ++i) {
            const std::size_t next = position + 1 == string.size() ? 0 : position + 1;
            const float value = string[position];
            string[position] = keep * (value + string[next]);
            position = next;
            float level = 1.0f;
            if (i < rise) level = static_cast<float>(i) / static_cast<float>(rise);
            // Dividing by fade + 1 leaves the last sample just above zero: with a fade of 1440 the
            // level falls from 1440/1441 to 1/1441.
            if (i + fade >= length) level *= static_cast<float>(length - i) / static_cast<float>(fade + 1);
            out[j] = value * level * pluck.gain;
        }
    });
}

// Does no bounds check, so the caller must make sure that `to` + `count` fits. `pan` counts only
// for mono into stereo; stereo into mono takes the mean of both sides.
void Synth::AddFrames(const float* from, int fromChannels, std::size_t to, std::size_t count, float gain,
                      float pan) {
    float* out = _samples.data() + to * static_cast<std::size_t>(_channels);
    if (fromChannels == _channels) {
        const std::size_t n = count * static_cast<std::size_t>(_channels);
        for (std::size_t i = 0; i < n; ++i) out[i] += from[i] * gain;
    } else if (_channels == 2) {
        float left = 0.0f, right = 0.0f;
        PanGains(pan, left, right);
        for (std::size_t i = 0; i < count; ++i) {
            out[2 * i] += from[i] * gain * left;
            out[2 * i + 1] += from[i] * gain * right;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) out[i] += (from[2 * i] + from[2 * i + 1]) * 0.5f * gain;
    }
}

void Synth::Mix(const Synth& other, float gain, double delay, float pan) {
    FULCRUM_REFUSE_IF(other._sampleRate != _sampleRate, "synth: a buffer at " + std::to_string(other._sampleRate) +
                                                            " Hz cannot be mixed into one at " +
                                                            std::to_string(_sampleRate) + " Hz");
    if (&other == this) {  // an echo of itself must read the buffer as it was
        const Synth copy = other;
        Mix(copy, gain, delay, pan);
        return;
    }
    if (_frames == 0) return;
    std::size_t shift = Frame(delay);
    if (shift >= _frames) {
        if (!_loop) return;
        shift %= _frames;
    }
    // At most one buffer's length is taken, so the wrapped part stops at or before `shift` and no
    // frame is added to twice.
    const std::size_t count = std::min(other._frames, _frames);
    // The part that fits after the delay, then (looping) the part that wraps to the start.
    const std::size_t fits = std::min(count, _frames - shift);
    AddFrames(other._samples.data(), other._channels, shift, fits, gain, pan);
    // With 100 frames, a shift of 70 and 50 frames to add, 30 go in at 70 and the other 20 at the
    // start. Without looping those 20 are dropped.
    if (_loop && fits < count) {
        AddFrames(other._samples.data() + fits * static_cast<std::size_t>(other._channels), other._channels, 0,
                  count - fits, gain, pan);
    }
}

float Synth::Peak() const {
    float peak = 0.0f;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// One scale for all channels keeps the stereo balance. It can raise a quiet buffer as well as
// lower a loud one.
void Synth::Normalize(float peak) {
    const float current = Peak();
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& s : _samples) s *= scale;
}

// Callable only on an rvalue, as in std::move(synth).ToClip(name). A moved-from vector has no
// promised contents, so it is cleared, and _frames goes to 0 so that a later Add or Mix returns
// without writing.
AudioClip Synth::ToClip(std::string name) && {
    AudioClip clip(std::move(name), _channels, _sampleRate, std::move(_samples));
    _samples.clear();
    _frames = 0;
    return clip;
}

// Each semitone multiplies by 2^(1/12): note 81 gives 880 Hz and note 60 about 261.6. Dividing by
// 12.0 rather than 12 keeps the fraction.
float Synth::NoteFrequency(int midiNote) {
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

}  // namespace Platform
