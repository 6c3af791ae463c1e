/*
 * Foresees a fling and shows it as a row of dots. Each aiming event from NewPlayer is turned into
 * a Launch snapshot, which Predict runs through a small copy of the flight physics to fill
 * points_, and the dots are then moved onto those points. A shot only raises a flag; Update does
 * the fading and finally hides the dots. Awake has to come first, because it makes the material
 * that SetAlpha writes to and gives dots_ and points_ the same length, so one index serves both.
 */
#include "game/climber/FlingArc.h"

#include <algorithm>

#include "game/camera/PokeCam.h"
#include "game/camera/WallController.h"
#include "game/climber/NewPlayer.h"
#include "game/core/KelLerp.h"
#include "game/core/KelMath.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace tb::game {
namespace {

// Below this the release does not fling (the bird keeps clinging).
constexpr float kNoFling = 0.1f;

// One physics step of the flying bird: its steering round the tower and pull towards the
// axis, then the step's gravity and drag, then the move.
struct Flight : FlingArc::Launch {
    // The bird's own test: a wall within 2 units on the level line towards its face.
    bool WallAhead() const {
        const Vector3 d = wall - position;
        const Vector3 level{d.x, 0.0f, d.z};
        RaycastHit hit;
        // The length test keeps a bird straight above or below the wall point from casting a ray
        // without a direction.
        return level.magnitude() > 0.0f && Physics::Raycast(position, level.normalized(), hit, 2.0f, wallLayers);
    }

    // Steering comes first, then gravity and drag, then the move, which uses the velocity just
    // updated. A bird almost at rest skips the steering but still falls.
    void Step() {
        if (velocity.magnitude() < 0.00001f) {
        } else if (WallAhead()) {
            velocity = velocity + (cameraForward * 8.0f / mass) * dt;
        } else {
            const Vector3 u = Vector3{center.x - position.x, 0.0f, center.z - position.z}.normalized();
            // The sign picks which way round the axis to steer, from the side of the camera's
            // right on which the axis lies.
            const float s = Vector3::Dot(u, cameraRight) >= 0.0f ? -1.0f : 1.0f;
            const Vector3 t = KelMath::Perpendicular(u);
            const float h = Mathf::Sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
            const Vector3 target{t.x * s * h, velocity.y, t.z * s * h};
            // Closes 5% of the gap to the tangent direction per step. The share is not scaled by
            // dt, so the curve depends on the number of steps taken.
            velocity = velocity + (target - velocity) * 0.05f;
            velocity = velocity + (u * axisPull / mass) * dt;
        }
        // Dividing by the drag term, rather than subtracting it, means that even a huge drag
        // cannot reverse the velocity.
        velocity = (velocity + gravity * dt) / (1.0f + std::max(drag, 0.0f) * dt);
        position = position + velocity * dt;
        // Treats the face as an endless plane. With radius 0.5 and the centre 0.3 off the plane,
        // clearance is -0.2, so the ball moves out by 0.2. The min drops only the velocity going
        // into the face, leaving sliding and outward motion alone.
        const float clearance = Vector3::Dot(position - facePoint, faceNormal) - radius;
        if (clearance < 0.0f) {
            position = position - faceNormal * clearance;
            velocity = velocity - faceNormal * std::min(Vector3::Dot(velocity, faceNormal), 0.0f);
        }
    }
};

}  // namespace

void FlingArc::Reflect(TypeBuilder<FlingArc>& t) {
    t.Field("dotCount", &FlingArc::dotCount)
        .Field("dotSpacing", &FlingArc::dotSpacing)
        .Field("dotSize", &FlingArc::dotSize)
        .Field("fadeTime", &FlingArc::fadeTime)
        .Field("dotMaterial", &FlingArc::dotMaterial);
}

// A field added to Launch breaks the assert until the sum counts it. Padding bytes would make
// equal launches look different.
bool FlingArc::Launch::SameAs(const Launch& o) const {
    // Floats and a mask, four bytes each: no padding to compare.
    static_assert(sizeof(Launch) == 9 * sizeof(Vector3) + 5 * sizeof(float) + sizeof(LayerMask));
    return Mathf::SameBits(*this, o);
}

std::optional<FlingArc::Launch> FlingArc::LaunchOf(const NewPlayer& bird, Vector3 aim) {
    const Rigidbody* body = bird.rigidbody();
    if (!body) return std::nullopt;
    const float m = aim.magnitude();
    const float force = KelLerp::EaseOutQuint(5.0f, bird.maxForce, m, 1.0f);
    Launch f;
    // The floor keeps the divisions by mass, here and in Step, away from zero.
    f.mass = std::max(body->mass, 1e-7f);
    f.position = body->position();
    // The aim is not normalized, so its length counts twice: in the force curve and again as a
    // factor here.
    f.velocity = aim * force / f.mass;
    f.center = bird.lastMountedWall() ? bird.lastMountedWall()->centerPoint() : Vector3::zero();
    f.cameraRight = Vector3::right();
    f.cameraForward = Vector3::forward();
    if (PokeCam::instance.present() && PokeCam::instance->Camera) {
        f.cameraRight = PokeCam::instance->Camera->transform()->right();
        f.cameraForward = PokeCam::instance->Camera->transform()->forward();
    }
    f.wall = bird.lastMountedWall() ? bird.lastMountedWall()->transform()->position() : f.position;
    f.wallLayers = bird.wallLayers;
    f.faceNormal = bird.lastContactNormal();
    // Steps back from the bird's centre along the contact normal to get a point on the face.
    f.facePoint = f.position - f.faceNormal * NewPlayer::ballWallOffset;
    const auto* ball = bird.gameObject()->GetComponent<SphereCollider>();
    f.radius = ball ? ball->radius() * bird.transform()->lossyScale().x : 0.0f;
    f.gravity = body->useGravity ? Physics::gravity() : Vector3::zero();
    f.drag = body->drag;
    f.axisPull = bird.gravityForce;
    f.dt = Time::fixedDeltaTime();
    return f;
}

