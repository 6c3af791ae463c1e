#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace tb

namespace tb::game {

// The small indicator floating above an arena enemy: an attack marker that pulses while
// the enemy winds up, and a health bar that rises, drains to the new health and fades.
class DamageScript : public Component {
public:
    bool isMoving = false;
    bool isChanging = false;
    Ref<Image> fillImage;
    Ref<RectTransform> bg;
    Ref<RectTransform> attack;
    Ref<CanvasGroup> canvas;

    void Start() override;
    void Update() override;

    void Attack(bool attackOn);
    void Hit(float newHealth);
    // Takes the marker and the bar away at once, routines and all: a fallen enemy flies
    // off the arena, and an empty bar riding with it tells the player nothing.
    void Hide();

    float health() const { return health_; }

    static void Reflect(TypeBuilder<DamageScript>& t);

private:
    float health_ = 1.0f;
    float newHealth_ = 1.0f;

    void ShowFill(float fill);
    void Restart(Routine routine, const char* name);
    Routine Pulse_CR();
    Routine Bounce_CR();
    Routine Change_CR();
    Routine Move_CR();
};

}  // namespace tb::game
