#pragma once
#include "platform/audio/AudioEngine.h"
#include "platform/core/EngineModule.h"

namespace tb {

// The audio service's place in the Engine's frame. Add it once, before any scene or
// template that holds sources is loaded:
//   engine.AddModule(std::make_unique<AudioModule>());
// It opens the output (always silent headless) and reads the mixer's groups and
// snapshots from the assets' "Audio/Mixer.json" when there is one.
class AudioModule final : public EngineModule {
public:
    explicit AudioModule(bool headless);
    AudioModule();  // headless as the Application runs
    ~AudioModule() override;

    const char* name() const override { return "audio"; }
    // Follows the Engine into and out of the background (also called while paused).
    void PollEvents() override;
    // Listener, then every playing source, from where the frame left them.
    void AfterLateUpdate() override;

    AudioEngine& engine() { return audio_; }

private:
    void ReadMixerFile();

    AudioEngine audio_;
};

}  // namespace tb