// The first point lies one whole stretch after the launch, not at the bird itself.
void FlingArc::Predict(const Launch& launch, int stepsPerPoint, std::span<Vector3> points) {
    // Each step's ray is new, and the flight is foreseen again only when the launch changes.
    const Physics::OneOffCasts oneOff;
    Flight f{launch};
    for (Vector3& p : points) {
        for (int i = 0; i < stepsPerPoint; ++i) f.Step();
        p = f.position;
    }
}

void FlingArc::Awake() {
    // A copy of its own, so fading the dots leaves the assigned material untouched. The renderers
    // get a plain pointer to it, so material_ must stay alive as long as they draw.
    material_ = std::make_unique<Material>(dotMaterial ? *dotMaterial : Material{});
    material_->blendMode = BlendMode::Transparent;
    for (int i = 0; i < dotCount; ++i) {
        GameObject* dot = GameObject::Create("Dot", transform());
        dot->AddComponent<MeshFilter>()->primitive = PrimitiveType::Sphere;
        auto* renderer = dot->AddComponent<MeshRenderer>();
        renderer->setSharedMaterial(material_.get());
        renderer->castShadows = false;
        dot->SetActive(false);
        dots_.emplace_back(dot);
    }
    points_.resize(static_cast<size_t>(dotCount));
}

void FlingArc::OnEnable() {
    NewPlayer::OnUpdateAiming.Subscribe(this, &FlingArc::Aiming);
    NewPlayer::OnUpdateShoot.Subscribe(this, &FlingArc::Shot);
}

void FlingArc::OnDisable() {
    NewPlayer::OnUpdateAiming.Unsubscribe(this, &FlingArc::Aiming);
    NewPlayer::OnUpdateShoot.Unsubscribe(this, &FlingArc::Shot);
}

// The arc reaches further the harder the pull: the dots spread over more of the flight.
void FlingArc::Aiming(Vector3 aim, float tension) {
    NewPlayer* bird = NewPlayer::instance.present() ? NewPlayer::instance.get() : nullptr;
    if (!bird) return;
    const bool flings = tension > kNoFling;
    const float spacing = dotSpacing * Mathf::Clamp01(tension) / Time::fixedDeltaTime();
    // The added step keeps a weak pull from stacking every dot on the bird. At tension 0.8,
    // spacing 0.05 and a 0.02 s physics step, this gives 2 + 1 = 3 steps per dot.
    const int steps = Mathf::RoundToInt(spacing) + 1;
    if (flings) PredictUnlessKnown(*bird, aim, steps);
    for (size_t i = 0; i < dots_.size(); ++i) {
        GameObject* dot = dots_[i].get();
        if (!dot) continue;
        dot->SetActive(flings);
        if (!flings) continue;
        // Dots shrink along the arc, so its start reads as the bird's end of it.
        const float size = dotSize * (1.0f - 0.5f * static_cast<float>(i) / static_cast<float>(dots_.size()));
        dot->transform()->setPosition(points_[i]);
        dot->transform()->setLocalScale(Vector3::one() * size);
    }
    // A new pull during the fade of the last shot cancels it; otherwise Update would go on dimming
    // the new arc.
    fading_ = false;
    SetAlpha(flings ? 0.9f : 0.0f);
}

void FlingArc::PredictUnlessKnown(const NewPlayer& bird, Vector3 aim, int steps) {
    const std::optional<Launch> launch = LaunchOf(bird, aim);
    if (!launch) return;
    // The step count is compared too, since the same launch sampled at another spacing gives other
    // points.
    if (predicted_ && predicted_->SameAs(*launch) && predictedSteps_ == steps) return;
    Predict(*launch, steps, points_);
    predicted_ = launch;
    predictedSteps_ = steps;
}

void FlingArc::Shot(Vector3, float) { fading_ = true; }

void FlingArc::Update() {
    if (!fading_) return;
    // Fades from 0.9 to zero over fadeTime: at 0.2 s and 60 frames a second that is 0.075 a frame,
    // about 12 frames. The floor avoids dividing by zero.
    SetAlpha(alpha_ - 0.9f * Time::deltaTime() / std::max(fadeTime, 0.01f));
    if (alpha_ > 0.0f) return;
    fading_ = false;
    for (Ref<GameObject>& dot : dots_)
        if (dot) dot->SetActive(false);
}

// The dots share one material, so this single write fades them all together.
void FlingArc::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
    Color c = material_->color;
    c.a = alpha_;
    material_->color = c;
}

TB_REGISTER_COMPONENT(FlingArc);

}  // namespace tb::game
