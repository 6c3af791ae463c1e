/*
 * Keeps the layout values and the transform's local position in step, in both directions. Setters
 * store a value and call Relayout, or just ApplyLocalPosition when the size cannot change;
 * Relayout passes a changed rectangle on to the children. A move made from outside comes in
 * through OnTransformChanged, which works `anchoredPosition_` out again. `lastLocal_` and
 * `applying_` tell the two directions apart, so a write to the local position has to keep them up
 * to date.
 */
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace tb {

// A template names an offset as [x, y]; the record remembers that it was given.
template <>
struct FieldCodec<RectTransform::PendingOffset> {
    static bool Read(const nlohmann::json& j, RectTransform::PendingOffset& v, LoadContext& ctx) {
        // A value that fails to read leaves the record unset, so OnAfterDeserialize passes over
        // it.
        v.set = ReadValue(j, v.value, ctx);
        return v.set;
    }
};

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform::RectTransform() { CallOnTransformChanged(); }

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_).Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("pivot", &RectTransform::pivot_).Field("anchoredPosition", &RectTransform::anchoredPosition_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
    t.Field("offsetMin", &RectTransform::offsetMinField_).Field("offsetMax", &RectTransform::offsetMaxField_);
}

void RectTransform::OnAfterDeserialize() {
    if (offsetMinField_.set) setOffsetMin(offsetMinField_.value);
    if (offsetMaxField_.set) setOffsetMax(offsetMaxField_.value);
    // Cleared so that a later call does not apply the same offsets over newer values.
    offsetMinField_ = {};
    offsetMaxField_ = {};
    // Loading writes the fields without going through the setters, so the size has not followed
    // them yet.
    Relayout();
    ApplyLocalPosition();
}

void RectTransform::setAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Relayout();
}

void RectTransform::setAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Relayout();
}

void RectTransform::setPivot(Vector2 v) {
    pivot_ = v;
    Relayout();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    ApplyLocalPosition();
}

void RectTransform::setAnchoredPosition3D(Vector3 v) {
    anchoredPosition_ = {v.x, v.y};
    Vector3 local = localPosition();
    if (local.z != v.z) {
        local.z = v.z;
        // Recorded before the write, so that OnTransformChanged sees no foreign move and does not
        // replace the new `anchoredPosition_` with one worked out from the old x and y.
        lastLocal_ = local;
        setLocalPosition(local);
    }
    ApplyLocalPosition();
}

void RectTransform::setSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Relayout();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot_); }

void RectTransform::setOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
    Relayout();
}

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    Relayout();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // The part of the size that comes from the anchors. In a parent 400 wide, anchors at 0.25 and
    // 0.75 span 200, so a size of 150 needs a sizeDelta of -50.
    const Vector2 span = Mul(ParentRect().size(), anchorMax_ - anchorMin_);
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal) {
        sd.x = size - span.x;
    } else {
        sd.y = size - span.y;
    }
    setSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    float& aMin = vertical ? anchorMin_.y : anchorMin_.x;
    float& aMax = vertical ? anchorMax_.y : anchorMax_.x;
    float& sd = vertical ? sizeDelta_.y : sizeDelta_.x;
    float& ap = vertical ? anchoredPosition_.y : anchoredPosition_.x;
    const float p = vertical ? pivot_.y : pivot_.x;
    aMin = anchor;
    aMax = anchor;
    sd = size;
    // Measured to the pivot, and negative from the top or right because those edges lie at the
    // positive end. An inset of 10 from the right with size 100 and pivot 0.5 gives -10 - 50 =
    // -60.
    ap = fromEnd ? -inset - size * (1.0f - p) : inset + size * p;
    Relayout();
}

Rect RectTransform::ParentRect() const { return parentRect_ ? parentRect_->rect() : Rect{}; }

Vector2 RectTransform::ReferencePoint() const {
    const Rect pr = ParentRect();
    const Vector2 anchorAt = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    // The parent's local origin is its pivot, not its corner, hence the added minimum: in a parent
    // 200 wide with pivot 0.5, an anchor of 0 lies at -100.
    return pr.min() + Mul(pr.size(), anchorAt);
}

void RectTransform::ApplyLocalPosition() {
    const Vector2 ref = ReferencePoint();
    const Vector3 local{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition().z};
    if (local == localPosition()) return;
    lastLocal_ = local;
    // Makes OnTransformChanged ignore this write, which comes from the layout values and must not
    // be turned back into them.
    applying_ = true;
    setLocalPosition(local);
    applying_ = false;
}

void RectTransform::Relayout() {
    const Vector2 parentSize = ParentRect().size();
    size_ = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    ApplyLocalPosition();
    const Rect now = rect();
    // Ends the walk down the tree. Children are placed in this element's local space, so a move
    // that leaves the rectangle alone does not concern them; a new pivot does, as it shifts the
    // rectangle's corner.
    if (now == laidOutRect_) return;
    laidOutRect_ = now;
    // The children's reference points and stretched sizes hang on this rectangle.
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->ParentRectChanged();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    const Vector3 local = localPosition();
    if (parent() != lastParent_) {
        lastParent_ = parent();
        // Must be set before ReferencePoint is used below, which measures from the new parent. A
        // parent that is not a RectTransform gives null, and so an empty parent rectangle.
        parentRect_ = dynamic_cast<RectTransform*>(parent());
        // Re-parenting that kept the world placement changed the local position: keep
        // it. Re-parenting that kept the local values keeps the layout values instead.
        if (local != lastLocal_) {
            lastLocal_ = local;
            anchoredPosition_ = Vector2{local.x, local.y} - ReferencePoint();
        }
        Relayout();
        return;
    }
    if (local != lastLocal_) {
        lastLocal_ = local;
        anchoredPosition_ = Vector2{local.x, local.y} - ReferencePoint();
    }
}

TB_REGISTER_COMPONENT(RectTransform);

}  // namespace tb
