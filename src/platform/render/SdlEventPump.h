#pragma once

namespace tb {

class Engine;
class Window;

// Reads SDL's event queue once per frame: the window's own events first (F11, size,
// close), then the mouse (or the first finger, which SDL reports as the mouse) and
// keys into Input, in screen pixels of the game's rectangle. Closing the window ends
// the run; minimising it pauses the engine until it is restored.
class SdlEventPump {
public:
    static void Pump(Window& window, Engine& engine);
};

}  // namespace tb
