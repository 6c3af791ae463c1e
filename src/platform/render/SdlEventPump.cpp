/*
 * Empties SDL's queue and routes each event: the window sees it first, then the pointer filter,
 * and whatever yields no pointer sample is tried as a key, text or window event. Samples, keys and
 * text go to Input, while pausing goes to the engine and focus to Application. A close request is
 * acted on once the queue is empty.
 */
#include "platform/render/SdlEventPump.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Window.h"

namespace tb {
namespace {

// Unlisted keys become None, which Pump drops, so a new key needs a case here to reach Input.
KeyCode ToKeyCode(SDL_Keycode k) {
    switch (k) {
        case SDLK_h: return KeyCode::H;
        case SDLK_t: return KeyCode::T;
        case SDLK_i: return KeyCode::I;
        case SDLK_f: return KeyCode::F;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        default: return KeyCode::None;
    }
}

void WindowEvent(const SDL_WindowEvent& e, Engine& engine) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED: engine.SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine.SetPaused(false); break;
        // Focus is tracked apart from pausing: losing it does not pause the engine here.
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
        default: break;
    }
}

}  // namespace

// Both callbacks keep a reference to the window, so it must outlive the pump. They ask it anew at
// each use, which keeps positions right after a resize.
SdlEventPump::SdlEventPump(Window& window)
    : pointer_([&window](float x, float y) { return window.WindowToScreen(x, y); },
               [&window](int& w, int& h) { window.WindowSize(w, h); }) {}

void SdlEventPump::Pump(Window& window, Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        window.HandleEvent(e);
        if (auto sample = pointer_.Translate(e)) {
            Input::PushPointer(sample->phase, sample->position);
            continue;
        }
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // SDL repeats key-down events while a key is held; skipping the repeats makes one
                // hold one press.
                if (KeyCode k = ToKeyCode(e.key.keysym.sym); k != KeyCode::None && !e.key.repeat)
                    Input::PushKey(k, e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
            case SDL_WINDOWEVENT: WindowEvent(e.window, engine); break;
            default: break;
        }
    }
    if (window.closeRequested()) engine.Quit();
}

}  // namespace tb
