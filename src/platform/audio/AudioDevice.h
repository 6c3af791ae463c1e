#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Vector3.h"

namespace tb {

class AudioClip;

// The output behind the AudioEngine: OpenAL Soft, or silence where no device opens.
// Every backend keeps the same contract, so the game behaves the same with or without
// a sound card. Main thread only; the engine owns exactly one device at a time.
class AudioDevice {
public:
    // A started voice on this device; kNoSlot when none could be had.
    using Slot = int;
    static constexpr Slot kNoSlot = -1;

    // What the engine computed for a voice this frame.
    struct VoiceParams {
        float gain = 1.0f;   // final linear gain: volume times the mixer's groups
        float pitch = 1.0f;  // playback speed, already clamped by the engine
        // Relative to the listener, in the engine's axes: x right, y up, z forward.
        // (0, 0, 0) is a 2D sound: centred and not attenuated.
        Vector3 position;
        float minDistance = 1.0f;  // no attenuation closer than this
        float maxDistance = 500.0f;
        bool loop = false;
        bool operator==(const VoiceParams&) const = default;
    };

    virtual ~AudioDevice() = default;

    virtual const std::string& name() const = 0;
    virtual bool isSilent() const = 0;
    // Starts `clip` from its beginning. While the device is paused the voice counts as
    // playing and begins when the device resumes.
    // The clip outlives the voice: the engine stops voices before their clip goes.
    virtual Slot Start(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Apply(Slot slot, const VoiceParams& params) = 0;
    // Stops the voice and gives its slot back.
    virtual void Stop(Slot slot) = 0;
    // False once a voice that does not loop has played its clip to the end; the slot
    // stays taken until Stop.
    virtual bool IsPlaying(Slot slot) const = 0;
    // Holds every voice where it is (the application went to the background) or lets
    // them go on.
    virtual void SetPaused(bool paused) = 0;
    // The clip is being freed and no voice plays it any more: drop any copy of it.
    virtual void ForgetClip(std::uint64_t clipId) = 0;
    // The frame's unscaled time. A device with a clock of its own ignores it.
    virtual void Advance(double seconds) = 0;
};

}  // namespace tb
