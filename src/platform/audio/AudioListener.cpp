#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"

namespace tb {

TB_REGISTER_COMPONENT(AudioListener);

// Also here, for scenes torn down without their hooks.
AudioListener::~AudioListener() { std::erase(enabled_, this); }

void AudioListener::OnEnable() { enabled_.push_back(this); }

void AudioListener::OnDisable() { std::erase(enabled_, this); }

}  // namespace tb
