/*
 * Collects pointer, key and text events into one shared state that game code polls. BeginFrame
 * must run before a frame's events are pushed, or it would wipe them.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace tb {

// Clears only what belongs to a single frame; held keys, the pressed state and the position carry
// over.
void Input::BeginFrame() {
    s_.downThisFrame = false;
    s_.upThisFrame = false;
    s_.samples.clear();
    s_.text.clear();
    std::fill(std::begin(s_.keysDown), std::end(s_.keysDown), false);
}

void Input::PushPointer(PointerPhase phase, Vector2 position) {
    // One pointer: a second press while one is held, or a move or release with none held, is dropped.
    if (phase == PointerPhase::Down && s_.pressed) return;
    if (phase != PointerPhase::Down && !s_.pressed) return;
    s_.position = position;
    if (phase == PointerPhase::Down) {
        s_.pressed = true;
        s_.downThisFrame = true;
    } else if (phase == PointerPhase::Up) {
        s_.pressed = false;
        s_.upThisFrame = true;
    }
    // A press and release within one frame leave `pressed` false, but both remain visible here in
    // order.
    s_.samples.push_back({phase, position});
}

void Input::PushKey(KeyCode key, bool down) {
    auto i = static_cast<size_t>(key);
    if (i >= static_cast<size_t>(KeyCode::Count)) return;
    // Repeated downs of a held key don't count as new presses.
    if (down && !s_.keysHeld[i]) s_.keysDown[i] = true;
    s_.keysHeld[i] = down;
}

void Input::PushText(const std::string& utf8) { s_.text += utf8; }

void Input::Reset() {
    bool multi = s_.multiTouch;
    s_ = State{};
    s_.multiTouch = multi;
}

void ScriptedInput::Feed(int frame) {
    for (const Event& e : events_) {
        if (e.frame != frame) continue;
        if (e.isKey) {
            Input::PushKey(e.key, e.down);
        } else {
            Input::PushPointer(e.phase, e.position);
        }
    }
    // Events of earlier frames go too, so a frame that is skipped loses its events.
    std::erase_if(events_, [frame](const Event& e) { return e.frame <= frame; });
}

int ScriptedInput::lastFrame() const {
    int f = -1;
    for (const Event& e : events_) f = std::max(f, e.frame);
    return f;
}

}  // namespace tb
