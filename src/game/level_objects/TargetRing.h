#pragma once
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// A ring on a climbable face: the earlier climber, mounting the face it sits on, rates
// the hit with a TargetIndicator and switches the ring off.
class TargetRing : public Component {
public:
    // How well a hit met the ring.
    enum class TargetResult : int { Ok = 0, Good = 1, Perfect = 2 };

    // The ring has been hit: it goes from the scene.
    void TargetRingHit();

    static void Reflect(TypeBuilder<TargetRing>& t);
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::TargetRing::TargetResult, "Ok", "Good", "Perfect");
