/*
 * Gathers pointer, key and text events into one shared state that game code polls. BeginFrame
 * drops the past frame's edges, samples and text, so it must run before the pushes of a frame.
 * ScriptedInput queues events by frame and replays them through the same pushes.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace tb {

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
    s_.samples.push_back({phase, position});
}

void Input::PushKey(KeyCode key, bool down) {
    auto i = static_cast<size_t>(key);
    if (i >= static_cast<size_t>(KeyCode::Count)) return;
    // A repeated down while the key is held is no new press.
    if (down && !s_.keysHeld[i]) s_.keysDown[i] = true;
    s_.keysHeld[i] = down;
}

void Input::PushText(const std::string& utf8) { s_.text += utf8; }

void Input::Reset() {
    // The multi-touch setting outlives the reset; held keys and the pointer do not.
    bool multi = s_.multiTouch;
    s_ = State{};
    s_.multiTouch = multi;
}

void ScriptedInput::Add(const Event& e) {
    // With nothing waiting, the new event is in order by itself.
    if (next_ < events_.size() && e.frame < events_.back().frame) sorted_ = false;
    events_.push_back(e);
}

void ScriptedInput::Feed(int frame) {
    if (!sorted_) {
        // Only the unfed tail is sorted: waiting frames 5, 6, 3, 4 become 3, 4, 5, 6.
        std::stable_sort(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                         [](const Event& a, const Event& b) { return a.frame < b.frame; });
        sorted_ = true;
    }
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        const Event& e = events_[next_];
        if (e.isKey) {
            Input::PushKey(e.key, e.down);
        } else {
            Input::PushPointer(e.phase, e.position);
        }
    }
    if (empty()) Clear();
}

int ScriptedInput::lastFrame() const {
    // Stays -1 when nothing waits; the tail may be unsorted, so it is scanned whole.
    int f = -1;
    for (size_t i = next_; i < events_.size(); ++i) f = std::max(f, events_[i].frame);
    return f;
}

}  // namespace tb
