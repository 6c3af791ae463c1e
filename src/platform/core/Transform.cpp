#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/TransformChanges.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace tb {
namespace {

// a * b as glm works it out, column by column: ((a0 b0 + a1 b1) + a2 b2) + a3 b3, each
// product and sum rounded on its own, so every bit (the sign of a zero too) is the
// same; with SSE four lanes at a time. World matrices are made every frame for every
// moved transform, and the simulation hashes what they give.
glm::vec4 Column(const glm::mat4& a, const glm::vec4& b) {
#if defined(__SSE__)
    __m128 sum = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&a[0][0]), _mm_set1_ps(b[0])),
                            _mm_mul_ps(_mm_loadu_ps(&a[1][0]), _mm_set1_ps(b[1])));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(&a[2][0]), _mm_set1_ps(b[2])));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(&a[3][0]), _mm_set1_ps(b[3])));
    glm::vec4 r;
    _mm_storeu_ps(&r[0], sum);
    return r;
#else
    return ((a[0] * b[0] + a[1] * b[1]) + a[2] * b[2]) + a[3] * b[3];
#endif
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

glm::mat4 Product(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 r;
    for (int i = 0; i < 4; ++i) r[i] = Column(a, b[i]);
    return r;
}

}  // namespace

Transform::Transform() = default;

Transform::~Transform() {
    // Leaves the change list first, so that it holds no pointer to a dead transform.
    if (listed_) changes_->Forget(this);
    if (parent_) std::erase(parent_->children_, this);
    for (Transform* c : children_) c->parent_ = nullptr;
}

bool Transform::MarkDirty() {
    ++changeStamp_;
    if (quietlyDirty_) return false;
    worldDirty_ = true;
    if (changes_ && !listed_) changes_->Changed(this);
    bool followed = changes_ || stampRead_ || callsOnChanged_;
    for (Transform* c : children_) followed |= c->MarkDirty();
    if (callsOnChanged_) OnTransformChanged();
    quietlyDirty_ = !followed;
    return followed;
}

void Transform::Spin(Quaternion turn) {
    // Deferred: the whole subtree is still marked from the first turn (any read of it
    // would have settled the spin), so the same turn again is only counted.
    if (spinDeferred_ && Mathf::SameBits(turn, spinTurn_)) {
        ++spinsOwed_;
        return;
    }
    SettleTurns();
    localRotation_ = Quaternion::Normalize(localRotation_ * turn);
    const bool followed = MarkDirty();
    spinDeferred_ = !followed;
    spinTurn_ = turn;
}

void Transform::PoseLocalEulerAngles(Vector3 degrees) {
    if (!quietlyDirty_) return (void)SetLocalRotationIfChanged(Quaternion::Euler(degrees));
    // Marked already and followed by no one: setting the rotation now would only count
    // the change stamp, which no one reads.
    DropOwedTurns();
    poseDeferred_ = true;
    poseEuler_ = degrees;
}

void Transform::ApplyOwedTurns() const {
    if (poseDeferred_) {
        poseDeferred_ = false;
        localRotation_ = Quaternion::Normalize(Quaternion::Euler(poseEuler_));
    }
    if (!spinDeferred_) return;
    spinDeferred_ = false;
    for (; spinsOwed_ > 0; --spinsOwed_) localRotation_ = Quaternion::Normalize(localRotation_ * spinTurn_);
}

void Transform::MayBeFollowedHere() const {
    for (const Transform* t = this; t; t = t->parent_) {
        t->SettleTurns();
        t->quietlyDirty_ = false;
    }
}

// The world position and rotation: all that most readers (physics, scripts) want.
// The matrix's last column is its parent's matrix times (local position, 1), to the
// bit: the rotation and scale columns of the local matrix meet that column only in
// products with the zeros of their own last row, which add nothing (while the local
// position and rotation are finite). So a transform no one asks for a matrix, such as
// a collider at the end of a moving part, never builds its own.
void Transform::UpdateWorld() const {
    SettleTurns();
    if (!worldDirty_) return;
    worldDirty_ = false;
    quietlyDirty_ = false;
    matrixKept_ = false;
    inverseKept_ = false;
    if (!Finite(localPosition_) || !Finite(localRotation_)) {
        // A zero times an infinity is not zero: only the whole product tells.
        BuildMatrix();
        worldPosition_ = Vector3(glm::vec3(localToWorld_[3]));
    } else {
        // As glm's translate makes it (a negative zero comes out positive).
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), localPosition_.glm());
        worldPosition_ = Vector3(glm::vec3(parent_ ? Column(parent_->localToWorldMatrix(), place[3]) : place[3]));
    }
    if (parent_) {
        ComposeRotation(parent_->rotation());
    } else {
        worldRotation_ = localRotation_;
        rotationKept_ = false;  // worldRotation_ no longer holds the composed product
    }
}

