#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UIBehaviour.h"

namespace tb {

class LayoutElement;
class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Reflect(StructBuilder<RectOffset>& b) {
        b.Field("left", &RectOffset::left).Field("right", &RectOffset::right);
        b.Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
    }
};

// Places the active children of its object in a row (HorizontalLayoutGroup) or a
// column (VerticalLayoutGroup, from the top), `spacing` apart, inside `padding`.
// Along each axis a child keeps its own size unless the group controls that size; a
// controlled child gets its preferred size (from its graphics or a LayoutElement), and
// with force-expand the room left over is shared out. The row as a whole, and each
// child across it, sit by `childAlignment`. Children are anchored to the group's top
// left as they are placed, so the group decides where they go while it is enabled;
// a disabled group leaves them where they are.
//
// Groups lay out when enabled and in every layout pass of the UI module (before the
// pointer's events and before drawing), parents before children; LayoutNow forces it.
class LayoutGroup : public UIBehaviour, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void LayoutNow();
    // Every enabled group, parents first.
    static void LayoutAll();
    // The groups at and below an object, now (a script that reads positions at once).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);

    float minWidth() const override { return Total(0, 0); }
    float preferredWidth() const override { return Total(0, 1); }
    float flexibleWidth() const override { return Total(0, 2); }
    float minHeight() const override { return Total(1, 0); }
    float preferredHeight() const override { return Total(1, 1); }
    float flexibleHeight() const override { return Total(1, 2); }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<LayoutGroup>& t);

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Sizes {
        float min, preferred, flexible;
    };
    struct Cached {
        uint64_t id;  // of the child's transform, to notice a changed set of children
        size_t components;
        RectTransform* rect;  // null for a plain transform
        const LayoutElement* element;
    };
    // The children that take part, in arrangement order. The casts behind it are cached
    // until the children or their components change: layout runs every frame.
    void CollectChildren() const;
    Sizes ChildSizes(const RectTransform* child, int axis) const;
    // All children together along an axis, from `sizes_` as ChildSizes filled it.
    Sizes Totals(int axis) const;
    float Total(int axis, int which) const;
    void SetChildrenAlongAxis(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;

    bool vertical_;
    mutable std::vector<Cached> cache_;
    mutable std::vector<RectTransform*> children_;
    mutable std::vector<Sizes> sizes_;
};

}  // namespace tb
