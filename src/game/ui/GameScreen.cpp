/*
 * Fills and times the in-game screen's level label, sets the home button's visibility and runs a
 * looping tutorial hand. Start goes straight to Show, which may run many times. The label's timer
 * and the hand's loop are each cancelled by name before being started again, so repeated calls
 * never stack. The hand's loop shares TutorialHandScript::tutorialOn with other users of the hand.
 */
#include "game/ui/GameScreen.h"

#include <string>

#include "game/core/GameFlow.h"
#include "game/core/KelLerp.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace tb::game {

void GameScreen::Reflect(TypeBuilder<GameScreen>& t) {
    t.Base<ViewScript>()
        .Field("overlay", &GameScreen::overlay)
        .Field("canvas", &GameScreen::canvas)
        .Field("levelLabel", &GameScreen::levelLabel)
        .Field("levelFormat", &GameScreen::levelFormat)
        .Field("tapLabel", &GameScreen::tapLabel)
        .Field("coinsLabel", &GameScreen::coinsLabel)
        .Field("homeButton", &GameScreen::homeButton)
        .Field("tutorialHand", &GameScreen::tutorialHand)
        .Method("ShowTutorial", &GameScreen::ShowTutorial)
        .Method("HideTutorial", &GameScreen::HideTutorial)
        .Method("HideLabel", &GameScreen::HideLabel)
        .Method("HomeButtonTapped", &GameScreen::HomeButtonTapped);
}

void GameScreen::Start() { Show(); }

void GameScreen::Show() {
    // The button stays hidden when there is no state machine; present() is tested first so that
    // current() is not dereferenced without one.
    if (homeButton) homeButton->SetActive(GameFlow::present() && GameFlow::current()->state == GameState::game);
    if (levelLabel) {
        levelLabel->text = LevelText(levelFormat, KelPlayerData::level());
        levelLabel->gameObject()->SetActive(true);
    }
    // Drops the timer of an earlier Show. Otherwise a second Show 0.6 seconds after the first
    // would lose its label after only 0.4 seconds.
    CancelInvoke("HideLabel");
    Invoke("HideLabel", kLevelLabelSeconds);
    ViewScript::Show();
}

// Works on a copy, so the format can be used again. "Level {0}" with level 7 gives "Level 7"; a
// format without the mark comes back unchanged.
std::string GameScreen::LevelText(const std::string& format, int level) {
    std::string text = format;
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(level));
    return text;
}

void GameScreen::HideLabel() {
    if (levelLabel) levelLabel->gameObject()->SetActive(false);
}

void GameScreen::HomeButtonTapped() {
    if (GameFlow* flow = GameFlow::current()) flow->HomeButtonTapped();
}

void GameScreen::Hide() {
    // Overlay indicators belong to the moment they were made for.
    if (overlay)
        for (int i = 0; i < overlay->childCount(); ++i) Object::Destroy(overlay->GetChild(i)->gameObject());
    ViewScript::Hide();
}

void GameScreen::ShowTutorial() {
    TutorialHandScript::tutorialOn = true;
    StopCoroutine("TutorialCR");
    StartCoroutine(TutorialCR(), "TutorialCR");
}

// The loop stops before the hand hides, so that it cannot show the hand again. Clearing the flag
// also tells HandDemonstration::Stop that there is nothing left to hide.
void GameScreen::HideTutorial() {
    StopCoroutine("TutorialCR");
    if (tutorialHand) tutorialHand->Hide();
    TutorialHandScript::tutorialOn = false;
}

// The first press cycle starts 1.5 seconds in; each cycle then takes about four seconds, two of
// them in the moves.
Routine GameScreen::TutorialCR() {
    co_await WaitForSeconds{1.0f};
    Image* image = tutorialHand ? tutorialHand->hand.get() : nullptr;
    if (image) image->sprite = tutorialHand->hand1;
    co_await WaitForSeconds{0.5f};
    for (;;) {
        Vector3 start, middle, end;
        if (tutorialHand) tutorialHand->Show();
        if (image) image->transform()->setPosition(start);
        co_await WaitForSeconds{0.5f};
        if (image) image->sprite = tutorialHand->hand2;
        co_await WaitForSeconds{0.5f};
        // Easing in to the middle and out to the end makes the two stretches one movement that
        // speeds up, then slows down.
        co_await MoveHandCR(start, middle, KelLerp::EaseInCubic);
        co_await MoveHandCR(middle, end, KelLerp::EaseOutCubic);
        if (image) image->sprite = tutorialHand->hand1;
        co_await WaitForSeconds{0.5f};
        if (tutorialHand) tutorialHand->Hide();
        co_await WaitForSeconds{0.5f};
    }
}

Routine GameScreen::MoveHandCR(Vector3 from, Vector3 to, EaseCurve<> ease) {
    Image* image = tutorialHand ? tutorialHand->hand.get() : nullptr;
    for (float t = 0.0f; t < 1.0f;) {
        // Capped at 1 so the last step lands exactly on `to`: with frames of 0.4 seconds, t runs
        // 0.4, 0.8, 1.
        t = Mathf::Min(t + Time::deltaTime(), 1.0f);
        if (image) image->transform()->setPosition(ease(from, to, t, 1.0f));
        co_await EndOfFrame{};
    }
}

TB_REGISTER_COMPONENT(GameScreen);

}  // namespace tb::game
