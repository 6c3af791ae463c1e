/*
 * Reduces mouse and touch events to a single stream of down, move and up samples. Translate
 * handles the mouse itself and sends touches to Finger; the two share the pressed flags, so a
 * press of one kind blocks the other until it is released. A dropped event returns nullopt and
 * leaves the state as it was.
 */
#include "platform/render/SdlPointerFilter.h"

#include <SDL.h>

namespace tb {

SdlPointerFilter::SdlPointerFilter(ToScreen toScreen, std::function<void(int& w, int& h)> windowSize)
    : toScreen_(std::move(toScreen)), windowSize_(std::move(windowSize)) {}

std::optional<PointerSample> SdlPointerFilter::Finger(const SDL_Event& e, PointerPhase phase) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;  // made up from the mouse
    if (phase == PointerPhase::Down) {
        if (fingerDown_ || mouseDown_) return std::nullopt;  // one finger at a time
        fingerDown_ = true;
        // The id is kept so that moves and lifts of other fingers fail the test below.
        finger_ = f.fingerId;
    } else if (!fingerDown_ || f.fingerId != finger_) {
        return std::nullopt;
    } else if (phase == PointerPhase::Up) {
        fingerDown_ = false;
    }
    // Touch positions run from 0 to 1 across the window: x = 0.5 in a window 540 wide is 270
    // window units.
    int w = 0, h = 0;
    windowSize_(w, h);
    return PointerSample{phase, toScreen_(f.x * static_cast<float>(w), f.y * static_cast<float>(h))};
}

std::optional<PointerSample> SdlPointerFilter::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN: return Finger(e, PointerPhase::Down);
        case SDL_FINGERMOTION: return Finger(e, PointerPhase::Move);
        case SDL_FINGERUP: return Finger(e, PointerPhase::Up);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops a second down, and an up without an accepted down, such as the release of a
            // click refused because a finger was pressed.
            if (down == mouseDown_ || (down && fingerDown_)) return std::nullopt;
            mouseDown_ = down;
            return PointerSample{down ? PointerPhase::Down : PointerPhase::Up,
                                 toScreen_(static_cast<float>(e.button.x), static_cast<float>(e.button.y))};
        }
        case SDL_MOUSEMOTION:
            // Movement counts only while the button is held, so hovering yields no samples.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
            return PointerSample{PointerPhase::Move, toScreen_(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))};
        default: return std::nullopt;
    }
}

}  // namespace tb
