/*
 * Checks the synthesiser by measuring the buffers it renders instead of comparing them with stored
 * audio. Tests build a Synth of a given length, add tones, noise or plucks or mix buffers
 * together, and then measure pitch, peak or roughness over ranges of samples. The bounds are
 * mostly loose, so they hold for the character of a sound and not for exact values, while copying,
 * seeding and echoing are compared sample by sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/audio/Synth.h"

using Platform::Envelope;
using Platform::NoiseBurst;
using Platform::Pluck;
using Platform::Synth;
using Platform::Tone;
using Platform::Waveform;

namespace {

// The sample positions written out in the tests assume this rate: 0.1 s is sample 800. Changing it
// means working them out again.
constexpr int Rate = 8000;

// Upward zero crossings a second over [from, to): the pitch of a plain tone.
double Pitch(const std::vector<float>& x, std::size_t from, std::size_t to) {
    // A plain tone crosses upwards once a cycle, so the result moves in steps of Rate / (to -
    // from): 1.25 Hz over 6400 samples, 10 Hz over 800. The range must not be empty, and strong
    // overtones could add crossings.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) crossings += x[i - 1] < 0.0f && x[i] >= 0.0f;
    return crossings * static_cast<double>(Rate) / static_cast<double>(to - from);
}

float MaxAbs(const std::vector<float>& x, std::size_t from, std::size_t to) {
    float m = 0.0f;
    for (std::size_t i = from; i < to; ++i) m = std::max(m, std::fabs(x[i]));
    return m;
}

// Mean size of the step from one sample to the next: grows with the high frequencies.
double Roughness(const std::vector<float>& x) {
    // Loudness raises the result as well, so only buffers brought to the same peak can be
    // compared. An empty buffer would divide zero by zero.
    double sum = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) sum += std::fabs(x[i] - x[i - 1]);
    return sum / static_cast<double>(x.size());
}

TEST(AudioSynthTest, ATonePlaysAtItsPitchAndSlidesToItsEndPitch) {
    Synth steady(Rate, 1.0);
    steady.Add(Tone{.duration = 0.9, .frequency = 440.0f, .envelope = {0.01, 1.0, 1.0f, 0.05}});
    // The window from 0.1 s to 0.9 s leaves out the fade at either end.
    EXPECT_NEAR(Pitch(steady.Samples(), 800, 7200), 440.0, 3.0);

    Synth slide(Rate, 1.0);
    slide.Add(Tone{.duration = 1.0, .frequency = 200.0f, .endFrequency = 800.0f, .envelope = {0.01, 1.0, 1.0f, 0.01}});
    // The pitch moves during the window, so this is an average over it and gets a one-sided bound.
    EXPECT_LT(Pitch(slide.Samples(), 0, 800), 260.0);
    EXPECT_GT(Pitch(slide.Samples(), 7000, 7900), 700.0);
}

TEST(AudioSynthTest, ANoteStartsAndEndsInSilence) {
    Synth synth(Rate, 1.0);
    // In samples: the note starts at 800, its rise ends at 960, its duration is up at 3200 and its
    // release at 4000.
    synth.Add(Tone{.start = 0.1, .duration = 0.3, .frequency = 300.0f, .gain = 0.8f, .envelope = {0.02, 0.1, 0.5f, 0.1}});
    const auto& x = synth.Samples();
    EXPECT_EQ(MaxAbs(x, 0, 800), 0.0f);                 // nothing before the start
    EXPECT_LT(MaxAbs(x, 800, 804), 0.05f);               // a rise, not a jump
    EXPECT_GT(MaxAbs(x, 800, 4000), 0.5f);
    EXPECT_LT(MaxAbs(x, 3990, 4000), 0.02f);             // faded out by start + duration + release
    // Begins 10 samples after the end, which leaves room for rounding of the times.
    EXPECT_EQ(MaxAbs(x, 4010, 8000), 0.0f);
}

TEST(AudioSynthTest, ALoopingBufferWrapsWhatRunsPastItsEnd) {
    // Starts at sample 7200 and runs for 2400 plus a release of 80. Only 800 of these fit into the
    // buffer; the other 1680 wrap to the start in the looped one and are dropped in the other.
    const Tone late{.start = 0.9, .duration = 0.3, .frequency = 250.0f, .envelope = {0.01, 1.0, 1.0f, 0.01}};
    Synth looped(Rate, 1.0, 1, true);
    looped.Add(late);
    Synth cut(Rate, 1.0, 1, false);
    cut.Add(late);
    EXPECT_GT(MaxAbs(looped.Samples(), 0, 1500), 0.3f);
    EXPECT_EQ(MaxAbs(cut.Samples(), 0, 7000), 0.0f);
    // Where both sounded they agree, so the wrapped part continues the same note.
    for (std::size_t i = 7300; i < 8000; ++i) ASSERT_FLOAT_EQ(looped.Samples()[i], cut.Samples()[i]);
    // The seam between the last sample and the first. A 250 Hz sine of full height moves by at
    // most 2 * pi * 250 / 8000, about 0.2, from one sample to the next, so a larger step would be
    // a click.
    EXPECT_LT(std::fabs(looped.Samples()[0] - looped.Samples()[7999]), 0.25f);
}

TEST(AudioSynthTest, MixingPansMonoAndDelaysWithWrapping) {
    Synth part(Rate, 1.0);
    part.Add(Tone{.start = 0.0, .duration = 0.2, .frequency = 300.0f, .envelope = {0.01, 1.0, 1.0f, 0.01}});

    Synth song(Rate, 1.0, 2, true);
    // The delay puts the part at frame 7200. With its release it is 1680 samples long, so 800 come
    // before the end and 880 wrap to the start.
    song.Mix(part, 1.0f, 0.9, -1.0f);  // hard left, running past the end
    const auto& s = song.Samples();
    float left = 0.0f, right = 0.0f;
    for (std::size_t f = 0; f < 8000; ++f) {
        // Channels are interleaved: frame f has its left sample at 2f and its right one at 2f + 1.
        left = std::max(left, std::fabs(s[2 * f]));
        right = std::max(right, std::fabs(s[2 * f + 1]));
    }
    EXPECT_GT(left, 0.45f);  // the part's own gain
    EXPECT_LT(right, 1e-6f);
    float wrapped = 0.0f;
    for (std::size_t f = 0; f < 800; ++f) wrapped = std::max(wrapped, std::fabs(s[2 * f]));
    EXPECT_GT(wrapped, 0.45f);  // the second half of the part came round to the start
}

TEST(AudioSynthTest, ABufferEchoesItselfAsItWasAndRefusesAnotherRate) {
    Synth synth(Rate, 1.0);
    synth.Add(Tone{.duration = 0.1, .frequency = 300.0f, .envelope = {0.01, 1.0, 1.0f, 0.01}});
    const std::vector<float> dry = synth.Samples();
    // Source and target are the same buffer. If Mix read back what it had just added, the echo at
    // sample 1600 would be echoed again at 3200, and the silence checked from 3300 on would not be
    // there.
    synth.Mix(synth, 0.5f, 0.2);
    for (std::size_t i = 1600; i < 2500; ++i) ASSERT_FLOAT_EQ(synth.Samples()[i], dry[i - 1600] * 0.5f);
    EXPECT_EQ(MaxAbs(synth.Samples(), 3300, 8000), 0.0f);  // one echo, not a feedback of echoes

    Platform::LogCapture log;
    const std::vector<float> before = synth.Samples();
    // Added sample for sample, a buffer of twice the rate would play at half speed, so the mix is
    // refused with a warning and nothing changes.
    synth.Mix(Synth(Rate * 2, 1.0), 1.0f);
    EXPECT_EQ(synth.Samples(), before);
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Warning), 1);
}

TEST(AudioSynthTest, NormalizeSetsThePeakAndLeavesSilenceAlone) {
    Synth synth(Rate, 0.5);
    synth.Add(Tone{.duration = 0.3, .frequency = 200.0f, .gain = 3.0f});
    synth.Normalize(0.9f);
    EXPECT_FLOAT_EQ(synth.Peak(), 0.9f);

    Synth silent(Rate, 0.5);
    // The peak of silence is zero, and scaling by 0.9 / 0 would turn every sample into NaN.
    silent.Normalize(0.9f);
    EXPECT_EQ(silent.Peak(), 0.0f);
}

TEST(AudioSynthTest, NoiseFiltersShapeItsBrightness) {
    auto burst = [](NoiseBurst::Filter filter, float cutoff) {
        Synth synth(Rate, 0.5);
        synth.Add(NoiseBurst{.duration = 0.45, .filter = filter, .cutoff = cutoff, .envelope = {0.01, 1.0, 1.0f, 0.02}});
        // Each filter lets a different share of the noise through. Equal peaks keep Roughness from
        // measuring loudness in place of brightness.
        synth.Normalize(1.0f);
        return Roughness(synth.Samples());
    };
    const double dark = burst(NoiseBurst::Filter::Lowpass, 200.0f);
    const double band = burst(NoiseBurst::Filter::Bandpass, 1000.0f);
    const double bright = burst(NoiseBurst::Filter::Highpass, 3000.0f);
    EXPECT_LT(dark * 2.0, band);
    EXPECT_LT(band * 1.5, bright);
}

TEST(AudioSynthTest, NoiseIsTheSameForTheSameSeed) {
    auto make = [](std::uint32_t seed) {
        Synth synth(Rate, 0.2);
        synth.Add(NoiseBurst{.duration = 0.1, .seed = seed});
        return synth.Samples();
    };
    EXPECT_EQ(make(4), make(4));
    EXPECT_NE(make(4), make(5));
}

TEST(AudioSynthTest, APluckRingsAtItsPitchAndDiesAway) {
    Synth synth(Rate, 1.0);
    synth.Add(Pluck{.duration = 1.0, .frequency = 200.0f, .brightness = 0.2f, .sustain = 0.99f});
    const auto& x = synth.Samples();
    // The strongest repeat of the waveform is one period (40 samples) later.
    auto similarity = [&](std::size_t lag) {
        double sum = 0.0;
        // The highest index read is 1999 + 79 = 2078, well inside the 8000 samples.
        for (std::size_t i = 400; i < 2000; ++i) sum += x[i] * x[i + lag];
        return sum;
    };
    // The search from 20 to 79 holds one period but stops short of two, at 80, which would match
    // nearly as well. On a tie the shorter lag stays.
    std::size_t best = 20;
    for (std::size_t lag = 20; lag < 80; ++lag) best = similarity(lag) > similarity(best) ? lag : best;
    EXPECT_NEAR(static_cast<double>(best), Rate / 200.0, 1.0);
    EXPECT_LT(MaxAbs(x, 6000, 8000), MaxAbs(x, 0, 2000) * 0.2f);
    EXPECT_LT(std::fabs(x.back()), 0.01f);
}

TEST(AudioSynthTest, WaveformsAreScaledToAUnitPeak) {
    const Waveform soft{1.0f, 0.5f, 0.25f};
    float peak = 0.0f;
    // The phase is a 32-bit fraction of a turn, so 4096 steps of 2^20 cover exactly one turn, and
    // 2^30 is a quarter of it.
    for (std::uint32_t p = 0; p < 4096; ++p) peak = std::max(peak, std::fabs(soft.At(p << 20)));
    EXPECT_NEAR(peak, 1.0f, 0.01f);
    EXPECT_NEAR(Waveform::Sine().At(1u << 30), 1.0f, 1e-4f);  // a quarter turn
}

TEST(AudioSynthTest, NoteNumbersFollowEqualTemperament) {
    // Note 69 is 440 Hz and 12 notes double the frequency. Note 60 lies nine below: 440 *
    // 2^(-9/12) is about 261.626.
    EXPECT_FLOAT_EQ(Synth::NoteFrequency(69), 440.0f);
    EXPECT_FLOAT_EQ(Synth::NoteFrequency(81), 880.0f);
    EXPECT_NEAR(Synth::NoteFrequency(60), 261.626f, 0.001f);
}

TEST(AudioSynthTest, AClipTakesTheSamplesOver) {
    Synth synth(Rate, 0.5, 2);
    synth.Add(Tone{.duration = 0.2});
    // Copied first, because ToClip is called on a moved synth, which must not be read afterwards.
    const std::vector<float> samples = synth.Samples();
    const Platform::AudioClip clip = std::move(synth).ToClip("made");
    EXPECT_EQ(clip.Name(), "made");
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.SampleRate(), Rate);
    // The length is that of the buffer, not of the 0.2 s tone in it.
    EXPECT_DOUBLE_EQ(clip.Length(), 0.5);
    EXPECT_EQ(clip.Samples(), samples);
}

}  // namespace
