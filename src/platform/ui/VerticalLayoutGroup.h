#pragma once
#include "platform/ui/LayoutGroup.h"

namespace tb {

// Children in a column, from the top down (see LayoutGroup).
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t) { t.Base<LayoutGroup>(); }
};

}  // namespace tb
