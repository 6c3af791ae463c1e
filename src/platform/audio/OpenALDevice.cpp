/*
 * Plays clips through OpenAL, with one source per voice and one buffer per clip. A slot is an
 * index into voices_, which never shrinks; Stop puts the slot on a free list and Start takes it
 * from there. Buffers are uploaded at a clip's first start and kept until ForgetClip. Pausing is
 * tracked with flags on each voice, so that voices started during a pause, or finished before it,
 * are told apart from those it interrupted.
 */
#include "platform/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

namespace tb {

// `error` is written only on failure. What was opened so far is undone in reverse, the context
// before its device.
std::unique_ptr<OpenALDevice> OpenALDevice::Open(const std::string& deviceName, std::string& error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        error = deviceName.empty() ? "no default output device" : "no output device named '" + deviceName + "'";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        error = "the device opened but gave no context";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(device, context, name ? name : "OpenAL"));
}

OpenALDevice::OpenALDevice(ALCdevice* device, ALCcontext* context, std::string name)
    : device_(device), context_(context), name_(std::move(name)) {
    // Needs a current context, which Open has set before constructing the object.
    float32_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
}

// Sources go before buffers, because OpenAL refuses to delete a buffer that a source still uses.
// Both need the current context, so that is released after them.
OpenALDevice::~OpenALDevice() {
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (Buffer& b : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

AudioDevice::Slot OpenALDevice::Start(const AudioClip& clip, const VoiceParams& params) {
    // The buffer comes first, so a clip that OpenAL refuses does not use up a slot.
    const unsigned buffer = BufferFor(clip);
    if (buffer == 0) return kNoSlot;
    const Slot slot = TakeVoice();
    if (slot == kNoSlot) return kNoSlot;
    // Bound only after TakeVoice, whose push_back may move the voices.
    Voice& v = voices_[slot];
    v.taken = true;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    // Positions are relative to the listener, so params.position must be given that way.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    v.applied = VoiceParams{};
    v.applied.gain = -1.0f;  // differs from anything asked, so Push sets every property
    Push(v, params);
    if (paused_)
        v.waitsForResume = true;
    else
        alSourcePlay(v.source);
    return slot;
}

void OpenALDevice::Apply(Slot slot, const VoiceParams& params) { Push(voices_[slot], params); }

void OpenALDevice::Push(Voice& v, const VoiceParams& p) {
    if (p == v.applied) return;  // most voices change nothing from frame to frame
    alSourcef(v.source, AL_GAIN, p.gain);
    alSourcef(v.source, AL_PITCH, p.pitch);
    // An OpenAL listener looks along -z by default, so z is negated: (0, 0, 5) is sent as (0, 0,
    // -5), straight ahead.
    alSource3f(v.source, AL_POSITION, p.position.x, p.position.y, -p.position.z);
    alSourcef(v.source, AL_REFERENCE_DISTANCE, p.minDistance);
    alSourcef(v.source, AL_MAX_DISTANCE, p.maxDistance);
    alSourcei(v.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    v.applied = p;
}

// Call this once per Start, as a second call would list the slot twice and let two sounds share
// it. Detaching the buffer lets ForgetClip delete it later.
void OpenALDevice::Stop(Slot slot) {
    Voice& v = voices_[slot];
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.taken = false;
    v.heldByPause = v.waitsForResume = false;
    freeSlots_.push_back(slot);
}

// A voice waiting for resume was never started in OpenAL, so only its flag can answer. A sound
// that has ended keeps its slot until Stop.
bool OpenALDevice::IsPlaying(Slot slot) const {
    const Voice& v = voices_[slot];
    if (v.waitsForResume) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || (state == AL_PAUSED && v.heldByPause);
}

void OpenALDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (Voice& v : voices_) {
        if (!v.taken) continue;
        if (paused) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // Only sources still playing are marked. One that had already ended would start again
            // from the beginning if resume called alSourcePlay on it.
            if (state == AL_PLAYING) {
                alSourcePause(v.source);
                v.heldByPause = true;
            }
        } else if (v.heldByPause || v.waitsForResume) {
            alSourcePlay(v.source);  // a paused source resumes where it stopped
            v.heldByPause = v.waitsForResume = false;
        }
    }
}

AudioDevice::Slot OpenALDevice::TakeVoice() {
    if (!freeSlots_.empty()) {
        const Slot slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    ALuint source = 0;
    // Clears any older error, so that the check below concerns alGenSources alone.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Debug::LogWarning("Audio: OpenAL has no more sources; a sound is dropped");
        return kNoSlot;
    }
    voices_.push_back(Voice{source, false, {}, false, false});
    // Grown here, where a voice is made, so that Stop never allocates.
    freeSlots_.reserve(voices_.size());
    return static_cast<Slot>(voices_.size()) - 1;
}

// Returns 0 on failure, which is never a valid buffer name. A refused clip is not remembered, so
// its next start tries the upload again.
unsigned OpenALDevice::BufferFor(const AudioClip& clip) {
    for (const Buffer& b : buffers_)
        if (b.clipId == clip.id()) return b.id;
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    const bool stereo = clip.channels() == 2;
    const std::vector<float>& data = clip.data();
    if (float32_) {
        alBufferData(id, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, data.data(),
                     static_cast<ALsizei>(data.size() * sizeof(float)), clip.frequency());
    } else {
        // Without the float extension samples become 16-bit. Clamping comes first because 1.5
        // would not fit: 1.0 gives 32767 and 0.5 gives 16383.
        std::vector<ALshort> pcm(data.size());
        for (size_t i = 0; i < data.size(); ++i)
            pcm[i] = static_cast<ALshort>(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f);
        alBufferData(id, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.frequency());
    }
    if (alGetError() != AL_NO_ERROR) {
        Debug::LogError("Audio: OpenAL refused the samples of clip '" + clip.name() + "'; it plays silently");
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.push_back(Buffer{clip.id(), id});
    return id;
}

// Voices playing the clip must be stopped first, since an attached buffer cannot be deleted. An id
// that was never uploaded changes nothing.
void OpenALDevice::ForgetClip(std::uint64_t clipId) {
    std::erase_if(buffers_, [clipId](Buffer& b) {
        if (b.clipId != clipId) return false;
        alDeleteBuffers(1, &b.id);
        return true;
    });
}

}  // namespace tb
