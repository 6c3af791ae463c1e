#pragma once
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Rect.h"

namespace tb {

template <class T>
class TypeBuilder;

// The placement of a user-interface element: a rectangle relative to its parent's
// rectangle.
//   anchorMin / anchorMax  fractions of the parent's rectangle. Equal anchors give a
//                          reference point; different ones stretch the element with
//                          its parent.
//   sizeDelta              the size beyond the area between the anchors (the plain
//                          size when the anchors are equal).
//   pivot                  the fraction of the own rectangle that sits at the local
//                          position; rotation and scale turn about it.
//   anchoredPosition       the pivot's offset from the reference point, which is the
//                          anchor area's point at the pivot's fractions.
// These values are the truth: when the parent's rectangle changes (a window resize,
// a layout group), the local position and the size follow them. Moving the transform
// directly (position, localPosition) changes anchoredPosition instead, so both ways of
// placing an element agree. Under a screen canvas, world positions are screen pixels.
// An element whose parent is not a RectTransform takes a parent rectangle of size zero
// at the parent's origin.
class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform();

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    // Keeps anchoredPosition, so the rectangle moves around the new pivot.
    void setPivot(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z}; }
    void setAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);

    // The rectangle in local space (the origin is the pivot).
    Rect rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    // Sets the size along one axis, whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    static void Reflect(TypeBuilder<RectTransform>& t);
    void OnAfterDeserialize() override;

    // Offsets listed in a template are applied after every other field, whatever order
    // the file gives them in, because they are worked out from the others.
    struct PendingOffset {
        Vector2 value;
        bool set = false;
    };

protected:
    void OnTransformChanged() override;

private:
    RectTransform* parentRect() const { return parentRect_; }
    Rect ParentRect() const;
    Vector2 ReferencePoint() const;
    // Size and local position from the values; children follow when the rectangle changed.
    void Relayout();
    void ApplyLocalPosition();
    void ParentRectChanged() { Relayout(); }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};

    Vector2 size_{100.0f, 100.0f};
    Rect laidOutRect_{-50.0f, -50.0f, 100.0f, 100.0f};
    // What this transform last wrote or saw, to tell its own moves from others'.
    Vector3 lastLocal_{};
    const Transform* lastParent_ = nullptr;
    RectTransform* parentRect_ = nullptr;
    bool applying_ = false;
    PendingOffset offsetMinField_, offsetMaxField_;
};

}  // namespace tb
