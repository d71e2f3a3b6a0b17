/*
 * Plays voices on an OpenAL device, one AL source for each voice. A short clip's samples sit in a
 * device buffer kept on the clip, made through the clip cache's observer; a streamed clip cycles a
 * few buffers belonging to its voice, which Advance takes back when played, refills and queues
 * again. Opening claims the single device slot, and the destructor gives it back after freeing the
 * sources and buffers.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AudioClipCache.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace engine {
namespace {
bool g_deviceOpen = false; // clips hold one device's buffer ids, so only one device may be open

// Does nothing for a clip that already has its buffer, nor for a streamed one, which holds no
// samples.
void MakeBuffer(AudioClip& clip) {
    if (clip.deviceBuffer != 0 || clip.samples().empty()) return;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.samples().data(), ALsizei(clip.samples().size_bytes()),
                 clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return; // plays as silence
    }
    clip.deviceBuffer = buffer;
}

void DeleteBuffer(AudioClip& clip) {
    if (clip.deviceBuffer == 0) return;
    ALuint buffer = clip.deviceBuffer;
    alDeleteBuffers(1, &buffer);
    clip.deviceBuffer = 0;
}
} // namespace

struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // The context must stop being current before it is destroyed, and must be destroyed before its
    // device can close. Either pointer may be null when opening failed halfway.
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::string& deviceName, int voiceCount,
                                                             std::string& error) {
    if (g_deviceOpen) {
        error = "the audio device is already open in another world";
        return nullptr;
    }
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device->device) {
        error = deviceName.empty() ? "no default device" : "no device \"" + deviceName + "\"";
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        error = "the device refused a context";
        return nullptr;
    }
    // From here on the backend's destructor does the cleaning up on a failed return, including the
    // release of g_deviceOpen, which the constructor sets.
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend(std::move(device)));
    backend->sources_.resize(size_t(voiceCount));
    // OpenAL keeps an error until it is read, so an older one is cleared here lest it be blamed on
    // the sources.
    alGetError();
    alGenSources(voiceCount, backend->sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        // No sources were made, so the destructor must find none to delete.
        backend->sources_.clear();
        error = "the device has fewer than " + std::to_string(voiceCount) + " sources";
        return nullptr;
    }
    backend->silent_.assign(size_t(voiceCount), 0);
    backend->streams_ = std::vector<Stream>(size_t(voiceCount));
    for (Stream& stream : backend->streams_)
        alGenBuffers(ALsizei(stream.buffers.size()), stream.buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        error = "the device has too few buffers for streaming";
        return nullptr; // the destructor frees what was made
    }
    // Clips loaded before the device opened get their buffers now, later ones through the
    // observer.
    AudioClipCache::ForEach(MakeBuffer);
    AudioClipCache::SetObserver(MakeBuffer);
    return backend;
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {
    g_deviceOpen = true;
}

// Sources go first, because OpenAL refuses to delete a buffer still attached to one. Buffers then
// go while the context is alive, and the clips' ids are set back to 0 so that the next device
// makes new ones.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (!sources_.empty()) {
        for (ALuint s : sources_) alSourceStop(s);
        alDeleteSources(ALsizei(sources_.size()), sources_.data());
    }
    for (Stream& stream : streams_)
        for (ALuint& buffer : stream.buffers)
            if (buffer != 0) alDeleteBuffers(1, &buffer);
    AudioClipCache::SetObserver(nullptr);
    AudioClipCache::ForEach(DeleteBuffer);
    device_.reset();
    g_deviceOpen = false;
}

void OpenAlAudioBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params) {
    ALuint s = sources_[size_t(voice)];
    Stop(voice);
    Stream& stream = streams_[size_t(voice)];
    // Set before StartStream, as the first refills already need to know whether to wrap.
    stream.loop = params.loop;
    if (clip.streamed()) {
        StartStream(voice, clip);
    } else {
        // A clip without a device buffer is never started; Finished reports it done at once, so
        // the system frees the voice in its next Update.
        silent_[size_t(voice)] = clip.deviceBuffer == 0;
        alSourcei(s, AL_BUFFER, ALint(clip.deviceBuffer));
    }
    // Comes after the stream has started, because the AL looping flag depends on whether a stream
    // is active.
    Apply(voice, params);
    if (!silent_[size_t(voice)]) alSourcePlay(s);
}

void OpenAlAudioBackend::StartStream(int voice, const AudioClip& clip) {
    Stream& stream = streams_[size_t(voice)];
    // Silent until at least one block is queued, which also covers a file that opens but yields no
    // frames.
    silent_[size_t(voice)] = true;
    if (!stream.clip.Start(clip)) return; // the file went away since it loaded: silence
    stream.format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    stream.frequency = clip.frequency();
    // Counted in samples, not frames: stereo at 44100 needs 11025 × 2 = 22050. The one scratch
    // block serves all voices, since alBufferData copies it before the next refill.
    block_.resize(ClipStream::BlockFrames(clip) * size_t(clip.channels())); // at most once per clip format
    for (ALuint buffer : stream.buffers)
        if (Refill(voice, buffer)) silent_[size_t(voice)] = false;
}

// False when the stream has nothing left; the buffer then stays off the queue. A frame takes 4
// bytes in stereo and 2 in mono, and a last block may be shorter than block_.
bool OpenAlAudioBackend::Refill(int voice, uint32_t buffer) {
    Stream& stream = streams_[size_t(voice)];
    size_t frames = stream.clip.FillBlock(block_, stream.loop);
    if (frames == 0) return false;
    ALuint id = buffer;
    alBufferData(id, stream.format, block_.data(),
                 ALsizei(frames * (stream.format == AL_FORMAT_STEREO16 ? 4 : 2)), stream.frequency);
    alSourceQueueBuffers(sources_[size_t(voice)], 1, &id);
    return true;
}

// The device keeps its own time, so the frame length is not used; this only keeps the streams fed.
void OpenAlAudioBackend::Advance(float) {
    for (int voice = 0; voice < int(streams_.size()); ++voice) {
        Stream& stream = streams_[size_t(voice)];
        if (!stream.clip.active()) continue;
        ALuint s = sources_[size_t(voice)];
        ALint played = 0;
        alGetSourcei(s, AL_BUFFERS_PROCESSED, &played);
        // Each played buffer is reported to the stream before its refill, since FillBlock refuses
        // while all its places are taken. At the end of a clip that does not loop, refills fail,
        // the queue empties and the source stops, which Finished then sees.
        for (; played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(s, 1, &buffer);
            stream.clip.BlockPlayed();
            Refill(voice, buffer);
        }
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // ran dry while the game stalled: plays on from what is queued now
        if (state == AL_STOPPED && !stream.paused && stream.clip.queuedBlocks() > 0) alSourcePlay(s);
    }
}

void OpenAlAudioBackend::Stop(int voice) {
    ALuint s = sources_[size_t(voice)];
    // OpenAL rejects a change of AL_BUFFER on a source that is playing or paused, so it must be
    // stopped first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0); // also takes the queue of a stream off
    streams_[size_t(voice)].clip.Stop();
    streams_[size_t(voice)].paused = false;
}

void OpenAlAudioBackend::SetPaused(int voice, bool paused) {
    ALuint s = sources_[size_t(voice)];
    // Pausing has no effect on a source that has run dry and stopped; this flag keeps Advance from
    // starting it again.
    streams_[size_t(voice)].paused = paused;
    if (paused)
        alSourcePause(s);
    else
        alSourcePlay(s); // resumes a paused source where it was
}

void OpenAlAudioBackend::Apply(int voice, const VoiceParams& params) {
    ALuint s = sources_[size_t(voice)];
    alSourcef(s, AL_GAIN, params.gain);
    alSourcef(s, AL_PITCH, std::max(params.pitch, 0.001f)); // OpenAL refuses pitch 0
    // a stream loops by wrapping as it refills: looping the queue would repeat its last second
    Stream& stream = streams_[size_t(voice)];
    stream.loop = params.loop;
    alSourcei(s, AL_LOOPING, params.loop && !stream.clip.active() ? AL_TRUE : AL_FALSE);
}

// A paused source is not in the stopped state, so it keeps its voice. A stream that ran dry with
// blocks left is restarted in Advance, which the system calls before this.
bool OpenAlAudioBackend::Finished(int voice) const {
    if (silent_[size_t(voice)]) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[size_t(voice)], AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

float OpenAlAudioBackend::Time(int voice) const {
    if (const Stream& stream = streams_[size_t(voice)]; stream.clip.active()) {
        ALint offset = 0; // frames into the queue's oldest block
        alGetSourcei(sources_[size_t(voice)], AL_SAMPLE_OFFSET, &offset);
        // The device counts only from the oldest block still queued, so Position adds that block's
        // first frame: 88200 + 4410 at 44100 per second gives 2.1 seconds.
        return float(double(stream.clip.Position(uint64_t(std::max(offset, 0)))) / stream.frequency);
    }
    ALfloat seconds = 0;
    alGetSourcef(sources_[size_t(voice)], AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::SetListenerVolume(float volume) {
    alListenerf(AL_GAIN, volume);
}

} // namespace engine
