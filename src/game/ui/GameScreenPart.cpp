/*
 * Reparents its object once, at Start, to a place looked up by path below the registered game
 * screen.
 */
#include "game/ui/GameScreenPart.h"

#include "game/ui/GameScreen.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

namespace tb::game {

void GameScreenPart::Reflect(TypeBuilder<GameScreenPart>& t) { t.Field("path", &GameScreenPart::path); }

void GameScreenPart::Start() {
    GameScreen* screen = GameScreen::view;
    // One null result covers both a missing screen and an unknown path, so the warning below names
    // the path for either case.
    Transform* under = screen ? screen->transform()->Find(path) : nullptr;
    if (!under) {
        Debug::LogWarning("GameScreenPart on \"" + gameObject()->name() + "\": no game screen with \"" + path + "\"");
        return;
    }
    transform()->SetParent(under, false);
}

TB_REGISTER_COMPONENT(GameScreenPart);

}  // namespace tb::game
