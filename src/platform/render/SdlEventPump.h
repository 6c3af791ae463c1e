#pragma once
#include "platform/render/SdlPointerFilter.h"

namespace tb {

class Engine;
class Window;

// Reads SDL's event queue once per frame: the window's own events first (F11, size,
// close), then the pointer (see SdlPointerFilter) and keys into Input, in screen pixels of the game's rectangle. Closing the window ends
// the run; minimising it pauses the engine until it is restored.
class SdlEventPump {
public:
    explicit SdlEventPump(Window& window);
    void Pump(Window& window, Engine& engine);

private:
    SdlPointerFilter pointer_;
};

}  // namespace tb
