/*
 * Ties a tutorial hand demonstration to play through event subscriptions held while the component
 * is enabled. Show marks a demonstration as running; the player's gesture, a change of state and
 * disabling all end it through Stop.
 */
#include "game/ui/HandDemonstration.h"

#include <utility>

#include "game/core/GameFlow.h"
#include "game/input/KelJoystick.h"
#include "game/ui/TutorialHandScript.h"

namespace tb::game {

void HandDemonstration::OnEnable() {
    GameFlow::StartLevelEvent.Subscribe(this, &HandDemonstration::OnStartLevel);
    if (endsWith_ == EndsWith::Press)
        KelJoystick::PointerDownEvent.Subscribe(this, &HandDemonstration::OnPress);
    else
        KelJoystick::PointerDragEvent.Subscribe(this, &HandDemonstration::OnDrag);
}

void HandDemonstration::OnDisable() {
    GameFlow::StartLevelEvent.Unsubscribe(this, &HandDemonstration::OnStartLevel);
    // Both gestures are dropped, whichever one endsWith_ chose in OnEnable.
    KelJoystick::PointerDownEvent.Unsubscribe(this, &HandDemonstration::OnPress);
    KelJoystick::PointerDragEvent.Unsubscribe(this, &HandDemonstration::OnDrag);
    Stop();
}

void HandDemonstration::Show(Vector3 from, Vector3 to) {
    // Without a hand the mark stays unset, so a later Stop has nothing to do.
    if (!TutorialHandScript::instance.present()) return;
    TutorialHandScript::instance->ShowTutorial(from, to);
    demonstrating_ = true;
}

void HandDemonstration::Stop() {
    // Reads and clears the mark in one step: a second Stop returns here and cannot hide a hand
    // that something else has shown since.
    if (!std::exchange(demonstrating_, false)) return;
    if (TutorialHandScript::instance.present() && TutorialHandScript::tutorialOn) TutorialHandScript::instance->HideTutorial();
}

void HandDemonstration::OnPress() { Stop(); }

void HandDemonstration::OnDrag(Vector2) { Stop(); }

void HandDemonstration::Update() {
    const GameFlow* flow = GameFlow::current();
    if (demonstrating_ && flow && flow->state != GameState::game) Stop();
}

}  // namespace tb::game