// The same two rotations give the same product to the bit; comparing them costs less
// than the square root and divisions of normalising it again.
void Transform::ComposeRotation(Quaternion parentRotation) const {
    if (rotationKept_ && Mathf::SameBits(parentRotation, composedParent_) &&
        Mathf::SameBits(localRotation_, composedLocal_))
        return;
    composedParent_ = parentRotation;
    composedLocal_ = localRotation_;
    rotationKept_ = true;
    worldRotation_ = Quaternion::Normalize(parentRotation * localRotation_);
}

void Transform::BuildMatrix() const {
    const glm::mat4 local =
        Product(Product(glm::translate(glm::mat4(1.0f), localPosition_.glm()), glm::mat4_cast(localRotation_.glm())),
                glm::scale(glm::mat4(1.0f), localScale_.glm()));
    localToWorld_ = parent_ ? Product(parent_->localToWorldMatrix(), local) : local;
    matrixKept_ = true;
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::setLocalRotation(Quaternion q) {
    DropOwedTurns();
    localRotation_ = Quaternion::Normalize(q);
    MarkDirty();
}

bool Transform::SetLocalRotationIfChanged(Quaternion q) {
    const Quaternion n = Quaternion::Normalize(q);
    if (Mathf::SameBits(n, localRotation())) return false;
    localRotation_ = n;  // localRotation() settled any owed spin; n overwrites it
    MarkDirty();
    return true;
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    if (!matrixKept_) BuildMatrix();
    return localToWorld_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    UpdateWorld();
    if (!inverseKept_) {
        worldToLocal_ = glm::inverse(localToWorldMatrix());
        inverseKept_ = true;
    }
    return worldToLocal_;
}

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::setRotation(Quaternion q) {
    DropOwedTurns();
    localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies the scales per axis and ignores rotations between the levels, so it is
    // approximate under rotated, unevenly scaled parents.
    for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::Self) delta = TransformDirection(delta);
    setPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        setLocalRotation(localRotation() * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        setLocalRotation(localRotation() * Quaternion::AngleAxis(degrees, axis));
    } else {
        setRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    Vector3 p = position();
    setPosition(point + q * (p - point));
    setRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 d = worldPosition - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // A w of 1 lets the translation apply to points; the vector versions pass 0, which leaves only
    // rotation and scale.
    return Vector3(glm::vec3(localToWorldMatrix() * glm::vec4(p.glm(), 1.0f)));
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return Vector3(glm::vec3(worldToLocalMatrix() * glm::vec4(p.glm(), 1.0f)));
}

Vector3 Transform::TransformVector(Vector3 v) const {
    return Vector3(glm::vec3(localToWorldMatrix() * glm::vec4(v.glm(), 0.0f)));
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return Vector3(glm::vec3(worldToLocalMatrix() * glm::vec4(v.glm(), 0.0f)));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    GameObject::NoteShapeChange();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
        localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)};
    }
    MarkDirty();
    if (parent_) parent_->MayBeFollowedHere();
    if (gameObject()) gameObject()->RefreshActiveState();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    std::erase(c, this);
    // Clamped after the removal: with three children, SetAsLastSibling passes 3, which becomes 2,
    // the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    parent_->MarkDirty();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// Each SetParent call removes the child from children_, so the loop takes the last one until none
// is left.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at the transform itself, so it counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject() && c->gameObject()->name() == head) {
            // With two children named A, "A/B" goes on to the second when the first has no B.
            if (slash == std::string_view::npos) return c;
            if (Transform* found = c->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

}  // namespace tb

#include "platform/core/ComponentRegistry.h"
namespace tb {
TB_REGISTER_COMPONENT(Transform);
}
