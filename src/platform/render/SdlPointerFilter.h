#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/Input.h"

union SDL_Event;

namespace tb {

// Turns SDL's mouse and touch events into the game's one pointer: the left mouse
// button, or the first finger on a touch screen. SDL doubles every press (a mouse event
// made from each touch, and touch events made from the mouse on some platforms); the
// made-up twins are dropped, so one press is one down, its moves and one up. A second
// finger is ignored until the first is lifted.
class SdlPointerFilter {
public:
    // Window units (origin top left) to game screen pixels.
    using ToScreen = std::function<Vector2(float x, float y)>;
    // `windowSize` gives the window's size in window units, for the normalised positions
    // of touch events.
    SdlPointerFilter(ToScreen toScreen, std::function<void(int& w, int& h)> windowSize);

    std::optional<PointerSample> Translate(const SDL_Event& e);

private:
    std::optional<PointerSample> Finger(const SDL_Event& e, PointerPhase phase);

    ToScreen toScreen_;
    std::function<void(int& w, int& h)> windowSize_;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
    bool mouseDown_ = false;
};

}  // namespace tb
