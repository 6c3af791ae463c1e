#pragma once
#include "game/leaderboard/LeaderBoardScript.h"
#include "game/ui/ViewScript.h"
#include "platform/core/ServiceHandle.h"

namespace tb::game {

// The leaderboard as a screen of its own, opened from the main menu: each showing
// climbs the player's row from the current score to 100 points more.
class LeaderBoardExampleScreen : public ViewScript {
public:
    // Set when the screen is created (the last one created wins).
    static inline ServiceHandle<LeaderBoardExampleScreen> instance{"LeaderBoardExampleScreen",
                                                                   "the leaderboard does not open"};
    Ref<LeaderBoardScript> leaderBoard;

    void Awake() override;
    // Prepares the database.
    void Start() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;
    // The close button: back to the main menu.
    void CloseButtonTapped();

    static void Reflect(TypeBuilder<LeaderBoardExampleScreen>& t);
};

}  // namespace tb::game
