#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class CanvasGroup;
class RectTransform;
}  // namespace tb

namespace tb::game {

// Keeps the touch joystick's knob and band from hiding the bird: while either lies over
// the bird on screen it fades to `seeThroughAlpha`, and back once it has moved off. The
// joystick appears where the finger goes down, and a player who presses above the bird
// and pulls down past it (the first throw the tutorial shows) would otherwise park the
// knob right on top of the bird. Only the knob and the band fade; the ring around the
// press point is mostly clear already.
class JoystickClearOfBird : public Component {
public:
    // The base (the press point; the band starts at its centre), the knob and the band,
    // all at screen pixels, and the groups that fade the knob and the band.
    Ref<RectTransform> base;
    Ref<RectTransform> knob;
    Ref<RectTransform> band;
    Ref<CanvasGroup> knobGroup;
    Ref<CanvasGroup> bandGroup;
    // The group the joystick shows and hides all of its graphics with.
    Ref<CanvasGroup> shown;
    // The bird's size on the board (world units about its position) that must stay clear.
    float birdRadius = 0.5f;
    float seeThroughAlpha = 0.2f;
    // Seconds of unscaled time for a full fade either way.
    float fadeTime = 0.08f;

    void LateUpdate() override;

    static void Reflect(TypeBuilder<JoystickClearOfBird>& t);

    // Whether a circle at screen point `centre` of `radius` pixels meets the segment from
    // `a` to `b` widened by `halfWidth` pixels.
    static bool Covers(Vector2 a, Vector2 b, float halfWidth, Vector2 centre, float radius);

private:
    static void FadeTowards(CanvasGroup* group, bool covering, float step, float seeThrough);
};

}  // namespace tb::game
