#include "game/climber/JoystickClearOfBird.h"

#include <optional>

#include "game/climber/NewPlayer.h"
#include "game/climber/Player.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {
namespace {

struct ScreenCircle {
    Vector2 centre;
    float radius;
};

// The bird of whichever game runs, on screen; none when there is no bird or camera, or
// the bird is behind the camera.
std::optional<ScreenCircle> BirdOnScreen(float worldRadius) {
    const Camera* camera = Camera::main();
    Transform* bird = NewPlayer::instance.peek() ? NewPlayer::instance.peek()->transform()
                      : Player::instance.peek()  ? Player::instance.peek()->transform()
                                                 : nullptr;
    if (!camera || !bird) return std::nullopt;
    const ViewProjection view = camera->viewProjection();
    const Vector3 centre = view.WorldToScreenPoint(bird->position());
    if (centre.z <= 0.0f) return std::nullopt;
    const Vector3 rim = view.WorldToScreenPoint(bird->position() + camera->transform()->right() * worldRadius);
    return ScreenCircle{{centre.x, centre.y}, Vector2::Distance({centre.x, centre.y}, {rim.x, rim.y})};
}

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

}  // namespace

void JoystickClearOfBird::Reflect(TypeBuilder<JoystickClearOfBird>& t) {
    t.Field("shown", &JoystickClearOfBird::shown)
        .Field("base", &JoystickClearOfBird::base)
        .Field("knob", &JoystickClearOfBird::knob)
        .Field("band", &JoystickClearOfBird::band)
        .Field("knobGroup", &JoystickClearOfBird::knobGroup)
        .Field("bandGroup", &JoystickClearOfBird::bandGroup)
        .Field("birdRadius", &JoystickClearOfBird::birdRadius)
        .Field("seeThroughAlpha", &JoystickClearOfBird::seeThroughAlpha)
        .Field("fadeTime", &JoystickClearOfBird::fadeTime);
}

bool JoystickClearOfBird::Covers(Vector2 a, Vector2 b, float halfWidth, Vector2 centre, float radius) {
    const Vector2 ab = b - a;
    const float lengthSquared = Vector2::Dot(ab, ab);
    const float t = lengthSquared > 0.0f ? Mathf::Clamp01(Vector2::Dot(centre - a, ab) / lengthSquared) : 0.0f;
    return Vector2::Distance(a + ab * t, centre) < radius + halfWidth;
}

void JoystickClearOfBird::FadeTowards(CanvasGroup* group, bool covering, float step, float seeThrough) {
    if (group) group->alpha = Mathf::MoveTowards(group->alpha, covering ? seeThrough : 1.0f, step);
}

void JoystickClearOfBird::LateUpdate() {
    // Nothing of the joystick on screen (between touches, or while it fades out): there
    // is nothing to keep clear, and the bird's place on screen costs a camera's matrices.
    if (!base || !knob || (shown && shown->alpha <= 0.0f)) return;
    const std::optional<ScreenCircle> bird = BirdOnScreen(birdRadius);
    const Vector2 press = Flat(base->position()), finger = Flat(knob->position());
    const bool overKnob = bird && Covers(finger, finger, 0.5f * knob->width(), bird->centre, bird->radius);
    const float bandHalfWidth = band ? 0.5f * band->sizeDelta().y : 0.0f;
    const bool overBand = bird && Covers(press, finger, bandHalfWidth, bird->centre, bird->radius);
    const float step = fadeTime > 0.0f ? Time::unscaledDeltaTime() / fadeTime * (1.0f - seeThroughAlpha) : 1.0f;
    FadeTowards(knobGroup.get(), overKnob, step, seeThroughAlpha);
    FadeTowards(bandGroup.get(), overBand, step, seeThroughAlpha);
}

TB_REGISTER_COMPONENT(JoystickClearOfBird);

}  // namespace tb::game
