/*
 * Makes the game's sounds once for the whole suite and measures them: loudness, length, silent
 * edges, the loop of the music and sameness from one making to the next. Where the waveform
 * matters, a clip is written to a WAV file and read back by a small parser here, so the checks see
 * the 16-bit samples a player would get. The tests of repeatability and of the silent set compare
 * clips in memory instead. All tests share the static set and folder, which exist from the suite's
 * set-up to its tear-down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/WavWriter.h"
#include "sound/GameSounds.h"

using SoundPool::GameSounds;

namespace {

// A clip as it comes back from its WAV file.
struct Wav {
    int channels = 0, rate = 0;
    std::vector<float> samples;  // interleaved, [-1, 1]
    // The samples of all channels are counted together, so dividing by the channels gives frames
    // and by the rate seconds: 88200 samples in stereo at 44100 last one second. Both fields must
    // be filled in first.
    double Length() const { return static_cast<double>(samples.size()) / channels / rate; }
    std::vector<float> Channel(int c) const {
        std::vector<float> out;
        // Starts at the channel's own index and steps over the others: channel 1 of a stereo clip
        // takes samples 1, 3, 5 and so on.
        for (std::size_t i = static_cast<std::size_t>(c); i < samples.size(); i += static_cast<std::size_t>(channels))
            out.push_back(samples[i]);
        return out;
    }
};

// Expects the plain 44-byte header, with the channels at byte 22, the rate at 24, the data size at
// 40 and 16-bit samples right behind. It does not search for chunks, so a writer that put another
// chunk before the data would break it.
Wav ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), {}};
    // WAV numbers are little-endian; putting them together by hand makes the result independent of
    // the machine. Bytes 0x44 0xAC give 0xAC44, which is 44100.
    auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    Wav wav;
    // A missing or cut-off file comes back with zero channels, which the length test catches
    // before it divides by them.
    if (b.size() < 44) return wav;
    wav.channels = u16(22);
    wav.rate = static_cast<int>(u32(24));
    // Takes the smaller of the promised and the present bytes, two to a sample: 1000 promised with
    // 600 there gives 300 samples, and nothing is read past the end.
    const std::size_t count = std::min<std::size_t>(u32(40), b.size() - 44) / 2;
    // The cast brings back the sign, so 0xFFFF is -1 and not 65535. Dividing by 32768 maps the
    // lowest value to exactly -1 and the highest to just under 1.
    for (std::size_t i = 0; i < count; ++i)
        wav.samples.push_back(static_cast<std::int16_t>(u16(44 + 2 * i)) / 32768.0f);
    return wav;
}

float Peak(const std::vector<float>& x) {
    float peak = 0.0f;
    for (float s : x) peak = std::max(peak, std::fabs(s));
    return peak;
}

// The root of the mean square, a measure of loudness over the whole stretch; an empty one counts
// as silence instead of dividing by zero.
double Rms(const std::vector<float>& x) {
    double sum = 0.0;
    for (float s : x) sum += static_cast<double>(s) * s;
    return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

// Writes the clips where FULCRUM_SOUND_DIR says, to listen to them; otherwise
// to a temporary folder that goes again afterwards.
class GameSoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (const char* dir = std::getenv("FULCRUM_SOUND_DIR")) {
            _dir = dir;
            _keep = true;
        } else {
            // The process id keeps test runs that go on at the same time out of each other's
            // folder.
            _dir = std::filesystem::temp_directory_path() / ("fulcrum-sounds-" + std::to_string(::getpid()));
        }
        std::filesystem::create_directories(_dir);
        _sounds = GameSounds::MakeAll();
    }
    static void TearDownTestSuite() {
        if (!_keep) std::filesystem::remove_all(_dir);
    }

    // The file is named after the clip, so tests using the same clip share a path and each reads
    // straight after its own write. A failed write is recorded with EXPECT because ASSERT cannot
    // leave a function that returns a value.
    static Wav WriteAndRead(const GameSounds::Clip& clip) {
        const std::string path = (_dir / (clip->Name() + ".wav")).string();
        EXPECT_TRUE(Platform::WavWriter::Write(*clip, path));
        return ReadWav(path);
    }

    static inline std::filesystem::path _dir;
    static inline bool _keep = false;
    static inline GameSounds::Set _sounds;
};

TEST_F(GameSoundsTest, EveryClipIsAudibleUnclippedAndOfItsIntendedLength) {
    struct Case {
        GameSounds::Clip clip;
        const char* name;
        double length;
        int channels;
    };
    const Case cases[] = {
        {_sounds.stack, "stack", GameSounds::StackLength, 1},
        {_sounds.unstack, "unstack", GameSounds::UnstackLength, 1},
        {_sounds.explosion, "explosion", GameSounds::ExplosionLength, 1},
        {_sounds.lose, "lose", GameSounds::LoseLength, 1},
        {_sounds.music, "music", GameSounds::MusicLength, 2},
        {_sounds.click, "click", GameSounds::ClickLength, 1},
        {_sounds.coins, "coins", GameSounds::CoinsLength, 1},
        {_sounds.flyBack, "flyback", GameSounds::FlyBackLength, 1},
        {_sounds.refuse, "refuse", GameSounds::RefuseLength, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.clip);
        EXPECT_EQ(c.clip->Name(), c.name);
        const Wav wav = WriteAndRead(c.clip);
        ASSERT_EQ(wav.channels, c.channels);
        // The tolerance is one frame, since a length in seconds has to be rounded to whole frames.
        EXPECT_NEAR(wav.Length(), c.length, 1.0 / wav.rate);
        const float peak = Peak(wav.samples);
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 0.95f);
        // The peak alone would pass for a single spike: one sample of 0.9 in 44100 has an RMS of
        // about 0.004 and fails here.
        EXPECT_GT(Rms(wav.samples), 0.02);
        RecordProperty(std::string(c.name) + "_peak", std::to_string(peak));
        RecordProperty(std::string(c.name) + "_seconds", std::to_string(wav.Length()));
    }
}

TEST_F(GameSoundsTest, EffectsStartAndEndInSilenceSoTheyNeverClick) {
    for (const auto& clip : {_sounds.stack, _sounds.unstack, _sounds.explosion, _sounds.lose, _sounds.click,
                             _sounds.coins, _sounds.flyBack, _sounds.refuse}) {
        SCOPED_TRACE(clip->Name());
        const Wav wav = WriteAndRead(clip);
        const std::vector<float>& x = wav.samples;
        // The last five milliseconds, 220 samples at 44100. The effects are mono, so samples and
        // frames are the same here.
        const auto tail = static_cast<std::size_t>(wav.rate * 0.005);
        EXPECT_LT(std::fabs(x.front()), 0.01f);
        EXPECT_LT(Peak({x.end() - static_cast<std::ptrdiff_t>(tail), x.end()}), 0.01f);
        // And the sound is at its loudest early on, as a knock, pluck or burst is.
        const auto firstQuarter = static_cast<std::ptrdiff_t>(x.size() / 4);
        // Exact equality is right for these floats: the quarter is part of the whole, so the two
        // peaks match exactly when the loudest value occurs in it.
        EXPECT_EQ(Peak({x.begin(), x.begin() + firstQuarter}), Peak(x));
    }
}

TEST_F(GameSoundsTest, TheMusicLoopsForAtLeastTwentySecondsWithoutASeam) {
    const Wav wav = WriteAndRead(_sounds.music);
    ASSERT_GE(wav.Length(), 20.0);
    for (int c = 0; c < wav.channels; ++c) {
        SCOPED_TRACE(c);
        // Channels are checked apart because neighbours in the interleaved data belong to
        // different channels, and their difference says nothing about the waveform.
        const std::vector<float> x = wav.Channel(c);
        const std::size_t n = x.size();
        // The step from the last sample to the first is no bigger than the
        // steps around it: the waveform simply carries on.
        float around = 0.0f;
        // Finds the largest of the 63 steps at each end. If that is 0.02, the step across the loop
        // may be up to 0.03.
        for (std::size_t i = 1; i < 64; ++i) {
            around = std::max(around, std::fabs(x[i] - x[i - 1]));
            around = std::max(around, std::fabs(x[n - i] - x[n - i - 1]));
        }
        EXPECT_LE(std::fabs(x[0] - x[n - 1]), around * 1.5f);
        // And the level does not jump: the end is as loud as the start.
        const std::vector<float> end(x.end() - 2205, x.end());
        const std::vector<float> start(x.begin(), x.begin() + 2205);
        // Compares 2205 samples from each end, 0.05 seconds at 44100; the end may have 0.4 to 1.6
        // times the level of the start.
        EXPECT_NEAR(Rms(end) / Rms(start), 1.0, 0.6);
    }
}

TEST_F(GameSoundsTest, TheMusicIsSoftAndNeverSilentForLong) {
    const Wav wav = WriteAndRead(_sounds.music);
    const std::vector<float> left = wav.Channel(0);
    const auto second = static_cast<std::size_t>(wav.rate);
    // Goes through whole seconds; a shorter rest at the end is left out, so 20.5 seconds would
    // give 20 stretches.
    for (std::size_t from = 0; from + second <= left.size(); from += second) {
        SCOPED_TRACE(from / second);
        const double rms = Rms({left.begin() + static_cast<std::ptrdiff_t>(from),
                                left.begin() + static_cast<std::ptrdiff_t>(from + second)});
        EXPECT_GT(rms, 0.05);
        EXPECT_LT(rms, 0.35);  // background, far from a wall of sound
    }
}

TEST_F(GameSoundsTest, SoundsAreTheSameEveryTimeAndLeaveTheGamesRandomSourceAlone) {
    // Seeds, notes the first number, then seeds again. If making the sounds drew even one number
    // from the shared source, the draw after it would no longer be expected to match.
    Platform::Random::Seed(77);
    const int expected = Platform::Random::Range(0, 1 << 30);
    Platform::Random::Seed(77);
    Platform::LogCapture log;
    const GameSounds::Set again = GameSounds::MakeAll();
    EXPECT_EQ(Platform::Random::Range(0, 1 << 30), expected);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(again.stack->Samples(), _sounds.stack->Samples());
    EXPECT_EQ(again.explosion->Samples(), _sounds.explosion->Samples());
    EXPECT_EQ(again.music->Samples(), _sounds.music->Samples());
}

}  // namespace

// The silent set stands in for the made one where nothing is heard: every clip has the made
// clip's name, channels, rate and length to the frame (sounds start and end on the same
// frames), and holds no samples.
TEST_F(GameSoundsTest, TheSilentSetLastsExactlyAsLongAsTheMadeOne) {
    const GameSounds::Set silent = GameSounds::Silent();
    const std::pair<GameSounds::Clip, GameSounds::Clip> pairs[] = {
        {_sounds.stack, silent.stack}, {_sounds.unstack, silent.unstack}, {_sounds.explosion, silent.explosion},
        {_sounds.lose, silent.lose},   {_sounds.music, silent.music},     {_sounds.win, silent.win},
    };
    for (const auto& [made, quiet] : pairs) {
        ASSERT_TRUE(made && quiet);
        EXPECT_EQ(quiet->Name(), made->Name());
        EXPECT_EQ(quiet->Channels(), made->Channels()) << made->Name();
        EXPECT_EQ(quiet->SampleRate(), made->SampleRate()) << made->Name();
        EXPECT_EQ(quiet->FrameCount(), made->FrameCount()) << made->Name();
        EXPECT_FALSE(quiet->Empty()) << made->Name();
        // The silent clip has frames but no samples: it counts as not empty because of its length,
        // although there is nothing in it to play.
        EXPECT_FALSE(quiet->HasSamples()) << made->Name();
    }
}
