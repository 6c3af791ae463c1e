/*
 * Turns calls on a body into instant velocity changes or into sums kept in its binding for the
 * physics world's next step. Enabling registers the body with the world; disabling or destroying
 * it takes it out again. Impulse and VelocityChange write the public velocity fields at once,
 * while Force and Acceleration gather in the binding. Torque impulses and explosions depend on the
 * colliders, so they first have the world place a body that is still waiting. Constraints are also
 * read from JSON here.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"

namespace tb {
namespace {

struct ConstraintName {
    const char* name;
    RigidbodyConstraints value;
};
// The only names the JSON reader accepts, matched exactly; a new flag needs a row here before it
// can be written by name.
constexpr ConstraintName kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

// An unknown name leaves `out` untouched and reports all the known names, so the author of the
// data can pick the right one.
bool ConstraintByName(const nlohmann::json& j, RigidbodyConstraints& out, LoadContext& ctx) {
    const std::string s = j.get<std::string>();
    for (const ConstraintName& n : kConstraintNames)
        if (s == n.name) return out = n.value, true;
    std::string known;
    for (const ConstraintName& n : kConstraintNames) known += std::string(known.empty() ? "" : ", ") + n.name;
    ctx.Error("unknown constraint \"" + s + "\" (one of: " + known + ")");
    return false;
}

// Gives 0 for a frozen axis and 1 for a free one: (true, false, false) becomes (0, 1, 1), and
// scaling a vector by it drops the frozen part.
Vector3 Mask(bool x, bool y, bool z) { return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f}; }

}  // namespace

bool FieldCodec<RigidbodyConstraints>::Read(const nlohmann::json& j, RigidbodyConstraints& v, LoadContext& ctx) {
    // A number is taken as the flag bits themselves: 80 is 16 + 64, frozen rotation about X and Z.
    if (j.is_number_integer()) return v = static_cast<RigidbodyConstraints>(j.get<int>()), true;
    if (j.is_string()) return ConstraintByName(j, v, ctx);
    if (j.is_array()) {
        RigidbodyConstraints all = RigidbodyConstraints::None;
        for (const auto& e : j) {
            RigidbodyConstraints one{};
            if (!e.is_string() || !ConstraintByName(e, one, ctx)) return false;
            all = all | one;
        }
        // Written only once every name was understood, so a bad list leaves `v` as it was. An
        // empty list gives None.
        return v = all, true;
    }
    ctx.Error("expected a constraint name, a list of names or a number");
    return false;
}

TB_REGISTER_COMPONENT(Rigidbody);

// Defined here because the header only forward-declares the Bullet types, and unique_ptr needs
// them complete to delete them.
Rigidbody::Binding::Binding() = default;
Rigidbody::Binding::~Binding() = default;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (binding_.world) binding_.world->RemoveBody(this);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("constraints", &Rigidbody::constraints);
    t.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
    t.Field("velocity", &Rigidbody::velocity);
    t.Field("angularVelocity", &Rigidbody::angularVelocity);
}

void Rigidbody::OnEnable() {
    // Without a physics module the body stays unregistered and `binding_.world` stays null, which
    // the other methods test before they use it.
    if (PhysicsModule* m = PhysicsModule::Require()) m->world().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (binding_.world) binding_.world->RemoveBody(this);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::MovePosition(Vector3 p) {
    if (!isKinematic) return transform()->setPosition(p);
    // The first target also records the present rotation, so moving the position alone does not
    // turn the body. A target already pending keeps its rotation, which lets MovePosition and
    // MoveRotation be called in either order.
    if (!binding_.hasMoveTarget) binding_.moveRotation = rotation();
    binding_.movePosition = p;
    binding_.hasMoveTarget = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!isKinematic) return transform()->setRotation(q);
    if (!binding_.hasMoveTarget) binding_.movePosition = position();
    binding_.moveRotation = q;
    binding_.hasMoveTarget = true;
}

Vector3 Rigidbody::linearMask() const {
    using RC = RigidbodyConstraints;
    // HasFlag wants every bit of the flag, so the axes are asked one by one: constraints of 10 (2
    // + 8) give (0, 1, 0), and FreezePosition gives zero throughout.
    return Mask(HasFlag(constraints, RC::FreezePositionX), HasFlag(constraints, RC::FreezePositionY),
                HasFlag(constraints, RC::FreezePositionZ));
}

Vector3 Rigidbody::angularMask() const {
    using RC = RigidbodyConstraints;
    return Mask(HasFlag(constraints, RC::FreezeRotationX), HasFlag(constraints, RC::FreezeRotationY),
                HasFlag(constraints, RC::FreezeRotationZ));
}

void Rigidbody::EnsurePlaced() {
    // Sync works on the whole world, so it is called only while this body waits to be placed. An
    // unregistered body is left as it is.
    if (binding_.world && (binding_.pending || !binding_.inWorld)) binding_.world->Sync();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        // Force and Acceleration are summed apart because only the first depends on mass. Neither
        // is masked by the constraints here.
        case ForceMode::Force: binding_.force += force; break;
        case ForceMode::Acceleration: binding_.acceleration += force; break;
        // An impulse of 6 on a mass of 2 adds 3 to the velocity. The floor under the mass avoids
        // dividing by zero.
        case ForceMode::Impulse: velocity += Vector3::Scale(force / std::max(mass, 1e-7f), linearMask()); break;
        case ForceMode::VelocityChange: velocity += Vector3::Scale(force, linearMask()); break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: binding_.torque += torque; break;
        case ForceMode::Acceleration: binding_.angularAcceleration += torque; break;
        case ForceMode::Impulse:
            // The inverse inertia comes from the colliders and is zero until they are placed;
            // without this call an early impulse would turn nothing.
            EnsurePlaced();
            angularVelocity += Vector3::Scale(ApplyInverseInertia(torque), angularMask());
            break;
        case ForceMode::VelocityChange: angularVelocity += Vector3::Scale(torque, angularMask()); break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm runs from the transform's position: a force (0, 3, 0) applied 2 units along X
    // gives a torque of (0, 0, 6). The same mode serves both calls, so VelocityChange adds that
    // torque straight to the angular velocity, whatever the inertia.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (isKinematic) return;
    EnsurePlaced();
    Vector3 at = worldCenterOfMass();
    // Negative means no collider was measured yet; squared distances cannot be negative. Equal
    // distances keep the earlier collider.
    float nearest = -1.0f;
    for (const Collider* c : binding_.colliders) {
        const Vector3 q = c->ClosestPoint(explosionPosition);
        const float d = (q - explosionPosition).sqrMagnitude();
        if (nearest < 0.0f || d < nearest) nearest = d, at = q;
    }
    // A centre inside the body pushes from the centre of mass.
    if (nearest == 0.0f) at = worldCenterOfMass();
    const float distance = Vector3::Distance(at, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // With radius 4 and distance 1 the push has 0.75 of its strength; at distance 4 it is zero.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    const Vector3 from = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    const Vector3 direction = (at - from).normalized();
    // The point can coincide with the lowered centre, as when a blast sits on the centre of mass
    // with no upwards modifier. There is then no direction to push in.
    if (direction == Vector3::zero()) return;
    AddForceAtPosition(direction * (explosionForce * falloff), at, mode);
}

Vector3 Rigidbody::inertiaTensor() const {
    const Vector3 inv = binding_.inverseInertia;
    // A zero inverse, as on a kinematic body, reads as zero inertia instead of infinity.
    auto invert = [](float i) { return i > 0.0f ? 1.0f / i : 0.0f; };
    return {invert(inv.x), invert(inv.y), invert(inv.z)};
}

Vector3 Rigidbody::ApplyInverseInertia(Vector3 worldVector) const {
    const Quaternion r = rotation();
    // The stored diagonal holds only in the body's own frame, so the vector is turned into it,
    // scaled there and turned back.
    const Vector3 local = Quaternion::Inverse(r) * worldVector;
    return r * Vector3::Scale(binding_.inverseInertia, local);
}

}  // namespace tb
