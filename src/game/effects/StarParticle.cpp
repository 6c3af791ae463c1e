#include "game/effects/StarParticle.h"

#include <algorithm>
#include <cmath>

#include "game/core/KelLerp.h"
#include "game/core/KelMath.h"
#include "game/core/KelRandom.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"

namespace tb::game {
namespace {

// How far along an edge of length `edge` a distance `along` lies; a rectangle with no
// extent along that edge has all of it at the edge's start.
float Share(float along, float edge) { return edge > 0.0f ? along / edge : 0.0f; }

}  // namespace

void StarParticle::Reflect(TypeBuilder<StarParticle>& t) {
    t.Field("rectTRN", &StarParticle::rectTRN)
        .Field("star", &StarParticle::star)
        .Field("tail", &StarParticle::tail)
        .Field("gravity", &StarParticle::gravity)
        .Field("onlyUp", &StarParticle::onlyUp);
}

void StarParticle::Init(RectTransform* rectangle, int index, int amount, float canvasScale, float maxSpeed) {
    scale = canvasScale;
    if (!rectangle || amount <= 0) return;
    const float f = static_cast<float>(index) / static_cast<float>(amount) + 0.1f * KelRandom::value();
    pos = PointOnOutline(*rectangle, f, scale);
    Aim(*rectangle, maxSpeed);
    if (tail) tailScale = tail->localScale();
    if (star) star->setLocalScale(Vector3::one() * KelRandom::Range(0.5f, 1.5f));
    if (gameObject()->activeInHierarchy()) {
        shrinking_ = true;
        shrinkElapsed_ = 0.0f;
        StartCoroutine(Shrink_CR(), "Shrink_CR");
    } else {
        transform()->setLocalScale(Vector3::one());
    }
}

// The outline walked clockwise from the top-left corner, f being the share of its
// length; shares past the last corner run on past it along the same line.
Vector3 StarParticle::PointOnOutline(const RectTransform& rectangle, float f, float canvasScale) {
    const float w = rectangle.width(), h = rectangle.height();
    const float perimeter = 2.0f * (w + h);
    const Vector3 centre = rectangle.position();
    const Vector3 half{w * 0.5f * canvasScale, h * 0.5f * canvasScale, 0.0f};
    const Vector3 topLeft = centre + Vector3{-half.x, half.y, 0.0f};
    const Vector3 topRight = centre + Vector3{half.x, half.y, 0.0f};
    const Vector3 bottomRight = centre + Vector3{half.x, -half.y, 0.0f};
    const Vector3 bottomLeft = centre + Vector3{-half.x, -half.y, 0.0f};
    if (perimeter <= 0.0f) return centre;
    const float top = w / perimeter, right = (w + h) / perimeter, bottom = (2.0f * w + h) / perimeter;
    if (f <= top) return Vector3::LerpUnclamped(topLeft, topRight, Share(f, top));
    if (f <= right) return Vector3::LerpUnclamped(topRight, bottomRight, Share(f - top, right - top));
    if (f <= bottom) return Vector3::LerpUnclamped(bottomRight, bottomLeft, Share(f - right, bottom - right));
    return Vector3::LerpUnclamped(bottomLeft, topLeft, Share(f - bottom, 1.0f - bottom));
}

// Outwards from the rectangle's position, evened out for its aspect, at a random speed.
void StarParticle::Aim(const RectTransform& rectangle, float maxSpeed) {
    move = (pos - rectangle.position()) * KelRandom::Range(0.5f, 1.0f);
    const float aspect = rectangle.width() / rectangle.height();
    // A rectangle without width (aspect 0, or NaN without height either) keeps the
    // direction as it is, instead of dividing by zero.
    if (aspect > 0.0f) move.x /= aspect;
    else if (aspect < 0.0f) move.y /= aspect;
    if (onlyUp) move.y = std::abs(move.y);
    speed = KelRandom::Range(0.25f * maxSpeed, maxSpeed);
    move = move.magnitude() > 0.00001f ? move.normalized() * speed * 300.0f : Vector3{};
}

void StarParticle::OnEnable() {
    if (shrinking_) StartCoroutine(Shrink_CR(), "Shrink_CR");
}

void StarParticle::Update() {
    const float dt = Time::unscaledDeltaTime();
    move = move + Vector3{0.0f, -1.0f, 0.0f} * gravity * dt;
    pos = pos + move * scale * dt;
    if (rectTRN) rectTRN->setPosition(pos);
    if (tail) {
        tailScale.y = move.magnitude() / 150.0f;
        tail->setLocalScale(tailScale);
        tail->setRotation(Quaternion::Euler(0.0f, 0.0f, KelMath::GetAngle(move.x, -move.y, true)));
    }
}

Routine StarParticle::Shrink_CR() {
    const float duration = 3.0f * speed;
    while (shrinkElapsed_ < duration) {
        transform()->setLocalScale(Vector3::one() * KelLerp::EaseInOutCubic(1.0f, 0.001f, shrinkElapsed_, duration));
        co_await EndOfFrame{};
        shrinkElapsed_ = std::min(shrinkElapsed_ + Time::deltaTime(), duration);
    }
    Object::Destroy(gameObject());
}

TB_REGISTER_COMPONENT(StarParticle);

}  // namespace tb::game
