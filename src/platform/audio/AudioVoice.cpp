/*
 * Forwards play and stop requests to the AudioEngine. Play looks up the running instance, while
 * Stop and isPlaying use engine_, so both do nothing for an idle voice.
 */
#include "platform/audio/AudioVoice.h"

#include "platform/audio/AudioEngine.h"
#include "platform/core/Debug.h"

namespace tb {

// Copies the settings alone, leaving this voice's own slot and engine link untouched.
AudioVoice& AudioVoice::operator=(const AudioVoice& other) {
    AudioVoiceSettings::operator=(other);
    return *this;
}

AudioVoice::~AudioVoice() { Stop(); }

void AudioVoice::Play() {
    AudioEngine* engine = AudioEngine::instance();
    if (!engine || !engine->isInitialised()) {
        Debug::LogWarning("AudioVoice::Play: no AudioEngine is running; call AudioEngine::Init first");
        return;
    }
    engine->Play(*this);
}

void AudioVoice::Stop() {
    if (engine_) engine_->Stop(*this);
}

bool AudioVoice::isPlaying() const { return engine_ && engine_->IsPlaying(*this); }

}  // namespace tb
