#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ConfigLibrary.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioBackend.h"
#include "sound/SoundConfig.h"
#include "sound/SoundManager.h"
#include "sound/SoundManagerConfig.h"
#include "sound/SoundPlayer.h"

// A fresh engine on the silent output, a library holding a sound manager config with a plain
// player template, and a few definitions to play. Frames are 1/60 s of game time.
class SoundFixture : public ::testing::Test {
public:
    using SoundConfig = SoundPool::SoundConfig;
    using SoundPlayer = SoundPool::SoundPlayer;
    using Clip = std::shared_ptr<const Platform::AudioClip>;
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // A mono clip of the given length, quiet but not silent.
    static Clip MakeClip(double seconds, const std::string& name = "clip") {
        constexpr int Rate = 1000;
        const auto frames = static_cast<std::size_t>(seconds * Rate + 0.5);
        return std::make_shared<const Platform::AudioClip>(name, 1, Rate, std::vector<float>(frames, 0.25f));
    }

protected:
    SoundFixture() {
        Platform::AudioDevice::OpenNull();
        CoreConfigs::Configs::ConfigLibrary::ResetForTests();
        Platform::Random::Seed(11);
        managerConfig._uid = "sound_manager";
        managerConfig._commonSoundPlayer = {"SoundPlayer", [](Platform::Scene& scene) {
                                                Platform::GameObject* o = scene.CreateObject("SoundPlayer");
                                                o->AddComponent<Platform::AudioSource>();
                                                o->AddComponent<SoundPlayer>();
                                                return o;
                                            }};
        library.AddConfig(managerConfig.Uid(), &managerConfig);
    }

    ~SoundFixture() override {
        Platform::AudioDevice::Close();
        CoreConfigs::Configs::ConfigLibrary::ResetForTests();
    }

    // Installs the library; a test that wants none skips this.
    void SetUp() override { CoreConfigs::Configs::ConfigLibrary::LoadLibrary(&library); }

    // A definition kept by the fixture; one clip of `seconds` unless clips are given.
    SoundConfig* Sound(const std::string& uid, double seconds = 0.5, int cap = 1, bool loop = false,
                       float volume = 1.0f) {
        sounds.push_back(std::make_unique<SoundConfig>());
        SoundConfig* s = sounds.back().get();
        s->_uid = uid;
        s->_clips = {MakeClip(seconds, uid)};
        s->_maxClipsInBackground = cap;
        s->_loop = loop;
        s->_volume = volume;
        return s;
    }
    SoundConfig* Music(const std::string& uid = "music_background") { return Sound(uid, 20.0, 1, true, 0.7355f); }

    SoundPool::SoundManager& Manager() { return *SoundPool::SoundManager::Instance(); }
    SoundPlayer* PlayEffect(SoundConfig* s) { return Manager().Play(s, nullptr, false, true, false); }
    SoundPlayer* PlayMusic(SoundConfig* s) { return Manager().Play(s, nullptr, false, true, true); }

    // Slots held by the first entry (effects, then music) whose id is exactly `uid`; -1 for none.
    int Count(const std::string& uid) {
        for (const auto* list : {&Manager().Entries(), &Manager().MusicEntries()})
            for (const auto& e : *list)
                if (e.SoundId() == uid) return e.ClipsInBackground();
        return -1;
    }
    int LivePlayers() {
        int n = 0;
        for (const auto& p : Manager().Players()) n += p ? 1 : 0;
        return n;
    }

    void Frame() { engine.Frame(FrameSeconds); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Frames run until `done` holds, at most `limit`; the count of frames run.
    int FramesUntil(const std::function<bool()>& done, int limit = 6000) {
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    static Platform::NullAudioBackend& Output() {
        return static_cast<Platform::NullAudioBackend&>(*Platform::AudioDevice::Backend());
    }
    // What the output hears from a player: its volume there, 0 if it holds no voice.
    static float HeardVolume(SoundPlayer& p) { return Output().Volume(p.Source()->Voice().Id()); }

    SoundPool::SoundManagerConfig managerConfig;
    CoreConfigs::Configs::ConfigLibrary library;
    std::vector<std::unique_ptr<SoundConfig>> sounds;
    Platform::LogCapture log;
    Platform::Engine engine;  // last, so it goes first, with the players
};
