#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"

namespace tb {

enum class PointerPhase : uint8_t { Down, Move, Up };

// One change of the single pointer (the mouse, or the first finger), in screen pixels
// with the origin at the bottom left.
struct PointerSample {
    PointerPhase phase;
    Vector2 position;
};

enum class KeyCode : uint8_t { None, H, T, I, Escape, F11, Space, Return, Backspace, Left, Right, F, Count };

struct InputState {
    bool pressed = false, downThisFrame = false, upThisFrame = false;
    Vector2 position;
    bool keysDown[static_cast<size_t>(KeyCode::Count)] = {};
    bool keysHeld[static_cast<size_t>(KeyCode::Count)] = {};
    bool multiTouch = true;
    std::vector<PointerSample> samples;
    std::string text;
};

// The pointer and keys as game code polls them, and the frame's pointer samples in
// order for the event system. Filled once per frame before the hooks run, by the
// window's event pump or by a scripted source.
class Input {
public:
    static bool GetMouseButton(int button) { return button == 0 && s_.pressed; }
    static bool GetMouseButtonDown(int button) { return button == 0 && s_.downThisFrame; }
    static bool GetMouseButtonUp(int button) { return button == 0 && s_.upThisFrame; }
    static Vector2 mousePosition() { return s_.position; }
    static int touchCount() { return s_.pressed ? 1 : 0; }
    static bool GetKeyDown(KeyCode k) { return s_.keysDown[static_cast<size_t>(k)]; }
    static bool GetKey(KeyCode k) { return s_.keysHeld[static_cast<size_t>(k)]; }
    static bool multiTouchEnabled() { return s_.multiTouch; }
    static void setMultiTouchEnabled(bool on) { s_.multiTouch = on; }
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString() { return s_.text; }

    // The samples of this frame, oldest first.
    static const std::vector<PointerSample>& pointerSamples() { return s_.samples; }

    // Engine side.
    static void BeginFrame();
    static void PushPointer(PointerPhase phase, Vector2 position);
    static void PushKey(KeyCode key, bool down);
    static void PushText(const std::string& utf8);
    static void Reset();

private:
    using State = InputState;
    static inline State s_{};
};

// Touches and keys fed frame by frame: tests, replays and the level bot drive the game
// through it exactly as a player's finger would.
class ScriptedInput {
public:
    void PointerAt(int frame, PointerPhase phase, Vector2 position) { Add({frame, false, phase, position, {}, false}); }
    // A key press: down at `frame`, released on the next frame.
    void KeyAt(int frame, KeyCode key) {
        Add({frame, true, {}, {}, key, true});
        Add({frame + 1, true, {}, {}, key, false});
    }
    // Pushes the events of `frame` into Input, in the order they were added; those of
    // earlier frames that were never fed are dropped.
    void Feed(int frame);
    bool empty() const { return next_ == events_.size(); }
    void Clear() {
        events_.clear();
        next_ = 0;
    }
    int lastFrame() const;

private:
    struct Event {
        int frame;
        bool isKey;
        PointerPhase phase;
        Vector2 position;
        KeyCode key;
        bool down;
    };
    void Add(const Event& e);

    // Fed from the front, in frame order (the order of adding within a frame): a replay
    // holds an event for every frame of a drag, and each frame takes only its own.
    std::vector<Event> events_;
    size_t next_ = 0;      // the first event not yet fed or dropped
    bool sorted_ = true;  // events_ from next_ on are in frame order
};

}  // namespace tb
