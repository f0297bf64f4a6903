#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// Sampled sound held in memory: mono or stereo, interleaved, as floats in [-1, 1].
// Clips are shared (std::shared_ptr<const AudioClip>) between the definitions that
// name them and the voices that play them; a clip never changes once made.
class AudioClip {
public:
    // A clip with other than 1 or 2 channels or a rate of 0 or less is reported as an
    // error and made empty; a trailing incomplete frame is dropped.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    // 16-bit signed PCM, the common file format.
    static AudioClip FromPcm16(std::string name, int channels, int sampleRate,
                               const std::vector<std::int16_t>& samples);
    // A clip of this many frames that holds no samples: all a silent output needs of a sound
    // is how long it lasts, so a run without a sound device makes none.
    static AudioClip Silence(std::string name, int channels, int sampleRate, std::size_t frames);
    // A copy is a clip of its own, with its own id.
    AudioClip(const AudioClip& other);
    AudioClip& operator=(const AudioClip& other);
    AudioClip(AudioClip&&) noexcept = default;
    AudioClip& operator=(AudioClip&&) noexcept = default;

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::size_t FrameCount() const { return _frames; }
    double Length() const;  // seconds
    bool Empty() const { return _frames == 0; }
    bool HasSamples() const { return !_samples.empty(); }  // false for Silence
    const std::vector<float>& Samples() const { return _samples; }

    // Largest absolute sample value.
    float Peak() const;
    // Samples converted for devices and files; values beyond [-1, 1] are clamped.
    std::vector<std::int16_t> ToPcm16() const;

    // Unique for the run; backends key their uploaded copies on it.
    std::uint64_t Id() const { return _id; }

private:
    std::string _name;
    int _channels = 1;
    int _sampleRate = 44100;
    std::vector<float> _samples;
    std::size_t _frames = 0;
    std::uint64_t _id = 0;
};

}  // namespace Platform
