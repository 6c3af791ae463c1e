#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class EnemyScript;

// Turns an arena enemy's visible model to look at the fighter, easing round, while the
// enemy lives; a dead one's model follows its tumbling body. The enemy's own heading
// (its object's turn) blends from the angle of its step measured from +x, a quarter
// turn off the way it walks; the model sits on a child so that the face leads the walk
// and the enemy's heading, which aims its strike, stays its own.
class EnemyHeading : public Component {
public:
    float turnRate = 8.0f;  // how fast the model turns, per second (exponential)

    void Start() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<EnemyHeading>& t);

private:
    Ref<EnemyScript> enemy_;
    float yaw_ = 0.0f;
};

}  // namespace tb::game
