#pragma once
#include "game/ui/RegisteredView.h"

namespace tb::game {

// The in-game screen: level label, home button, HUD and overlay indicators.
class GameScreen : public RegisteredView<GameScreen> {
public:
    // Parent of the overlay indicators.
    Ref<Transform> overlay;
    Ref<GameObject> homeButton;

    void Start() override;
    void Show() override;
    void Hide() override;

    static void Reflect(TypeBuilder<GameScreen>& t);
};

}  // namespace tb::game
