/*
 * Exposes the tower face's five authoring fields by name and registers the component; no behaviour
 * is defined here.
 */
#include "game/camera/WallController.h"

namespace tb::game {

void WallController::Reflect(TypeBuilder<WallController>& t) {
    t.Field("bottomTransform", &WallController::bottomTransform)
        .Field("topTransform", &WallController::topTransform)
        .Field("cornerSize", &WallController::cornerSize)
        .Field("pieceHeight", &WallController::pieceHeight)
        .Field("levelWidth", &WallController::levelWidth);
}

TB_REGISTER_COMPONENT(WallController);

}  // namespace tb::game
