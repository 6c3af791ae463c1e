#pragma once
#include "game/ui/RegisteredView.h"

namespace tb::game {

// Shown over the game screen when the bird dies.
class GameOverScreen : public RegisteredView<GameOverScreen> {
public:
    Ref<GameObject> tapLabel;

    void Show() override;
    void ShowLabel();
    void RestartAfterLevelFailedTapped();

    static void Reflect(TypeBuilder<GameOverScreen>& t);
};

}  // namespace tb::game
