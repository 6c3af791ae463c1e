#pragma once
#include "game/ui/RegisteredView.h"

namespace tb::game {

// The title screen: tap anywhere to play.
class MainScreen : public RegisteredView<MainScreen> {
public:
    // The hint to tap to play, shown a second after the screen appears.
    Ref<GameObject> tapLabel;

    void Start() override;
    void Show() override;
    void ShowLabel();
    void MainMenuStartButtonTapped();
    // Opens the leaderboard in the main menu's place.
    void LeaderboardButtonTapped();

    static void Reflect(TypeBuilder<MainScreen>& t);
};

}  // namespace tb::game
