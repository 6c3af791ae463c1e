#pragma once
#include <glm/mat4x4.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace tb {

class TransformChanges;

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent. World values
// are derived and cached; changing a transform marks its subtree for recomputation.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const {
        SettleTurns();
        return localRotation_;
    }
    void setLocalRotation(Quaternion q);
    // setLocalRotation unless the normalised q is what the transform holds already, to
    // the bit (then nothing is marked changed); normalises once. True when it changed.
    bool SetLocalRotationIfChanged(Quaternion q);
    // Turns the local rotation by `turn` as setLocalRotation(localRotation() * turn) does.
    // While nothing at or below this transform is followed (no change list watches it, no
    // one reads its change stamp, none lays itself out on change), turns that nothing
    // reads are only counted, and applied one by one, to the same bits, when this
    // rotation or anything below it is next read: a spin only the renderer sees costs
    // next to nothing in frames that draw nothing.
    void Spin(Quaternion turn);
    // SetLocalRotationIfChanged(Quaternion::Euler(degrees)), to the same bits. While this
    // transform is quietly marked (see quietlyDirty_: nothing at or below it is followed),
    // the angles are only kept, and converted when this rotation or anything below it is
    // next read: an animated part that only the renderer sees (an insect's wobble) costs
    // next to nothing in frames that draw nothing.
    void PoseLocalEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation().eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }
    void setUp(Vector3 u) { setRotation(Quaternion::FromToRotation(Vector3::up(), u)); }
    void setRight(Vector3 r) { setRotation(Quaternion::FromToRotation(Vector3::right(), r)); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { LookAt(target->position(), worldUp); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;
    const glm::mat4& localToWorldMatrix() const;
    // Kept until the transform moves: setting the world position of several children of
    // one parent (the aim's dots) inverts the parent once.
    const glm::mat4& worldToLocalMatrix() const;

    Transform* parent() const { return parent_; }
    // Keeps the world placement unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    bool IsChildOf(const Transform* other) const;
    // Child by name, or "A/B" by path below this transform.
    Transform* Find(std::string_view path) const;

    // Counts changes; renderers and physics compare it to skip unchanged objects.
    // Reading the stamp makes this transform followed (see Spin): its reader compares it
    // from step to step and must see every change.
    uint32_t changeStamp() const {
        if (!stampRead_) {
            stampRead_ = true;
            MayBeFollowedHere();
        }
        return changeStamp_;
    }

protected:
    // A RectTransform re-lays its children out when this one changes. Only transforms
    // that ask for it (in their constructor) are called: marking a plain transform's
    // subtree then reads no vtable.
    virtual void OnTransformChanged() {}
    void CallOnTransformChanged() { callsOnChanged_ = true; }

private:
    friend class TransformChanges;
    // True when this transform or one below it is followed.
    bool MarkDirty();
    void UpdateWorld() const;
    // localToWorld_ from the local values and the parent's matrix.
    void BuildMatrix() const;
    // worldRotation_ from the parent's world rotation and the local rotation.
    void ComposeRotation(Quaternion parentRotation) const;
    // Applies what a deferred pose or spin owes (see PoseLocalEulerAngles and Spin).
    void SettleTurns() const {
        if (spinDeferred_ || poseDeferred_) ApplyOwedTurns();
    }
    void ApplyOwedTurns() const;
    // The local rotation is set outright: what was owed to it is overwritten.
    void DropOwedTurns() {
        spinDeferred_ = poseDeferred_ = false;
        spinsOwed_ = 0;
    }
    // Something at or below this transform may be followed from now on (it was parented
    // here, watched, or its stamp read): the deferred spins and poses and the quiet marks
    // of this transform and its ancestors end, so that their next change reaches it.
    void MayBeFollowedHere() const;

    // What marking a subtree touches first, together: a spinning object marks its whole
    // subtree every frame, and each field elsewhere would cost another block of memory.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t changeStamp_ = 0;
    mutable bool worldDirty_ = true;
    bool callsOnChanged_ = false;
    bool listed_ = false;                   // on changes_'s list of changed transforms
    uint16_t watchers_ = 0;                 // watches of changes_ on this transform
    TransformChanges* changes_ = nullptr;   // the list that watches this transform, if any
    mutable bool stampRead_ = false;        // someone follows the change stamp
    // This transform and all below it are marked changed and none is followed: marking
    // it again would tell no one anything, so it stops at this transform. Ends when this
    // transform's world is computed again (which any read below it does first).
    mutable bool quietlyDirty_ = false;
    // A deferred spin: the subtree was marked changed at its first turn and nothing has
    // read it since, so the turns after it need no marking until something reads.
    mutable bool spinDeferred_ = false;
    // A deferred pose: the local rotation is owed Euler(poseEuler_). A pose overwrites
    // the rotation, so it never waits behind owed spins; a spin after it applies it first.
    mutable bool poseDeferred_ = false;
    mutable uint32_t spinsOwed_ = 0;
    Quaternion spinTurn_{};
    Vector3 poseEuler_{};

    Vector3 localPosition_{};
    mutable Quaternion localRotation_{};  // mutable: owed spins and poses are applied on read
    Vector3 localScale_{1, 1, 1};
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    // The two rotations worldRotation_ was last composed from (once rotationKept_): a
    // transform that moves without turning, under a parent that does not turn (a
    // hydraulic wall's moving part, a platform), keeps its world rotation to the bit.
    mutable Quaternion composedParent_{};
    mutable Quaternion composedLocal_{};
    mutable bool rotationKept_ = false;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable bool matrixKept_ = false;  // localToWorld_ is up to date (built on demand)
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable bool inverseKept_ = false;  // worldToLocal_ is the inverse of localToWorld_
};

}  // namespace tb
