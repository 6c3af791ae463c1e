#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {

// One star of a star party: thrown out of a point on a rectangle's outline, it flies
// under gravity with a tail that stretches with its speed, shrinks away over three
// times its speed factor in seconds, and then destroys its object. It moves in
// unscaled time (a celebration goes on while the game is paused) and shrinks in game
// time. Positions are world positions of the canvas, that is screen pixels.
class StarParticle : public Component {
public:
    // Run-time state, set by Init.
    Vector3 pos;
    Vector3 move;  // velocity, in canvas units a second
    Vector3 tailScale;
    float scale = 1.0f;  // the canvas's scale, applied to the motion
    float speed = 0.0f;  // this star's speed factor

    // The star's own rectangle, moved every frame.
    Ref<RectTransform> rectTRN;
    Ref<Transform> star;
    // Optional.
    Ref<Transform> tail;
    float gravity = 400.0f;
    // The star never starts downwards.
    bool onlyUp = false;

    // Starts the star `index` of `amount` on the outline of `rectangle`, clockwise from
    // its top-left corner, with a speed factor up to `maxSpeed`.
    void Init(RectTransform* rectangle, int index, int amount, float canvasScale, float maxSpeed);

    void OnEnable() override;
    void Update() override;

    static void Reflect(TypeBuilder<StarParticle>& t);

private:
    static Vector3 PointOnOutline(const RectTransform& rectangle, float f, float canvasScale);
    void Aim(const RectTransform& rectangle, float maxSpeed);
    Routine Shrink_CR();

    // How far the shrink has come; kept so that a star hidden in flight (its routine
    // stops with its object) shrinks on from there when shown again, and still goes.
    bool shrinking_ = false;
    float shrinkElapsed_ = 0.0f;
};

}  // namespace tb::game
