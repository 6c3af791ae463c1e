#pragma once
#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace tb {

class PhysicsWorld;
class Rigidbody;

// A collision volume on a game object (BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider).
//
// Without an enabled Rigidbody on its object or a parent it is static: bodies collide
// with it, and it follows its transform when something else moves it (a tween, a
// moving platform), as static level pieces do. With one, a solid collider becomes part
// of that body's shape; a trigger stays a volume of its own that follows its transform
// and reports OnTriggerEnter / OnTriggerExit instead of colliding. Triangle meshes
// never become part of a moving body's shape: under a rigid body they follow it like a
// trigger does, and only kinematic bodies should carry them.
//
// Sizes are in the object's local units; the world size follows the transform's lossy
// scale. A collider takes part while it is enabled and its object active (OnEnable to
// OnDisable).
//
// Triggers report pairs in which at least one side has a rigid body, kinematic or not.
// A collider that is disabled or destroyed while inside a trigger ends the pair
// silently: neither side gets OnTriggerExit, as in the component engine (a component
// counting what is inside must watch for that itself). Enabled again while still
// inside, it gets a fresh OnTriggerEnter.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // Offset of the volume from the object's origin, in local units.
    Vector3 center() const { return center_; }
    void setCenter(Vector3 center);

    // The enabled rigid body this collider moves with: on its own object or the nearest
    // parent that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The point of this collider nearest to a world position; the position itself when
    // it lies inside. Triangle meshes answer with the nearest point of their surface.
    Vector3 ClosestPoint(Vector3 position) const;
    // World placement of the volume: the transform's, moved by `center`.
    Vector3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider>& t);

    // Engine side: what the physics world keeps for this collider.
    struct Binding {
        Binding();
        ~Binding();
        PhysicsWorld* world = nullptr;  // set while registered
        Rigidbody* owner = nullptr;     // the attached body when last placed
        Rigidbody* body = nullptr;      // the body whose shape holds this collider's shape
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;  // when standing alone
        Vector3 scale{};                            // lossy scale the shape was fitted to
        uint32_t stamp = 0;                         // transform change stamp last seen, in a body
        int index = -1;                             // in the world's list of standalone colliders
        bool pending = false;                       // waits to be placed at the next sync
        bool inWorld = false;                       // `object` is in the Bullet world
    };
    Binding& binding() { return binding_; }
    const Binding& binding() const { return binding_; }

    // Shape work, called by the physics world; CreateShape never answers null. `scale`
    // is the transform's lossy scale (signs included; the primitives use its absolute values).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) = 0;
    // Fits an existing shape to a new scale in place, without allocating.
    virtual void FitShape(btCollisionShape& shape, Vector3 scale) const = 0;
    // Radius of a sphere about the centre that the volume surely contains (continuous
    // collision detection sweeps a sphere of about this size).
    virtual float InnerRadius(Vector3 scale) const = 0;
    virtual bool isConvex() const { return true; }

protected:
    // The nearest point in the volume's own frame (origin at `center`, axes of the
    // transform, lossy `scale` applied to the sizes); `p` itself when inside.
    virtual Vector3 ClosestPointLocal(Vector3 p, Vector3 scale) const = 0;
    // A size field changed: the world refits the shape at its next sync.
    void ShapeChanged();

private:
    bool isTrigger_ = false;
    Vector3 center_{};
    Binding binding_;
};

}  // namespace tb
