/*
 * Plays voices on an OpenAL device, one AL source per voice, with clips uploaded as 16-bit buffers
 * that voices share by clip id. Open sets up the device and its current context, and the voice
 * calls then act on that context. A voice holds its clip only when the upload worked, so a held
 * clip means there is something to play. Without OpenAL the second half supplies a backend whose
 * Open returns null.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include <algorithm>

#include "platform/Log.h"

#if defined(FULCRUM_HAVE_OPENAL) || defined(__EMSCRIPTEN__)
// Emscripten brings its own OpenAL, so a web build needs no separate define.
#define FULCRUM_OPENAL 1
#include <AL/al.h>
#include <AL/alc.h>
#endif

namespace Platform {

#ifdef FULCRUM_OPENAL

struct OpenAlAudioBackend::Impl {
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    struct Buffer {
        // Weak, so that the cache does not keep a clip in memory once its other owners let go.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<VoiceId, Voice> voices;
    std::unordered_map<std::uint64_t, Buffer> buffers;  // by clip id
    // Ids are counted here rather than taken from AL source names, which AL may hand out again
    // after deletion.
    VoiceId nextId = 1;

    ~Impl() {
        // AL calls act on the current context, so this one has to be current for the deletions
        // below.
        if (context) alcMakeContextCurrent(context);
        // Sources go first: AL refuses to delete a buffer that is still attached to a source.
        for (auto& [id, voice] : voices) alDeleteSources(1, &voice.source);
        for (auto& [id, buffer] : buffers) alDeleteBuffers(1, &buffer.buffer);
        // A context must not be current when it is destroyed, and the device can close only after
        // its context is gone.
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    const Voice* Find(VoiceId id) const {
        const auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }

    // A clip's buffer can go once the clip is gone: no source can still hold it,
    // because every voice keeps its clip alive.
    void ReleaseBuffersOfDeadClips() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        // Voices playing the same clip share one upload; the conversion to 16-bit runs only the
        // first time.
        if (const auto it = buffers.find(clip->Id()); it != buffers.end()) return it->second.buffer;
        ReleaseBuffersOfDeadClips();
        // Clears any error left by earlier calls, so that the check below reports only this
        // upload.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const std::vector<std::int16_t> pcm = clip->ToPcm16();
        const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // The size is in bytes: 100 stereo frames are 200 samples, or 400 bytes. AL copies the
        // data, so pcm may go out of scope afterwards.
        alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip->SampleRate());
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("audio: clip '" + clip->Name() + "' could not be uploaded");
            alDeleteBuffers(1, &buffer);
            // Nothing is cached on failure, so the next SetClip with this clip tries the upload
            // again.
            return 0;
        }
        buffers.emplace(clip->Id(), Buffer{clip, buffer});
        return buffer;
    }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const char* deviceName) {
    auto impl = std::make_unique<Impl>();
    // A null or empty name asks AL for the default device.
    impl->device = alcOpenDevice(deviceName && *deviceName ? deviceName : nullptr);
    if (!impl->device) return nullptr;
    impl->context = alcCreateContext(impl->device, nullptr);
    // On either failure the Impl destructor closes what was opened so far.
    if (!impl->context || !alcMakeContextCurrent(impl->context)) return nullptr;
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

AudioBackend::VoiceId OpenAlAudioBackend::CreateVoice() {
    // Empties the error flag first, or an older error would look like a failure to make this
    // source.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Flat playback: the source sits on the listener, so nothing is panned or attenuated.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    const VoiceId id = _impl->nextId++;
    _impl->voices.emplace(id, Impl::Voice{source, nullptr});
    return id;
}

void OpenAlAudioBackend::DestroyVoice(VoiceId voice) {
    const auto it = _impl->voices.find(voice);
    if (it == _impl->voices.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    _impl->voices.erase(it);
}

void OpenAlAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    const auto it = _impl->voices.find(voice);
    if (it == _impl->voices.end()) return;
    const ALuint source = it->second.source;
    alSourceStop(source);  // a playing source refuses a new buffer
    // A Silence clip has no samples to upload and gets buffer 0, which detaches whatever the
    // source held.
    const ALuint buffer = clip && clip->HasSamples() ? _impl->BufferFor(clip) : 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // The old clip is let go only now, after the source has dropped its buffer. Released earlier,
    // it could expire during BufferFor, which would then try to delete a buffer still attached.
    it->second.clip = buffer ? std::move(clip) : nullptr;
}

void OpenAlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const Impl::Voice* v = _impl->Find(voice)) alSourcef(v->source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (const Impl::Voice* v = _impl->Find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::Play(VoiceId voice) {
    const Impl::Voice* v = _impl->Find(voice);
    if (!v || !v->clip) return;
    alSourceRewind(v->source);  // a paused source would otherwise carry on where it was
    alSourcePlay(v->source);
}

void OpenAlAudioBackend::Pause(VoiceId voice) {
    // State returns Playing only for a known voice, so Find cannot be null here.
    if (State(voice) == AudioVoiceState::Playing) alSourcePause(_impl->Find(voice)->source);
}

void OpenAlAudioBackend::Resume(VoiceId voice) {
    // The check matters because alSourcePlay on a playing or stopped source would start it from
    // the beginning.
    if (State(voice) == AudioVoiceState::Paused) alSourcePlay(_impl->Find(voice)->source);
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
    if (const Impl::Voice* v = _impl->Find(voice)) alSourceStop(v->source);
}

AudioVoiceState OpenAlAudioBackend::State(VoiceId voice) const {
    const Impl::Voice* v = _impl->Find(voice);
    if (!v) return AudioVoiceState::Stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return AudioVoiceState::Playing;
    if (state == AL_PAUSED) return AudioVoiceState::Paused;
    // Also covers AL_INITIAL, the state of a source that has not been played yet or was rewound.
    return AudioVoiceState::Stopped;
}

double OpenAlAudioBackend::Time(VoiceId voice) const {
    const Impl::Voice* v = _impl->Find(voice);
    if (!v) return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::SetTime(VoiceId voice, double seconds) {
    const Impl::Voice* v = _impl->Find(voice);
    if (!v || !v->clip) return;
    // An offset at or past the end is an error in AL; stay just inside the clip.
    const double last = std::max(0.0, v->clip->Length() - 1.0 / v->clip->SampleRate());
    // For a clip of 0.5 s at 44100 Hz the last position is about 0.49998, so a seek to 2.0 lands
    // there and a negative one at 0.
    alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(std::clamp(seconds, 0.0, last)));
}

void OpenAlAudioBackend::OnUserGesture() {
    // Restarts processing of a context the platform held back. On the web the
    // browser's audio context is resumed by the runtime on the first input event;
    // this is the place for anything more a platform needs.
    alcProcessContext(_impl->context);
}

#else  // no OpenAL in this build: the device never opens and the null backend plays

// Empty but still defined, because the unique_ptr needs a complete type to delete it.
struct OpenAlAudioBackend::Impl {};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const char*) { return nullptr; }
// 0 is the interface's answer for no free voice.
AudioBackend::VoiceId OpenAlAudioBackend::CreateVoice() { return 0; }
void OpenAlAudioBackend::DestroyVoice(VoiceId) {}
void OpenAlAudioBackend::SetClip(VoiceId, std::shared_ptr<const AudioClip>) {}
void OpenAlAudioBackend::SetVolume(VoiceId, float) {}
void OpenAlAudioBackend::SetLoop(VoiceId, bool) {}
void OpenAlAudioBackend::Play(VoiceId) {}
void OpenAlAudioBackend::Pause(VoiceId) {}
void OpenAlAudioBackend::Resume(VoiceId) {}
void OpenAlAudioBackend::Stop(VoiceId) {}
AudioVoiceState OpenAlAudioBackend::State(VoiceId) const { return AudioVoiceState::Stopped; }
double OpenAlAudioBackend::Time(VoiceId) const { return 0.0; }
void OpenAlAudioBackend::SetTime(VoiceId, double) {}
void OpenAlAudioBackend::OnUserGesture() {}

#endif

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defaulted here, where Impl is complete, so that destroying the backend can run Impl's cleanup.
OpenAlAudioBackend::~OpenAlAudioBackend() = default;

}  // namespace Platform
