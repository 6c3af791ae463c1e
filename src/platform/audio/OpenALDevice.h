#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace tb {

// Output through OpenAL Soft. Sources are made as voices need them and reused, never
// deleted before the device closes; a clip is uploaded into a buffer the first time it
// plays, and the buffer is kept until the clip is freed (clips are assets and mostly
// live for the process).
//
// OpenAL's listener stays at the origin: the engine hands every voice its position
// relative to the listener, and this class only turns the engine's left-handed axes
// (z forward) into OpenAL's right-handed ones (z backward).
class OpenALDevice final : public AudioDevice {
public:
    // Opens the named output device (empty: the system's default) with a context of
    // its own. Null, with `error` saying why, when there is none.
    static std::unique_ptr<OpenALDevice> Open(const std::string& deviceName, std::string& error);
    ~OpenALDevice() override;
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    const std::string& name() const override { return name_; }
    bool isSilent() const override { return false; }
    Slot Start(const AudioClip& clip, const VoiceParams& params) override;
    void Apply(Slot slot, const VoiceParams& params) override;
    void Stop(Slot slot) override;
    bool IsPlaying(Slot slot) const override;
    void SetPaused(bool paused) override;
    void ForgetClip(std::uint64_t clipId) override;
    void Advance(double) override {}

private:
    struct Buffer {
        std::uint64_t clipId = 0;
        unsigned id = 0;
    };
    struct Voice {
        unsigned source = 0;
        bool taken = false;
        VoiceParams applied;
        bool heldByPause = false;   // paused by SetPaused, resumed by it
        bool waitsForResume = false;  // started while paused
    };

    OpenALDevice(ALCdevice_struct* device, ALCcontext_struct* context, std::string name);
    unsigned BufferFor(const AudioClip& clip);
    Slot TakeVoice();
    void Push(Voice& voice, const VoiceParams& params);

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::string name_;
    bool float32_ = false;
    bool paused_ = false;
    std::vector<Buffer> buffers_;
    std::vector<Voice> voices_;
    std::vector<Slot> freeSlots_;
};

}  // namespace tb
