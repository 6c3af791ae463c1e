#pragma once
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector2.h"

namespace tb::game {

// The game's touch input: a floating joystick on a touch area of the canvas. It turns
// the finger into class-wide events; listeners subscribe to them directly.
class KelJoystick : public Component {
public:
    enum class State : int { idle = 0, down = 1, holding = 2, dragging = 3, up = 4 };
    using JoystickEvent = Event<>;
    using JoystickDragEvent = Event<Vector2>;

    static inline KelJoystick* instance = nullptr;
    static inline JoystickEvent PointerDownEvent;
    static inline JoystickEvent PointerEvent;
    static inline JoystickEvent PointerUpEvent;
    static inline JoystickDragEvent PointerDragEvent;
    // The knob's offset from the base's centre as a fraction of maxRadius.
    static inline Vector2 axis{};

    State state = State::idle;
    float maxRadius = 0.0f;
    bool hideJoystickGraphics = false;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<KelJoystick>& t);
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::KelJoystick::State, "idle", "down", "holding", "dragging", "up");
