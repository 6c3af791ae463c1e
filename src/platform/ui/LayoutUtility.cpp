/*
 * Answers a size question about an element by asking its components anew on each call, and gives 0
 * when none has an answer. A layout group is an ILayoutElement too, so measuring an element that
 * holds one runs that group's own measuring, and so on down the tree.
 */
#include "platform/ui/LayoutUtility.h"

#include <climits>

#include "platform/core/GameObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace tb {
namespace {

// With answers of 80 at priority 0 and 30 at priority 1 the result is 30, whichever component
// comes first; if the second answers -1, the 80 stands.
template <class Get>
float Property(const RectTransform* rect, float fallback, Get get) {
    float value = fallback;
    int best = INT_MIN;
    for (const auto& c : rect->gameObject()->components()) {
        if (!c->isActiveAndEnabled()) continue;
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        const int priority = e->layoutPriority();
        if (priority < best) continue;
        const float v = get(*e);
        // Skipped before `best` is raised, so a component that declines does not shut out those of
        // lower priority.
        if (v < 0.0f) continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float pref = axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.preferredWidth(); })
                                 : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // The two may come from different components: a minimum of 50 lifts a preferred size of 30 to
    // 50.
    return pref > GetMinSize(rect, axis) ? pref : GetMinSize(rect, axis);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::Ignored(const RectTransform* rect) {
    if (!rect->gameObject()->activeInHierarchy()) return true;
    const LayoutElement* le = rect->gameObject()->GetComponent<LayoutElement>();
    // A disabled LayoutElement does not count, the same rule that LayoutGroup::CollectChildren
    // applies through its cached pointers.
    return le && le->isActiveAndEnabled() && le->ignoreLayout;
}

}  // namespace tb
