#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class btRigidBody;
class btCompoundShape;

namespace tb {

class Collider;
class PhysicsWorld;

// How AddForce and AddTorque change the motion (the component engine's values).
enum class ForceMode : int {
    Force = 0,           // continuous, mass-dependent: applied over the next step
    Impulse = 1,         // instantaneous, mass-dependent
    VelocityChange = 2,  // instantaneous, mass-independent
    Acceleration = 5,    // continuous, mass-independent
};

// Axes a body may not move along or turn about (world axes). Flags; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Every mode but Discrete sweeps the body's motion each step (Bullet's continuous
// collision detection), so a small fast body cannot pass through a thin wall.
enum class CollisionDetectionMode : int { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// A body moved by the physics world. Its solid colliders are those on its own object
// and on children without a rigid body of their own.
//
// The public fields are plain values: the world reads them before every step and
// writes velocity and angularVelocity back after it, so code may read and assign them
// at any time (`body->velocity = Vector3::zero; body->isKinematic = true;`).
//
// A dynamic body writes its pose to its transform after every step; moving its
// transform directly teleports it. A kinematic body follows its transform every step
// (or the target of MovePosition / MoveRotation) and is not moved by forces; its
// velocity fields are kept as they are and apply again once it is dynamic.
// Semantics that differ from Bullet's own:
//   drag          each step v <- v / (1 + drag * dt), after gravity and forces
//   angularDrag   the same for the angular velocity
//   centre of mass the body's origin (the transform's position)
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    Vector3 velocity{};
    Vector3 angularVelocity{};  // radians per second about world axes
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const { return position(); }
    // Kinematic: where the body moves during the next step. Dynamic: a teleport.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Impulse and VelocityChange change the velocity at once; Force and Acceleration
    // add up and act over the next step. Kinematic bodies ignore them all.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // The component engine's explosion: applied at the point of the body's colliders
    // nearest to the centre (the centre of mass when the centre is inside, or the body
    // has no colliders), along the line from the centre to that point, with a strength
    // that falls linearly to zero at `explosionRadius` (radius 0: full strength at any
    // distance). `upwardsModifier` lowers the centre by that much for the direction
    // only, so that the push lifts.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Diagonal of the inertia tensor in the body's frame, from its colliders.
    Vector3 inertiaTensor() const;
    // Engine side: the inverse inertia tensor (world axes) applied to a world vector.
    Vector3 ApplyInverseInertia(Vector3 worldVector) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& t);

    // Engine side: what the physics world keeps for this body.
    struct Binding {
        Binding();
        ~Binding();
        PhysicsWorld* world = nullptr;  // set while registered
        std::unique_ptr<btCompoundShape> compound;  // when the shape is not one centred collider
        std::unique_ptr<btRigidBody> body;
        std::vector<Collider*> colliders;           // solid colliders, by instance id; child i of `compound`
        // Force-mode and Acceleration-mode input gathered for the next step (world axes).
        Vector3 force{}, acceleration{}, torque{}, angularAcceleration{};
        Vector3 inverseInertia{};   // local diagonal; zero while kinematic
        Vector3 approachVelocity{}; // velocity handed to the solver in the last step
        bool hasMoveTarget = false;
        Vector3 movePosition{};
        Quaternion moveRotation{};
        // What Bullet was last given, to notice changes of the public fields.
        float appliedMass = 0.0f;
        bool appliedKinematic = false;
        RigidbodyConstraints appliedConstraints = RigidbodyConstraints::None;
        CollisionDetectionMode appliedMode = CollisionDetectionMode::Discrete;
        uint32_t stamp = 0;  // transform change stamp last seen
        int layer = -1;
        int index = -1;      // in the world's list of bodies
        bool pending = false;
        bool inWorld = false;
    };
    Binding& binding() { return binding_; }
    const Binding& binding() const { return binding_; }

private:
    Vector3 linearMask() const;
    Vector3 angularMask() const;
    // Inertia comes from the colliders: have them placed before it is used.
    void EnsurePlaced();

    Binding binding_;
};

}  // namespace tb

// Constraints in templates: a number, one flag's name or a list of names.
template <>
struct tb::FieldCodec<tb::RigidbodyConstraints> {
    static bool Read(const nlohmann::json& j, tb::RigidbodyConstraints& v, tb::LoadContext& ctx);
};
TB_ENUM_NAMES(tb::CollisionDetectionMode, "Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative");
