#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace tb {
namespace {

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
    static std::vector<Entry> order;
    order.clear();
    for (size_t i = 0; i < Enabled().size(); ++i) order.push_back({Depth(Enabled()[i]->transform()), i, Enabled()[i]});
    std::sort(order.begin(), order.end(),
              [](const Entry& a, const Entry& b) { return a.depth != b.depth ? a.depth < b.depth : a.index < b.index; });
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
    children_.clear();
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(t->GetChild(i));
        if (rt && !LayoutUtility::Ignored(rt)) children_.push_back(rt);
    }
    if (reverseArrangement) std::reverse(children_.begin(), children_.end());
}

void LayoutGroup::ChildSizes(const RectTransform* child, int axis, float& min, float& preferred, float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        min = preferred = Along(child->sizeDelta(), axis);
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

float LayoutGroup::Total(int axis, int which) const {
    CollectChildren();
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const bool across = (axis == 1) != vertical_;
    float totals[3] = {pad, pad, 0};
    for (const RectTransform* child : children_) {
        float v[3];
        ChildSizes(child, axis, v[0], v[1], v[2]);
        if (across) {
            totals[0] = std::max(totals[0], v[0] + pad);
            totals[1] = std::max(totals[1], v[1] + pad);
            totals[2] = std::max(totals[2], v[2]);
        } else {
            totals[0] += v[0] + spacing;
            totals[1] += v[1] + spacing;
            totals[2] += v[2];
        }
    }
    if (!across && !children_.empty()) {
        totals[0] -= spacing;
        totals[1] -= spacing;
    }
    totals[1] = std::max(totals[0], totals[1]);
    return totals[which];
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float available = axis == 0 ? rectTransform()->width() : rectTransform()->height();
    const float surplus = available - (requiredWithoutPadding + pad);
    const float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void LayoutGroup::SetChildrenAlongAxis(int axis) const {
    const RectTransform* self = rectTransform();
    const float size = axis == 0 ? self->width() : self->height();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    const RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    const bool across = (axis == 1) != vertical_;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float minTotal = Total(axis, 0), prefTotal = Total(axis, 1), flexTotal = Total(axis, 2);
    if (across) {
        const float inner = size - pad;
        for (RectTransform* child : children_) {
            float min, pref, flex;
            ChildSizes(child, axis, min, pref, flex);
            const float required = std::clamp(inner, min, flex > 0 ? size : pref);
            const float start = StartOffset(axis, required);
            if (control) {
                child->SetInsetAndSizeFromParentEdge(edge, start, required);
            } else {
                const float own = Along(child->sizeDelta(), axis);
                child->SetInsetAndSizeFromParentEdge(edge, start + (required - own) * alignment, own);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexUnit = 0;
    const float surplus = size - prefTotal;
    if (surplus > 0) {
        if (flexTotal == 0) pos = StartOffset(axis, prefTotal - pad);
        else flexUnit = surplus / flexTotal;
    }
    const float minToPref = minTotal != prefTotal ? std::clamp((size - minTotal) / (prefTotal - minTotal), 0.0f, 1.0f) : 0.0f;
    for (RectTransform* child : children_) {
        float min, pref, flex;
        ChildSizes(child, axis, min, pref, flex);
        const float childSize = min + (pref - min) * minToPref + flex * flexUnit;
        if (control) {
            child->SetInsetAndSizeFromParentEdge(edge, pos, childSize);
        } else {
            const float own = Along(child->sizeDelta(), axis);
            child->SetInsetAndSizeFromParentEdge(edge, pos + (childSize - own) * alignment, own);
        }
        pos += childSize + spacing;
    }
}

void LayoutGroup::LayoutNow() {
    if (!rectTransform()) return;
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

}  // namespace tb
