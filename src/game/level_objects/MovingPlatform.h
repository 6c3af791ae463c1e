#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Shuttles its object between two markers at a constant speed, turning back once it is
// within 0.5 units of an end. It moves its world position directly, not through physics.
class MovingPlatform : public Component {
public:
    static constexpr float kTurnDistance = 0.5f;

    Ref<Transform> fromTarget;
    Ref<Transform> toTarget;
    // Units per second.
    float moveSpeed = 0.0f;

    Vector3 targetPos() const { return targetPos_; }
    bool moveTo() const { return moveTo_; }

    void Start() override;

    static void Reflect(TypeBuilder<MovingPlatform>& t);

private:
    Routine Move_CO();

    Vector3 targetPos_{};
    Vector3 fromPos_{};
    Vector3 toPos_{};
    bool moveTo_ = true;
};

}  // namespace tb::game
