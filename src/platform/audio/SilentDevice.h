#pragma once
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace tb {

// Plays nothing, but a voice lasts exactly as long as it would be heard: its clip's
// length divided by its pitch, measured in the frame time the engine passes on (its
// pitch at each moment, and none of the time it spends paused). Used
// headless (so runs are deterministic and as fast as the CPU allows) and wherever no
// audio device can be opened.
class SilentDevice final : public AudioDevice {
public:
    const std::string& name() const override;
    bool isSilent() const override { return true; }
    Slot Start(const AudioClip& clip, const VoiceParams& params) override;
    void Apply(Slot slot, const VoiceParams& params) override;
    void Stop(Slot slot) override;
    bool IsPlaying(Slot slot) const override;
    void SetPaused(bool paused) override { paused_ = paused; }
    void ForgetClip(std::uint64_t) override {}
    void Advance(double seconds) override;

private:
    struct Voice {
        double length = 0.0;  // seconds at pitch 1
        double cursor = 0.0;  // seconds into the clip
        float pitch = 1.0f;
        bool loop = false;
        bool taken = false;
        bool playing = false;
    };

    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace tb
