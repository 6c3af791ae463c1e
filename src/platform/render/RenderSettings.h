#pragma once
#include "platform/render/RenderFrame.h"

namespace tb {

// The scene's light that is not a lamp: sky and ground ambient colours and the rim
// that lifts silhouettes. Kept for the process; a scene or the theme sets it.
class RenderSettings {
public:
    static EnvironmentFrame& environment();
    static void Reset() { environment() = EnvironmentFrame(); }
};

}  // namespace tb
