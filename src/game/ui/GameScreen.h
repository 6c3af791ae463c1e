#pragma once
#include <string>

#include "game/core/KelLerp.h"
#include "game/ui/RegisteredView.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb::game {

// The in-game screen: the level label, the home and settings buttons, the HUD and the
// overlay indicators. It is shown on the main menu too, beneath the main screen, and
// stays shown beneath the game-over and level-completed screens.
class GameScreen : public RegisteredView<GameScreen> {
public:
    // Parent of the overlay indicators; they are dropped whenever the screen hides.
    Ref<Transform> overlay;
    // The screen canvas, for the scene's own use.
    Ref<RectTransform> canvas;
    // "Level N", shown by every Show and hidden a second after the last one.
    Ref<Text> levelLabel;
    // What the label says: "{0}" stands for the level number. Each way to play words its
    // own ("Arena 3"; the climber's one board names its goal, no number).
    std::string levelFormat = "Level {0}";
    // For the scene's own use.
    Ref<Text> tapLabel;
    // Driven by the HUD's coin counter.
    Ref<Text> coinsLabel;
    // Shown by Show only during play; left as it is when the state changes later.
    Ref<GameObject> homeButton;
    Ref<TutorialHandScript> tutorialHand;

    void Start() override;
    void Show() override;
    void Hide() override;
    void HideLabel();
    // `format` with its first "{0}" replaced by the level number.
    static std::string LevelText(const std::string& format, int level);
    // The home button forwards to the state machine, as the other screens' buttons do.
    void HomeButtonTapped();
    // The screen's own loop of the hand pressing and releasing in place (at the world
    // origin), until HideTutorial. The levels' demonstrations use the hand's own.
    void ShowTutorial();
    void HideTutorial();

    static void Reflect(TypeBuilder<GameScreen>& t);

private:
    static constexpr float kLevelLabelSeconds = 1.0f;

    Routine TutorialCR();
    // One stretch of the loop's move: the hand eased from `from` to `to` over a second.
    Routine MoveHandCR(Vector3 from, Vector3 to, EaseCurve<> ease);
};

}  // namespace tb::game
