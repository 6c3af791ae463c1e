#pragma once
#include "game/camera/WallTrigger.h"

namespace tb::game {

// A per-corner variant of the camera's quarter turn. Nothing connects its handler, so it
// takes no part in play; it is kept for levels that carry it.
class CornerController : public Component {
public:
    enum class CornerRotation : int { NONE = 0, Left = 1, Right = 2 };

    bool isRotating = false;
    Ref<WallTrigger> left;
    Ref<WallTrigger> right;
    Ref<WallTrigger> previousTriggered;

    void CornerTriggered(WallTrigger* wallTrigger);

    static void Reflect(TypeBuilder<CornerController>& t) {
        t.Field("left", &CornerController::left).Field("right", &CornerController::right);
    }

private:
    Routine RotateCorner(CornerRotation rotation);
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::CornerController::CornerRotation, "NONE", "Left", "Right");
