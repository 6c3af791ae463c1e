#pragma once
#include "game/ui/RegisteredView.h"

namespace tb::game {

// Shown over the game screen when the goal is reached.
class LevelCompletedScreen : public RegisteredView<LevelCompletedScreen> {
public:
    Ref<GameObject> tapLabel;

    void Show() override;
    void ShowLabel();
    void ContinueAfterLevelCompletedTapped();

    static void Reflect(TypeBuilder<LevelCompletedScreen>& t);
};

}  // namespace tb::game
