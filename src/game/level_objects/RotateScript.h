#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Spins its object about its own axes at a constant rate.
class RotateScript : public Component {
public:
    // Degrees per second.
    float speed = 0.0f;
    Vector3 axis{0.0f, 0.0f, 1.0f};

    void Update() override;

    static void Reflect(TypeBuilder<RotateScript>& t) {
        t.Field("speed", &RotateScript::speed).Field("axis", &RotateScript::axis);
    }

private:
    // The last frame's turn: frames of the same length (every headless frame) turn by the
    // same quaternion, kept instead of taking its sines and cosines again.
    Vector3 lastStep_{};
    Quaternion turn_ = Quaternion::identity();  // Euler(0, 0, 0), to the bit
};

}  // namespace tb::game
