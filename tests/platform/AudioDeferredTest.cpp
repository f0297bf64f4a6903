#include <gtest/gtest.h>

#include <memory>

#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/DeferredAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/AudioTestClips.h"

using Platform::AudioBackend;
using Platform::AudioDevice;
using Platform::AudioVoice;
using Platform::AudioVoiceState;
using Platform::DeferredAudioBackend;
using Platform::NullAudioBackend;

namespace {

// The real output as the tests see it: silent, but it says what it was told.
class Device : public NullAudioBackend {
public:
    std::string_view Name() const override { return "device"; }
    void OnUserGesture() override { ++gestures; }
    int gestures = 0;
};

struct Opened {
    Device* device = nullptr;
    int opens = 0;
    bool fail = false;
};

std::shared_ptr<DeferredAudioBackend> Deferred(Opened& opened) {
    return std::make_shared<DeferredAudioBackend>([&opened]() -> std::unique_ptr<AudioBackend> {
        ++opened.opens;
        if (opened.fail) return nullptr;
        auto device = std::make_unique<Device>();
        opened.device = device.get();
        return device;
    });
}

// Voices made before the first gesture are on the device after it as they stood: what they
// were given, and a playing or paused voice at its place (a loop wrapped, an ended sound ended).
TEST(AudioDeferredTest, VoicesMoveToTheDeviceAtTheFirstGestureAsTheyStand) {
    Opened opened;
    auto output = Deferred(opened);
    EXPECT_EQ(output->Name(), "waiting");

    struct Case {
        const char* name;
        double length;
        bool loop;
        float volume;
        enum { Idle, Played, PlayedThenPaused } how;
        AudioVoiceState after;
        double time;  // its place in the clip after 2.5 s of the stand-in
    };
    const Case cases[] = {
        {"looping music", 1.0, true, 0.4f, Case::Played, AudioVoiceState::Playing, 0.5},
        {"a paused sound", 4.0, false, 1.0f, Case::PlayedThenPaused, AudioVoiceState::Paused, 1.0},
        {"a sound that ended", 0.5, false, 0.8f, Case::Played, AudioVoiceState::Stopped, 0.0},
        {"a sound never started", 3.0, false, 0.6f, Case::Idle, AudioVoiceState::Stopped, 0.0},
    };
    std::vector<AudioBackend::VoiceId> ids;
    for (const Case& c : cases) {
        const auto id = output->CreateVoice();
        ASSERT_NE(id, 0);
        output->SetClip(id, TestClip(c.length));
        output->SetLoop(id, c.loop);
        output->SetVolume(id, c.volume);
        if (c.how != Case::Idle) output->Play(id);
        ids.push_back(id);
    }
    output->Advance(1.0);
    output->Pause(ids[1]);
    const auto gone = output->CreateVoice();
    output->DestroyVoice(gone);
    output->Advance(1.5);
    EXPECT_EQ(opened.opens, 0);

    output->OnUserGesture();
    ASSERT_NE(opened.device, nullptr);
    EXPECT_EQ(opened.device->gestures, 1);
    EXPECT_EQ(output->Name(), "device");
    EXPECT_EQ(opened.device->VoiceCount(), 4);  // the destroyed voice is not made again
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(output->State(ids[i]), cases[i].after);
        EXPECT_NEAR(output->Time(ids[i]), cases[i].time, 1e-9);
    }
    // The device plays on by itself from there (here: moved on as the test says).
    output->Advance(0.25);
    EXPECT_NEAR(output->Time(ids[0]), 0.75, 1e-9);
    EXPECT_NEAR(output->Time(ids[1]), 1.0, 1e-9);
    // What the voices were given, as the device has it.
    output->Play(ids[3]);
    EXPECT_EQ(output->State(ids[3]), AudioVoiceState::Playing);
    output->Advance(3.0);
    EXPECT_EQ(output->State(ids[3]), AudioVoiceState::Stopped);
    output->Resume(ids[1]);
    output->Advance(2.9);
    EXPECT_EQ(output->State(ids[1]), AudioVoiceState::Playing);
    EXPECT_EQ(output->State(ids[0]), AudioVoiceState::Playing);

    // Later gestures reach the device; the device is opened once.
    output->OnUserGesture();
    EXPECT_EQ(opened.opens, 1);
    EXPECT_EQ(opened.device->gestures, 2);
}

// The game's own voice objects keep working across the move, with the same ids.
TEST(AudioDeferredTest, TheGamesVoicesKeepTheirIdsAndObeyAfterTheMove) {
    Platform::LogCapture log;
    AudioDevice::OpenAtFirstGesture();
    AudioDevice::FailOpenAlForTesting(true);
    EXPECT_FALSE(AudioDevice::IsSilent());  // clips are made as for a device
    AudioVoice music;
    music.SetClip(TestClip(2.0));
    music.SetLoop(true);
    music.SetVolume(0.3f);
    music.Play();
    const auto id = music.Id();
    AudioDevice::Advance(0.5);

    AudioDevice::OnUserGesture();  // no device here: the null output plays
    EXPECT_EQ(AudioDevice::BackendName(), "null");
    EXPECT_EQ(log.Count(AudioDevice::SilentMessage), 1);
    EXPECT_EQ(music.Id(), id);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Time(), 0.5, 1e-9);
    music.Pause();
    EXPECT_TRUE(music.IsPaused());
    music.Resume();
    AudioDevice::Advance(2.0);
    EXPECT_NEAR(music.Time(), 0.5, 1e-9);  // looped round
    music.Stop();
    EXPECT_EQ(music.State(), AudioVoiceState::Stopped);
    AudioDevice::FailOpenAlForTesting(false);
    AudioDevice::Close();
}

// An output that cannot open leaves the stand-in playing, and the next gesture tries again.
TEST(AudioDeferredTest, AFailedOpenKeepsTheStandInAndTriesAgainAtTheNextGesture) {
    Opened opened;
    opened.fail = true;
    auto output = Deferred(opened);
    const auto id = output->CreateVoice();
    output->SetClip(id, TestClip(1.0));
    output->SetLoop(id, true);
    output->Play(id);
    output->OnUserGesture();
    EXPECT_EQ(output->Name(), "waiting");
    output->Advance(0.25);
    EXPECT_NEAR(output->Time(id), 0.25, 1e-9);

    opened.fail = false;
    output->OnUserGesture();
    EXPECT_EQ(opened.opens, 2);
    EXPECT_EQ(output->Name(), "device");
    EXPECT_EQ(output->State(id), AudioVoiceState::Playing);
    EXPECT_NEAR(output->Time(id), 0.25, 1e-9);
}

}  // namespace
