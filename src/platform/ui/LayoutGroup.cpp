/*
 * Measures a group's children and places them, one axis at a time. A pass filters the children
 * into `children_`, fills `sizes_` for an axis, adds those up, then writes each child's rectangle
 * through SetInsetAndSizeFromParentEdge. The size getters go through Total and use the same two
 * vectors, so a parent group measures a nested one by the rules that later lay it out. Both
 * vectors are scratch space: they hold one axis at a time and must be refilled before another is
 * worked out.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace tb {
namespace {

// Holds plain pointers that own nothing: OnEnable adds a group and OnDisable must take it out
// again, or LayoutAll would call through a stale entry.
std::vector<LayoutGroup*>& Enabled() {
    static std::vector<LayoutGroup*> list;
    return list;
}

int Depth(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent()) ++d;
    return d;
}

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
    t.Field("spacing", &LayoutGroup::spacing);
    t.Field("childControlWidth", &LayoutGroup::childControlWidth);
    t.Field("childControlHeight", &LayoutGroup::childControlHeight);
    t.Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth);
    t.Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
    t.Field("reverseArrangement", &LayoutGroup::reverseArrangement);
}

void LayoutGroup::OnEnable() {
    Enabled().push_back(this);
    LayoutNow();
}

void LayoutGroup::OnDisable() { std::erase(Enabled(), this); }

void LayoutGroup::LayoutAll() {
    // Sorted by depth, then by the order they were enabled in (std::sort: a stable
    // sort would allocate every frame).
    struct Entry {
        int depth;
        size_t index;
        LayoutGroup* group;
    };
    // Static so that its capacity survives from one pass to the next; only the contents are
    // cleared.
    static std::vector<Entry> order;
    order.clear();
    for (size_t i = 0; i < Enabled().size(); ++i) order.push_back({Depth(Enabled()[i]->transform()), i, Enabled()[i]});
    std::sort(order.begin(), order.end(),
              [](const Entry& a, const Entry& b) { return a.depth != b.depth ? a.depth < b.depth : a.index < b.index; });
    // A parent sets the rectangle that a nested group then divides, so the other order would lay
    // the inner group out in the size from the pass before.
    for (const Entry& e : order) e.group->LayoutNow();
}

void LayoutGroup::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    std::vector<LayoutGroup*> groups;
    rect->gameObject()->GetComponentsInChildren(groups);
    for (LayoutGroup* g : groups)
        if (g->isActiveAndEnabled()) g->LayoutNow();
}

void LayoutGroup::CollectChildren() const {
    const Transform* t = transform();
    // Compared position by position, so the same children in a new order also rebuild the cache.
    bool same = cache_.size() == static_cast<size_t>(t->childCount());
    for (int i = 0; same && i < t->childCount(); ++i) {
        const Transform* c = t->GetChild(i);
        same = cache_[static_cast<size_t>(i)].id == c->GetInstanceID() &&
               cache_[static_cast<size_t>(i)].components == c->gameObject()->components().size();
    }
    if (!same) {
        cache_.clear();
        for (int i = 0; i < t->childCount(); ++i) {
            Transform* c = t->GetChild(i);
            cache_.push_back({c->GetInstanceID(), c->gameObject()->components().size(), dynamic_cast<RectTransform*>(c),
                              c->gameObject()->GetComponent<LayoutElement>()});
        }
    }
    // Activity and `ignoreLayout` are read on every call, because switching them changes neither
    // the ids nor the component counts that the cache is checked by.
    children_.clear();
    for (const Cached& c : cache_) {
        if (!c.rect || !c.rect->gameObject()->activeInHierarchy()) continue;
        if (c.element && c.element->isActiveAndEnabled() && c.element->ignoreLayout) continue;
        children_.push_back(c.rect);
    }
    if (reverseArrangement) std::reverse(children_.begin(), children_.end());
}

LayoutGroup::Sizes LayoutGroup::ChildSizes(const RectTransform* child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    // A child the group does not control has equal minimum and preferred sizes, so a lack of room
    // never shrinks its slot.
    if (!control) {
        s.min = s.preferred = Along(child->sizeDelta(), axis);
        s.flexible = 0;
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This holds for uncontrolled children too: the slot grows while the child keeps its size and
    // is aligned inside it.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutGroup::Sizes LayoutGroup::Totals(int axis) const {
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // True for the axis the children do not follow: vertical in a row, horizontal in a column.
    // There the largest child counts; along the arrangement the sizes add up. Preferred sizes 40
    // and 60 with spacing 10 and padding 5 + 5 make 120 along (10 + 50 + 70 - 10) but 70 across.
    const bool across = (axis == 1) != vertical_;
    Sizes t{pad, pad, 0};
    for (const Sizes& v : sizes_) {
        if (across) {
            t.min = std::max(t.min, v.min + pad);
            t.preferred = std::max(t.preferred, v.preferred + pad);
            t.flexible = std::max(t.flexible, v.flexible);
        } else {
            t.min += v.min + spacing;
            t.preferred += v.preferred + spacing;
            t.flexible += v.flexible;
        }
    }
    // The loop added a gap after each child, the last included. An empty group has none to take
    // back and asks for its padding alone.
    if (!across && !sizes_.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

float LayoutGroup::Total(int axis, int which) const {
    CollectChildren();
    sizes_.clear();
    for (const RectTransform* child : children_) sizes_.push_back(ChildSizes(child, axis));
    const Sizes t = Totals(axis);
    return which == 0 ? t.min : (which == 1 ? t.preferred : t.flexible);
}

// Where content of the given size begins, measured from the left or top edge. With width 200,
// padding 10 + 10, content 100 and an alignment fraction of 0.5, the surplus is 80 and the start
// is 10 + 40 = 50. Content that is too large gives a negative surplus, so it sticks out according
// to the same fraction.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float available = axis == 0 ? rectTransform()->width() : rectTransform()->height();
    const float surplus = available - (requiredWithoutPadding + pad);
    const float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

// Expects `children_` to be current, which LayoutNow sees to, but fills `sizes_` itself.
void LayoutGroup::SetChildrenAlongAxis(int axis) const {
    const RectTransform* self = rectTransform();
    const float size = axis == 0 ? self->width() : self->height();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    const RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    const bool across = (axis == 1) != vertical_;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    sizes_.clear();
    for (const RectTransform* child : children_) sizes_.push_back(ChildSizes(child, axis));
    const Sizes total = Totals(axis);
    if (across) {
        const float inner = size - pad;
        for (size_t i = 0; i < children_.size(); ++i) {
            const Sizes& s = sizes_[i];
            // A flexible child takes the whole inner size, another stops at its preferred size.
            // With size 100, padding 20, minimum 10 and preferred 50, the first gets 80 and the
            // second 50.
            const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                children_[i]->SetInsetAndSizeFromParentEdge(edge, start, required);
            } else {
                const float own = Along(children_[i]->sizeDelta(), axis);
                children_[i]->SetInsetAndSizeFromParentEdge(edge, start + (required - own) * alignment, own);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexUnit = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // The preferred total already contains the padding and StartOffset adds it again, so it is
        // taken off here.
        if (total.flexible == 0) pos = StartOffset(axis, total.preferred - pad);
        else flexUnit = surplus / total.flexible;
    }
    // How far the children grow from minimum towards preferred. With size 150 between totals of
    // 100 and 200 this is 0.5, so a child of 40 to 80 gets 60. Below the minimum total it stays 0
    // and the children run past the edge. Equal totals would divide by zero; 0 serves there, as
    // each child's two sizes are then the same.
    const float minToPref =
        total.min != total.preferred ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f) : 0.0f;
    for (size_t i = 0; i < children_.size(); ++i) {
        const Sizes& s = sizes_[i];
        const float childSize = s.min + (s.preferred - s.min) * minToPref + s.flexible * flexUnit;
        if (control) {
            children_[i]->SetInsetAndSizeFromParentEdge(edge, pos, childSize);
        } else {
            const float own = Along(children_[i]->sizeDelta(), axis);
            children_[i]->SetInsetAndSizeFromParentEdge(edge, pos + (childSize - own) * alignment, own);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // pull the next one closer.
        pos += childSize + spacing;
    }
}

// Widths are written before heights are asked for, so an element whose height depends on its width
// can answer for the new width.
void LayoutGroup::LayoutNow() {
    if (!rectTransform()) return;
    CollectChildren();
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

}  // namespace tb
