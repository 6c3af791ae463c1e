#include "platform/render/SdlEventPump.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Window.h"

namespace tb {
namespace {

KeyCode ToKeyCode(SDL_Keycode k) {
    switch (k) {
        case SDLK_h: return KeyCode::H;
        case SDLK_t: return KeyCode::T;
        case SDLK_i: return KeyCode::I;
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

void Pointer(const Window& window, PointerPhase phase, int x, int y) {
    Input::PushPointer(phase, window.WindowToScreen(float(x), float(y)));
}

void WindowEvent(const SDL_WindowEvent& e, Engine& engine) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED: engine.SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine.SetPaused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
        default: break;
    }
}

}  // namespace

void SdlEventPump::Pump(Window& window, Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        window.HandleEvent(e);
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Pointer(window, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, e.button.x,
                            e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.state & SDL_BUTTON_LMASK) Pointer(window, PointerPhase::Move, e.motion.x, e.motion.y);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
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
