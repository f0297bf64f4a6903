/*
 * Makes clips from float samples, 16-bit samples or a bare frame count, and turns samples back
 * into 16-bit for output. FromPcm16 and Silence both go through the float constructor, which
 * settles the channels, rate and frame count that the other methods rely on. Copying draws a fresh
 * id from the shared counter, while a move carries the id along.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Log.h"

namespace Platform {
namespace {
// Process-wide on purpose: clips are made on worker threads too, and an id never given twice in
// the process is all it holds (no engine's state).
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _channels(channels), _sampleRate(sampleRate),
      _samples(std::move(samples)), _id(NextClipId()) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        Log::Error("audio clip '" + _name + "' has " + std::to_string(channels) + " channels at " +
                   std::to_string(sampleRate) + " Hz; it is left empty");
        // Mono and a positive rate keep Length from dividing by zero; _frames is still at its
        // default of 0.
        _channels = 1;
        _sampleRate = sampleRate > 0 ? sampleRate : 44100;
        _samples.clear();
        return;
    }
    // Whole frames only: 7 stereo samples are cut to 6, which makes 3 frames.
    _samples.resize(_samples.size() - _samples.size() % static_cast<std::size_t>(_channels));
    _frames = _samples.size() / static_cast<std::size_t>(_channels);
}

AudioClip AudioClip::Silence(std::string name, int channels, int sampleRate, std::size_t frames) {
    AudioClip clip(std::move(name), channels, sampleRate, {});
    // The constructor replaces a format it refuses, so a difference here means refusal: 3 channels
    // come back as 1, and the clip stays empty.
    if (clip._sampleRate == sampleRate && clip._channels == channels) clip._frames = frames;
    return clip;
}

AudioClip::AudioClip(const AudioClip& other)
    : _name(other._name), _channels(other._channels), _sampleRate(other._sampleRate), _samples(other._samples),
      _frames(other._frames), _id(NextClipId()) {}

AudioClip& AudioClip::operator=(const AudioClip& other) {
    if (this != &other) {
        _name = other._name;
        _channels = other._channels;
        _sampleRate = other._sampleRate;
        _samples = other._samples;
        _frames = other._frames;
        // The samples changed, so a backend's upload kept under the old id must no longer match
        // this clip.
        _id = NextClipId();
    }
    return *this;
}

AudioClip AudioClip::FromPcm16(std::string name, int channels, int sampleRate,
                               const std::vector<std::int16_t>& samples) {
    std::vector<float> floats(samples.size());
    // -32768 becomes -1.0 and 32767 about 0.99997; dividing by a power of two is exact here.
    std::transform(samples.begin(), samples.end(), floats.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return AudioClip(std::move(name), channels, sampleRate, std::move(floats));
}

double AudioClip::Length() const {
    return static_cast<double>(FrameCount()) / static_cast<double>(_sampleRate);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    std::vector<std::int16_t> pcm(_samples.size());
    std::transform(_samples.begin(), _samples.end(), pcm.begin(), [](float s) {
        // The same scale as FromPcm16, so 16-bit data survives a round trip exactly.
        const long value = std::lround(static_cast<double>(s) * 32768.0);
        // 1.0 scales to 32768, one more than 16 bits can hold, and becomes 32767.
        return static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
    });
    return pcm;
}

}  // namespace Platform
