#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace tb {

// The ears of the scene, usually on the camera. The AudioModule places the AudioEngine's
// listener at the current one's transform each frame, after LateUpdate (so it hears
// from where the camera ended the frame). With several enabled, the last one enabled
// is current; with none, the listener stays where it last was.
class AudioListener : public Component {
public:
    static AudioListener* current() { return enabled_.empty() ? nullptr : enabled_.back(); }

    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<AudioListener*> enabled_;
};

}  // namespace tb
